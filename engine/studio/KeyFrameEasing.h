#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a key frame's value travels to the next key frame's value.
enum class KeyFrameEasing {
    Linear,
    Hold,  // keeps this frame's value until the next frame is reached
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
};

// The share of the way (0 at the start, 1 at the end; back easings overshoot) after `t` in 0..1.
float easeKeyFrame(KeyFrameEasing easing, float t);

// Easings by the names scene files use ("linear", "sineInOut", ...); none for an unknown name.
std::optional<KeyFrameEasing> keyFrameEasingFromName(std::string_view name);
std::string_view keyFrameEasingName(KeyFrameEasing easing);

}  // namespace engine
