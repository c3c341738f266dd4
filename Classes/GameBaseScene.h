#pragma once

#include "common/DialogCallback.h"
#include "common/StartOverQuestion.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerKeyboard;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The base of the cake making screens: three stacked layers (background, content, interface),
// a next button in the lower right corner that shows when the step is done, and the back key,
// which asks whether to start over.
class GameBaseScene : public engine::Layer, public DialogCallback {
  public:
    static constexpr int kNextButtonTag = 100;
    static constexpr const char* kNextButtonName = "btn_next";
    // The user data of the back key's question.
    static constexpr int kStartOverUserData = StartOverQuestion::kCakeUserData;

    ~GameBaseScene() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Either answer closes the question; yes starts over from a new home screen.
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;
    // Goes on to the following screen; the base has none.
    virtual void nextStep();

    void addToBGLayer(engine::Node* node, int zOrder);
    void addToContentLayer(engine::Node* node, int zOrder);
    void addToUILayer(engine::Node* node, int zOrder);

    // Shows the next button and lets it take taps; with `pulse` it swells and shrinks for ever.
    void showNextButton(bool pulse);
    // Hides it and stops its taps; a pulse goes on unseen.
    void hideNextButton();
    // The next button's listener.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    void onKeyReleasedCallBack(engine::KeyCode code, engine::Event* event);
    // Asks whether to start over.
    void onKeyBackDown();

    engine::ui::Button* getNextButton() const { return m_nextButton; }
    bool isDialogOpen() const { return m_dialogLock; }

  protected:
    // Only one start-over question at a time: set while one is open.
    bool m_dialogLock = false;

  private:
    void initUI();

    engine::EventListenerKeyboard* m_keyListener = nullptr;
    engine::Layer* m_backgroundLayer = nullptr;  // children
    engine::Layer* m_contentLayer = nullptr;
    engine::Layer* m_uiLayer = nullptr;
    engine::ui::Button* m_nextButton = nullptr;
};
