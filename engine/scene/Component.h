#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Behaviour attached to a node by name. The owner calls onAdd/onRemove when it is attached
// or detached and onEnter/onExit with its own life cycle.
class Component : public Ref {
  public:
    static Component* create();
    virtual bool init() { return true; }
    ~Component() override = default;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    Node* getOwner() const { return m_owner; }
    void setOwner(Node* owner) { m_owner = owner; }
    virtual bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

  public:
    Component() = default;

  protected:
  private:
    std::string m_name;
    Node* m_owner = nullptr;  // not retained: the owner retains the component
    bool m_enabled = true;
};

}  // namespace engine
