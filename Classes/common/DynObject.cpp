#include "common/DynObject.h"

#include <map>

namespace {

// Made on first registration and never freed: registrations come from static initialisers of
// other files, in no defined order, and lookups may come until the very end of the process.
std::map<std::string, DynClassInfo*>& registry() {
    static auto* classes = new std::map<std::string, DynClassInfo*>();
    return *classes;
}

}  // namespace

// The base names itself but has no creator: a bare DynObject is of no use to anyone.
DynClassInfo DynObject::_classInfo("DynObject", nullptr);

bool DynObject::Register(DynClassInfo* info) {
    if (info)
        registry().emplace(info->getClassName(), info);
    return true;
}

const DynClassInfo* DynObject::findClassInfo(const std::string& className) {
    auto found = registry().find(className);
    return found == registry().end() ? nullptr : found->second;
}

DynObject* DynObject::createDynObject(const std::string& className) {
    const DynClassInfo* info = findClassInfo(className);
    return info && info->getCreator() ? info->getCreator()() : nullptr;
}
