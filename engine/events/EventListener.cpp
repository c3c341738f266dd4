/*
 * Makes the concrete listeners, whose constructors are private, and returns them autoreleased, so
 * a caller keeping one needs its own reference.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    // An empty callback still yields a listener, but checkAvailable() then returns false.
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

}  // namespace engine
