/*
 * Runs a timed scene change with a coloured layer drawn over whichever scene is showing. update
 * only adds up time and ends the transition, while visit derives the scene and the veil's opacity
 * from the elapsed time on each draw. The timer lives between onEnter and onExit.
 */
#include "engine/render/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionFade::~TransitionFade() {
    releaseAndNull(m_veil);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    assignRetained(m_veil, LayerColor::create(Color4B(color, 0)));
    // Without a veil, init fails and create deletes the transition, so visit can use m_veil
    // unchecked.
    return m_veil != nullptr;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    m_elapsed = 0.0f;
    scheduleUpdate();
}

void TransitionFade::onExit() {
    unscheduleUpdate();
    TransitionScene::onExit();
}

void TransitionFade::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        unscheduleUpdate();
        finish();
    }
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // The last frame may overshoot, hence the clamp; a duration of zero counts as already
    // complete.
    float progress = m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf ? m_outScene : m_inScene;
    if (shown)
        shown->visit(renderer, parentTransform);
    // Progress 0.25 gives cover 0.5 and opacity 128; 0.5 gives 255, hiding the switch of scenes;
    // 0.75 gives 128 again.
    float cover = firstHalf ? progress * 2.0f : 2.0f - progress * 2.0f;
    m_veil->setOpacity(static_cast<uint8_t>(std::lround(cover * 255.0f)));
    m_veil->visit(renderer, parentTransform);
}

}  // namespace engine
