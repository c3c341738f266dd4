/*
 * Clips a node's children by the shape of another node or by a rectangle. ClippingNode passes
 * stage events on to its stencil, then brackets the drawing: the stencil is visited between
 * beginStencil and beginStencilContent, the children between that and endStencil.
 * ClippingRectangleNode brackets its children with pushScissor and popScissor. Both draw unclipped
 * when the renderer is no GLRenderer.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/GLRenderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createWithInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    releaseAndNull(m_stencil);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil)
        return;
    // The old stencil leaves the stage before assignRetained drops this node's hold on it, which
    // may be the last one.
    if (m_stencil && m_running)
        m_stencil->onExit();
    assignRetained(m_stencil, stencil);
    if (m_stencil && m_running)
        m_stencil->onEnter();
}

// The stencil is no child, but it lives on stage with this node (its actions run).
void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    if (!m_visible || !gl || !m_stencil) {
        Node::visit(renderer, parentTransform);
        return;
    }
    gl->beginStencil(m_alphaThreshold, m_inverted);
    // The stencil is placed in this node's space, so it gets the combined transform; Node::visit
    // below takes the parent's.
    m_stencil->visit(renderer, parentTransform * getNodeToParentTransform());
    gl->beginStencilContent();
    Node::visit(renderer, parentTransform);
    gl->endStencil();
}

ClippingRectangleNode* ClippingRectangleNode::create() {
    return createWithInit<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* node = create();
    node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    GLRenderer* gl = GLRenderer::from(renderer);
    if (!m_visible || !gl || !m_clippingEnabled) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    // Each push needs its pop on the same path, or the clip would reach nodes drawn later.
    gl->pushScissor(transform.applyToRect(m_clippingRegion));
    Node::visit(renderer, parentTransform);
    gl->popScissor();
}

}  // namespace engine
