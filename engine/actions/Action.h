#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of all actions. The action manager calls startWithTarget() when the action is run,
// step(dt) on every following tick until isDone(), then stop().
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
    // Progress in 0..1 (intervals) or 1 (instants).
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

  protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

}  // namespace engine
