#pragma once

#include <functional>

#include "common/DynObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Widget;
}
}  // namespace engine

class DialogCallback;
class StudioLayer;

// What every step screen inherits: the back key, texture clean-up on entry, the pulsing next
// button, background scaling on very large screens, the finger prompt, and one place where
// the button releases of its studio layer arrive (touchEnd).
class BaseStepLayer : public engine::Layer, public DynObject {
  public:
    // The back-key action of every step screen that does not answer the key itself.
    static std::function<bool()> keyBack;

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

    // Runs `handOver` after `delay` unless this screen has begun to leave by then (a start
    // over or a reset already replacing it).
    void handOverOnce(float delay, std::function<void()> handOver);
    bool isLeaving() const;

    static constexpr int kStartOverTag = 10086;
    // The start-over button at the visible top-left corner, named "startOver"; its touches go
    // to `listener`.
    void addStartOverButton(std::function<void(engine::Ref*, engine::ui::TouchEventType)> listener);
    // Asks whether to start over; the answer goes to `answers` with kStartOverTag.
    void askToStartOver(DialogCallback* answers);
    // The yes answer: every screen goes and the home screen comes.
    static void startOver();

    StudioLayer* getStudioLayer() const { return m_studioLayer; }
    engine::Sprite* getPrompt() const { return m_prompt; }
    void setLoopSoundId(int id) { m_loopSoundId = id; }

  protected:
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
