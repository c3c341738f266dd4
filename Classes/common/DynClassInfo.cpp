/*
 * Registers a name record with DynObject once its name is set.
 */
#include "common/DynClassInfo.h"

#include "common/DynObject.h"

DynClassInfo::DynClassInfo(std::string className, Creator creator)
    : m_className(std::move(className)), m_creator(creator) {
    DynObject::Register(this);
}
