/*
 * Configures the inherited drag at init: move type 1, touches swallowed, and the visible screen
 * rectangle, measured that one time, as the target.
 */
#include "common/MoveInVisibleRectComponent.h"

#include "engine/director/Director.h"

DYN_IMPLEMENT_CLASS(MoveInVisibleRectComponent)

bool MoveInVisibleRectComponent::init() {
    if (!TouchMoveComponent::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    setMoveType(1);
    setTarget(
        LQRect::create(engine::Rect(director->getVisibleOrigin(), director->getVisibleSize())));
    setSwallowTouches(true);
    return true;
}
