#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil (any node subtree, drawn with this node's
// transform) is solid: where the stencil's alpha exceeds the threshold. Inverted, it shows
// them only outside. Clipping nodes nest, and work on screen and inside render textures.
// The stencil may change (children added or removed) at any time.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ClippingNode() = default;
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    // 0 by default: every pixel the stencil covers counts, fully transparent ones do not.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

  private:
    Node* m_stencil = nullptr;  // retained
    float m_alphaThreshold = 0.0f;
    bool m_inverted = false;
};

// Shows its children only inside a rectangle of its own space (drawn as the rectangle's
// axis-aligned bounds on screen): the clip of scroll areas. Nests by intersection.
class ClippingRectangleNode : public Node {
  public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    ClippingRectangleNode() = default;

    void setClippingRegion(const Rect& region) { m_clippingRegion = region; }
    const Rect& getClippingRegion() const { return m_clippingRegion; }
    // On by default; off draws the children unclipped.
    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

  private:
    Rect m_clippingRegion;
    bool m_clippingEnabled = true;
};

}  // namespace engine
