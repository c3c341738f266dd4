#pragma once

#include <string>

#include "common/DynClassInfo.h"
#include "engine/base/Ref.h"

// The base of the classes that carry a name record. It is not an engine object itself (the
// engine classes below it already are), so a class derives from both.
class DynObject {
  public:
    static DynClassInfo _classInfo;

    virtual const DynClassInfo* getClassInfo() const { return &_classInfo; }
    virtual ~DynObject() = default;

    // Adds `info` under its class name unless it is null or the name is taken: the first
    // registration of a name wins. Always true, so it can initialise a static.
    static bool Register(DynClassInfo* info);
    // What the creator of `className` makes, or null for an unknown name or a class that
    // cannot be made by name.
    static DynObject* createDynObject(const std::string& className);
    static const DynClassInfo* findClassInfo(const std::string& className);
};

// For a class `Name` derived from DynObject and an engine object with `bool init()`: its own
// name record, getClassInfo() and the creator createObject(), which returns an auto-released
// object or null when init() fails.
#define DYN_DECLARE_CLASS(Name)                         \
  public:                                               \
    static DynClassInfo _classInfo;                     \
    static DynObject* createObject();                   \
    const DynClassInfo* getClassInfo() const override { \
        return &Name::_classInfo;                       \
    }

#define DYN_IMPLEMENT_CLASS(Name)                              \
    DynClassInfo Name::_classInfo(#Name, &Name::createObject); \
    DynObject* Name::createObject() {                          \
        return ::engine::createWithInit<Name>();               \
    }
