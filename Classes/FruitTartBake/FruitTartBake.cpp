#include "FruitTartBake/FruitTartBake.h"

#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "common/ActionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TransitionFade.h"

namespace {

constexpr float kTartInSeconds = 0.7f;
constexpr float kBakingSeconds = 3.5f;
constexpr float kToMiddleSeconds = 1.0f;
constexpr float kTartScale = 0.8f;
constexpr float kToppingWait = 0.6f;
constexpr float kToppingFadeSeconds = 0.8f;

}  // namespace

FruitTartBake::FruitTartBake() : OvenStepLayer("FruitTartBake") {}

bool FruitTartBake::init() {
    if (!BaseStepLayer::init())
        return false;
    loadStudioScene(kSceneFile);
    prepareOven();
    addStartOverButton();
    return true;
}

void FruitTartBake::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    if (!m_studioLayer)
        return;
    m_tart = sceneNode("fruitTart");
    // The screen itself runs the sequence when there is no tart, because the door is closed only
    // by its last action.
    engine::Node* mover = m_tart;
    if (!mover) {
        engine::log("FruitTartBake: the scene has no tart \"fruitTart\"");
        mover = this;
    }
    mover->runAction(engine::Sequence::create(poseOrWait("fruitTart", "end", kTartInSeconds),
                                              engine::CallFunc::create([this] { closeDoor(); })));
}

void FruitTartBake::startBaking(engine::ui::Widget* button) {
    startOven(button);
    engine::Node* baked = sceneNode("bakeing");
    if (!baked) {
        engine::log("FruitTartBake: the scene has no baked look \"bakeing\"");
        // Waits as long as the fade would have taken, 3.5 s, so the door opens at the usual time.
        ActionHelper::delayFunc(this, kBakingSeconds, [this] { bakingDone(); });
        return;
    }
    // A fade does not show a hidden node.
    baked->setVisible(true);
    baked->runAction(engine::Sequence::create(engine::FadeTo::create(kBakingSeconds, 255),
                                              engine::CallFunc::create([this] { bakingDone(); })));
}

void FruitTartBake::bakingDone() {
    openDoor();
    if (!m_tart) {
        ActionHelper::delayFunc(this, kToMiddleSeconds, [this] { burstAndTopping(); });
        return;
    }
    ActionHelper::toVisibleCentre(m_tart, kToMiddleSeconds, kTartScale,
                                  [this] { burstAndTopping(); });
}

void FruitTartBake::burstAndTopping() {
    playSceneBurst();
    // The fruit screen is built only when this callback runs, which leaves the burst 0.6 s on the
    // old screen.
    handOverOnce(kToppingWait, [] {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
            kToppingFadeSeconds, createScene<FruitTartAddFruit>(), engine::Color3B::WHITE));
    });
}
