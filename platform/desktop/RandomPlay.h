#pragma once

#include <cstdint>
#include <string>

namespace desktop {

// A seeded random play: what a small child might do to any screen, as an input script.
struct RandomPlayOptions {
    std::uint32_t seed = 1;
    double seconds = 60;  // of input, about; the settling check at the end comes on top
    int frameWidth = 640;
    int frameHeight = 960;
};

// Taps, drags, strokes and back keys at points all over the visible frame (which is larger
// than the 640x960 design frame on longer screens), with short pauses, then a quiet wait and
// the check that the game is not stuck: no transition left running and touches switched on.
// The same options always give the same script.
std::string randomPlayScript(const RandomPlayOptions& options);

}  // namespace desktop
