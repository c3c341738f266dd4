#pragma once

#include "engine/base/Ref.h"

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
    virtual bool checkAvailable() const { return true; }

  protected:
    explicit EventListener(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;  // not retained: the node removes its listeners when it dies
    int m_fixedPriority = 0;
};

}  // namespace engine
