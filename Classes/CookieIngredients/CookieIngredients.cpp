#include "CookieIngredients/CookieIngredients.h"

#include <vector>

#include "CookieRoll/CookieRoll.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/DragFall.h"
#include "common/FrameStatus.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"

namespace {

constexpr float kFlySeconds = 0.65f;
constexpr float kRiseSeconds = 0.8f;
constexpr float kRiseHeight = 90.0f;
constexpr float kCrackFrameSeconds = 0.3f;
constexpr int kCrackFrames = 4;
constexpr float kLeaveSeconds = 0.6f;
constexpr float kMilkWait = 1.4f;
constexpr float kOtherWait = 0.4f;
constexpr float kFinalBowlScale = 1.2f;
constexpr float kNextScreenWait = 1.4f;
constexpr float kRollingFadeSeconds = 0.8f;

// From the sugar toward the bowl, in the finger's parent's space.
const std::vector<engine::Vec2> kHintPath = {
    {525.91f, 837.534f}, {350.886f, 729.899f}, {352.758f, 728.963f}, {334.974f, 546.452f}};

// The containers that lift as they pour out.
bool risesWhilePouring(const std::string& name) {
    return name == "milk" || name == "whitesugar" || name == "flour";
}

engine::FiniteTimeAction* appearAtOnce() {
    return engine::FadeTo::create(0.0f, 255);
}

constexpr float kCrackSeconds = kCrackFrameSeconds * kCrackFrames;
constexpr float kButterDropSeconds = 0.3f;
constexpr float kButterDrop = 50.0f;

// The egg's shell cracks, then the egg is gone (it is in the bowl by then).
engine::FiniteTimeAction* crackEgg(engine::Node* egg) {
    std::vector<std::string> frames;
    for (int frame = 0; frame < kCrackFrames; ++frame)
        frames.push_back("png/cookies/2/bowl_egg" + std::to_string(frame) + ".png");
    // The egg takes as long without its cracking pictures, so the pour keeps its timing.
    engine::FiniteTimeAction* cracking = engine::DelayTime::create(kCrackSeconds);
    engine::Node* shell = egg->getChildByName("noshade");
    auto* crack =
        engine::Animate::create(engine::Animation::createWithFiles(frames, kCrackFrameSeconds));
    if (shell && crack)
        cracking = engine::Spawn::create(cracking, engine::TargetedAction::create(shell, crack));
    return engine::Sequence::create(cracking, engine::Hide::create());
}

}  // namespace

bool CookieIngredients::init() {
    if (!BaseMakeLayer::init())
        return false;
    inintNecessary(kSceneFile, PelmoraFoodData::getMixingCookie());
    if (!m_studioLayer)
        return true;
    // The dough turns while it is stirred.
    setMixAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    addVanillaScenes();
    takeScenePrompt();
    addStartOverButton();
    return true;
}

void CookieIngredients::addVanillaScenes() {
    m_vanillaBottle = StudioLayer::createNoLayout(PelmoraFoodData::getCookieVanillaBottle());
    if (engine::Node* holder = sceneNode("optionLayer"); holder && m_vanillaBottle)
        holder->addChild(m_vanillaBottle);
    else
        engine::log("CookieIngredients: no vanilla bottle on this screen");
    if (engine::Node* holder = sceneNode("vanillaMix")) {
        holder->removeAllChildren();
        if (StudioLayer* inBowl = StudioLayer::createNoLayout(PelmoraFoodData::getCookieVanilla()))
            holder->addChild(inBowl);
    }
}

void CookieIngredients::onEnterTransitionDidFinish() {
    BaseMakeLayer::onEnterTransitionDidFinish();
    SoundPlayer::getInstance()->playBackGroundMusic("sound/make stage.mp3");
    showThing("milk", 0.35f);
    showThing("vanilla", 0.7f);
    showThing("whitesugar", 1.05f);
}

// --- Ingredients ---------------------------------------------------------------------------

void CookieIngredients::showThing(const std::string& name, float delay) {
    engine::Node* container = sceneNode(name);
    DragFall* fall = createDraOperate(container);
    // It cannot be grabbed while it flies in.
    fall->setEnabled(false);
    if (!container) {
        engine::log("CookieIngredients: the scene has no \"%s\"", name.c_str());
        return;
    }
    // The bottle's poses live in its own scene file.
    if (name == "vanilla" && m_vanillaBottle)
        fall->getFrameStatus()->setSearchAction(m_vanillaBottle->getAction());
    fall->setInbow(sceneNode(name + "Inbowl"), inBowlAction(name, fall));
    // Run on the container itself rather than kept in its component, which the container owns.
    fall->addListners("FallThingstartFall", [name](engine::Node* container, LQComponent*,
                                                   OperateListner*, const DynAny&) {
        if (engine::FiniteTimeAction* move = containerAction(name, container))
            container->runAction(move);
    });
    // The container owns the component and lives as long as this screen.
    ActionHelper::delayFunc(this, delay, [this, name, fall] { flyInThing(name, fall); });
}

// The in-bowl node runs this while the container pours: after the container's own moves
// (see containerAction), the ingredient shows in the bowl.
engine::FiniteTimeAction* CookieIngredients::inBowlAction(const std::string& name, DragFall* fall) {
    engine::FiniteTimeAction* effect = inBowlEffect(name, fall);
    const float wait = risesWhilePouring(name) ? kRiseSeconds
                       : name == "egg"         ? kCrackSeconds
                       : name == "butter"      ? kButterDropSeconds
                                               : 0.0f;
    if (wait <= 0.0f)
        return effect;
    return engine::Sequence::create(engine::DelayTime::create(wait), effect);
}

engine::FiniteTimeAction* CookieIngredients::inBowlEffect(const std::string& name, DragFall* fall) {
    if (name == "milk" || name == "flour")
        return engine::FadeTo::create(1.6f, 255);
    if (name == "whitesugar")
        return engine::FadeTo::create(1.1f, 255);
    if (name == "vanilla") {
        if (fall->getOwner()->getChildByName("particle"))
            return engine::FadeTo::create(1.1f, 255);
        return vanillaDrop();
    }
    if (name == "egg")
        return appearAtOnce();
    // The butter drops off its plate into the bowl with a second plop.
    return engine::Sequence::create(appearAtOnce(),
                                    engine::CallFunc::create([fall] { fall->playSound(); }));
}

// What the container itself does as its pour starts: a lifting container lifts, the egg
// cracks and goes, the butter drops off its plate.
engine::FiniteTimeAction* CookieIngredients::containerAction(const std::string& name,
                                                             engine::Node* container) {
    if (risesWhilePouring(name))
        return engine::MoveBy::create(kRiseSeconds, engine::Vec2(0, kRiseHeight));
    if (name == "egg")
        return crackEgg(container);
    if (name == "butter")
        return engine::Sequence::create(
            engine::MoveBy::create(kButterDropSeconds, engine::Vec2(0, -kButterDrop)),
            engine::Hide::create());
    return nullptr;
}

void CookieIngredients::flyInThing(const std::string& name, DragFall* fall) {
    if (!fall->getOwner())
        return;
    if (name == "butter") {
        if (engine::Node* plate = sceneNode("butter_plate")) {
            ActionHelper::showBezier(plate, plate->getPosition(), ActionHelper::kShowFromRight,
                                     nullptr, kFlySeconds);
            plate->setVisible(true);
        }
    }
    flyInContainer(fall, [this, name] {
        if (name == "whitesugar")
            startDragHint(kHintPath);
    });
}

void CookieIngredients::stopPrompt() {
    BaseMakeLayer::stopPrompt();
    if (engine::Node* down = sceneNode("down"))
        down->setVisible(false);
}

void CookieIngredients::fallEnd(engine::Node* node, LQComponent* component,
                                OperateListner* listener) {
    // The second batch is counted before the base compares, so the spoon waits for all six.
    if (getPouredCount() == 2) {
        showThing("flour", 0.35f);
        showThing("egg", 0.7f);
        showThing("butter", 1.05f);
    }
    BaseMakeLayer::fallEnd(node, component, listener);
    const std::string& name = node->getName();
    if (name == "butter") {
        if (engine::Node* plate = sceneNode("butter_plate"))
            ActionHelper::hide(plate, ActionHelper::kShowFromRight, nullptr, true, kLeaveSeconds);
    }
    sendContainerAway(node, name == "milk" ? kMilkWait : kOtherWait);
}

// --- Mixing done ---------------------------------------------------------------------------

void CookieIngredients::mixEnd(engine::Node* node, LQComponent* component,
                               OperateListner* listener) {
    BaseMakeLayer::mixEnd(node, component, listener);
    if (engine::Node* bowl = sceneNode("bowl"))
        bowl->runAction(engine::ScaleTo::create(kLeaveSeconds, kFinalBowlScale));
    handOverOnce(kNextScreenWait, [] {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
            kRollingFadeSeconds, createScene<CookieRoll>(), engine::Color3B::WHITE));
    });
}
