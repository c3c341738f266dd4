#pragma once

#include "ScreenLayers.h"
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
    // The making screens' home button, and the user data of its question.
    static constexpr int kHomeButtonTag = 10086;
    static constexpr const char* kHomeButtonName = "btn_home";
    static constexpr const char* kHomeQuestion = "你想要重新开始吗?";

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
    // The listener of the next button and of the home button: a release goes on or asks
    // whether to start over.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    void onKeyReleasedCallBack(engine::KeyCode code, engine::Event* event);
    // Asks whether to start over.
    void onKeyBackDown();

    engine::ui::Button* getNextButton() const { return m_nextButton; }
    bool isDialogOpen() const { return m_dialogLock; }

  protected:
    // The home button in the top left corner, a child of the screen above its layers; its
    // release asks the home button's question.
    engine::ui::Button* addHomeButton();
    // The home button's question, under the same lock as the back key's, so that only one
    // start-over question is ever open.
    void askHomeQuestion();
    // Yes on a making screen: back to the bottom of the stack, then a new home screen fades in.
    void goHomeWithFade();

    // Only one start-over question at a time: set while one is open.
    bool m_dialogLock = false;

  private:
    void initUI();

    engine::EventListenerKeyboard* m_keyListener = nullptr;
    ScreenLayers m_layers;
    engine::ui::Button* m_nextButton = nullptr;  // a child of the UI layer
};
