#pragma once

#include "common/LQComponent.h"
#include "engine/math/Vec2.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A component that hears the touches on its owner, in draw order: a node drawn on top gets
// the touch first.
class TouchComponent : public LQComponent {
    DYN_DECLARE_CLASS(TouchComponent)

  public:
    ENGINE_CREATE_FUNC(TouchComponent)
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // The point, taken into the node's space, lies in (0, 0, content width, content height).
    static bool isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint);

    virtual bool isCotain(engine::Touch* touch);
    virtual bool touchBeganLis(engine::Touch* touch, engine::Event* event);
    virtual void touchMoveLis(engine::Touch* touch, engine::Event* event);
    virtual void touchEndLis(engine::Touch* touch, engine::Event* event);
    virtual void touchCanceLis(engine::Touch* touch, engine::Event* event);

  protected:
    engine::EventListenerTouchOneByOne* createLis() override;

  private:
    bool m_swallowTouches = true;
};
