#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;

// Base of touch, keyboard and custom listeners. A listener is bound either to a node
// (scene-graph priority: asked in draw order, paused while the node is off stage) or to a
// fixed priority.
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    Node* getSceneGraphNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    // False while the callback the listener exists for is missing; such a listener is skipped.
    virtual bool checkAvailable() const = 0;

  protected:
    explicit EventListener(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    // Tells a listener removed and added again during a dispatch from its earlier registration.
    unsigned m_registrationId = 0;
    Node* m_node = nullptr;  // not retained: the node removes its listeners when it dies
    int m_fixedPriority = 0;
};

// Single-touch listener. onTouchBegan claims the touch by returning true; only claimers hear
// the moves, the end or the cancel of that touch. A claimer that swallows keeps the touch
// from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallowTouches = false;
    bool m_claimed = false;
};

// A swallowing listener that forwards the four touch callbacks to `handler`'s public
// onTouchBegan/Moved/Ended/Cancelled (widgets and menus, whose handlers can also be fed by hand).
template <typename Handler>
EventListenerTouchOneByOne* createForwardingTouchListener(Handler* handler) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [handler](Touch* touch, Event* event) {
        return handler->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [handler](Touch* touch, Event* event) {
        handler->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [handler](Touch* touch, Event* event) {
        handler->onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [handler](Touch* touch, Event* event) {
        handler->onTouchCancelled(touch, event);
    };
    return listener;
}

// Hears every key; key events are never swallowed.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
  public:
    using Callback = std::function<void(EventCustom*)>;
    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return m_eventName; }
    bool checkAvailable() const override { return static_cast<bool>(m_callback); }
    void invoke(EventCustom* event) const { m_callback(event); }

  private:
    EventListenerCustom(std::string eventName, Callback callback)
        : EventListener(Type::Custom),
          m_eventName(std::move(eventName)),
          m_callback(std::move(callback)) {}
    std::string m_eventName;
    Callback m_callback;
};

}  // namespace engine
