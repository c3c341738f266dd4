/*
 * Lets the player drag the owner node and reports the drag as events. A touch that hits the owner
 * claims the gesture and may raise it; each move then either follows the finger or places the
 * owner under it, and the lift or cancel decides where it ends up. m_startPosition and
 * m_savedZOrder carry what is needed to undo a drag, and the check point against m_targets is the
 * test for both placing and dropping.
 */
#include "common/TouchMoveComponent.h"

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(TouchMoveComponent)

namespace {

const float kBackDuration = 0.2f;
const float kBackElasticPeriod = 0.3f;

}  // namespace

// Takes the check point's present world position and shifts it by the distance from the owner's
// position to the asked one, so a place can be tested before the owner moves there. With the owner
// at (200, 100), asking for (210, 100) adds (10, 0). The shift is in the parent's units and is
// added to world units as it is. Without an owner the input comes back unchanged.
engine::Vec2 TouchMoveComponent::getCheckPointInPoints(const engine::Vec2& position) const {
    engine::Node* owner = getOwner();
    if (!owner)
        return position;
    const engine::Size& size = owner->getContentSize();
    engine::Vec2 local(size.width * m_checkPoint.x, size.height * m_checkPoint.y);
    return owner->convertToWorldSpace(local) + (position - owner->getPosition());
}

void TouchMoveComponent::moveBackSchedle(float) {
    backToStart();
}

// Null leaves the list empty, so getTargetIndex answers -1: move type 0 then springs back and type
// 1 does not move.
void TouchMoveComponent::setTarget(LQPolygon* target) {
    m_targets.clear();
    if (target)
        m_targets.pushBack(target);
}

void TouchMoveComponent::setTargets(const engine::Vector<LQPolygon*>& targets) {
    m_targets = targets;
}

// Where targets overlap, the first in list order wins.
int TouchMoveComponent::getTargetIndex(const engine::Vec2& worldPoint) const {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets.at(i)->containsPoint(worldPoint))
            return static_cast<int>(i);
    }
    return -1;
}

bool TouchMoveComponent::checkInlimit() const {
    return getOwner() && getTargetIndex(getCheckPointInPoints(getOwner()->getPosition())) != -1;
}

void TouchMoveComponent::backToStart() {
    engine::Node* owner = getOwner();
    if (!m_startPosition || !owner)
        return;
    engine::Vec2 start = *m_startPosition;
    // Stops a spring-back still running, so that two moves do not compete for the position.
    owner->stopActionByTag(kBackActionTag);
    auto* back = engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(kBackDuration, start),
                                       kBackElasticPeriod),
        engine::CallFunc::create([this, owner, start] {
            // Restored only on landing, so the owner stays on top while it flies back.
            restoreZOrder();
            owner->setPosition(start);
            dispatcherEvent("ComponentTouchCancle");
        }));
    back->setTag(kBackActionTag);
    owner->runAction(back);
}

bool TouchMoveComponent::isCotain(engine::Touch* touch) {
    return isPointInNode(getOwner(), touch->getLocation());
}

void TouchMoveComponent::raiseOwner() {
    engine::Node* owner = getOwner();
    // Saved once per drag: a second raise would otherwise store kDraggedZOrder as the order to go
    // back to.
    if (!m_savedZOrder)
        m_savedZOrder = owner->getLocalZOrder();
    if (owner->getParent())
        owner->getParent()->reorderChild(owner, kDraggedZOrder);
    else
        owner->setLocalZOrder(kDraggedZOrder);
}

void TouchMoveComponent::restoreZOrder() {
    engine::Node* owner = getOwner();
    if (m_savedZOrder && owner && owner->getParent())
        owner->getParent()->reorderChild(owner, *m_savedZOrder);
    m_savedZOrder.reset();
}

bool TouchMoveComponent::touchBeganLis(engine::Touch* touch, engine::Event*) {
    if (!getOwner() || !isCotain(touch))
        return false;
    m_touching = true;
    if (m_bringToTop)
        raiseOwner();
    dispatcherEvent("ComponentTouchBegan");
    return true;
}

void TouchMoveComponent::touchMoveLis(engine::Touch* touch, engine::Event*) {
    engine::Node* owner = getOwner();
    if (!owner)
        return;
    // Filled only when empty, so later drags still spring back to the place before the first one,
    // or to the one given to setOrnagnalPos.
    if (!m_startPosition)
        m_startPosition = owner->getPosition();
    if (m_moveType == 1)
        placeUnderFinger(touch);
    else
        followFinger(touch);
}

void TouchMoveComponent::placeUnderFinger(engine::Touch* touch) {
    engine::Node* owner = getOwner();
    engine::Node* parent = owner->getParent();
    engine::Vec2 candidate =
        parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // Tested before moving: a rejected place leaves the owner at its last accepted position and
    // sends no event.
    if (getTargetIndex(getCheckPointInPoints(candidate)) == -1)
        return;
    owner->setPosition(candidate);
    dispatcherEventWithData("ComponentTouchMove", touch->getDelta());
}

void TouchMoveComponent::followFinger(engine::Touch* touch) {
    engine::Node* owner = getOwner();
    // Raises the owner again if its order was changed during the drag.
    if (m_bringToTop && owner->getLocalZOrder() != kDraggedZOrder)
        raiseOwner();
    owner->setPosition(owner->getPosition() + touch->getDelta());
    dispatcherEventWithData("ComponentTouchMove", touch->getDelta());
}

void TouchMoveComponent::touchEndLis(engine::Touch*, engine::Event*) {
    m_touching = false;
    if (!getOwner())
        return;
    if (m_moveType != 0) {
        // Forgets the old order without applying it, so a raised owner stays at kDraggedZOrder.
        m_savedZOrder.reset();
        dispatcherEvent("ComponentTouchEnd");
        return;
    }
    int target = getTargetIndex(getCheckPointInPoints(getOwner()->getPosition()));
    if (target == -1) {
        backToStart();
        return;
    }
    // It stays on top where it was dropped.
    m_savedZOrder.reset();
    // In move type 0 the event carries the index of the target hit; the other types send it
    // without data.
    dispatcherEventWithData("ComponentTouchEnd", target);
}

void TouchMoveComponent::touchCanceLis(engine::Touch*, engine::Event*) {
    m_touching = false;
    // A cancelled drag of type 0 springs back even from inside a target, while other types keep
    // their position and only get their drawing order back.
    if (m_moveType == 0) {
        backToStart();
        return;
    }
    restoreZOrder();
    dispatcherEvent("ComponentTouchCancle");
}
