/*
 * Creates a listener by the engine's create-and-init pattern, storing its key and callback and
 * leaving it enabled.
 */
#include "common/OperateListner.h"

OperateListner* OperateListner::create(const std::string& key, OperateCallback callback) {
    return engine::createWithInit<OperateListner>(key, std::move(callback));
}

bool OperateListner::init(const std::string& key, OperateCallback callback) {
    m_key = key;
    m_callback = std::move(callback);
    m_enabled = true;
    return true;
}
