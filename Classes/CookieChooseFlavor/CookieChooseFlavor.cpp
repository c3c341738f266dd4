/*
 * Lets the player pick a cookie flavour and leads on to the ingredients. The cookies jump out of
 * sight in onEnter() and slide back after the scene transition, with input off until
 * cookiesArrived(). From then on touchEnd() passes a tapped cookie to choose(), which stores the
 * flavour in the food record, makes the cookie hop and gives it the one shared sparkle, or starts
 * the change of screen for the next button.
 */
#include "CookieChooseFlavor/CookieChooseFlavor.h"

#include <string>

#include "ChangeLoading.h"
#include "CookieIngredients/CookieIngredients.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kSlideSeconds = 0.8f;
constexpr float kTextSeconds = 0.75f;
constexpr float kNextButtonRaise = 60.0f;
constexpr float kHopSeconds = 0.8f;
constexpr float kHopHeight = 30.0f;
constexpr int kHops = 2;
constexpr float kHopPause = 2.0f;

std::string cookieName(int flavour) {
    return "cookie_" + std::to_string(flavour);
}

// The second picture of a flavour: its number followed by 1.
std::string companionName(int flavour) {
    // Flavour 2 gives "cookie_21". The names stay distinct up to flavour 10; flavour 11 would
    // share "cookie_11" with the companion of flavour 1.
    return cookieName(flavour) + "1";
}

void touchesOn(bool on) {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

}  // namespace

CookieChooseFlavor::~CookieChooseFlavor() {
    engine::releaseAndNull(m_sparkle);
}

bool CookieChooseFlavor::init() {
    if (!BaseStepLayer::init() || !loadStudioScene(kSceneFile))
        return false;
    if (auto* row = dynamic_cast<engine::ui::ScrollView*>(sceneNode("ScrollView_1")))
        row->setScrollBarOpacity(0);
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(sceneNode("particle"));
    // choose() takes the sparkle off its parent, so this reference keeps it alive between cookies;
    // the destructor releases it.
    engine::assignRetained(m_sparkle, sparkle);
    if (m_sparkle)
        m_sparkle->stopSystem();
    else
        engine::log("CookieChooseFlavor: the scene has no \"particle\" sparkle");
    return true;
}

void CookieChooseFlavor::onEnter() {
    BaseStepLayer::onEnter();
    for (int flavour = 0; flavour < kFlavourCount; ++flavour) {
        // One height serves the whole row: the last cookie found sets it and choose() puts the
        // cookies back to it, so they must stand level in the scene file.
        if (engine::Node* cookie = sceneNode(cookieName(flavour)))
            m_rowY = cookie->getPositionY();
    }
    // Out by the distance that the timed slide later covers the other way, so the cookies end at
    // their places in the scene file.
    slideCookies(-m_slideDistance, 0.0f);
    // The framework raises them once more when the entry ends.
    for (const char* name : {"btn_next", "btn_next_light"}) {
        if (engine::Node* node = sceneNode(name))
            node->setPositionY(node->getPositionY() + kNextButtonRaise);
    }
}

// With no time the cookies jump at once, so they can wait out of sight.
void CookieChooseFlavor::slideCookies(float distance, float seconds) {
    for (int flavour = 0; flavour < kFlavourCount; ++flavour) {
        for (const std::string& name : {cookieName(flavour), companionName(flavour)}) {
            engine::Node* node = sceneNode(name);
            if (!node)
                continue;
            if (seconds > 0.0f)
                node->runAction(engine::MoveBy::create(seconds, engine::Vec2(distance, 0)));
            else
                node->setPositionX(node->getPositionX() + distance);
        }
    }
}

void CookieChooseFlavor::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    // A tap while the row still slides would hit a cookie on its way.
    touchesOn(false);
    slideCookies(m_slideDistance, kSlideSeconds);
    // As long as the slide. The callback also turns input on again, so it runs on the layer and
    // does not depend on a cookie being there.
    ActionHelper::delayFunc(this, kSlideSeconds, [this] { cookiesArrived(); });
}

void CookieChooseFlavor::cookiesArrived() {
    touchesOn(true);
    SoundPlayer::getInstance()->playEffect("sound/ingredients_fly_in.mp3");
    if (engine::Node* text = sceneNode("text")) {
        ActionHelper::showBackInOut(text, text->getPosition(), ActionHelper::kShowFromTop, nullptr,
                                    kTextSeconds);
        text->setVisible(true);
    }
}

void CookieChooseFlavor::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "btn_next") {
        goToIngredients();
        return;
    }
    for (int flavour = 0; flavour < kFlavourCount; ++flavour) {
        // The full name is compared, so a tap on a companion such as "cookie_01" chooses nothing.
        if (name == cookieName(flavour)) {
            choose(flavour);
            return;
        }
    }
}

void CookieChooseFlavor::choose(int flavour) {
    m_studioLayer->playNodeSound(cookieName(0));
    for (const char* name : {"btn_next", "btn_next_light"}) {
        if (engine::Node* node = sceneNode(name))
            node->setVisible(true);
    }
    // A cookie chosen before stops hopping.
    for (int other = 0; other < kFlavourCount; ++other) {
        // The tapped cookie is reset too; a tap in mid-hop would otherwise start the next hop from
        // that height.
        if (engine::Node* cookie = sceneNode(cookieName(other))) {
            ActionHelper::stopActionsToRest(cookie);
            cookie->setPositionY(m_rowY);
        }
    }
    engine::Node* chosen = sceneNode(cookieName(flavour));
    // One round is two hops of 30 in 0.8 s and a 2 s pause; the zero offset brings the cookie back
    // down to the row.
    chosen->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(kHopSeconds, engine::Vec2(0, 0), kHopHeight, kHops),
        engine::DelayTime::create(kHopPause))));
    // Stored before the sparkle check, so the choice counts even in a scene without a sparkle.
    PelmoraFoodData::setCookieFlavor(static_cast<unsigned>(flavour));
    if (!m_sparkle)
        return;
    m_sparkle->removeFromParentAndCleanup(false);
    const engine::Size& size = chosen->getContentSize();
    m_sparkle->setPosition(size.width / 2.0f, size.height / 2.0f);
    chosen->addChild(m_sparkle);
    m_sparkle->resetSystem();
}

void CookieChooseFlavor::goToIngredients() {
    // Captures nothing from this layer, because the curtain replaces the scene before the next
    // screen is built.
    ChangeLoading::curtainThenFade([] { return createScene<CookieIngredients>(); });
}
