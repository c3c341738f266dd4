/*
 * Defines the static class record of each listed component name, tying the name's text to
 * createObject. The template's static member is defined in this source, so a further name needs
 * its own instantiation line here.
 */
#include "common/BaseOnlyComponent.h"

template <ComponentClassName Name>
DynClassInfo BaseOnlyComponent<Name>::_classInfo(Name.text, &BaseOnlyComponent<Name>::createObject);

// Explicit instantiation defines each name record, whose construction registers the name.
template class BaseOnlyComponent<"MoveForeverComponent">;
template class BaseOnlyComponent<"TouchLineComonent">;
template class BaseOnlyComponent<"AccleComponent">;
template class BaseOnlyComponent<"AccleRoteComponent">;
template class BaseOnlyComponent<"AccleMoveComponent">;
template class BaseOnlyComponent<"DragFryCommonent">;
template class BaseOnlyComponent<"TouchAccleRoteComponent">;
