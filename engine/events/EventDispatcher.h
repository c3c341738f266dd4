#pragma once

#include <functional>
#include <string>

namespace engine {

class EventListener;
class Node;
class Event;

// Delivers touches, keys and custom events to listeners. Scene-graph listeners are asked in
// draw order (top-most first); fixed priorities below 0 come before them, above 0 after.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Touches also reach nobody while the director shows a transition.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // The game's global switch: while off, no touch and no key reaches anything. Custom events
    // still go out. The engine itself never switches it.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

  private:
    bool m_enabled = true;
    struct Impl;
    Impl* m_impl;
};

}  // namespace engine
