/*
 * Loads one picture into a list item, hands a tap on it back to the list that reported it, and
 * draws the item only while it is not culled.
 */
#include "common/EventSprite.h"

#include "common/MyScollView.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace KDS {

EventSprite* EventSprite::create(const std::string& file) {
    return engine::createWithInit<EventSprite>(file);
}

bool EventSprite::init(const std::string& file) {
    if (!Sprite::init())
        return false;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file))
        setTexture(texture);
    else
        engine::log("list item: picture \"%s\" unavailable, the item stays empty", file.c_str());
    return true;
}

void EventSprite::tapped(MyScollView* list) {
    list->reportItem(this);
}

void EventSprite::visit(engine::Renderer* renderer,
                        const engine::AffineTransform& parentTransform) {
    // The base visit draws the children as well, so skipping it hides them too.
    if (!m_culled)
        Sprite::visit(renderer, parentTransform);
}

}  // namespace KDS
