/*
 * Implements actions that spread a change to a node over time. ActionInterval::step() adds up the
 * elapsed time and turns it into progress, which reaches update() in the concrete class;
 * startWithTarget() must come first, as it records the values that update() works from. Most "To"
 * actions store an absolute goal and work out the difference at each start, so one object can be
 * started again from another state. Several "By" actions also remember what they last wrote, so
 * that changes made by others in between add up with theirs.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
// Construct, initialise (cannot fail) and hand to the autorelease pool.
#define ENGINE_ACTION_CREATE(T, ...)       \
    T* action = new T();                   \
    action->initWithDuration(__VA_ARGS__); \
    action->autorelease();                 \
    return action

// --- ActionInterval --------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // Negative durations become 0, which step() treats as finished on the first call.
    m_duration = duration > 0.0f ? duration : 0.0f;
    m_elapsed = 0.0;
    m_stepped = false;
    return true;
}

bool ActionInterval::isDone() const {
    // Without m_stepped an action of duration 0 would count as done before it had ever applied its
    // final value. The epsilon lets a sum of frame times that falls a hair short still finish.
    return m_stepped && m_elapsed >= static_cast<double>(m_duration) - kActionTimeEpsilon;
}

// The time left over after the end: a duration of 1 with 1.25 elapsed gives 0.25. The clamp is
// needed because the epsilon in isDone() allows an end with slightly less than the full duration
// elapsed.
double ActionInterval::getOvershoot() const {
    if (!isDone())
        return 0.0;
    return std::max(0.0, m_elapsed - static_cast<double>(m_duration));
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_stepped = false;
}

void ActionInterval::step(float dt) {
    // A negative dt counts as 0, so time does not run backwards.
    m_elapsed += dt > 0.0f ? dt : 0.0f;
    m_stepped = true;
    double duration = m_duration;
    // With duration 2 and 0.5 elapsed, t is 0.25. Near or past the end it is exactly 1, so the
    // final value is applied however uneven the frames were. A duration of 0 always takes the
    // first branch, which keeps the division from seeing a zero.
    double t = m_elapsed >= duration - kActionTimeEpsilon ? 1.0 : m_elapsed / duration;
    progress(t);
}

// --- MoveBy / MoveTo -------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    ENGINE_ACTION_CREATE(MoveBy, duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start out equal, so the first update() sees only movement that happened after this
    // point.
    m_startPosition = m_previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target)
        return;
    // Keep what others moved since our previous step.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    // With a start of 0 and a delta of 100, t = 0.5 writes 50. If something else then pushes the
    // node to 60, the next call shifts the start by 10, and t = 1 ends at 110.
    Vec2 next = m_startPosition + m_delta * t;
    m_target->setPosition(next);
    m_previousPosition = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    ENGINE_ACTION_CREATE(MoveTo, duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The delta is a placeholder until startWithTarget() knows where the node is.
    MoveBy::initWithDuration(duration, Vec2());
    m_endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    // Copies the absolute goal, not m_delta, which depends on the node this action last ran on.
    return MoveTo::create(m_duration, m_endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, so the action heads for the same point from wherever the node is
    // then.
    m_delta = m_endPosition - target->getPosition();
}

// --- BezierBy / BezierTo ---------------------------------------------------------------------

namespace {

// One coordinate of a cubic Bézier curve: a at t = 0, d at t = 1, with b and c pulling in between.
// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    ENGINE_ACTION_CREATE(BezierBy, duration, config);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    // The same path walked backwards, relative to where it ends.
    BezierConfig r;
    // The old end becomes the origin, so it is subtracted from each point, and the control points
    // swap places. An end of (100, 0) with controls (20, 50) and (80, 50) becomes an end of (-100,
    // 0) with controls (-20, 50) and (-80, 50).
    r.endPosition = -m_config.endPosition;
    r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return BezierBy::create(m_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target)
        return;
    const BezierConfig& c = m_config;
    // The curve starts at 0 because its points are offsets from the start position, which is added
    // below.
    Vec2 offset(cubicBezier(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                cubicBezier(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 next = m_startPosition + offset;
    m_target->setPosition(next);
    m_previousPosition = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    ENGINE_ACTION_CREATE(BezierTo, duration, config);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    BezierBy::initWithDuration(duration, config);
    // Keeps the absolute points apart, since startWithTarget() overwrites m_config. clone() must
    // use this copy too.
    m_toConfig = config;
    return true;
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(m_duration, m_toConfig);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 start = target->getPosition();
    // Turns absolute points into offsets: from a start of (10, 10), an end of (110, 10) becomes
    // (100, 0).
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - start;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - start;
    m_config.endPosition = m_toConfig.endPosition - start;
}

// --- JumpBy / JumpTo -------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    ENGINE_ACTION_CREATE(JumpBy, duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    // With 0 jumps the node moves in a straight line.
    m_jumps = jumps > 0 ? jumps : 0;
    return true;
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(m_duration, m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    return JumpBy::create(m_duration, -m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    float hop = 0.0f;
    // Outside 0..1, where an overshooting ease can lead, the node keeps to the straight line;
    // otherwise it would begin an extra hop or dip below the path.
    if (m_jumps > 0 && t > 0.0f && t < 1.0f) {
        float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
        // A parabola that is 0 at both ends of a hop and reaches m_height in the middle. With 2
        // jumps, t = 0.25 gives frac 0.5 and the full height, and t = 0.5 gives frac 0, the
        // landing between the hops.
        hop = m_height * 4.0f * frac * (1.0f - frac);
    }
    Vec2 offset(m_delta.x * t, hop + m_delta.y * t);
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 next = m_startPosition + offset;
    m_target->setPosition(next);
    m_previousPosition = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    ENGINE_ACTION_CREATE(JumpTo, duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::initWithDuration(duration, Vec2(), height, jumps);
    m_endPosition = position;
    return true;
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(m_duration, m_endPosition, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // As in MoveTo, the delta passed at initialisation is replaced once the start is known.
    m_delta = m_endPosition - target->getPosition();
}

// --- ScaleTo / ScaleBy -----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    ENGINE_ACTION_CREATE(ScaleTo, duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ENGINE_ACTION_CREATE(ScaleTo, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(m_duration, m_endScaleX, m_endScaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    // Interpolates from the scale recorded at the start, so a scale set by someone else during the
    // run is overwritten, unlike in ScaleBy.
    m_target->setScaleX(m_startScaleX + (m_endScaleX - m_startScaleX) * t);
    m_target->setScaleY(m_startScaleY + (m_endScaleY - m_startScaleY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    ENGINE_ACTION_CREATE(ScaleBy, duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ENGINE_ACTION_CREATE(ScaleBy, duration, scaleX, scaleY);
}

bool ScaleBy::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_byX = scaleX;
    m_byY = scaleY;
    return true;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(m_duration, m_byX, m_byY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse; it stays put.
    float rx = m_byX != 0.0f ? 1.0f / m_byX : 1.0f;
    float ry = m_byY != 0.0f ? 1.0f / m_byY : 1.0f;
    // Scaling by 2 is undone by scaling by 0.5.
    return ScaleBy::create(m_duration, rx, ry);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = m_previousScaleX = target->getScaleX();
    m_startScaleY = m_previousScaleY = target->getScaleY();
}

namespace {

// Takes in a change another party made to a multiplicative property since our last step.
void absorbFactor(float current, float previous, float& start) {
    // If we last wrote 1.5 and now find 3, the start doubles, and so does everything computed from
    // it. From a previous value of 0 no ratio can be formed, so the start is left as it is.
    if (current != previous && previous != 0.0f)
        start *= current / previous;
}

}  // namespace

void ScaleBy::update(float t) {
    if (!m_target)
        return;
    absorbFactor(m_target->getScaleX(), m_previousScaleX, m_startScaleX);
    absorbFactor(m_target->getScaleY(), m_previousScaleY, m_startScaleY);
    // The factor itself runs from 1 to m_byX: for a factor of 3, t = 0.5 gives twice the start
    // scale. Outside changes must be absorbed before this point, and the values written are
    // remembered afterwards for the next comparison.
    float x = m_startScaleX * (1.0f + (m_byX - 1.0f) * t);
    float y = m_startScaleY * (1.0f + (m_byY - 1.0f) * t);
    m_target->setScaleX(x);
    m_target->setScaleY(y);
    m_previousScaleX = x;
    m_previousScaleY = y;
}

// --- RotateTo / RotateBy ---------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    ENGINE_ACTION_CREATE(RotateTo, duration, degrees);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_destination = degrees;
    return true;
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(m_duration, m_destination);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns but keeps the sign: 730 becomes 10 and -370 becomes -10.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_diff = m_destination - m_start;
    // Takes the shorter way round: from 350 to 10 the difference of -340 becomes +20, so the node
    // turns through 360 rather than back. A single correction is enough while the difference stays
    // within 540 either way, as it does for destinations from -180 to 180.
    if (m_diff > 180.0f)
        m_diff -= 360.0f;
    if (m_diff < -180.0f)
        m_diff += 360.0f;
}

void RotateTo::update(float t) {
    if (!m_target)
        return;
    // At the end exactly the angle asked for (not an equivalent one 360 degrees away).
    m_target->setRotation(t == 1.0f ? m_destination : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    ENGINE_ACTION_CREATE(RotateBy, duration, degrees);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_angle = degrees;
    return true;
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(m_duration, m_angle);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(m_duration, -m_angle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not reduced to one turn, so rotating by 720 really spins the node twice.
    m_start = m_previous = target->getRotation();
}

void RotateBy::update(float t) {
    if (!m_target)
        return;
    // Adds in any rotation made by others since the last update, as MoveBy does for position.
    m_start += m_target->getRotation() - m_previous;
    float next = m_start + m_angle * t;
    m_target->setRotation(next);
    m_previous = next;
}

// --- SkewTo / SkewBy -------------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    ENGINE_ACTION_CREATE(SkewTo, duration, skewX, skewY);
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
    ActionInterval::initWithDuration(duration);
    m_endX = skewX;
    m_endY = skewY;
    return true;
}

SkewTo* SkewTo::clone() const {
    return SkewTo::create(m_duration, m_endX, m_endY);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
}

void SkewTo::update(float t) {
    if (!m_target)
        return;
    m_target->setSkewX(m_startX + (m_endX - m_startX) * t);
    m_target->setSkewY(m_startY + (m_endY - m_startY) * t);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    ENGINE_ACTION_CREATE(SkewBy, duration, deltaX, deltaY);
}

bool SkewBy::initWithDuration(float duration, float deltaX, float deltaY) {
    // The zero goals are replaced when the action starts; clone() and reverse() work from the
    // deltas.
    SkewTo::initWithDuration(duration, 0.0f, 0.0f);
    m_deltaX = deltaX;
    m_deltaY = deltaY;
    return true;
}

SkewBy* SkewBy::clone() const {
    return SkewBy::create(m_duration, m_deltaX, m_deltaY);
}

SkewBy* SkewBy::reverse() const {
    return SkewBy::create(m_duration, -m_deltaX, -m_deltaY);
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // Needs the start values that SkewTo::startWithTarget() has just recorded, so it must follow
    // that call.
    m_endX = m_startX + m_deltaX;
    m_endY = m_startY + m_deltaY;
}

// --- Fades -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    ENGINE_ACTION_CREATE(FadeTo, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(m_duration, static_cast<uint8_t>(m_toOpacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target)
        return;
    float value = m_fromOpacity + (m_toOpacity - m_fromOpacity) * t;
    // Halfway from 0 to 255 is 127.5, which rounds to 128. An overshooting ease can push the value
    // outside 0..255, and converting such a float to uint8_t would be undefined, so the clamp
    // comes before the cast.
    value = std::clamp(std::round(value), 0.0f, 255.0f);
    m_target->setOpacity(static_cast<uint8_t>(value));
}

FadeIn* FadeIn::create(float duration) {
    // Only the goal is fixed: the fade begins at the node's current opacity, so a node that is
    // already opaque shows no change.
    ENGINE_ACTION_CREATE(FadeIn, duration, 255);
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(m_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    ENGINE_ACTION_CREATE(FadeOut, duration, 0);
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(m_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

// --- Blink -----------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    ENGINE_ACTION_CREATE(Blink, duration, times);
}

bool Blink::initWithDuration(float duration, int times) {
    ActionInterval::initWithDuration(duration);
    // At least one blink, because update() divides by this count.
    m_times = times > 0 ? times : 1;
    return true;
}

Blink* Blink::clone() const {
    return Blink::create(m_duration, m_times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // Puts back the visibility found at the start, even when the action is stopped halfway through
    // a hidden phase.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target)
        return;
    // Each slice: first half hidden, second half shown.
    float slice = 1.0f / static_cast<float>(m_times);
    // With 2 blinks a slice is 0.5: t = 0.2 is hidden and t = 0.3 is shown. At t = 1 the remainder
    // is 0, which hides the node, so its final state comes from stop().
    float within = std::fmod(t, slice);
    m_target->setVisible(within > slice / 2.0f);
}

// --- DelayTime -------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    // Needs nothing but a duration; a delay of zero or less is over after its first step.
    ENGINE_ACTION_CREATE(DelayTime, duration);
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}

}  // namespace engine
