#include "CookieBake/CookieBake.h"

#include <string>
#include <vector>

#include "DecorationLayer/DecorationLayer.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "common/TouchNodeComponent.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CheckBox.h"

namespace {

constexpr float kTrayInSeconds = 0.7f;
constexpr float kWiggleDistance = 10.0f;
constexpr float kWiggleSeconds = 0.35f;
constexpr float kLightFrameSeconds = 0.15f;
constexpr int kBakingStages = 3;
constexpr float kBakingStageSeconds = 1.5f;
constexpr float kPanOutSeconds = 1.5f;
constexpr float kPopWait = 1.5f;
constexpr float kPopStep = 0.35f;
constexpr float kPopSeconds = 0.2f;
constexpr float kPopScale = 1.2f;
constexpr float kTouchesBackWait = 1.5f;
constexpr float kEntrySeconds = 0.75f;
constexpr float kLeaveSeconds = 0.6f;
constexpr int kPlaceZOrder = 500;
constexpr int kChosenZOrder = 1000;
constexpr float kFlySeconds = 0.7f;
constexpr float kDecorationWait = 0.6f;
const char* const kStandInCookie = "png/cookies/6/cookies0/cookies0_0.png";

// The picture of a baked cookie, or the food record's stand-in, or null (all logged).
engine::Sprite* bakedCookie(const std::string& picture) {
    if (engine::Sprite* cookie = engine::Sprite::create(picture))
        return cookie;
    engine::log("CookieBake: no baked cookie \"%s\"; showing \"%s\"", picture.c_str(),
                kStandInCookie);
    return engine::Sprite::create(kStandInCookie);
}

}  // namespace

engine::Scene* CookieBake::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CookieBake::create());
    return scene;
}

bool CookieBake::init() {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(kSceneFile);
    if (!m_studioLayer)
        return false;
    addChild(m_studioLayer);
    if (auto* finger = dynamic_cast<engine::Sprite*>(sceneNode("finger")))
        m_prompt = finger;
    if (engine::ui::Widget* button = ovenButton())
        button->setEnabled(false);
    else
        engine::log("CookieBake: the scene has no oven button \"button\"");
    stopSceneParticles();
    if (!sceneNode("text"))
        engine::log("CookieBake: the scene has no \"text\"; a cookie can still be chosen");
    m_tray = sceneNode("cookie");
    addStartOverButton();
    return true;
}

engine::ui::Widget* CookieBake::ovenButton() const {
    return dynamic_cast<engine::ui::Widget*>(sceneNode("button"));
}

void CookieBake::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    if (!m_tray) {
        engine::log("CookieBake: the scene has no tray \"cookie\"");
        trayIn();
        return;
    }
    m_tray->runAction(engine::Sequence::create(poseOrWait("cookie", "end", kTrayInSeconds),
                                               engine::CallFunc::create([this] { trayIn(); })));
}

// The tray is in: the door closes and the button waits for the child.
void CookieBake::trayIn() {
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

void CookieBake::touchEnd(engine::ui::Widget* widget) {
    if (widget->getName() == "button" && !m_baking)
        startBaking(widget);
}

void CookieBake::startBaking(engine::ui::Widget* button) {
    m_baking = true;
    setAllTouches(false);
    // The press squashes the button; it must not stay squashed.
    ActionHelper::stopActionsToRest(button);
    stopPrompt();
    m_loopSoundId = m_studioLayer->playNodeSound("button");
    button->runAction(engine::CallFunc::create([button] { button->setEnabled(false); }));
    if (engine::Node* light = sceneNode("light")) {
        light->setVisible(true);
        light->runAction(engine::RepeatForever::create(ActionHelper::framesOrWait(
            {"png/Fruit Tart/3/fire0.png", "png/Fruit Tart/3/fire1.png"}, kLightFrameSeconds)));
    }
    std::vector<std::string> stages;
    for (int stage = 0; stage < kBakingStages; ++stage)
        stages.push_back("png/cookies/5/cookies" + std::to_string(stage) + ".png");
    engine::Node* baking = m_tray ? m_tray : this;
    baking->runAction(
        engine::Sequence::create(ActionHelper::framesOrWait(stages, kBakingStageSeconds),
                                 engine::CallFunc::create([this] { bakingDone(); }),
                                 engine::TargetedAction::create(baking, engine::Hide::create())));
}

void CookieBake::bakingDone() {
    if (auto* button = dynamic_cast<engine::ui::CheckBox*>(sceneNode("button")))
        button->setSelected(!button->isSelected());
    if (engine::Node* close = sceneNode("close")) {
        close->stopAllActions();
        close->setVisible(false);
    }
    SoundPlayer::getInstance()->stopEffectLoop(m_loopSoundId);
    m_loopSoundId = -1;
    m_studioLayer->playNodeSound("open");
    if (engine::Node* open = sceneNode("open"))
        open->setVisible(true);
    if (engine::Node* pan = sceneNode("pan")) {
        pan->setVisible(true);
        pan->runAction(poseOrWait("pan", "end", kPanOutSeconds));
    }
    placeBakedCookies();
    ActionHelper::delayFunc(this, kTouchesBackWait, [this] { cookiesOut(); });
}

void CookieBake::placeBakedCookies() {
    const std::vector<std::string> pictures = PelmoraFoodData::getBakeEndCookie();
    for (size_t i = 0; i < pictures.size(); ++i) {
        engine::Node* place = sceneNode("cookie_" + std::to_string(i));
        if (!place) {
            engine::log("CookieBake: no place \"cookie_%zu\" for a baked cookie", i);
            continue;
        }
        engine::Sprite* cookie = bakedCookie(pictures[i]);
        if (!cookie)
            continue;
        cookie->setTag(static_cast<int>(i));
        TouchNodeComponent* touch = TouchNodeComponent::create();
        touch->addListners("ComponentTouchEnd", [this](engine::Node* node, LQComponent* component,
                                                       OperateListner* listener, const DynAny&) {
            touchCookie(node, component, listener);
        });
        cookie->addComponent(touch);
        place->addChild(cookie);
        cookie->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPopWait + kPopStep * static_cast<float>(i)),
            engine::ScaleTo::create(kPopSeconds, kPopScale),
            engine::ScaleTo::create(kPopSeconds, 1.0f)));
    }
}

void CookieBake::cookiesOut() {
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(sceneNode("mixEndPraticle"))) {
        burst->resetSystem();
        m_studioLayer->playNodeSound("mixEndPraticle");
    }
    if (engine::Node* text = sceneNode("text")) {
        ActionHelper::showBackInOut(text, text->getPosition(), ActionHelper::kShowFromTop, nullptr,
                                    kEntrySeconds);
        text->setVisible(true);
    }
    setAllTouches(true);
}

// --- Choosing a cookie ---------------------------------------------------------------------

void CookieBake::touchCookie(engine::Node* node, LQComponent*, OperateListner*) {
    if (m_chosen)
        return;
    m_chosen = true;
    if (engine::Node* text = sceneNode("text")) {
        text->setName("tttttt");
        ActionHelper::hide(text, ActionHelper::kShowFromTop, nullptr, true, kLeaveSeconds);
    }
    // A cookie still popping would pop again in the middle.
    node->stopAllActions();
    engine::Node* place = node->getParent();
    if (place->getParent())
        place->getParent()->reorderChild(place, kPlaceZOrder);
    const float placeScale = place->getScale();
    NodeHelper::reAddNode(node, this);
    reorderChild(node, kChosenZOrder);
    node->setScale(placeScale);
    if (engine::Node* pan = sceneNode("pan"))
        ActionHelper::hide(pan, ActionHelper::kShowFromLeft, nullptr, true, kLeaveSeconds);
    const std::vector<unsigned> shapes = PelmoraFoodData::getCookieShapes();
    const size_t tag = static_cast<size_t>(node->getTag());
    if (tag < shapes.size())
        PelmoraFoodData::setShape(shapes[tag]);
    else
        engine::log("CookieBake: the food record has no shape for cookie %zu", tag);
    const engine::Vec2 middle = NodeHelper::visibleCentreIn(this);
    node->runAction(engine::Spawn::create(engine::ScaleTo::create(kFlySeconds, 1.0f),
                                          engine::MoveTo::create(kFlySeconds, middle)));
    handOverOnce(kFlySeconds + kDecorationWait, [] {
        engine::Director::getInstance()->replaceScene(DecorationLayer::createScene());
    });
}
