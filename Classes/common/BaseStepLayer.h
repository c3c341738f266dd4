#pragma once

#include <functional>
#include <string>

#include "common/DialogCallback.h"
#include "common/DynObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class StudioLayer;

// What every step screen inherits: the back key, texture clean-up on entry, the pulsing next
// button, background scaling on very large screens, the finger prompt, one place where the
// button releases of its studio layer arrive (touchEnd), the guarded timed hand-over and the
// start-over button of the making screens.
class BaseStepLayer : public engine::Layer, public DynObject, public DialogCallback {
  public:
    // The back-key action of every step screen that does not answer the key itself.
    static std::function<bool()> keyBack;
    // The start-over button and the user data of its question.
    static constexpr int kStartOverTag = 10086;
    static constexpr const char* kStartOverName = "startOver";

    // A new scene holding a new screen of that kind (a scene without it when it cannot be
    // built).
    template <typename Screen>
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(Screen::create());
        return scene;
    }

    ~BaseStepLayer() override;
    bool init() override;

    virtual void touchEnd(engine::ui::Widget* /*widget*/) {}
    virtual bool onBack();
    virtual void stopPrompt();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Every touch of the game off or on again. A screen that leaves with touches off
    // switches them on as it goes, so the game never stays untouchable.
    void setAllTouches(bool on);

    // Runs `handOver` once, `delaySeconds` from now, if by then this screen is still the one
    // on screen and has not begun to leave (a confirmed start over or home, a reset or any
    // scene change, another hand-over of its own). So a timed hand-over never races the
    // player's own way out, and a screen never hands over twice.
    void handOverOnce(float delaySeconds, std::function<void()> handOver);
    // From the moment the screen starts to go until it enters again (a pushed screen returns).
    bool isLeaving() const { return m_leaving; }

    // The home button in the top left corner that asks whether to start over.
    void addStartOverButton();
    // Its listener: a release asks the question.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // Yes to the start-over question leaves for a new home screen. A screen with dialogs of its
    // own tells them apart by the user data and passes the others on to these.
    void onPositiveClick(void* userData) override;
    void onNegativeClick(void* /*userData*/) override {}

    StudioLayer* getStudioLayer() const { return m_studioLayer; }
    engine::Sprite* getPrompt() const { return m_prompt; }
    void setLoopSoundId(int id) { m_loopSoundId = id; }
    int getLoopSoundId() const { return m_loopSoundId; }

  protected:
    // Loads the studio scene file and adds it as the screen's studio layer; false (logged)
    // when it gives none.
    bool loadStudioScene(const std::string& file);
    // The studio scene's "finger", if it has one, becomes the prompt.
    void takeScenePrompt();
    // The studio scene's node of that name; null without one or without a studio scene.
    engine::Node* sceneNode(const std::string& name) const;
    // Every burst and stream of the studio scene waits for its moment.
    void stopSceneParticles();
    // The studio scene's burst "mixEndPraticle" starts again with its sound; nothing without
    // it.
    void playSceneBurst();
    // The named node's move into its timeline pose over `seconds`; without the pose a wait as
    // long (logged), so the step keeps its time.
    engine::FiniteTimeAction* poseOrWait(const std::string& name, const std::string& pose,
                                         float seconds) const;

    // Set by the concrete screen after it adds its studio layer as a child.
    StudioLayer* m_studioLayer = nullptr;
    engine::Sprite* m_prompt = nullptr;  // a child
    // A looped effect that must stop with the screen; -1 for none.
    int m_loopSoundId = -1;

  private:
    void scaleBackgroundOnLargeFrames();
    void startNextButton();

    // A screen under a pushed one enters again when it comes back; what is done once per
    // screen must not be done twice.
    bool m_hasEntered = false;
    bool m_leaving = false;
    bool m_touchesOff = false;
};
