/*
 * Runs the baking screen as one fixed chain: the door opens, the tin slides in and is dragged into
 * the oven, the door closes, a press on the light starts the baking and a second press brings the
 * cake out, after which the decoration scene follows. Each step starts the next through a delay, a
 * timer or a touch, and m_notYetBaked decides which of the two presses is meant. The tin's and the
 * light's finger share m_hint, so one has to be removed before the other can show. When the tin or
 * the light has no picture, the chain goes on by itself.
 */
#include "OvenScene/OvenScene.h"

#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/NodeHelper.h"
#include "common/SpriteLoader.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Trace.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {
const char* const kGlowPicture = "kelvra/png/cake/oven/oven_close1.png";
const char* const kMouldHint = "kelvra/ui/tips/finger_1.png";
const char* const kLightHint = "kelvra/ui/tips/finger_2.png";
const char* const kStars = "kelvra/particles/decorateParticle.plist";
// The oven's picture and its background: the oven stands in the unscaled copy of the
// background, so that its places line up with the background's whatever the screen's shape.
const engine::Size kBackgroundSize(768, 1136);
const engine::Size kOvenSize(768, 1072);
const engine::Vec2 kOvenInHolder(384, 536);
const engine::Vec2 kLightOnOven(629, 748);
// The fingertip of the light's finger, just left of the light.
const engine::Vec2 kLightHintOnDoor(589, 748);
constexpr int kDoorZOrder = 100;
// The oven's opening in the world, measured from the oven picture's x (also its y: the
// opening keeps its height when the screen grows taller).
constexpr float kRectLeft = -161.0f;
constexpr float kRectBottom = -41.0f + 250.0f - 180.0f;
const engine::Size kRectSize(350, 260);
// The tin: from 400 beyond the right edge to the right edge, on the counter.
constexpr float kMouldBeyondRight = 400.0f;
constexpr float kMouldBottom = 120.0f;
constexpr float kArrivalSeconds = 0.65f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kHintAfterSlide = 0.5f;
const engine::Vec2 kMouldHintFromMould(-100, 100);
// In the oven and coming out, in the oven picture's space.
const engine::Vec2 kMouldInOven(375, 409);
constexpr float kMouldInOvenScale = 0.8f;
const engine::Vec2 kMouldOut(389, 539);
constexpr float kMouldOutScale = 1.2f;
constexpr float kCakeOutSeconds = 1.5f;
constexpr int kRimZOrder = 10;
constexpr int kHintZOrder = 100;
// -1 draws the glow behind the door's own picture; the fire's 2 puts it in front.
constexpr int kGlowZOrder = -1;
constexpr int kFireZOrder = 2;
constexpr int kStarsZOrder = 100;
constexpr float kDoorOpensAfter = 1.0f;
constexpr float kDoorClosesAfter = 1.0f;
constexpr float kCakeMovesAfter = 0.5f;
constexpr float kDecorationAfter = 2.0f;
constexpr float kFireFrameSeconds = 0.5f;
constexpr const char* kBakeTimer = "startOven";

// A picture the layout hangs on; without it (the engine names the file) an empty node of its
// size keeps every place.
engine::Sprite* pictureOrBlank(const std::string& file, const engine::Size& size) {
    engine::Sprite* picture = SpriteLoader::loadOrEmpty(file);
    // A missing picture shows as a missing texture, not as a null sprite, so callers use the
    // result unchecked.
    if (!picture->getTexture())
        picture->setContentSize(size);
    return picture;
}

// A switch of the oven: it never follows the finger and starts switched off.
ToolSprite* ovenTool(const std::string& file, int tag, const char* name,
                     ToolSpriteDelegate* delegate) {
    ToolSprite* tool = ToolSprite::create(file);
    if (!tool)
        return nullptr;
    tool->setDelegate(delegate);
    tool->setIsMove(false);
    tool->setTag(tag);
    tool->setName(name);
    tool->cancelEvent(true);
    return tool;
}
}  // namespace

bool OvenScene::init() {
    if (!GameBaseScene::init())
        return false;
    initUI();
    addHomeButton();
    return true;
}

void OvenScene::initUI() {
    AdapterScreen* adapter = AdapterScreen::getInstance();
    const std::string background = g_path + "oven/oven_bg.jpg";
    engine::Sprite* scaled = pictureOrBlank(background, kBackgroundSize);
    adapter->setExactPosition(scaled, 320, 480, engine::Vec2(0.5f, 0.5f), Centered, Centered);
    scaled->setScale(AdapterScreen::getRealDesignScale());
    addToBGLayer(scaled, 0);

    m_holder = pictureOrBlank(background, kBackgroundSize);
    adapter->setExactPosition(m_holder, 320, 480, engine::Vec2(0.5f, 0.5f), Centered, Centered);
    addToBGLayer(m_holder, 0);

    m_oven = pictureOrBlank(g_path + "oven/oven.png", kOvenSize);
    m_oven->setPosition(kOvenInHolder);
    m_oven->setTag(kOvenTag);
    m_oven->setName("oven");
    m_holder->addChild(m_oven);

    m_light = ovenTool(g_path + "oven/red.png", kLightTag, "light", this);
    if (m_light) {
        m_light->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_light->setPosition(kLightOnOven);
        m_oven->addChild(m_light);
    }
    m_door = ovenTool(g_path + "oven/oven_close.png", kDoorTag, "door", this);
    if (m_door) {
        m_door->setAnchorPoint(engine::Vec2::ZERO);
        // At the oven's origin, so a point on the door has the same coordinates as on the oven,
        // which is what lets doorOrOven return either one for the same positions.
        m_door->setPosition(engine::Vec2::ZERO);
        m_oven->addChild(m_door, kDoorZOrder);
    }

    const float x = m_holder->convertToWorldSpace(m_oven->getPosition()).x;
    // With the oven at world x 384 the opening runs from x 223 to 573 and from y 413 to 673, as
    // kRectBottom comes to 29. The oven must already hang in the placed holder, or the world
    // position would be wrong.
    m_ovenRect = engine::Rect(x + kRectLeft, x + kRectBottom, kRectSize.width, kRectSize.height);
}

void OvenScene::onEnter() {
    GameBaseScene::onEnter();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

void OvenScene::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    ActionHelper::delayFunc(this, kDoorOpensAfter, [this] { openDoor(); });
}

// The baking hum must not outlive the screen, nor come back at the next oven's entry; and the
// cake line's loop must be free for the next loop it plays.
void OvenScene::onExit() {
    GameBaseScene::onExit();
    engine::AudioEngine::getInstance()->pauseAllEffects();
    AudioHelp::getInstance()->stopLoofEffect();
}

// --- The tin into the oven ----------------------------------------------------------------

void OvenScene::openDoor() {
    if (m_door)
        m_door->setTexture(g_path + "oven/oven_open.png");
    AudioHelp::getInstance()->playEffect("oven_open.mp3");
    showCake();
}

void OvenScene::showCake() {
    m_mould = ToolSprite::create(g_path + "oven/mould0.png");
    if (!m_mould) {
        // Nothing to slide in: the cake goes into the oven at once.
        engine::logTagged(engine::LogPriority::Warn, "game",
                          "OvenScene: no cake tin; the cake goes into the oven by itself");
        // With m_mould null this only sets the door's closing going; the later steps test for the
        // missing tin themselves.
        putMouldIntoOven();
        return;
    }
    AdapterScreen::getInstance()->setExactPosition(m_mould, -kMouldBeyondRight, kMouldBottom,
                                                   engine::Vec2(1, 0), Right, Centered);
    addToBGLayer(m_mould, 0);
    m_mould->setDelegate(this);
    m_mould->setTag(kMouldTag);
    m_mould->setName("mould");
    m_mould->addRect(m_ovenRect);
    // Not to be dragged before it has arrived; showHand switches it on.
    m_mould->cancelEvent(true);

    const engine::Size& tin = m_mould->getContentSize();
    // Tin, cake and rim share the tin's lower left corner, and the rim's depth of 10 puts its
    // front over the cake, so the cake appears inside.
    m_cake = pictureOrBlank(cakePicture(0), tin);
    m_cake->setAnchorPoint(engine::Vec2::ZERO);
    m_mould->addChild(m_cake);
    engine::Sprite* rim = pictureOrBlank(g_path + "oven/mould1.png", tin);
    rim->setAnchorPoint(engine::Vec2::ZERO);
    m_mould->addChild(rim, kRimZOrder);

    AudioHelp::getInstance()->playEffect("swish.mp3");
    ActionHelper::showBezier(m_mould, m_mould->getPosition(), ActionHelper::kShowFromRight, nullptr,
                             kArrivalSeconds);
    // The slide takes back exactly the 400 by which the tin was placed beyond the right edge. The
    // hint follows 1 s after the start, when the 0.65 s arrival is over too, and its position is
    // read only then, so the finger starts at the resting tin.
    m_mould->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(-kMouldBeyondRight, 0)),
        engine::DelayTime::create(kHintAfterSlide), engine::CallFunc::create([this] {
            showHand(m_mould->getPosition() + kMouldHintFromMould);
        })));
}

void OvenScene::showHand(const engine::Vec2& from) {
    // Comes before the checks on the hint, so the tin can be dragged even when the finger's
    // picture is missing.
    if (m_mould)
        m_mould->cancelEvent(false);
    if (m_hint)
        return;
    m_hint = engine::Sprite::create(kMouldHint);
    if (!m_hint)
        return;
    m_hint->setAnchorPoint(engine::Vec2(0.11f, 0.8f));
    m_hint->setPosition(from);
    addChild(m_hint, kHintZOrder);
    // The opening is kept in world coordinates while the finger is a child of the scene, so its
    // goal is converted.
    const engine::Vec2 to =
        convertToNodeSpace(engine::Vec2(m_ovenRect.getMidX(), m_ovenRect.getMidY()));
    m_hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Show::create(), engine::MoveTo::create(1.0f, to), engine::Hide::create(),
        engine::Place::create(from), engine::DelayTime::create(2.0f))));
}

void OvenScene::onTouchDown(ToolSprite* tool, engine::Touch* /*touch*/) {
    if (tool->getTag() == kMouldTag)
        removeHint();
    else if (tool->getTag() == kLightTag)
        pressLight();
}

void OvenScene::onTouchMoveInRect(ToolSprite* tool, engine::Touch* /*touch*/,
                                  const engine::Rect& /*rect*/, int /*index*/) {
    // The tag test lets one drag put the tin in only once: putMouldIntoOven changes the tag, so
    // further reports from the same drag are passed over.
    if (tool == m_mould && tool->getTag() == kMouldTag)
        putMouldIntoOven();
}

void OvenScene::putMouldIntoOven() {
    if (m_mould) {
        m_mould->cancelEvent(true);
        // Held by an extra reference while it changes parents, since leaving the old one may drop
        // the last reference; released once the oven owns it.
        m_mould->retain();
        m_mould->removeFromParentAndCleanup(false);
        // kMouldInOven and kMouldOut are points for the tin's middle, while it slid in by its
        // lower right corner.
        m_mould->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_mould->setPosition(kMouldInOven);
        m_mould->setScale(kMouldInOvenScale);
        m_oven->addChild(m_mould);
        m_mould->setTag(kMouldInOvenTag);
        m_mould->release();
    }
    // Outside the test, so the door closes with or without a tin.
    ActionHelper::delayFunc(this, kDoorClosesAfter, [this] { closeDoor(); });
}

void OvenScene::closeDoor() {
    AudioHelp::getInstance()->playEffect("oven_closedoor.mp3");
    if (m_door)
        m_door->setTexture(g_path + "oven/oven_close.png");
    showHand3();
}

// --- Baking ---------------------------------------------------------------------------------

void OvenScene::showHand3() {
    if (!m_light) {
        // No light to press: the oven does what the press would.
        engine::logTagged(engine::LogPriority::Warn, "game",
                          "OvenScene: no oven light; the oven goes on by itself");
        // The same branch serves twice: after closeDoor it starts the baking, after finishBaking
        // it takes the cake out.
        pressLight();
        return;
    }
    if (!m_hint) {
        m_hint = engine::Sprite::create(kLightHint);
        if (m_hint) {
            m_hint->setAnchorPoint(engine::Vec2(0.93f, 0.55f));
            m_hint->setPosition(kLightHintOnDoor);
            doorOrOven()->addChild(m_hint, kHintZOrder);
            engine::ScaleBy* squash = engine::ScaleBy::create(0.25f, 0.9f, 1.0f);
            // From x 589 the finger moves 40 right to 629, the light's own x, narrows to 0.9 and
            // widens again, then goes back. The moves cancel out, so the 1.5 s round can repeat
            // without drifting.
            m_hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.5f, engine::Vec2(40, 0)), squash, squash->reverse(),
                engine::MoveBy::create(0.5f, engine::Vec2(-40, 0)))));
        }
    }
    // Last and apart from the hint, so the light works even without the finger.
    m_light->cancelEvent(false);
}

void OvenScene::pressLight() {
    if (m_notYetBaked)
        startBaking();
    else
        takeCakeOut();
}

void OvenScene::startBaking() {
    removeHint();
    AudioHelp::getInstance()->playLoofEffect("baking.mp3");
    if (m_light) {
        // No press counts during the baking; showHand3 switches the light on again at the end. A
        // second press now would light a second fire.
        m_light->cancelEvent(true);
        m_light->setTexture(g_path + "oven/green.png");
    }
    // One tick per second, so the baking takes kBakeTicks seconds.
    schedule([this](float delta) { startOven(delta); }, 1.0f, kBakeTimer);

    engine::Node* door = doorOrOven();
    if (engine::Sprite* glow = engine::Sprite::create(kGlowPicture)) {
        glow->setAnchorPoint(engine::Vec2::ZERO);
        glow->setTag(kGlowTag);
        door->addChild(glow, kGlowZOrder);
    }
    const std::string fire0 = g_path + "oven/fire0.png";
    if (engine::Sprite* fire = engine::Sprite::create(fire0)) {
        fire->setAnchorPoint(engine::Vec2::ZERO);
        fire->setTag(kFireTag);
        door->addChild(fire, kFireZOrder);
        fire->runAction(engine::RepeatForever::create(ActionHelper::framesOrWait(
            {fire0, g_path + "oven/fire1.png"}, kFireFrameSeconds, fire)));
    }
}

void OvenScene::startOven(float /*delta*/) {
    ++m_ticks;
    engine::traceEvent("bake", {{"tick", std::to_string(m_ticks)}});
    if (m_ticks == kBakeTicks)
        finishBaking();
}

void OvenScene::finishBaking() {
    // The loop is forgotten first, or the cake line's next loop would never play.
    AudioHelp::getInstance()->stopLoofEffect();
    // Everything is silenced before the closing sound starts, or that sound would be cut off as
    // well.
    engine::AudioEngine::getInstance()->stopAllEffects();
    AudioHelp::getInstance()->playEffect("baking ok.mp3");
    if (engine::Node* fire = doorOrOven()->getChildByTag(kFireTag)) {
        fire->stopAllActions();
        fire->setVisible(false);
    }
    unschedule(kBakeTimer);
    if (m_cake)
        m_cake->setTexture(cakePicture(1));
    // Must change before showHand3: without a light that call presses at once, and a flag still
    // set would start the baking over again.
    m_notYetBaked = false;
    showHand3();
}

// --- The cake out -----------------------------------------------------------------------------

void OvenScene::takeCakeOut() {
    if (m_light) {
        m_light->cancelEvent(true);
        m_light->setTexture(g_path + "oven/red.png");
    }
    removeHint();
    if (m_door)
        m_door->setTexture(g_path + "oven/oven_open.png");
    AudioHelp::getInstance()->playEffect("oven_open.mp3");
    if (engine::Node* glow = doorOrOven()->getChildByTag(kGlowTag)) {
        glow->stopAllActions();
        glow->setVisible(false);
    }
    // The door is open for 0.5 s before the tin moves; the move and the growth from 0.8 to 1.2
    // last 1.5 s, so the stars come 2 s after the press and the decoration 2 s after them.
    ActionHelper::delayFunc(this, kCakeMovesAfter, [this] {
        if (!m_mould) {
            showBakedCake();
            return;
        }
        m_mould->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kCakeOutSeconds, kMouldOut),
                                  engine::ScaleTo::create(kCakeOutSeconds, kMouldOutScale)),
            engine::CallFunc::create([this] { showBakedCake(); })));
    });
}

void OvenScene::showBakedCake() {
    // The stars need the tin as their parent and the cake for their centre; m_cake is made only
    // together with the tin, so testing the tin covers both.
    engine::ParticleSystem* stars =
        m_mould ? engine::ParticleSystem::createWithFile(kStars) : nullptr;
    if (stars) {
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(NodeHelper::getNodeCenterLocal(m_cake));
        m_mould->addChild(stars, kStarsZOrder);
    }
    AudioHelp::getInstance()->playEffect("all star .mp3");
    ActionHelper::delayFunc(this, kDecorationAfter, [this] { handOverToDecoration(); });
}

void OvenScene::handOverToDecoration() {
    // The child may have chosen to go home meanwhile: then the cake stays where it is.
    if (!NodeHelper::isStillOnScreen(this))
        return;
    // A question still open waits for its answer: "no" lets the cake go on, "yes" goes home.
    m_handOverWaiting = m_dialogLock;
    if (!m_handOverWaiting)
        SceneManager::getInstance()->enterDecScene();
}

void OvenScene::nextStep() {
    engine::log("next");
    hideNextButton();
    SceneManager::getInstance()->enterDecScene();
}

// --- Going home ---------------------------------------------------------------------------

void OvenScene::onPositiveClick(void* /*userData*/) {
    goHomeWithFade();
}

void OvenScene::onNegativeClick(void* /*userData*/) {
    // Unlocked first: handOverToDecoration reads the lock, and would otherwise go on waiting after
    // the answer.
    m_dialogLock = false;
    if (m_handOverWaiting)
        handOverToDecoration();
}

// --- Helpers --------------------------------------------------------------------------------

void OvenScene::removeHint() {
    if (!m_hint)
        return;
    m_hint->removeFromParent();
    // Cleared at once, because showHand and showHand3 make a new finger only while this is null.
    m_hint = nullptr;
}

// Glow and fire are hung on this node and later looked up on it, so it must give the same answer
// throughout the baking.
engine::Node* OvenScene::doorOrOven() const {
    return m_door ? static_cast<engine::Node*>(m_door) : m_oven;
}

// For the flavour vanilla, stage 0 gives oven/bake_vanilla0.png before the baking and stage 1
// oven/bake_vanilla1.png after it, both under g_path.
std::string OvenScene::cakePicture(int stage) const {
    return engine::format("%soven/bake_%s%d.png", g_path.c_str(), g_choose_waste.c_str(), stage);
}
