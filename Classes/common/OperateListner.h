#pragma once

#include <functional>
#include <string>

#include "common/DynAny.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class LQComponent;
class OperateListner;

// (owner of the sending component, the sender, the listener being called, the event's data).
using OperateCallback =
    std::function<void(engine::Node*, LQComponent*, OperateListner*, const DynAny&)>;

// One registration for one event key of a component.
class OperateListner : public engine::Ref {
  public:
    static OperateListner* create(const std::string& key, OperateCallback callback);

    virtual const OperateCallback& getCallBack() const { return m_callback; }
    virtual void setCallBack(OperateCallback callback) { m_callback = std::move(callback); }
    virtual const std::string& getKey() const { return m_key; }
    virtual void setKey(const std::string& key) { m_key = key; }
    virtual bool getEnable() const { return m_enabled; }
    // A callback may switch its own listener off to run only once.
    virtual void setEnable(bool enabled) { m_enabled = enabled; }
    virtual bool init(const std::string& key, OperateCallback callback);

    OperateListner() = default;

  private:
    std::string m_key;
    OperateCallback m_callback;
    bool m_enabled = true;
};
