/*
 * Builds a plain Component, whose hooks do nothing until overridden.
 */
#include "engine/scene/Component.h"

namespace engine {

Component* Component::create() {
    return createWithInit<Component>();
}

}  // namespace engine
