#include "common/BaseStepLayer.h"

#include <algorithm>

#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/Dialog.h"
#include "common/KeyBackEvent.h"
#include "common/SoundPlayer.h"
#include "common/SpriteLoader.h"
#include "common/StudioLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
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
constexpr int kDialogZOrder = 9999;

void rotateForever(engine::Node* glow) {
    glow->stopAllActions();
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
}

void pulseForever(engine::Node* button) {
    button->stopAllActions();
    button->setRotation(0.0f);
    button->setScale(1.0f);
    auto* pulse = engine::EaseExponentialOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.65f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f)));
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.0f), pulse)));
}

void raise(engine::Node* node) {
    if (node)
        node->setPositionY(node->getPositionY() + kNextButtonRaise);
}

}  // namespace

BaseStepLayer::~BaseStepLayer() {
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
    addChild(m_prompt, kPromptZOrder);
    return true;
}

bool BaseStepLayer::onBack() {
    return keyBack ? keyBack() : false;
}

void BaseStepLayer::stopPrompt() {
    m_prompt->stopAllActions();
    m_prompt->setVisible(false);
    m_prompt->setOpacity(255);
    m_prompt->setRotation(0.0f);
}

void BaseStepLayer::onEnter() {
    Layer::onEnter();
    scaleBackgroundOnLargeFrames();
}

void BaseStepLayer::scaleBackgroundOnLargeFrames() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    if (std::max(frame.width, frame.height) < kLargeFrameSide || !m_studioLayer)
        return;
    if (engine::Node* background = m_studioLayer->getNodeByName("bg"))
        background->setScale(AdapterScreen::getRealDesignScale());
}

void BaseStepLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Each screen brings its own full-screen pictures; the last screen's go now.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (m_hasEntered)
        return;
    m_hasEntered = true;
    KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
    if (!m_studioLayer)
        return;
    if (!m_studioLayer->hasClickCallback())
        m_studioLayer->setClickCallback([this](engine::ui::Widget* widget) { touchEnd(widget); });
    startNextButton();
}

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

void BaseStepLayer::setAllTouches(bool on) {
    m_touchesOff = !on;
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

void BaseStepLayer::onExit() {
    if (m_touchesOff)
        setAllTouches(true);
    Layer::onExit();
}

void BaseStepLayer::onExitTransitionDidStart() {
    m_leaving = true;
    Layer::onExitTransitionDidStart();
}

bool BaseStepLayer::isLeaving() const {
    engine::Scene* scene = getScene();
    return m_leaving || !scene || !engine::Director::getInstance()->isSceneOnStack(scene);
}

void BaseStepLayer::handOverOnce(float delay, std::function<void()> handOver) {
    ActionHelper::delayFunc(this, delay, [this, handOver = std::move(handOver)] {
        if (!isLeaving())
            handOver();
    });
}

// --- Start over ----------------------------------------------------------------------------

void BaseStepLayer::addStartOverButton(
    std::function<void(engine::Ref*, engine::ui::TouchEventType)> listener) {
    engine::ui::Button* button = engine::ui::Button::create(g_path_ui + "public_btn_home.png");
    button->setName("startOver");
    button->setTag(kStartOverTag);
    button->addTouchEventListener(std::move(listener));
    AdapterScreen::getInstance()->setExactPosition(button, kStartOverMargin, kStartOverMargin,
                                                   engine::Vec2(0, 1), Left, Top);
    addChild(button, kStartOverZOrder);
}

void BaseStepLayer::askToStartOver(DialogCallback* answers) {
    AudioHelp::getInstance()->playSelectEffect();
    Dialog* dialog = Dialog::create(engine::Size(517, 452), kStartOverTag, DIALOG_TYPE_DOUBLE);
    if (!dialog)
        return;
    AdapterScreen::getInstance()->setExactPosition(dialog, 0, 0, engine::Vec2(0, 0), Left, Bottom);
    dialog->setContentText("你想要重新开始吗?");
    dialog->setPositiveBtnText("");
    dialog->setNegativeBtnText("");
    dialog->setCallback(answers);
    addChild(dialog, kDialogZOrder);
}

void BaseStepLayer::startOver() {
    engine::Director::getInstance()->popToRootScene();
    SceneManager::getInstance()->enterHomeScene();
}
