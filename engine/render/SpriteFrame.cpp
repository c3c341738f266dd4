/*
 * Pairs a texture with a pixel rectangle in an autoreleased object that retains the texture until
 * it is destroyed.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        logTagged(LogPriority::Warn, "texture", "sprite frame without a texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    assignRetained(frame->m_texture, texture);
    frame->m_rect = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    // Null is passed on so that create() logs its warning, and getContentSize() is not reached.
    if (!texture)
        return create(nullptr, Rect::ZERO);
    return create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame::~SpriteFrame() {
    releaseAndNull(m_texture);
}

}  // namespace engine
