#pragma once

#include <functional>

#include "common/ScribbleNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A canvas painted by the finger. Its touch listener has the fixed priority 1, so every
// listener of the scene graph (buttons, tabs, lists, pieces on the food) is asked first, and
// it swallows the touches it claims. It takes touches only while its owner has switched them
// on and the node is on stage.
class ScribbleWithCallBack : public ScribbleNode {
  public:
    // What the callback is told.
    static constexpr int kPhaseBegan = 1;
    static constexpr int kPhaseMoved = 2;
    static constexpr int kPhaseEnded = 4;

    static ScribbleWithCallBack* create(const engine::Size& size);

    ScribbleWithCallBack() = default;
    ~ScribbleWithCallBack() override;
    bool init(const engine::Size& size) override;

    // A stamp at the touch (skipped outside the canvas), then kPhaseBegan; the touch is
    // claimed even then. Refused while touches are off or the node is off stage.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    // Stamps along the finger's last move, then kPhaseMoved.
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    // A stamp where the finger lifts, then kPhaseEnded. A cancelled touch does nothing.
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    // Switched by the owner.
    bool m_bTouchEnabled = false;
    bool m_bPaintOnBegan = true;
    bool m_bPaintOnMoved = true;
    bool m_bPaintOnEnded = true;
    // Called with the touch and its phase after painting; may be empty.
    std::function<void(engine::Touch*, int phase)> m_callback;

  private:
    void report(engine::Touch* touch, int phase);

    engine::EventListenerTouchOneByOne* m_listener = nullptr;  // retained
};
