/*
 * Maps the progress between two key frames to an eased share, and easing names to enum values and
 * back. easeKeyFrame picks a curve by its enumerator and passes the plain "in" function to easeOut
 * or easeInOut for the other two forms. Both name look-ups scan one table, so an enumerator needs
 * a row there as well as a case in the switch.
 */
#include "engine/studio/KeyFrameEasing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;

float sineIn(float t) {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
}
float quadIn(float t) {
    return t * t;
}
float cubicIn(float t) {
    return t * t * t;
}
// Negative until t passes 1.70158 / 2.70158, about 0.63, which is the pull back before the move: t
// = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

// Every curve is written once as its "in" form; "out" and "in-out" are derived from it.
float easeOut(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
// Each half runs the curve at double speed and half height, and the two meet at 0.5. With quadIn,
// t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float easeInOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

struct EasingEntry {
    KeyFrameEasing easing;
    std::string_view name;
};

constexpr std::array<EasingEntry, 14> kEasings{{
    {KeyFrameEasing::Linear, "linear"},
    {KeyFrameEasing::Hold, "hold"},
    {KeyFrameEasing::SineIn, "sineIn"},
    {KeyFrameEasing::SineOut, "sineOut"},
    {KeyFrameEasing::SineInOut, "sineInOut"},
    {KeyFrameEasing::QuadIn, "quadIn"},
    {KeyFrameEasing::QuadOut, "quadOut"},
    {KeyFrameEasing::QuadInOut, "quadInOut"},
    {KeyFrameEasing::CubicIn, "cubicIn"},
    {KeyFrameEasing::CubicOut, "cubicOut"},
    {KeyFrameEasing::CubicInOut, "cubicInOut"},
    {KeyFrameEasing::BackIn, "backIn"},
    {KeyFrameEasing::BackOut, "backOut"},
    {KeyFrameEasing::BackInOut, "backInOut"},
}};

}  // namespace

float easeKeyFrame(KeyFrameEasing easing, float t) {
    switch (easing) {
        case KeyFrameEasing::Linear:
            return t;
        case KeyFrameEasing::Hold:
            // Exactly 1 has to give 1, so that the next value is taken on when its frame is
            // reached.
            return t < 1.0f ? 0.0f : 1.0f;
        case KeyFrameEasing::SineIn:
            return sineIn(t);
        case KeyFrameEasing::SineOut:
            return easeOut(sineIn, t);
        case KeyFrameEasing::SineInOut:
            return easeInOut(sineIn, t);
        case KeyFrameEasing::QuadIn:
            return quadIn(t);
        case KeyFrameEasing::QuadOut:
            return easeOut(quadIn, t);
        case KeyFrameEasing::QuadInOut:
            return easeInOut(quadIn, t);
        case KeyFrameEasing::CubicIn:
            return cubicIn(t);
        case KeyFrameEasing::CubicOut:
            return easeOut(cubicIn, t);
        case KeyFrameEasing::CubicInOut:
            return easeInOut(cubicIn, t);
        case KeyFrameEasing::BackIn:
            return backIn(t);
        case KeyFrameEasing::BackOut:
            return easeOut(backIn, t);
        case KeyFrameEasing::BackInOut:
            return easeInOut(backIn, t);
    }
    return t;
}

std::optional<KeyFrameEasing> keyFrameEasingFromName(std::string_view name) {
    for (const EasingEntry& entry : kEasings) {
        if (entry.name == name)
            return entry.easing;
    }
    return std::nullopt;
}

std::string_view keyFrameEasingName(KeyFrameEasing easing) {
    for (const EasingEntry& entry : kEasings) {
        if (entry.easing == easing)
            return entry.name;
    }
    return {};
}

}  // namespace engine
