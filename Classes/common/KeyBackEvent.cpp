/*
 * Turns the release of the back key into a custom event that reaches the handlers in scene order,
 * front first. The static flag onBackFalag carries the answer from one handler to the next.
 */
#include "common/KeyBackEvent.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/scene/Node.h"

namespace {
// After the listeners of the screens, which may want to see the key first.
constexpr int kKeyListenerPriority = 1;
}  // namespace

bool KeyBackEvent::onBackFalag = false;

KeyBackEvent* KeyBackEvent::getInstance() {
    static KeyBackEvent* instance = new KeyBackEvent();
    return instance;
}

KeyBackEvent::KeyBackEvent() {
    m_keyListener = engine::EventListenerKeyboard::create();
    m_keyListener->retain();
    m_keyListener->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
        if (!engine::isBackKey(code))
            return;
        // A press that was handled leaves the flag true; without this reset no handler would be
        // asked again.
        onBackFalag = false;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_NAME);
    };
}

// Installed with the first handler, and again if the dispatcher was cleared since.
void KeyBackEvent::listenToKeys() {
    if (m_keyListener->isRegistered())
        return;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_keyListener, kKeyListenerPriority);
}

void KeyBackEvent::addBackEvent(std::function<bool()> callback, engine::Node* node) {
    listenToKeys();
    auto* listener = engine::EventListenerCustom::create(
        EVENT_NAME, [callback = std::move(callback)](engine::EventCustom*) {
            // Later listeners still get the event, but once one callback has returned true theirs
            // is not called.
            if (!onBackFalag)
                onBackFalag = callback();
        });
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void KeyBackEvent::removeEvent(engine::Node* node) {
    // Takes the listeners bound to the node, whatever their event, not just its back handler.
    node->getEventDispatcher()->removeEventListenersForTarget(node);
}
