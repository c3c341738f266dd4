#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps any interval action (sequences included) and feeds it eased progress: the curve of
// engine/actions/Tween.h applied to the wrapper's own linear progress. The duration is the
// inner action's. See Sequence for how overshooting curves reach a sequence's steps.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { progress(t); }
    void progress(double t) override;

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override { return nullptr; }

    // The curve, for progress t (exact 0 and 1 are passed through unchanged).
    virtual float ease(float t) const = 0;

  protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_inner = nullptr;  // retained
};

// Curves with a rate (power).
class EaseRateAction : public ActionEase {
  public:
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

  protected:
    bool initWithAction(ActionInterval* action, float rate);
    float m_rate = 2.0f;
};

// Elastic curves with a period (default 0.3).
class EaseElastic : public ActionEase {
  public:
    float getPeriod() const { return m_period; }
    void setPeriod(float period) { m_period = period; }

  protected:
    bool initWithAction(ActionInterval* action, float period);
    float m_period = 0.3f;
};

#define ENGINE_DECLARE_EASE(Name)                    \
    class Name : public ActionEase {                 \
      public:                                        \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
        float ease(float t) const override;          \
    };

#define ENGINE_DECLARE_EASE_RATE(Name)                           \
    class Name : public EaseRateAction {                         \
      public:                                                    \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                            \
        ActionEase* reverse() const override;                    \
        float ease(float t) const override;                      \
    };

#define ENGINE_DECLARE_EASE_ELASTIC(Name)                                 \
    class Name : public EaseElastic {                                     \
      public:                                                             \
        static Name* create(ActionInterval* action, float period = 0.3f); \
        Name* clone() const override;                                     \
        ActionEase* reverse() const override;                             \
        float ease(float t) const override;                               \
    };

// reverse(): the reversed inner action under the mirrored curve (in <-> out; in-out stays).

// t^rate, t^(1/rate), and the in-out pair (EaseIn reverses to EaseIn with 1/rate).
ENGINE_DECLARE_EASE_RATE(EaseIn)
ENGINE_DECLARE_EASE_RATE(EaseOut)
ENGINE_DECLARE_EASE_RATE(EaseInOut)

ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)

ENGINE_DECLARE_EASE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticInOut)

ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_EASE_RATE
#undef ENGINE_DECLARE_EASE_ELASTIC

}  // namespace engine
