/*
 * Turns linear progress into eased progress with stateless functions, so one curve can drive any
 * value by scaling its result. Back and elastic results leave 0..1 on the way, so users of the
 * result must cope with values below 0 or above 1. Many curves return the end points directly,
 * because the formula or float rounding would miss them.
 */
#pragma once

#include <cmath>

// The easing curves, as pure functions of progress t in 0..1 (Robert Penner's equations).
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.
namespace engine::tween {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
// The customary overshoot of the back curves (10 % of the range).
constexpr float kBackOvershoot = 1.70158f;
// backInOut halves its result, so it needs a larger constant, about 2.59, to keep an overshoot of
// about 10 %.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kDefaultElasticPeriod = 0.3f;

inline float linear(float t) {
    return t;
}

// --- Power with a rate ---------------------------------------------------------------------

inline float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

inline float easeOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

inline float easeInOut(float t, float rate) {
    // Progress is doubled so that each half runs a full curve: with rate 2, 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// --- Exponential ---------------------------------------------------------------------------

inline float exponentialIn(float t) {
    // Without the special case, t = 0 would give 2^-10, about 0.001.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

inline float exponentialOut(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

inline float exponentialInOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    // Both halves meet at 0.5 when t = 0.5.
    if (t < 0.5f)
        return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
}

// --- Sine ------------------------------------------------------------------------------------

inline float sineIn(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    return 1.0f - std::cos(t * kHalfPi);
}

inline float sineOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    return std::sin(t * kHalfPi);
}

inline float sineInOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

// --- Elastic (period p, s = p / 4) -----------------------------------------------------------

inline float elasticIn(float t, float period = kDefaultElasticPeriod) {
    if (t == 0.0f || t == 1.0f)
        return t;
    if (period <= 0.0f)
        period = kDefaultElasticPeriod;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve arrives
    // at 1 for any positive period.
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
}

inline float elasticOut(float t, float period = kDefaultElasticPeriod) {
    if (t == 0.0f || t == 1.0f)
        return t;
    if (period <= 0.0f)
        period = kDefaultElasticPeriod;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

inline float elasticInOut(float t, float period = kDefaultElasticPeriod) {
    if (t == 0.0f || t == 1.0f)
        return t;
    if (period <= 0.0f)
        period = kDefaultElasticPeriod;
    float s = period / 4.0f;
    // Now -1..1; at 0 both branches give 0.5, so the halves join without a jump.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

// --- Back (overshoot) ------------------------------------------------------------------------

inline float backIn(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    const float o = kBackOvershoot;
    // Negative at first: t = 0.5 gives about -0.088.
    return t * t * ((o + 1.0f) * t - o);
}

inline float backOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    const float o = kBackOvershoot;
    // Mirrors backIn, so t = 0.5 gives about 1.088.
    t -= 1.0f;
    return t * t * ((o + 1.0f) * t + o) + 1.0f;
}

inline float backInOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    const float o = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f)
        return (t * t * ((o + 1.0f) * t - o)) / 2.0f;
    t -= 2.0f;
    return (t * t * ((o + 1.0f) * t + o)) / 2.0f + 1.0f;
}

}  // namespace engine::tween
