/*
 * Turns finger and key input into events and sends them through the director's event dispatcher.
 * The touch functions share one static finger, whose down flag decides what gets through: a begin
 * first, then moves, then one end or cancel. Each of them updates the finger before it dispatches,
 * so listeners see the new position and state. Keys keep no state here.
 */
#include "engine/events/Input.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine::input {
namespace {

struct Finger {
    Touch touch;
    bool down = false;
};

// Made on first use and kept for the whole run, as each touch event carries a pointer to its
// touch.
Finger& finger() {
    static Finger instance;
    return instance;
}

void dispatch(Event& event) {
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void dispatchTouch(EventTouch::EventCode code) {
    EventTouch event(code, &finger().touch);
    dispatch(event);
}

// Moves, ends and cancels belong to the finger that is down; anything else is a stray.
bool followsFinger(const char* what) {
    if (finger().down)
        return true;
    logTagged(LogPriority::Debug, "engine", "input: %s without a finger down; ignored", what);
    return false;
}

void liftFinger(const Vec2& designPoint, EventTouch::EventCode code) {
    finger().touch.moveTo(designPoint);
    // Cleared before the dispatch, so a listener that asks isTouchDown() gets false, and a
    // touchBegan() made from its callback is accepted.
    finger().down = false;
    dispatchTouch(code);
}

}  // namespace

void touchBegan(const Vec2& designPoint) {
    if (finger().down) {
        logTagged(LogPriority::Debug, "engine", "input: a second finger is ignored");
        return;
    }
    finger().down = true;
    finger().touch.begin(designPoint);
    dispatchTouch(EventTouch::EventCode::BEGAN);
}

void touchMoved(const Vec2& designPoint) {
    if (!followsFinger("touch moved"))
        return;
    finger().touch.moveTo(designPoint);
    dispatchTouch(EventTouch::EventCode::MOVED);
}

void touchEnded(const Vec2& designPoint) {
    if (followsFinger("touch ended"))
        liftFinger(designPoint, EventTouch::EventCode::ENDED);
}

void touchCancelled(const Vec2& designPoint) {
    if (followsFinger("touch cancelled"))
        liftFinger(designPoint, EventTouch::EventCode::CANCELLED);
}

bool isTouchDown() {
    return finger().down;
}

void keyPressed(KeyCode code) {
    EventKeyboard event(code, true);
    dispatch(event);
}

void keyReleased(KeyCode code) {
    EventKeyboard event(code, false);
    dispatch(event);
}

}  // namespace engine::input
