#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of all actions. The action manager calls startWithTarget() on the tick the action
// takes its first step (the tick after runAction()), then step(dt) on that and every
// following tick until isDone(), then stop(). An action removed early is not stopped.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // A new action that undoes this one; null where there is no reverse.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // Progress in 0..1 (intervals; eased progress may leave that range) or 1 (instants).
    virtual void update(float time);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;

    Node* m_target = nullptr;          // not retained; the manager retains the target
    Node* m_originalTarget = nullptr;  // not retained
    int m_tag = INVALID_TAG;
};

// An action with a duration (instants have 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    // Progress with double precision, used by composites (sequence, spawn, repeat, easing)
    // to drive their children so that step boundaries fall on the exact frame. Leaves get
    // update(float(t)); composites override it and keep the precision for their children.
    virtual void progress(double t) { update(static_cast<float>(t)); }

  protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

}  // namespace engine
