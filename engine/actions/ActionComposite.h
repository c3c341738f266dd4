#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Containers.h"

namespace engine {

// An argument of the variadic create() functions: an action pointer or nullptr.
template <typename T>
concept FiniteActionArgument = std::is_convertible_v<T, FiniteTimeAction*>;

// Runs its steps one after the other. A step starts (startWithTarget) when it is reached, so
// relative steps begin from where the node is then. Time left over when a step ends flows
// into the next step in the same tick, and instant steps run, in order, on the tick they are
// reached: a sequence of instants finishes on its first tick, and a sequence's timing is the
// exact sum of its steps.
//
// Eased (non-monotonic) progress: the first step may receive progress below 0 and the last
// step above 1 (overshoot); a step that has ended is not re-entered, so a dip back across an
// inner boundary holds the current step at its start.
class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c) — null arguments are skipped, so the customary trailing
    // nullptr is harmless.
    template <FiniteActionArgument... Actions>
    static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed steps in reverse order; null when a step has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { progress(t); }
    void progress(double t) override;

    size_t getActionCount() const { return m_steps.size(); }
    FiniteTimeAction* getActionAt(size_t index) const { return m_steps.at(index).action; }

  protected:
    struct Step {
        FiniteTimeAction* action;  // retained
        double start;              // seconds from the sequence's start
        double duration;
    };

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<Step> m_steps;
    double m_total = 0.0;
    size_t m_current = 0;  // steps before it have ended and are stopped
    bool m_currentStarted = false;
};

// Runs its actions together; its duration is the longest one's. Shorter actions end (and
// stop) when their time is up; instants act on the first tick.
class Spawn : public ActionInterval {
  public:
    template <FiniteActionArgument... Actions>
    static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { progress(t); }
    void progress(double t) override;

  protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_ended;
};

// Runs an action `times` times; the total duration is exactly times × the action's. Each
// round restarts the action (relative actions continue from where the last round ended).
// An action of duration 0 runs all its rounds on the first tick.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { progress(t); }
    void progress(double t) override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }

  protected:
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 0;
    unsigned m_round = 0;  // rounds completed
    bool m_allDone = false;
};

// Repeats an interval action for ever, carrying the time left over at the end of a round
// into the next. A round of (near) zero duration runs at most once per tick, so a forever
// loop of instants never hangs.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return m_inner; }

  protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_inner = nullptr;  // retained
};

// Runs an action on another node (retained), e.g. as one step of a sequence run elsewhere.
class TargetedAction : public ActionInterval {
  public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { progress(t); }
    void progress(double t) override;

    Node* getForcedTarget() const { return m_forcedTarget; }
    FiniteTimeAction* getAction() const { return m_action; }

  protected:
    bool initWithTarget(Node* target, FiniteTimeAction* action);
    Node* m_forcedTarget = nullptr;        // retained
    FiniteTimeAction* m_action = nullptr;  // retained
};

// Runs an action faster (speed > 1) or slower.
class Speed : public Action {
  public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner; }

  protected:
    bool initWithAction(ActionInterval* action, float speed);
    ActionInterval* m_inner = nullptr;  // retained
    float m_speed = 1.0f;
};

}  // namespace engine
