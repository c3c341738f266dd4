/*
 * Fills the layer's content rectangle with one colour. The colour given at creation is split into
 * node colour and opacity, and draw() reads back the displayed pair, premultiplies it and submits
 * a single quad without a texture.
 */
#include "engine/render/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createWithInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size& window = Director::getInstance()->getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    // Built by hand because initWithColor() takes arguments. A failed layer is deleted directly,
    // as it has not been handed to autorelease() yet.
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    const Size& window = Director::getInstance()->getWinSize();
    return initWithColor(Color4B::TRANSPARENT, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    // Zero opacity skips the quad whatever the blend function is.
    if (!gl || m_displayedOpacity == 0)
        return;
    // Premultiplied to suit the default blend function.
    V3F_C4B_T2F_Quad quad = makeRectQuad(Rect(Vec2::ZERO, m_contentSize),
                                         premultipliedColor(m_displayedColor, m_displayedOpacity),
                                         0.0f, 0.0f, 1.0f, 1.0f);
    gl->submitQuads(nullptr, nullptr, m_blendFunc, &quad, 1, transform);
}

}  // namespace engine
