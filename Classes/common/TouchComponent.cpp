/*
 * Creates a touch listener for the owner and forwards its four events to virtual methods that
 * subclasses override. touchBeganLis claims a touch when isCotain says so, and only a claimed
 * touch goes on to the move, end and cancel methods.
 */
#include "common/TouchComponent.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(TouchComponent)

void TouchComponent::setSwallowTouches(bool swallow) {
    // The value is kept for createLis and also applied at once to a listener that already exists.
    m_swallowTouches = swallow;
    if (getTouchListener())
        getTouchListener()->setSwallowTouches(swallow);
}

bool TouchComponent::isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint) {
    if (!node)
        return false;
    engine::Rect content(engine::Vec2::ZERO, node->getContentSize());
    // Converting the point accounts for the node's position, scale and rotation. For an unscaled,
    // unrotated 100 x 50 node with its lower left corner at world (200, 100), the point (250, 120)
    // becomes (50, 20) and is inside.
    return content.containsPoint(node->convertToNodeSpace(worldPoint));
}

engine::EventListenerTouchOneByOne* TouchComponent::createLis() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(m_swallowTouches);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBeganLis(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        touchMoveLis(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        touchEndLis(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        touchCanceLis(touch, event);
    };
    getDispatcher()->addEventListenerWithSceneGraphPriority(listener, getCompanionNode());
    return listener;
}

// The base claims no touch; a subclass has to override this or touchBeganLis to receive any
// further events.
bool TouchComponent::isCotain(engine::Touch*) {
    return false;
}

bool TouchComponent::touchBeganLis(engine::Touch* touch, engine::Event*) {
    return isCotain(touch);
}

void TouchComponent::touchMoveLis(engine::Touch*, engine::Event*) {}

void TouchComponent::touchEndLis(engine::Touch*, engine::Event*) {}

void TouchComponent::touchCanceLis(engine::Touch*, engine::Event*) {}
