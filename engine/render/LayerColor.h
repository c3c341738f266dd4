/*
 * Declares a layer that paints its own rectangle; colour and opacity live in the node, so only the
 * blend function is stored here.
 */
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"

namespace engine {

// A layer filled with one colour (its node colour and opacity).
class LayerColor : public Layer {
  public:
    // Window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    // The layer comes back autoreleased, or null when its init fails.
    static LayerColor* create(const Color4B& color, float width, float height);

    LayerColor() = default;
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  private:
    // draw() submits premultiplied colour, so a replacement must expect that too.
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
