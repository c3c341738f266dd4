/*
 * Runs the baking step from the tray's entry to the choice of one cookie. The tray slides in and
 * the door closes; startBaking() plays the baking frames and leads to bakingDone(), which opens
 * the door and places the cookies, and after a wait cookiesOut() shows the title and allows
 * touches. A cookie's tag links its picture to its shape in the food record, which touchCookie()
 * stores before the decoration screen opens.
 */
#include "CookieBake/CookieBake.h"

#include <string>
#include <vector>

#include "DecorationLayer/DecorationLayer.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/NodeHelper.h"
#include "common/TouchNodeComponent.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Animation.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kTrayInSeconds = 0.7f;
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

CookieBake::CookieBake() : OvenStepLayer("CookieBake") {}

bool CookieBake::init() {
    if (!BaseStepLayer::init() || !loadStudioScene(kSceneFile))
        return false;
    prepareOven();
    if (!sceneNode("text"))
        engine::log("CookieBake: the scene has no \"text\"; a cookie can still be chosen");
    m_tray = sceneNode("cookie");
    addStartOverButton();
    return true;
}

void CookieBake::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    // Without a tray the door closes at once, so the step does not stop here.
    if (!m_tray) {
        engine::log("CookieBake: the scene has no tray \"cookie\"");
        closeDoor();
        return;
    }
    m_tray->runAction(engine::Sequence::create(poseOrWait("cookie", "end", kTrayInSeconds),
                                               engine::CallFunc::create([this] { closeDoor(); })));
}

void CookieBake::startBaking(engine::ui::Widget* button) {
    // Paired with cookiesOut(), which turns touches on again once the baking and the 1.5 s wait
    // after it are over.
    setAllTouches(false);
    startOven(button);
    std::vector<std::string> stages;
    for (int stage = 0; stage < kBakingStages; ++stage)
        stages.push_back("png/cookies/5/cookies" + std::to_string(stage) + ".png");
    engine::Node* baking = m_tray ? m_tray : this;
    // The call and the hiding take no time, so the tray disappears in the same step in which
    // bakingDone() shows the pan.
    baking->runAction(
        engine::Sequence::create(ActionHelper::framesOrWait(stages, kBakingStageSeconds),
                                 engine::CallFunc::create([this] { bakingDone(); }),
                                 engine::TargetedAction::create(baking, engine::Hide::create())));
}

void CookieBake::bakingDone() {
    openDoor();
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
        // touchCookie() uses this tag as the index into the cookie shapes, so it must stay the
        // picture's index, not a count of the cookies placed: with place 2 missing, the next
        // cookie still gets tag 3.
        cookie->setTag(static_cast<int>(i));
        TouchNodeComponent* touch = TouchNodeComponent::create();
        touch->addListners("ComponentTouchEnd", [this](engine::Node* node, LQComponent* component,
                                                       OperateListner* listener, const DynAny&) {
            touchCookie(node, component, listener);
        });
        cookie->addComponent(touch);
        place->addChild(cookie);
        // Cookie 0 pops 1.5 s after placing and cookie 5 after 1.5 + 5 x 0.35 = 3.25 s, each for
        // 0.4 s. Touches return after 1.5 s, so a cookie can be tapped before or during its pop.
        cookie->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPopWait + kPopStep * static_cast<float>(i)),
            engine::ScaleTo::create(kPopSeconds, kPopScale),
            engine::ScaleTo::create(kPopSeconds, 1.0f)));
    }
}

void CookieBake::cookiesOut() {
    playSceneBurst();
    if (engine::Node* text = sceneNode("text")) {
        ActionHelper::showBackInOut(text, text->getPosition(), ActionHelper::kShowFromTop, nullptr,
                                    kEntrySeconds);
        text->setVisible(true);
    }
    setAllTouches(true);
}

// --- Choosing a cookie ---------------------------------------------------------------------

void CookieBake::touchCookie(engine::Node* node, LQComponent*, OperateListner*) {
    // Drops further taps in the 1.3 s before the hand-over; a second one would overwrite the
    // chosen shape.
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
    // Read while the cookie is still under its place. On the layer it no longer inherits this
    // scale, so it takes it as its own: a place scaled 0.8 gives a cookie scaled 0.8, with no jump
    // in size.
    const float placeScale = place->getScale();
    // Moved to the layer before the pan is sent away, so the cookie cannot leave with it.
    NodeHelper::reAddNode(node, this);
    reorderChild(node, kChosenZOrder);
    node->setScale(placeScale);
    if (engine::Node* pan = sceneNode("pan"))
        ActionHelper::hide(pan, ActionHelper::kShowFromLeft, nullptr, true, kLeaveSeconds);
    const std::vector<unsigned> shapes = PelmoraFoodData::getCookieShapes();
    // The index given in placeBakedCookies(). If the record holds too few shapes, say 4 for tag 5,
    // its current shape stays as it was.
    const size_t tag = static_cast<size_t>(node->getTag());
    if (tag < shapes.size())
        PelmoraFoodData::setShape(shapes[tag]);
    else
        engine::log("CookieBake: the food record has no shape for cookie %zu", tag);
    ActionHelper::toVisibleCentre(node, kFlySeconds, 1.0f, nullptr);
    // 0.7 s of flight and 0.6 s of rest put the hand-over 1.3 s after the tap.
    handOverOnce(kFlySeconds + kDecorationWait, [] {
        engine::Director::getInstance()->replaceScene(createScene<DecorationLayer>());
    });
}
