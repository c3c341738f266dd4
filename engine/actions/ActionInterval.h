#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// Times closer than this (seconds) count as equal: an action whose elapsed time is within
// it of its duration is finished. It absorbs the rounding of summed frame steps.
constexpr double kActionTimeEpsilon = 1e-6;

// An action with a duration. step(dt) adds dt to the elapsed time from the very first step,
// so an action of 0.5 s is finished by the 30th step of 1/60 s, and one of duration 0 by
// its first step, which calls update(1).
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    double getElapsed() const { return m_elapsed; }
    // The part of the last step that lay past the end (0 while running).
    double getOvershoot() const;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    ActionInterval() = default;
    // A negative duration counts as 0.
    bool initWithDuration(float duration);

    double m_elapsed = 0.0;
    bool m_stepped = false;
};

// --- Moves ------------------------------------------------------------------------------
// Relative moves (MoveBy, BezierBy, JumpBy and the To forms built on them) apply the change
// since their previous step to the node's current position, so moves that run at the same
// time on one node add up. A To form computes its delta from where the node is when it
// starts, so alone it ends exactly at its end point.

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, const Vec2& delta);
    Vec2 m_delta;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  protected:
    bool initWithDuration(float duration, const Vec2& position);
    Vec2 m_endPosition;
};

// A cubic Bézier path: start, control 1, control 2, end.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierConfig m_config;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

// Control points and end absolute (in the parent's space).
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  protected:
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierConfig m_toConfig;
};

// `jumps` parabolic hops of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  protected:
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    Vec2 m_endPosition;
};

// --- Scale ------------------------------------------------------------------------------

// Absolute; duration 0 sets the scale on its first step.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, float scaleX, float scaleY);
    float m_endScaleX = 1.0f, m_endScaleY = 1.0f;
    float m_startScaleX = 1.0f, m_startScaleY = 1.0f;
};

// Multiplies the scale by the factor over the duration. Relative: other changes of the
// scale made while it runs are kept (multiplied in).
class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    // Scales by the reciprocal factors.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, float scaleX, float scaleY);
    float m_byX = 1.0f, m_byY = 1.0f;
    float m_startScaleX = 1.0f, m_startScaleY = 1.0f;
    float m_previousScaleX = 1.0f, m_previousScaleY = 1.0f;
};

// --- Rotation -----------------------------------------------------------------------------

// Turns the shorter way to an angle (degrees, clockwise positive). The start angle is first
// brought into -360..360, as is customary; at the end the rotation is exactly the angle given.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, float degrees);
    float m_destination = 0.0f;
    float m_start = 0.0f;
    float m_diff = 0.0f;
};

// Relative: concurrent rotations add up.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, float degrees);
    float m_angle = 0.0f;
    float m_start = 0.0f;
    float m_previous = 0.0f;
};

// --- Skew -----------------------------------------------------------------------------------

class SkewTo : public ActionInterval {
  public:
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, float skewX, float skewY);
    float m_endX = 0.0f, m_endY = 0.0f;
    float m_startX = 0.0f, m_startY = 0.0f;
};

class SkewBy : public SkewTo {
  public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

  protected:
    bool initWithDuration(float duration, float deltaX, float deltaY);
    float m_deltaX = 0.0f, m_deltaY = 0.0f;
};

// --- Opacity and visibility -----------------------------------------------------------------

// From the node's opacity when it starts to `opacity` (rounded, kept in 0..255).
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, uint8_t opacity);
    float m_toOpacity = 255.0f;
    float m_fromOpacity = 255.0f;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

// Toggles visibility `times` times over the duration; restores it when stopped.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    bool initWithDuration(float duration, int times);
    int m_times = 1;
    bool m_originalVisible = true;
};

// --- Delay --------------------------------------------------------------------------------

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
    void update(float) override {}
};

}  // namespace engine
