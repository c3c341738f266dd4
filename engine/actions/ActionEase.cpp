/*
 * Puts a timing curve between an action's clock and the action it wraps. The wrapper takes over
 * the inner action's duration and is stepped in its place: progress() bends the linear progress
 * through ease() and hands the result to the inner progress(), while start and stop are passed
 * straight on. The concrete curve classes are generated by two macros and differ only in their
 * curve, its parameter and the class they reverse to.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/Tween.h"

namespace engine {

// --- ActionEase ------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    // The reference taken here is held until the destructor. The action must not be null: the
    // generated create() functions return nullptr before they get this far. The duration is read
    // once, at this point.
    action->retain();
    m_inner = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    releaseAndNull(m_inner);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is not running, so it is left alone. The inner action stops
    // before the wrapper does.
    if (m_inner->getTarget())
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::progress(double t) {
    // The ends skip the curve, so the inner action receives an exact 0 or 1 even where a curve's
    // float arithmetic would land just beside it. ActionInterval::step() sends exactly 1.0 when
    // the time is up.
    if (t == 0.0 || t == 1.0) {
        m_inner->progress(t);
        return;
    }
    m_inner->progress(ease(static_cast<float>(t)));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    ActionEase::initWithAction(action);
    m_rate = rate;
    return true;
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    ActionEase::initWithAction(action);
    // A period of zero or below falls back to the default.
    m_period = period > 0.0f ? period : tween::kDefaultElasticPeriod;
    return true;
}

// --- The curves ------------------------------------------------------------------------------

#define ENGINE_DEFINE_EASE(Name, Reverse, Curve) \
    Name* Name::create(ActionInterval* action) { \
        if (!action)                             \
            return nullptr;                      \
        auto* ease = new Name();                 \
        ease->initWithAction(action);            \
        ease->autorelease();                     \
        return ease;                             \
    }                                            \
    Name* Name::clone() const {                  \
        return Name::create(m_inner->clone());   \
    }                                            \
    ActionEase* Name::reverse() const {          \
        ActionInterval* r = m_inner->reverse();  \
        return r ? Reverse::create(r) : nullptr; \
    }                                            \
    float Name::ease(float t) const {            \
        return Curve(t);                         \
    }

// Param names the live member, so clone() carries over a value set with setRate() or setPeriod()
// after creation, and ReverseParam is likewise worked out when reverse() is called. Naming Base
// picks the two-argument initWithAction(), which stores the parameter as well as the action.
#define ENGINE_DEFINE_EASE_PARAM(Name, Base, Reverse, ReverseParam, Curve, Param) \
    Name* Name::create(ActionInterval* action, float value) {                     \
        if (!action)                                                              \
            return nullptr;                                                       \
        auto* ease = new Name();                                                  \
        ease->Base::initWithAction(action, value);                                \
        ease->autorelease();                                                      \
        return ease;                                                              \
    }                                                                             \
    Name* Name::clone() const {                                                   \
        return Name::create(m_inner->clone(), Param);                             \
    }                                                                             \
    ActionEase* Name::reverse() const {                                           \
        ActionInterval* r = m_inner->reverse();                                   \
        return r ? Reverse::create(r, ReverseParam) : nullptr;                    \
    }                                                                             \
    float Name::ease(float t) const {                                             \
        return Curve(t, Param);                                                   \
    }

// An EaseIn at rate 2 reverses to an EaseIn at rate 0.5, and reversing that gives rate 2 again.
// EaseInOut keeps its rate.
ENGINE_DEFINE_EASE_PARAM(EaseIn, EaseRateAction, EaseIn, 1.0f / m_rate, tween::easeIn, m_rate)
ENGINE_DEFINE_EASE_PARAM(EaseOut, EaseRateAction, EaseOut, 1.0f / m_rate, tween::easeOut, m_rate)
ENGINE_DEFINE_EASE_PARAM(EaseInOut, EaseRateAction, EaseInOut, m_rate, tween::easeInOut, m_rate)

ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, tween::exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, tween::exponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, tween::exponentialInOut)

ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, tween::sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, tween::sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, tween::sineInOut)

ENGINE_DEFINE_EASE_PARAM(EaseElasticIn, EaseElastic, EaseElasticOut, m_period, tween::elasticIn,
                         m_period)
ENGINE_DEFINE_EASE_PARAM(EaseElasticOut, EaseElastic, EaseElasticIn, m_period, tween::elasticOut,
                         m_period)
ENGINE_DEFINE_EASE_PARAM(EaseElasticInOut, EaseElastic, EaseElasticInOut, m_period,
                         tween::elasticInOut, m_period)

ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, tween::backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, tween::backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, tween::backInOut)

#undef ENGINE_DEFINE_EASE
#undef ENGINE_DEFINE_EASE_PARAM

}  // namespace engine
