#pragma once

#include <string>

namespace engine {
class Sprite;
}

class Utils {
  public:
    // Null when the picture cannot be loaded.
    static engine::Sprite* getUISprite(const std::string& path);
};
