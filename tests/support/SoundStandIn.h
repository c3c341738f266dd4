#pragma once

#include <string>

namespace test_support {

// The first bytes of an MP3 (a frame header, then silence): enough for the silent audio
// backend, which only turns away files that the mixer could not tell for sound.
inline std::string soundStandIn() {
    return std::string("\xFF\xFB\x50\xC4", 4) + std::string(412, '\0');
}

}  // namespace test_support
