#pragma once

#include <string>

namespace engine {
class Sprite;
}

class SpriteLoader {
  public:
    // A missing picture (logged by the engine) gives an empty sprite, so a screen still builds
    // and runs without it.
    static engine::Sprite* loadOrEmpty(const std::string& file);
};
