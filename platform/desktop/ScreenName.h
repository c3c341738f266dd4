#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace desktop {

// The name of the screen a scene shows, so that game code only has to name its screens:
// a transition stands for its incoming scene; then the scene's node name if it has one, else
// its first child's node name, else the class name of the first child, else of the scene
// (class names without their namespace). Empty for no scene.
std::string screenName(engine::Scene* scene);

}  // namespace desktop
