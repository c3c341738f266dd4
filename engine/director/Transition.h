#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that hands over from the scene on screen (out) to a new one (in) over a duration.
// Life cycle: when it starts, out gets onExitTransitionDidStart and in gets onEnter; when it
// finishes, out gets onExit (and clean-up unless it stays on the stack, as under a push), in
// takes the transition's place as the running scene and then gets onEnterTransitionDidFinish.
// The out scene is the one on screen when the transition starts (known from onEnter on).
class TransitionScene : public Scene {
  public:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    // Ends the hand-over; subclasses call it when their animation is done.
    void finish();

    Scene* m_inScene = nullptr;   // retained
    Scene* m_outScene = nullptr;  // retained
    float m_duration = 0.0f;
    bool m_finished = false;

  private:
    friend class Director;
    // The director names the scene that leaves, just before onEnter.
    void takeOver(Scene* outScene);
    // The out scene leaves the stage; it is cleaned up unless it stays on the stack.
    void exitOutScene();
};

}  // namespace engine
