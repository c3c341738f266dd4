/*
 * Creates a sprite straight from a picture path.
 */
#include "common/Utils.h"

#include "engine/render/Sprite.h"

engine::Sprite* Utils::getUISprite(const std::string& path) {
    return engine::Sprite::create(path);
}
