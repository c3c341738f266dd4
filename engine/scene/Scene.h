#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen. Its content size is the window size; its position is its corner.
class Scene : public Node {
  public:
    static Scene* create();
    Scene() = default;
    bool init() override;
};

// A full-window container.
class Layer : public Node {
  public:
    static Layer* create();
    Layer() = default;
    bool init() override;
};

}  // namespace engine
