/*
 * Shows a rectangle of a texture as one tinted quad. The factories reduce a file, texture or frame
 * to a texture and a rectangle, and setting the rectangle also sets the content size. draw() turns
 * the rectangle into texture coordinates, applies the flips and submits the quad to the GL
 * renderer.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Sprite* createdWith(Texture2D* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    Sprite* sprite = Sprite::create();
    sprite->setTexture(texture);
    // Must follow setTexture(), which resets the rectangle to the whole texture.
    sprite->setTextureRect(rect);
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logTagged(LogPriority::Warn, "sprite", "no sprite: picture \"%s\" unavailable",
                  file.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Null is checked here as well as in the helper, because getContentSize() runs before the
    // helper does.
    return texture ? createdWith(texture, Rect(Vec2::ZERO, texture->getContentSize())) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createdWith(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createdWith(frame->getTexture(), frame->getRect()) : nullptr;
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
    releaseAndNull(m_texture);
    releaseAndNull(m_program);
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_cascadeOpacityEnabled = true;
    m_cascadeColorEnabled = true;
    return true;
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file))
        setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    // A null texture empties the sprite: the rectangle and content size become zero and draw()
    // returns early.
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // Assigned directly, since setTexture() would first set the size of the whole texture only for
    // the frame's to replace it.
    assignRetained(m_texture, frame->getTexture());
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Built anew on each call and autoreleased, so a caller that keeps it must retain it, and it
    // is not the same object that setSpriteFrame() was given.
    return m_texture ? SpriteFrame::create(m_texture, m_textureRect) : nullptr;
}

void Sprite::setGLProgram(GLProgram* program) {
    assignRetained(m_program, program);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    if (!gl || !m_texture || m_displayedOpacity == 0)
        return;
    // Texture coordinates are fractions of the whole texture: pixels 32 to 64 of a width of 128
    // become 0.25 to 0.5. The rectangle counts from the top-left corner, so its minimum y is the
    // top edge.
    float width = float(m_texture->getPixelsWide()), height = float(m_texture->getPixelsHigh());
    float left = m_textureRect.getMinX() / width, right = m_textureRect.getMaxX() / width;
    float top = m_textureRect.getMinY() / height, bottom = m_textureRect.getMaxY() / height;
    // Flips swap texture coordinates and leave the corners alone, so the sprite covers the same
    // area.
    if (m_flippedX)
        std::swap(left, right);
    if (m_flippedY)
        std::swap(top, bottom);
    // The quad takes the content size, not the rectangle's, so a content size set separately
    // stretches the picture.
    V3F_C4B_T2F_Quad quad = makeRectQuad(Rect(Vec2::ZERO, m_contentSize),
                                         premultipliedColor(m_displayedColor, m_displayedOpacity),
                                         left, top, right, bottom);
    gl->submitQuads(m_texture, m_program, m_blendFunc, &quad, 1, transform);
}

}  // namespace engine
