/*
 * Builds a sprite from a picture file, with a blank fallback.
 */
#include "common/SpriteLoader.h"

#include "engine/render/Sprite.h"

engine::Sprite* SpriteLoader::loadOrEmpty(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}
