#pragma once

#include "engine/director/Transition.h"
#include "engine/math/Color.h"

namespace engine {

class LayerColor;

// Hands over through a colour: in the first half the outgoing scene disappears under the
// colour rising to opaque, in the second half the incoming scene appears as it falls.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);

    TransitionFade() = default;
    ~TransitionFade() override;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

  private:
    LayerColor* m_veil = nullptr;  // retained
    float m_elapsed = 0.0f;
};

}  // namespace engine
