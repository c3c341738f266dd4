#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A panel: a sized widget that groups others, with an optional plain background and an
// optional clip to its rectangle. Not touchable until asked.
class Layout : public Widget {
  public:
    ENGINE_CREATE_FUNC(Layout)
    bool init() override;
    WidgetKind getWidgetKind() const override { return WidgetKind::Layout; }

    // A fully transparent colour removes the background.
    void setBackgroundColor(const Color4B& color);
    Color4B getBackgroundColor() const;

    // Children are drawn only inside the panel's rectangle (its axis-aligned bounds on
    // screen when rotated) and take touches only there.
    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

  protected:
    void onSizeChanged() override;

  private:
    LayerColor* m_background = nullptr;  // a child while shown
    bool m_clippingEnabled = false;
};

}  // namespace engine::ui
