/*
 * Carries a step screen through its life: the concrete screen loads its studio scene, onEnter
 * clears the leaving flag, and the end of the first transition hooks up the back key, the click
 * callback and the next button. Timed hand-overs and the start-over answer share m_leaving, so
 * whichever leaves first blocks the hand-overs still pending. The studio scene has to be loaded
 * before the transition ends, because the one-time wiring is not repeated on a later entry.
 */
#include "common/BaseStepLayer.h"

#include <algorithm>

#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/FrameStatus.h"
#include "common/KeyBackEvent.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/SpriteLoader.h"
#include "common/StartOverQuestion.h"
#include "common/StudioLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"

std::function<bool()> BaseStepLayer::keyBack;

namespace {

constexpr int kPromptZOrder = 300;
// Frames this large get their full-screen background scaled up with the design scale.
constexpr float kLargeFrameSide = 2048.0f;
constexpr float kNextButtonRaise = 60.0f;
constexpr int kStartOverZOrder = 20;
constexpr float kStartOverMargin = 10.0f;

void rotateForever(engine::Node* glow) {
    glow->stopAllActions();
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
}

// Rotation and scale are reset first, so a pulse started halfway through an older one begins from
// the normal size. One round takes 3.15 s: 2.0 s of rest, 0.65 s up to 1.1 and 0.5 s back, with
// the easing laid over both scale steps together.
void pulseForever(engine::Node* button) {
    button->stopAllActions();
    button->setRotation(0.0f);
    button->setScale(1.0f);
    auto* pulse = engine::EaseExponentialOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.65f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f)));
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.0f), pulse)));
}

// Accepts null, since a scene may have a next button without a glow. The shift is relative, so
// raising the same node twice would lift it by 120.
void raise(engine::Node* node) {
    if (node)
        node->setPositionY(node->getPositionY() + kNextButtonRaise);
}

}  // namespace

BaseStepLayer::~BaseStepLayer() {
    // The loop is held by the sound player under its id and is no child node, so it has to be
    // stopped explicitly.
    if (m_loopSoundId != -1) {
        SoundPlayer::getInstance()->stopEffectLoop(m_loopSoundId);
        m_loopSoundId = -1;
    }
}

bool BaseStepLayer::init() {
    if (!Layer::init())
        return false;
    m_prompt = SpriteLoader::loadOrEmpty("hand.png");
    m_prompt->setVisible(false);
    // At 300 the prompt lies above the start-over button, which is added at 20.
    addChild(m_prompt, kPromptZOrder);
    return true;
}

bool BaseStepLayer::onBack() {
    return keyBack ? keyBack() : false;
}

// Opacity and rotation return to neutral so that the next prompt animation does not start half
// faded or tilted. Position and scale stay as the last animation left them.
void BaseStepLayer::stopPrompt() {
    m_prompt->stopAllActions();
    m_prompt->setVisible(false);
    m_prompt->setOpacity(255);
    m_prompt->setRotation(0.0f);
}

bool BaseStepLayer::loadStudioScene(const std::string& file) {
    m_studioLayer = StudioLayer::create(file);
    if (!m_studioLayer) {
        engine::log("step screen: scene file \"%s\" gave no studio scene", file.c_str());
        return false;
    }
    addChild(m_studioLayer);
    return true;
}

void BaseStepLayer::takeScenePrompt() {
    // Needs the studio scene loaded first. A "finger" that is missing or is no sprite leaves the
    // hand from init as the prompt; otherwise that hand stays a hidden child and stopPrompt acts
    // on the finger from then on.
    if (auto* finger = dynamic_cast<engine::Sprite*>(sceneNode("finger")))
        m_prompt = finger;
}

engine::Node* BaseStepLayer::sceneNode(const std::string& name) const {
    return m_studioLayer ? m_studioLayer->getNodeByName(name) : nullptr;
}

void BaseStepLayer::stopSceneParticles() {
    if (!m_studioLayer)
        return;
    NodeHelper::visitAllNode(m_studioLayer, [](engine::Node* node) {
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node))
            particles->stopSystem();
    });
}

void BaseStepLayer::playSceneBurst() {
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(sceneNode("mixEndPraticle"))) {
        // A burst found by sceneNode implies a studio layer, so m_studioLayer needs no check of
        // its own here.
        burst->resetSystem();
        m_studioLayer->playNodeSound("mixEndPraticle");
    }
}

engine::FiniteTimeAction* BaseStepLayer::poseOrWait(const std::string& name,
                                                    const std::string& pose, float seconds) const {
    FrameStatus* poses = FrameStatus::create(name);
    poses->setSearchAction(m_studioLayer ? m_studioLayer->getAction() : nullptr);
    return poses->createActionOrWait(seconds, pose);
}

void BaseStepLayer::onEnter() {
    Layer::onEnter();
    // A screen that was covered by a pushed one left this flag set; without the reset its later
    // hand-overs would all be refused.
    m_leaving = false;
    scaleBackgroundOnLargeFrames();
}

void BaseStepLayer::setAllTouches(bool on) {
    m_touchesOff = !on;
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

void BaseStepLayer::onExit() {
    // Only a screen that switched touches off through setAllTouches restores them. Event dispatch
    // disabled by other means, as in BaseHomeLayer::exitSoon, is not switched back on here.
    if (m_touchesOff)
        setAllTouches(true);
    Layer::onExit();
}

void BaseStepLayer::onExitTransitionDidStart() {
    // Set when the outgoing transition starts, not when it ends, so a hand-over that falls due
    // during the transition is dropped.
    m_leaving = true;
    Layer::onExitTransitionDidStart();
}

// Several hand-overs may be pending at once. With delays of 1 s and 2 s, the first runs and sets
// m_leaving, and the second finds it set and returns. A refused hand-over is dropped, not
// postponed.
void BaseStepLayer::handOverOnce(float delaySeconds, std::function<void()> handOver) {
    // An action of the screen itself: it dies with the screen.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                 engine::CallFunc::create([this, handOver = std::move(handOver)] {
                                     if (m_leaving || !NodeHelper::isStillOnScreen(this))
                                         return;
                                     // Set before the call, so even a handOver that does not
                                     // change the scene at once keeps later ones from running.
                                     m_leaving = true;
                                     handOver();
                                 })));
}

void BaseStepLayer::scaleBackgroundOnLargeFrames() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // The longer side decides, and the limit itself counts as large: 2048 x 1536 is scaled, 1920 x
    // 1080 is not.
    if (std::max(frame.width, frame.height) < kLargeFrameSide || !m_studioLayer)
        return;
    if (engine::Node* background = m_studioLayer->getNodeByName("bg"))
        background->setScale(AdapterScreen::getRealDesignScale());
}

void BaseStepLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Each screen brings its own full-screen pictures; the last screen's go now. Pictures let
    // go of in this very frame (a scene file's picture that the screen replaced, when it comes
    // without a transition) live to its end, so purge once more at the next frame.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    scheduleOnce([](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, 0.0f,
                 "purgeTheLastScreen");
    if (m_hasEntered)
        return;
    // Passing this point twice would register a second back event and raise the next button by
    // another 60.
    m_hasEntered = true;
    KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
    if (!m_studioLayer)
        return;
    // A click callback that the concrete screen has already set is kept; in that case this layer
    // does not route clicks to touchEnd.
    if (!m_studioLayer->hasClickCallback())
        m_studioLayer->setClickCallback([this](engine::ui::Widget* widget) { touchEnd(widget); });
    startNextButton();
}

// The glow turns even when the scene has no next button, but it is raised only together with one,
// so that the two stay aligned.
void BaseStepLayer::startNextButton() {
    engine::Node* glow = m_studioLayer->getNodeByName("btn_next_light");
    if (glow)
        rotateForever(glow);
    engine::Node* next = m_studioLayer->getNodeByName("btn_next");
    if (!next)
        return;
    pulseForever(next);
    raise(next);
    raise(glow);
}

// --- Start over ----------------------------------------------------------------------------

void BaseStepLayer::addStartOverButton() {
    engine::ui::Button* button = engine::ui::Button::create(g_path_ui + "public_btn_home.png");
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    // touchEvent compares this tag before it asks, so a button without it would get no answer.
    button->setTag(kStartOverTag);
    button->setName(kStartOverName);
    AdapterScreen::getInstance()->setExactPosition(button, kStartOverMargin, kStartOverMargin,
                                                   engine::Vec2(0, 1), Left, Top);
    addChild(button, kStartOverZOrder);
}

void BaseStepLayer::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = static_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || button->getTag() != kStartOverTag)
        return;
    AudioHelp::getInstance()->playSelectEffect();
    // The same tag travels as the question's user data and comes back in onPositiveClick, which
    // uses it to recognise its own question.
    StartOverQuestion::ask(this, this, kStartOverTag, "你想要重新开始吗?");
}

void BaseStepLayer::onPositiveClick(void* userData) {
    if (reinterpret_cast<intptr_t>(userData) != kStartOverTag)
        return;
    // Nothing the screen still has pending may hand over now.
    m_leaving = true;
    // Pushed scenes are popped first, so that the home scene is not entered on top of a stack of
    // old screens.
    engine::Director::getInstance()->popToRootScene();
    SceneManager::getInstance()->enterHomeScene();
}
