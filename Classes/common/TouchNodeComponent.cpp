/*
 * Turns touch callbacks into press events, testing the finger against the owner again at the
 * start, on moves and at the lift. Moves outside the owner are silent, but the touch stays
 * claimed, so the finger may slide back in.
 */
#include "common/TouchNodeComponent.h"

#include "engine/events/Touch.h"

DYN_IMPLEMENT_CLASS(TouchNodeComponent)

bool TouchNodeComponent::isCotain(engine::Touch* touch) {
    return isPointInNode(getOwner(), touch->getLocation());
}

bool TouchNodeComponent::touchBeganLis(engine::Touch* touch, engine::Event*) {
    if (!isCotain(touch))
        return false;
    dispatcherEvent("ComponentTouchBegan");
    return true;
}

void TouchNodeComponent::touchMoveLis(engine::Touch* touch, engine::Event*) {
    if (isCotain(touch))
        dispatcherEvent("ComponentTouchMove");
}

void TouchNodeComponent::touchEndLis(engine::Touch* touch, engine::Event*) {
    // Sliding off before the lift turns the press into a cancel.
    if (isCotain(touch))
        dispatcherEventWithData("ComponentTouchEnd", touch->getLocation());
    else
        dispatcherEvent("ComponentTouchCancle");
}

void TouchNodeComponent::touchCanceLis(engine::Touch*, engine::Event*) {
    dispatcherEvent("ComponentTouchCancle");
}
