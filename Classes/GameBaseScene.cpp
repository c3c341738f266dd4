/*
 * Gives the making screens their layers, a next button that starts hidden, and the ways to start
 * over. Releases of the next and home buttons arrive in touchEvent, which picks the action by tag;
 * the back key comes through its own listener. Both the key and the home button open a
 * StartOverQuestion that reports back to this object. m_dialogLock joins these paths: it is set
 * while a question is open and cleared by either answer.
 */
#include "GameBaseScene.h"

#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/StartOverQuestion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"

namespace {
constexpr int kNextButtonZOrder = 100;
// The next button's right edge from the visible right edge, its bottom edge from the bottom.
constexpr float kNextButtonRight = 10.0f;
constexpr float kNextButtonBottom = 160.0f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr float kHomeButtonMargin = 10.0f;
constexpr int kHomeButtonZOrder = 20;
}  // namespace

GameBaseScene::~GameBaseScene() {
    // The pointer is still null if init failed before the listener was created.
    if (m_keyListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_keyListener);
}

bool GameBaseScene::init() {
    if (!Layer::init())
        return false;
    m_keyListener = engine::EventListenerKeyboard::create();
    // The lambda holds a bare pointer to this screen, so the listener must not outlive it; the
    // destructor removes it.
    m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleasedCallBack(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener, this);
    initUI();
    return true;
}

void GameBaseScene::initUI() {
    m_layers.addTo(this);

    m_nextButton = engine::ui::Button::create(g_path_ui + "public_btn_next.png");
    m_nextButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    m_nextButton->setTag(kNextButtonTag);
    m_nextButton->setName(kNextButtonName);
    m_nextButton->setVisible(false);
    const engine::Size& size = m_nextButton->getContentSize();
    // The margins are corrected in two steps. A button 100 wide and 80 high would first get its
    // centre 10 from the right and 80 + 160 = 240 from the bottom; moving it by (-50, -40) puts
    // its right edge at 10 and its bottom edge at 160.
    AdapterScreen::getInstance()->setExactPosition(m_nextButton, kNextButtonRight,
                                                   size.height + kNextButtonBottom,
                                                   engine::Vec2(0.5f, 0.5f), Right, Bottom);
    addToUILayer(m_nextButton, kNextButtonZOrder);
    // Its centre was put on the corner point: half a button in, its edges land on the margins.
    m_nextButton->setPosition(m_nextButton->getPosition() -
                              engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void GameBaseScene::onEnter() {
    Layer::onEnter();
}

void GameBaseScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
}

void GameBaseScene::onExit() {
    Layer::onExit();
}

void GameBaseScene::addToBGLayer(engine::Node* node, int zOrder) {
    m_layers.addToBackground(node, zOrder);
}

void GameBaseScene::addToContentLayer(engine::Node* node, int zOrder) {
    m_layers.addToContent(node, zOrder);
}

void GameBaseScene::addToUILayer(engine::Node* node, int zOrder) {
    m_layers.addToUI(node, zOrder);
}

void GameBaseScene::showNextButton(bool pulse) {
    m_nextButton->setTouchEnabled(true);
    m_nextButton->setVisible(true);
    // A call without `pulse` leaves a pulse from an earlier call running.
    if (!pulse)
        return;
    // Without this a second call would add another endless loop, and both would set the scale in
    // the same frame.
    ActionHelper::stopActionsToRest(m_nextButton);
    // One beat takes a second: half to grow to 1.1 and half to return to 1.0.
    m_nextButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                 engine::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void GameBaseScene::hideNextButton() {
    m_nextButton->setTouchEnabled(false);
    m_nextButton->setVisible(false);
}

void GameBaseScene::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED)
        return;
    // The cast relies on the sender being a node, as both buttons registered with this listener
    // are. A release with another tag does nothing.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kNextButtonTag)
        nextStep();
    else if (tag == kHomeButtonTag)
        askHomeQuestion();
}

// A screen that does not override this stays where it is when next is tapped.
void GameBaseScene::nextStep() {}

void GameBaseScene::onKeyReleasedCallBack(engine::KeyCode code, engine::Event* /*event*/) {
    if (!engine::isBackKey(code) || m_dialogLock)
        return;
    // Taken before the question is asked, so that a further back key release is ignored while it
    // is open.
    m_dialogLock = true;
    onKeyBackDown();
}

void GameBaseScene::onKeyBackDown() {
    // No question was opened if this returns null. No answer would then come to clear the lock,
    // and the back key and home button would stay dead.
    if (!StartOverQuestion::ask(this, this, kStartOverUserData, StartOverQuestion::kCakeQuestion))
        m_dialogLock = false;
}

void GameBaseScene::onNegativeClick(void* /*userData*/) {
    m_dialogLock = false;
}

// The user data is not looked at, so yes has the same effect for the back key's question and the
// home button's.
void GameBaseScene::onPositiveClick(void* /*userData*/) {
    m_dialogLock = false;
    StartOverQuestion::goHomeAtOnce();
}

engine::ui::Button* GameBaseScene::addHomeButton() {
    engine::ui::Button* button = engine::ui::Button::create(g_path_ui + "public_btn_home.png");
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    button->setTag(kHomeButtonTag);
    button->setName(kHomeButtonName);
    AdapterScreen::getInstance()->setExactPosition(button, kHomeButtonMargin, kHomeButtonMargin,
                                                   engine::Vec2(0, 1), Left, Top);
    // Added to the screen itself and not through addToUILayer, so its z order counts among the
    // screen's own children.
    addChild(button, kHomeButtonZOrder);
    return button;
}

void GameBaseScene::askHomeQuestion() {
    if (m_dialogLock)
        return;
    AudioHelp::getInstance()->playSelectEffect();
    // The lock follows the result: if no question could be opened it stays free and the button can
    // be tried again.
    m_dialogLock = StartOverQuestion::ask(this, this, kHomeButtonTag, kHomeQuestion) != nullptr;
}

void GameBaseScene::goHomeWithFade() {
    m_dialogLock = false;
    // Unwinds the stack first, so that the screens pushed above the root do not stay below the new
    // home screen.
    engine::Director::getInstance()->popToRootScene();
    SceneManager::getInstance()->enterHomeScene();
}
