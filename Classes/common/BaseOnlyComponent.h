#pragma once

#include <algorithm>
#include <cstddef>

#include "common/LQComponent.h"

// A class name as a template argument.
template <std::size_t N>
struct ComponentClassName {
    constexpr ComponentClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// The components that the class registry names but no screen gives a behaviour of its own:
// each is the component base under its own class name, so a screen may attach one by name
// and other components can find it there.
template <ComponentClassName Name>
class BaseOnlyComponent : public LQComponent {
  public:
    static DynClassInfo _classInfo;
    static DynObject* createObject() { return engine::createWithInit<BaseOnlyComponent>(); }
    static BaseOnlyComponent* create() { return engine::createWithInit<BaseOnlyComponent>(); }
    const DynClassInfo* getClassInfo() const override { return &_classInfo; }
};

using MoveForeverComponent = BaseOnlyComponent<"MoveForeverComponent">;
using TouchLineComonent = BaseOnlyComponent<"TouchLineComonent">;
using AccleComponent = BaseOnlyComponent<"AccleComponent">;
using AccleRoteComponent = BaseOnlyComponent<"AccleRoteComponent">;
using AccleMoveComponent = BaseOnlyComponent<"AccleMoveComponent">;
using DragFryCommonent = BaseOnlyComponent<"DragFryCommonent">;
using TouchAccleRoteComponent = BaseOnlyComponent<"TouchAccleRoteComponent">;
