#pragma once

#include <functional>
#include <string>

#include "common/BaseStepLayer.h"
#include "common/EatSprite.h"
#include "engine/base/Containers.h"

class CheckEatPercent;

// The end of every food: the finished food flies in on its plate, the child taps bites out
// of it until more than 60 % is gone, and may then eat it again, go on to the food choice (or
// the party once all three foods were made), go back to the decoration below, go home, or
// take a photo of the table.
class EatLayer : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "EatLayer0.csb";
    static constexpr float kEatenShare = 0.6f;
    static constexpr float kFlySeconds = 0.65f;
    static constexpr float kEnterSeconds = 0.75f;
    static constexpr float kHintDelay = 0.3f;
    static constexpr float kLeaveSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kPreRaise = 60.0f;
    static constexpr int kPhotoZOrder = 30;
    static constexpr const char* kBiteSound = "sound/eat.mp3";
    static constexpr const char* kSwishSound = "sound/note_swish.mp3";
    static constexpr const char* kFlyInSound = "sound/ingredients_fly_in.mp3";
    static constexpr const char* kCameraSound = "sound/camera.mp3";
    static constexpr const char* kPopUpSound = "sound/general/pop_up_open.mp3";
    static constexpr const char* kHomeQuestion = "你想要重新开始吗?";

    ENGINE_CREATE_FUNC(EatLayer)
    // A new scene holding a new eating screen.
    static engine::Scene* createScene();
    ~EatLayer() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    // The food is eaten: "eat_again" drops in and "btn_next" comes in from the right. Nothing
    // when "eat_again" is missing or already shown.
    void checkEnd();
    // The start-over question; yes leaves for a new home screen.
    void homeClick();
    // Opens the photo page over the screen with a picture of the table without its buttons.
    void saveAbumle();

    CheckEatPercent* getCheck() const { return m_check; }
    const engine::Vector<EatSprite*>& getEatSprites() const { return m_eatSprites; }
    float getEatenShare() const { return m_eatenShare; }

  protected:
    // The scene file, the buttons hidden, the share check attached; false without the file.
    bool initScreen(const std::string& sceneFile, float eatenShare);
    // A new eating node of the saved picture at `path`, at the middle of `food` (the middle of
    // the food container without it). Eating and its own check off until eating begins.
    EatSprite* addEatSprite(const std::string& path, engine::Node* food, engine::Node* fallback);
    // Everything a step screen's entry does that both eating screens share.
    void enterCommon();
    // `node` comes in along an arc from the lower left to where it stands; without the node the
    // same time goes by (logged), so what follows keeps its moment.
    void flyIn(engine::Node* node, const std::string& name, std::function<void()> done);
    // `node` enters from `direction` to where it stands over kEnterSeconds and is shown.
    void enter(engine::Node* node, int direction, std::function<void()> done = nullptr);
    // Bites are taken from now on, and the check measures them.
    void beginEating();
    // The hint leaves at the first touch on the food.
    void removeHint();
    // What the next button leads to.
    virtual void goOn();
    void logMissing(const std::string& name);

    // The food flies in once, not again when a dialog or the photo page closes.
    bool m_flownIn = false;

  private:
    void buttonsIn();
    void eatAgain();

    CheckEatPercent* m_check = nullptr;  // a component of this screen
    engine::Vector<EatSprite*> m_eatSprites;
    engine::Vec2 m_eatAgainPlace;
    float m_eatenShare = kEatenShare;
    bool m_missingEatAgainLogged = false;
};
