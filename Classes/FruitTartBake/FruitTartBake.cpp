#include "FruitTartBake/FruitTartBake.h"

#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "common/ActionHelper.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/CheckBox.h"

namespace {

constexpr float kTartInSeconds = 0.7f;
constexpr float kWiggleDistance = 10.0f;
constexpr float kWiggleSeconds = 0.35f;
constexpr float kLightFrameSeconds = 0.15f;
constexpr float kBakingSeconds = 3.5f;
constexpr float kToMiddleSeconds = 1.0f;
constexpr float kTartScale = 0.8f;
constexpr float kToppingWait = 0.6f;
constexpr float kToppingFadeSeconds = 0.8f;

}  // namespace

engine::Scene* FruitTartBake::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(FruitTartBake::create());
    return scene;
}

bool FruitTartBake::init() {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(kSceneFile);
    if (m_studioLayer)
        addChild(m_studioLayer);
    else
        engine::log("FruitTartBake: scene file \"%s\" gave no studio scene", kSceneFile);
    // It cannot be pressed before the door has closed.
    if (engine::ui::Widget* button = ovenButton())
        button->setEnabled(false);
    else
        engine::log("FruitTartBake: the scene has no oven button \"button\"");
    if (auto* finger = dynamic_cast<engine::Sprite*>(sceneNode("finger")))
        m_prompt = finger;
    stopSceneParticles();
    addStartOverButton();
    return true;
}

engine::ui::Widget* FruitTartBake::ovenButton() const {
    return dynamic_cast<engine::ui::Widget*>(sceneNode("button"));
}

void FruitTartBake::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    if (!m_studioLayer)
        return;
    m_tart = sceneNode("fruitTart");
    engine::Node* mover = m_tart;
    if (!mover) {
        engine::log("FruitTartBake: the scene has no tart \"fruitTart\"");
        mover = this;
    }
    mover->runAction(engine::Sequence::create(poseOrWait("fruitTart", "end", kTartInSeconds),
                                              engine::CallFunc::create([this] { tartIn(); })));
}

// The tart is in: the door closes and the button waits for the child.
void FruitTartBake::tartIn() {
    m_prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kWiggleSeconds, engine::Vec2(kWiggleDistance, 0)),
        engine::MoveBy::create(kWiggleSeconds, engine::Vec2(-kWiggleDistance, 0)))));
    m_prompt->setVisible(true);
    if (engine::Node* open = sceneNode("open"))
        open->setVisible(false);
    if (engine::Node* close = sceneNode("close"))
        close->setVisible(true);
    m_studioLayer->playNodeSound("close");
    if (engine::ui::Widget* button = ovenButton())
        button->setEnabled(true);
}

void FruitTartBake::touchEnd(engine::ui::Widget* widget) {
    if (widget->getName() == "button" && !m_baking)
        startBaking(widget);
}

void FruitTartBake::startBaking(engine::ui::Widget* button) {
    m_baking = true;
    m_loopSoundId = m_studioLayer->playNodeSound("button");
    stopPrompt();
    // The press squashes the button; it must not stay squashed.
    ActionHelper::stopActionsToRest(button);
    button->runAction(engine::CallFunc::create([button] { button->setEnabled(false); }));
    if (engine::Node* light = sceneNode("light")) {
        light->setVisible(true);
        light->runAction(engine::RepeatForever::create(ActionHelper::framesOrWait(
            {"png/Fruit Tart/3/fire0.png", "png/Fruit Tart/3/fire1.png"}, kLightFrameSeconds)));
    }
    engine::Node* baked = sceneNode("bakeing");
    if (!baked) {
        engine::log("FruitTartBake: the scene has no baked look \"bakeing\"");
        ActionHelper::delayFunc(this, kBakingSeconds, [this] { bakingDone(); });
        return;
    }
    // A fade does not show a hidden node.
    baked->setVisible(true);
    baked->runAction(engine::Sequence::create(engine::FadeTo::create(kBakingSeconds, 255),
                                              engine::CallFunc::create([this] { bakingDone(); })));
}

void FruitTartBake::bakingDone() {
    if (auto* button = dynamic_cast<engine::ui::CheckBox*>(sceneNode("button")))
        button->setSelected(!button->isSelected());
    if (engine::Node* close = sceneNode("close")) {
        close->setVisible(false);
        close->stopAllActions();
    }
    SoundPlayer::getInstance()->stopEffectLoop(m_loopSoundId);
    m_loopSoundId = -1;
    m_studioLayer->playNodeSound("open");
    if (engine::Node* open = sceneNode("open"))
        open->setVisible(true);
    if (!m_tart) {
        ActionHelper::delayFunc(this, kToMiddleSeconds, [this] { burstAndTopping(); });
        return;
    }
    m_tart->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kToMiddleSeconds, NodeHelper::visibleCentreIn(
                                                                           m_tart->getParent())),
                              engine::ScaleTo::create(kToMiddleSeconds, kTartScale)),
        engine::CallFunc::create([this] { burstAndTopping(); })));
}

void FruitTartBake::burstAndTopping() {
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(sceneNode("mixEndPraticle"))) {
        burst->resetSystem();
        m_studioLayer->playNodeSound("mixEndPraticle");
    }
    handOverOnce(kToppingWait, [] {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
            kToppingFadeSeconds, FruitTartAddFruit::createScene(), engine::Color3B::WHITE));
    });
}
