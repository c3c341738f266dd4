#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that hands over from the scene on screen (out) to a new one (in) over a duration.
// Life cycle: out gets onExitTransitionDidStart and in gets onEnter when it starts; out gets
// onExit (and clean-up when it is being replaced) and in gets onEnterTransitionDidFinish at
// the end, when the director puts `in` in the transition's place.
class TransitionScene : public Scene {
  public:
    bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  public:
    TransitionScene() = default;

  protected:
    // Ends the hand-over; subclasses call it when their animation is done.
    void finish();

    Scene* m_inScene = nullptr;   // retained
    Scene* m_outScene = nullptr;  // retained
    float m_duration = 0.0f;
    bool m_finished = false;
};

}  // namespace engine
