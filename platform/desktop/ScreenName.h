#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

// The name of the screen a scene shows, so that game code only has to name its screens:
// a transition stands for its incoming scene; then the scene's node name if it has one, else
// its first child's node name, else the class name of the first child, else of the scene
// (class names without their namespace). Empty for no scene.
std::string screenName(engine::Scene* scene);

// The class name of a node as written in the source, without namespaces.
std::string className(const engine::Node& node);

}  // namespace desktop
