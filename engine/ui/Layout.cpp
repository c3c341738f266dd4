/*
 * Gives a panel its optional background and clipping. The background is a colour layer that exists
 * only while its colour is not fully transparent, and it follows the panel's size.
 */
#include "engine/ui/Layout.h"

#include "engine/render/GLRenderer.h"
#include "engine/render/LayerColor.h"

namespace engine::ui {

namespace {
// Below every child the scene file or the game adds.
constexpr int kBackgroundZ = -100000;
}  // namespace

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setBackgroundColor(const Color4B& color) {
    if (color.a == 0) {
        if (m_background)
            m_background->removeFromParent();
        m_background = nullptr;
        return;
    }
    if (!m_background) {
        m_background = LayerColor::create(color, m_contentSize.width, m_contentSize.height);
        addOwnPart(m_background, kBackgroundZ);
    }
    // Needed for a layer that already existed. Alpha travels separately as opacity, because
    // Color3B does not carry it.
    m_background->setColor(Color3B(color.r, color.g, color.b));
    m_background->setOpacity(color.a);
}

Color4B Layout::getBackgroundColor() const {
    if (!m_background)
        return Color4B::TRANSPARENT;
    return Color4B(m_background->getColor(), m_background->getOpacity());
}

void Layout::onSizeChanged() {
    if (m_background)
        m_background->setContentSize(m_contentSize);
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    // With no GLRenderer, or nothing to show, the panel is visited without a scissor.
    if (!m_clippingEnabled || !gl || !m_visible) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    AffineTransform toWorld = parentTransform * getNodeToParentTransform();
    // The rectangle starts at the panel's own origin and is taken to world space. Each push is
    // matched by the pop after the children.
    gl->pushScissor(toWorld.applyToRect(Rect(Vec2::ZERO, m_contentSize)));
    Widget::visit(renderer, parentTransform);
    gl->popScissor();
}

}  // namespace engine::ui
