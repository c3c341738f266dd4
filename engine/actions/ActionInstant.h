#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// An action of duration 0. Run alone it acts on its first step (update(1)); inside a
// sequence it acts on the tick the sequence reaches it, in order with its neighbours.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  protected:
    ActionInstant() = default;
    bool m_done = false;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
    void update(float t) override;
};

// Sets the position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

  private:
    Vec2 m_position;
};

// Removes the target from its parent, with clean-up by default (its actions and timers stop).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

  private:
    bool m_cleanup = true;
};

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

  private:
    std::function<void()> m_function;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

  private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
