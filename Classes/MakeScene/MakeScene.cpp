/*
 * Runs the batter-making screen, from the bowl's arrival to the button that leads on to the oven.
 * Arrivals are chained by callbacks and named timers, and the tools stay switched off until just
 * after the hint appears. A grab remembers the tool's place and depth; entering the bowl's target
 * switches the tools off and hands the held one to BatterDrops, and letting go sends it home. The
 * shared counter m_istep drives the rest: checkStep polls it, calls the second batch at four and
 * the whisk at eight. After that whisk moves are counted instead, and fixed counts change the
 * batter and end the step.
 */
#include "MakeScene/MakeScene.h"

#include "ActionUtils.h"
#include "AdapterScreen.h"
#include "AudioHelp.h"
#include "MakeScene/BatterDrops.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/BezierCreator.h"
#include "common/NodeHelper.h"
#include "common/SpriteLoader.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Trace.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"

// The index is the tool's tag and does three more jobs: it picks the entry of toolPos, the tool's
// depth (tag + 1) and its delay in flyIn. Sugar, flour and egg must keep tags 0 to 2, because tags
// up to kEggTag make up batch 1.
const char* const MakeScene::toolPath[kToolCount] = {
    "sugar",    "flour",      "egg",     "blueberry", "chocolate",
    "greentea", "strawberry", "vanilla", "milk",      "butter"};
const engine::Vec2 MakeScene::toolPos[kToolCount] = {{536, 601}, {601, 502}, {546, 364}, {496, 611},
                                                     {496, 621}, {496, 621}, {496, 621}, {496, 641},
                                                     {601, 502}, {546, 364}};

namespace {
const char* const kBackground = "kelvra/png/cookies/1/bg.jpg";
const char* const kHand = "kelvra/ui/tips/finger_1.png";
const char* const kArrow = "kelvra/ui/tips/down_3.png";
const char* const kStars = "kelvra/particles/decorateParticle.plist";
const engine::Size kContainerSize(768, 1136);
const engine::Vec2 kBowlPlace(260, 507);
constexpr int kBowlZOrder = 11;
constexpr int kRimZOrder = 100;
constexpr int kBatterZOrder = 99;
// The bowl's target, fixed to the bowl's position rather than to its picture.
const engine::Vec2 kBowlRectFromBowl(-120, -70);
// With the offset above, a bowl at world (300, 500) gets a target from x 180 to 410 and y 430 to
// 570.
const engine::Size kBowlRectSize(230, 140);
constexpr float kBowlRaised = 800.0f;
constexpr float kParked = 500.0f;
constexpr int kDecorationTag = 100;
constexpr int kHeldZOrder = 100;
constexpr int kLeftBehindZOrder = 99;
constexpr int kEggCartonTag = 101;
constexpr int kStrawberryBoxTag = 102;
constexpr int kBlueberryBoxTag = 203;
constexpr float kFlySeconds = 0.65f;
constexpr float kFlyGap = 0.3f;
constexpr float kReturnSeconds = 0.5f;
constexpr int kHintZOrder = 100;
const engine::Vec2 kArrowOnBowl(303, 222);
constexpr float kWatchSeconds = 0.5f;
constexpr float kWhiskFrameSeconds = 0.2f;
constexpr float kStirSoundGap = 3.0f;
constexpr int kStarsZOrder = 200;
// Sugar and flour count one each and the egg two. checkStep then adds one by itself, and milk,
// butter and the flavour bring the count to eight.
constexpr int kCountedBeforeBatch2 = 4;
constexpr int kCountedInAll = 8;
const char* const kWatch = "checkStep";
const char* const kBatch2 = "MaterialComing3";
const char* const kHint = "MaterialComing4";

const char* nameOf(ToolSprite* tool) {
    const int tag = tool->getTag();
    return tag >= 0 && tag < MakeScene::kToolCount ? MakeScene::toolPath[tag] : "whisk";
}

void traceTool(ToolSprite* tool, const char* report) {
    engine::traceEvent("tool", {{"name", nameOf(tool)}, {"report", report}});
}

}  // namespace

std::string MakeScene::makePicture(const std::string& name) {
    return g_path + "make/" + name;
}

MakeScene::~MakeScene() = default;

bool MakeScene::init() {
    if (!GameBaseScene::init())
        return false;
    initUI();
    addHomeButton();
    return true;
}

void MakeScene::initUI() {
    m_recipe = {"sugar", "flour", "egg", "milk", "butter", g_choose_waste};
    addBackground();
    m_container = engine::Node::create();
    m_container->setContentSize(kContainerSize);
    AdapterScreen::getInstance()->setExactPosition(m_container, 320, 480, engine::Vec2(0.5f, 0.5f),
                                                   Centered, Centered);
    addToBGLayer(m_container, 0);
    // The bowl comes before the tools and the whisk, because both are given m_bowlRect, which
    // addBowl measures.
    addBowl();
    addTools();
    addWhisk();
}

void MakeScene::addBackground() {
    engine::Sprite* background = SpriteLoader::loadOrEmpty(kBackground);
    AdapterScreen::getInstance()->setExactPosition(background, 320, 480, engine::Vec2(0.5f, 0.5f),
                                                   Centered, Centered);
    addToBGLayer(background, 0);
    background->setScale(AdapterScreen::getRealDesignScale());
}

// The front rim is the bowl's child above everything put into it, so what goes in shows inside.
void MakeScene::addBowl() {
    m_bowl = SpriteLoader::loadOrEmpty(makePicture("make_bowl.png"));
    m_bowl->setName("bowl");
    m_bowl->setPosition(kBowlPlace);
    m_container->addChild(m_bowl, kBowlZOrder);
    engine::Sprite* rim = SpriteLoader::loadOrEmpty(makePicture("make_bowl1.png"));
    rim->setAnchorPoint(engine::Vec2::ZERO);
    m_bowl->addChild(rim, kRimZOrder);
    // Measured while the bowl stands at its final place. The next line lifts it by 800 for the
    // fly-in, and a target taken after that would lie far too high.
    m_bowlRect = bowlRectHere();
    m_bowl->setPositionY(m_bowl->getPositionY() + kBowlRaised);
}

engine::Rect MakeScene::bowlRectHere() const {
    const engine::Vec2 at = m_container->convertToWorldSpace(m_bowl->getPosition());
    return engine::Rect(at + kBowlRectFromBowl, kBowlRectSize);
}

engine::Vec2 MakeScene::onBowl(float x, float y) const {
    return m_bowl->convertToWorldSpace(engine::Vec2(x, y));
}

bool MakeScene::inRecipe(const std::string& name) const {
    for (const std::string& ingredient : m_recipe) {
        if (ingredient == name)
            return true;
    }
    return false;
}

// A tool whose picture is missing is left out and its step counted as done, so that the batter
// can still be finished.
void MakeScene::addTools() {
    for (int tag = 0; tag < kToolCount; ++tag) {
        m_tools[tag] = makeTool(tag);
        const bool used = inRecipe(toolPath[tag]);
        if (m_tools[tag]) {
            m_vTool.pushBack(m_tools[tag]);
        } else if (used && tag <= kEggTag) {
            // A missing egg stands for two drops. With flour and egg missing the count starts at
            // 3, and sugar alone brings it to the 4 that calls batch 2.
            m_istep += tag == kEggTag ? 2 : 1;
        } else if (used) {
            // Not added to m_istep yet: the extra steps would make the count reach 4 while tools
            // of batch 1 are still waiting. checkStep adds them when batch 2 is due.
            ++m_missingLater;
        }
    }
}

// Builds one ingredient whether or not the recipe uses it; those outside the recipe stay
// invisible. Returns null when the picture cannot be loaded, which addTools turns into counted
// steps.
ToolSprite* MakeScene::makeTool(int tag) {
    const char* name = toolPath[tag];
    ToolSprite* tool =
        ToolSprite::create(engine::format("%smake/make_%s0.png", g_path.c_str(), name));
    if (!tool)
        return nullptr;
    tool->setDelegate(this);
    tool->cancelEvent(true);
    tool->setPosition(toolPos[tag]);
    tool->setTag(tag);
    tool->setName(name);
    tool->setVisible(false);
    tool->addRect(m_bowlRect);
    // Depths run from 1 to 10, all under the bowl's 11, so a resting tool lies behind the bowl;
    // onTouchDown lifts it to 100 while it is held.
    m_container->addChild(tool, tag + 1);
    const std::string toolName = name;
    if (toolName == "sugar" || toolName == "flour" || toolName == "milk") {
        engine::Sprite* shadow =
            SpriteLoader::loadOrEmpty(engine::format("%smake/%s_shadow.png", g_path.c_str(), name));
        shadow->setAnchorPoint(engine::Vec2::ZERO);
        shadow->setTag(kDecorationTag);
        tool->addChild(shadow, -1);
    } else if (toolName == "butter") {
        engine::Sprite* piece = SpriteLoader::loadOrEmpty(makePicture("butter.png"));
        piece->setAnchorPoint(engine::Vec2::ZERO);
        piece->setTag(kDecorationTag);
        tool->addChild(piece);
        engine::Sprite* shadow = SpriteLoader::loadOrEmpty(makePicture("butter_shadow.png"));
        shadow->setAnchorPoint(engine::Vec2::ZERO);
        piece->addChild(shadow, -1);
    }
    if (inRecipe(toolName)) {
        tool->setVisible(true);
        tool->setUserData(tag <= kEggTag ? 1 : 2);
        // Waits 500 to the right of its place; flyIn takes its goal from toolPos again, not from
        // this position.
        tool->setPositionX(tool->getPositionX() + kParked);
    }
    return tool;
}

// The whisk is kept out of m_vTool, so switchTools does not reach it; it is switched on in
// bringWhisk and off in endOfStep. Without its picture m_whisk stays null and bringWhisk finishes
// the batter by itself.
void MakeScene::addWhisk() {
    m_whisk = ToolSprite::create(makePicture("make_whisk0.png"));
    if (!m_whisk)
        return;
    m_whisk->setDelegate(this);
    m_whisk->cancelEvent(true);
    m_whisk->addRect(m_bowlRect);
    m_whisk->setTag(kWhiskTag);
    m_whisk->setName("whisk");
    AdapterScreen::getInstance()->setExactPosition(m_whisk, -480, 200, engine::Vec2(1, 0), Right,
                                                   Bottom);
    addToContentLayer(m_whisk, 10);
    m_whisk->setResponsePoint(engine::Vec2(0.14f, 0.18f));
}

ToolSprite* MakeScene::getTool(int tag) const {
    return tag >= 0 && tag < kToolCount ? m_tools[tag] : nullptr;
}

void MakeScene::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    MaterialComing1(0);
}

// A pour's looping sound never outlives the screen.
void MakeScene::onExit() {
    GameBaseScene::onExit();
    AudioHelp::getInstance()->stopLoofEffect();
}

// --- Arrivals -----------------------------------------------------------------------------

void MakeScene::MaterialComing1(float /*dt*/) {
    AudioHelp::getInstance()->playEffect("swish.mp3");
    // The second stage hangs on the end of the bowl's flight, so no ingredient sets off before the
    // bowl has landed.
    ActionHelper::showBezier(
        m_bowl, kBowlPlace, ActionHelper::kShowFromBottom, [this] { MaterialComing2(0); },
        kFlySeconds);
}

// The hint waits 1.5 s for batch 1 to land: the egg, tag 2, sets off at 0.6 s and flies 0.65 s, so
// it rests at about 1.25 s.
void MakeScene::MaterialComing2(float /*dt*/) {
    flyIn(1);
    scheduleOnce([this](float dt) { MaterialComing4(dt); }, 1.5f, kHint);
}

void MakeScene::MaterialComing3(float /*dt*/) {
    flyIn(2);
}

void MakeScene::MaterialComing4(float /*dt*/) {
    showHand();
    ActionHelper::delayFunc(this, 0.5f, [this] { switchTools(true); });
    schedule([this](float dt) { checkStep(dt); }, kWatchSeconds, kWatch);
}

// Each tool of the batch in turn, 0.3 s apart by tag, from below the right corner to its place.
void MakeScene::flyIn(int batch) {
    for (ToolSprite* tool : m_vTool) {
        if (tool->getUserData() != batch)
            continue;
        const int tag = tool->getTag();
        ActionHelper::delayFunc(tool, float(tag) * kFlyGap, [tool, batch, tag] {
            if (batch == 2)
                engine::log("-------m_vTool");
            AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
            ActionHelper::showBezier(tool, toolPos[tag], ActionHelper::kShowFromRight, nullptr,
                                     kFlySeconds);
        });
    }
}

void MakeScene::checkStep(float /*dt*/) {
    engine::log("--->m_istep----->%d", m_istep);
    if (m_istep == kCountedBeforeBatch2) {
        // The step past 4 keeps the next poll from calling batch 2 again. Normally the count
        // becomes 5 and three drops make 8; if the milk is missing it becomes 6 and two drops are
        // enough. With all three missing it is 8 at once and the next poll brings the whisk.
        setStep(kCountedBeforeBatch2 + 1 + m_missingLater, "");
        scheduleOnce([this](float dt) { MaterialComing3(dt); }, 0.3f, kBatch2);
    } else if (m_istep >= kCountedInAll) {
        // Stopped first, or each later poll would bring the whisk again, since the count stays at
        // eight or more.
        unschedule(kWatch);
        AudioHelp::getInstance()->playEffect("swish.mp3");
        bringWhisk();
    }
}

// Without a whisk there are no moves to count, so the finished batter, stage 3, is shown straight
// away and the step closes.
void MakeScene::bringWhisk() {
    if (!m_whisk) {
        showBatterStage(3);
        celebrate();
        return;
    }
    // Touches are accepted only after the 1 s wait and the 1 s slide, so the place onTouchDown
    // remembers is the resting place and not one on the way.
    m_whisk->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseElasticOut::create(engine::MoveBy::create(1.0f, engine::Vec2(-500, 0)), 1.0f),
        engine::CallFunc::create([this] { m_whisk->cancelEvent(false); })));
}

// --- The hint -----------------------------------------------------------------------------

void MakeScene::showHand() {
    if (m_handShown)
        return;
    m_handShown = true;
    m_hand = engine::Sprite::create(kHand);
    if (m_hand) {
        m_hand->setAnchorPoint(engine::Vec2(0.11f, 0.8f));
        m_hand->setPosition(toolPos[0]);
        m_container->addChild(m_hand, kHintZOrder);
        // One round takes 3.5 s: 1.5 s along the arc from the sugar to the bowl, then 2 s hidden.
        // The hand is hidden before it is placed back, so the jump is not seen.
        m_hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(),
            BezierCreator::createParabola(1.5f, toolPos[0], kBowlPlace, 0, 60),
            engine::Hide::create(), engine::Place::create(toolPos[0]),
            engine::DelayTime::create(2.0f))));
    }
    m_arrow = engine::Sprite::create(kArrow);
    if (m_arrow) {
        m_arrow->setAnchorPoint(engine::Vec2(0.08f, 0.15f));
        m_arrow->setPosition(kArrowOnBowl);
        m_bowl->addChild(m_arrow);
    }
}

// Forgotten as their fade starts: nothing may reach them once they have removed themselves.
void MakeScene::removeHints() {
    for (engine::Sprite** hint : {&m_hand, &m_arrow}) {
        if (!*hint)
            continue;
        (*hint)->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
        *hint = nullptr;
    }
}

// --- Dragging -----------------------------------------------------------------------------

void MakeScene::switchTools(bool on) {
    // cancelEvent(true) switches a tool off, hence the negation. Tools removed by dropTool are no
    // longer reached and keep the state they had.
    for (ToolSprite* tool : m_vTool)
        tool->cancelEvent(!on);
}

void MakeScene::onTouchDown(ToolSprite* tool, engine::Touch* /*touch*/) {
    traceTool(tool, "TouchDown");
    removeHints();
    // Place and depth are kept in single members, so they hold one grab at a time; returnTool,
    // takeInHand and the whisk's way home read them.
    m_touchedPlace = tool->getPosition();
    m_touchedDepth = tool->getLocalZOrder();
    engine::log("tag---->%d", tool->getTag());
    tool->setLocalZOrder(kHeldZOrder);
    takeInHand(tool);
}

// The egg, the strawberry and the blueberry are picked out of their boxes; the box stays.
void MakeScene::takeInHand(ToolSprite* tool) {
    std::string inHand;
    std::string leftBehind;
    int tag = 0;
    switch (tool->getTag()) {
        case kEggTag:
            inHand = "egg0.png";
            // With m_iEggNum at 0 the carton left behind shows make_egg1.png while the tool shows
            // the loose egg. putBack goes by the number as it stands then, so an unused egg gives
            // make_egg0.png back.
            leftBehind = engine::format("make_egg%d.png", m_iEggNum + 1);
            tag = kEggCartonTag;
            break;
        case kStrawberryTag:
            inHand = "make_strawberry1.png";
            leftBehind = "make_strawberry0.png";
            tag = kStrawberryBoxTag;
            break;
        case kBlueberryTag:
            inHand = "make_blueberry1.png";
            leftBehind = "make_blueberry0.png";
            tag = kBlueberryBoxTag;
            break;
        default:
            return;
    }
    tool->setTexture(makePicture(inHand));
    engine::Sprite* box = SpriteLoader::loadOrEmpty(makePicture(leftBehind));
    box->setPosition(m_touchedPlace);
    box->setTag(tag);
    m_container->addChild(box, kLeftBehindZOrder);
}

void MakeScene::putBack(ToolSprite* tool) {
    switch (tool->getTag()) {
        case kEggTag:
            m_container->removeChildByTag(kEggCartonTag);
            tool->setTexture(engine::format("%smake/make_egg%d.png", g_path.c_str(), m_iEggNum));
            break;
        case kStrawberryTag:
            m_container->removeChildByTag(kStrawberryBoxTag);
            tool->setTexture(makePicture("make_strawberry0.png"));
            break;
        case kBlueberryTag:
            tool->setTexture(makePicture("make_blueberry0.png"));
            m_container->removeChildByTag(kBlueberryBoxTag);
            break;
        default:
            break;
    }
}

void MakeScene::onTouchMove(ToolSprite* tool, engine::Touch* /*touch*/) {
    if (tool == m_whisk && !m_bowlMoved)
        moveBowlToCentre();
}

// Entering the bowl is enough: the ingredient's own scene plays from here.
void MakeScene::onTouchMoveInRect(ToolSprite* tool, engine::Touch* /*touch*/,
                                  const engine::Rect& /*rect*/, int /*index*/) {
    if (tool == m_whisk) {
        stir();
        return;
    }
    engine::log("move in rect");
    engine::log("tag ---> %d", tool->getTag());
    // Off before the scene starts, so no second ingredient can be grabbed or dropped during it;
    // countStep switches the tools on again.
    switchTools(false);
    engine::traceEvent("drop", {{"tool", nameOf(tool)}});
    BatterDrops::play(this, tool);
}

void MakeScene::onTouchMoveOutRect(ToolSprite* tool, engine::Touch* /*touch*/) {
    if (tool == m_whisk)
        stopStirring();
}

void MakeScene::onTouchUp(ToolSprite* tool, engine::Touch* /*touch*/) {
    traceTool(tool, "TouchUp");
    if (tool == m_whisk) {
        engine::AudioEngine::getInstance()->stopAllEffects();
        stopStirring();
        // Comes after stopStirring, so that ending the whisk's actions does not end this glide
        // too.
        m_whisk->runAction(engine::MoveTo::create(kReturnSeconds, m_touchedPlace));
        return;
    }
    returnTool(tool);
}

void MakeScene::onTouchUpInRect(ToolSprite* tool, engine::Touch* /*touch*/,
                                const engine::Rect& /*rect*/, int /*index*/) {
    traceTool(tool, "TouchUpInRect");
}

void MakeScene::onTouchUpOutRect(ToolSprite* tool, engine::Touch* /*touch*/) {
    traceTool(tool, "TouchUpOutRect");
}

// Nothing can be grabbed while a tool glides home; then it is as it was before the grab.
void MakeScene::returnTool(ToolSprite* tool) {
    switchTools(false);
    const int depth = m_touchedDepth;
    tool->runAction(engine::Sequence::create(engine::MoveTo::create(kReturnSeconds, m_touchedPlace),
                                             engine::CallFunc::create([this, tool, depth] {
                                                 switchTools(true);
                                                 tool->setLocalZOrder(depth);
                                                 putBack(tool);
                                             })));
}

// --- Whisking -----------------------------------------------------------------------------

void MakeScene::moveBowlToCentre() {
    m_bowlMoved = true;
    ActionUtils::moveToElasticInOut(m_bowl, NodeHelper::visibleCentreIn(m_container), 1.5f,
                                    engine::CallFunc::create([this] {
                                        // The target is measured anew once the bowl rests in the
                                        // centre. The old one is cleared first, otherwise stirring
                                        // at the empty former place would still count.
                                        m_bowlRect = bowlRectHere();
                                        m_whisk->clearRectVector();
                                        m_whisk->addRect(m_bowlRect);
                                    }));
}

void MakeScene::stir() {
    m_whisk->setTexture(makePicture("make_whisk1.png"));
    // The endless animation is started once per visit to the bowl; without the flag each move
    // would add another one to the whisk. stopStirring sets the flag again.
    if (m_whiskIdle) {
        m_whiskIdle = false;
        m_whisk->runAction(engine::RepeatForever::create(ActionHelper::framesOrWait(
            {makePicture("make_whisk1.png"), makePicture("make_whisk1_1.png"),
             makePicture("make_whisk1_2.png")},
            kWhiskFrameSeconds)));
    }
    // stopStirring leaves this count alone, so pauses and new grabs keep the progress.
    ++m_whiskMoves;
    // The sound plays at once on the first move, then at most once per 3 s: both flags drop here
    // and only the timer raises them again.
    if (m_stirSoundArmed) {
        m_stirSoundArmed = false;
        AudioHelp::getInstance()->playEffect("stir the batter.mp3");
    }
    if (m_stirTimerArmed) {
        m_stirTimerArmed = false;
        ActionHelper::delayFunc(this, kStirSoundGap, [this] {
            m_stirSoundArmed = true;
            m_stirTimerArmed = true;
        });
    }
    // Moves 80, 160, 190 and 260 show stages 0 to 3. The count rises by one at a time, so each
    // value is met exactly once and moves past 260 change nothing.
    for (int stage = 0; stage < int(std::size(kBatterStages)); ++stage) {
        if (m_whiskMoves == kBatterStages[stage])
            showBatterStage(stage);
    }
    if (m_whiskMoves == kBatterStages[std::size(kBatterStages) - 1])
        endOfStep();
}

void MakeScene::stopStirring() {
    ActionHelper::stopActionsToRest(m_whisk);
    m_whisk->setTexture(makePicture("make_whisk0.png"));
    m_whiskIdle = true;
}

// The first stage takes the place of the separate ingredients; the later ones change it.
void MakeScene::showBatterStage(int stage) {
    const std::string picture =
        engine::format("%smake/mix_%s%d.png", g_path.c_str(), g_choose_waste.c_str(), stage);
    engine::traceEvent("batter",
                       {{"stage", std::to_string(stage)}, {"moves", std::to_string(m_whiskMoves)}});
    if (m_batter) {
        m_batter->setTexture(picture);
        return;
    }
    // Clears the pictures of the dropped ingredients, and the front rim with them, so the rim has
    // to be built again before the batter goes in under it.
    m_bowl->removeAllChildren();
    engine::Sprite* rim = SpriteLoader::loadOrEmpty(makePicture("make_bowl1.png"));
    rim->setAnchorPoint(engine::Vec2::ZERO);
    m_bowl->addChild(rim, kRimZOrder);
    m_batter = SpriteLoader::loadOrEmpty(picture);
    m_batter->setPosition(NodeHelper::getNodeCenterLocal(m_bowl));
    m_bowl->addChild(m_batter, kBatterZOrder);
}

void MakeScene::endOfStep() {
    m_whisk->cancelEvent(true);
    AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
    bounceBowl();
    ActionUtils::moveBy(m_whisk, engine::Vec2(700, 0), 0.5f,
                        engine::CallFunc::create([this] { celebrate(); }));
}

// Reached from endOfStep, or from bringWhisk when there is no whisk. The stars are optional: if
// the particle file fails to load, the sound and the next button still come.
void MakeScene::celebrate() {
    if (engine::ParticleSystem* stars = engine::ParticleSystem::createWithFile(kStars)) {
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(NodeHelper::getNodeCenterLocal(m_bowl));
        m_bowl->addChild(stars, kStarsZOrder);
    }
    AudioHelp::getInstance()->playEffect("all star .mp3");
    showNextButton(true);
    ActionHelper::glowAndSwell(getNextButton());
}

// --- What every ingredient ends with ------------------------------------------------------

void MakeScene::bounceBowl() {
    m_bowl->runAction(engine::Sequence::create(engine::ScaleTo::create(0.17f, 1.1f),
                                               engine::ScaleTo::create(0.17f, 1.0f)));
}

void MakeScene::finishDrop(const std::string& tool) {
    landInBowl();
    countStep(tool);
}

void MakeScene::landInBowl() {
    AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
    bounceBowl();
}

// Lifts the switch-off made in onTouchMoveInRect and adds the step that checkStep waits for. A
// scene that ended without it would leave the tools dead and the count short.
void MakeScene::countStep(const std::string& tool) {
    switchTools(true);
    setStep(m_istep + 1, tool);
}

void MakeScene::setStep(int count, const std::string& tool) {
    m_istep = count;
    engine::traceEvent("step", {{"count", std::to_string(count)}, {"tool", tool}});
}

// Off the list the tool is passed over by switchTools and flyIn, so a used ingredient cannot come
// alive again. It stays in the container, and getTool still finds it by tag.
void MakeScene::dropTool(ToolSprite* tool) {
    m_vTool.eraseObject(tool);
}

// --- Leaving ------------------------------------------------------------------------------

void MakeScene::nextStep() {
    engine::log("next");
    // Hidden first, so that a second press cannot ask for the oven twice.
    hideNextButton();
    AudioHelp::getInstance()->playEffect("button_general.mp3");
    SceneManager::getInstance()->enterOvenScene();
}

void MakeScene::onPositiveClick(void* /*userData*/) {
    goHomeWithFade();
}
