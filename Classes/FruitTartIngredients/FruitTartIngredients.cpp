#include "FruitTartIngredients/FruitTartIngredients.h"

#include <vector>

#include "FruitTartPour/FruitTartPour.h"
#include "common/ActionHelper.h"
#include "common/DragFall.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kSpoonTilt = -20.0f;
constexpr float kRiseSeconds = 0.8f;
constexpr float kRiseHeight = 90.0f;
constexpr float kCrackFrameSeconds = 0.3f;
constexpr float kMilkWait = 1.4f;
constexpr float kOtherWait = 0.4f;
constexpr float kPourScreenWait = 0.8f;
// The second batch comes with the fourth pour.
constexpr int kFirstBatch = 4;

// From the sugar toward the bowl, in the finger's parent's space.
const std::vector<engine::Vec2> kHintPath = {
    {429.506f, 544.58f}, {203.94f, 556.747f}, {245.122f, 578.274f}, {172.118f, 360.196f}};

// The containers that lift as they pour out.
bool risesWhilePouring(const std::string& name) {
    return name == "milk" || name == "sugar" || name == "flour" || name == "martha";
}

// The container goes the moment the egg cracks; the egg in the bowl shows at once and cracks
// open through three shell pictures to its own picture. Without those pictures it shows as it
// is for as long, so the pour keeps its time.
engine::FiniteTimeAction* crackEgg(engine::Node* container, engine::Node* inBowl) {
    if (!dynamic_cast<engine::Sprite*>(inBowl))
        engine::log("FruitTartIngredients: \"%s\" is not a picture; it cannot crack",
                    inBowl->getName().c_str());
    return engine::Sequence::create(
        engine::TargetedAction::create(container, engine::Hide::create()),
        engine::FadeTo::create(0.0f, 255),
        ActionHelper::framesOrWait({"png/cookies/2/bowl_egg0.png", "png/cookies/2/bowl_egg1.png",
                                    "png/cookies/2/bowl_egg2.png", ""},
                                   kCrackFrameSeconds, inBowl));
}

}  // namespace

FruitTartIngredients::FruitTartIngredients() {
    m_spoonTilt = kSpoonTilt;
}

bool FruitTartIngredients::init() {
    if (!BaseMakeLayer::init())
        return false;
    std::vector<std::string> stages;
    for (int stage = 0; stage < kStages; ++stage)
        stages.push_back("png/Fruit Tart/1/mix_" + std::to_string(stage) + ".png");
    inintNecessary(kSceneFile, stages);
    takeScenePrompt();
    addStartOverButton();
    return true;
}

void FruitTartIngredients::onEnterTransitionDidFinish() {
    BaseMakeLayer::onEnterTransitionDidFinish();
    SoundPlayer::getInstance()->playBackGroundMusic("sound/make stage.mp3");
    showThing("milk", 0.35f);
    showThing("egg0", 0.7f);
    showThing("egg1", 1.05f);
    showThing("sugar", 1.4f);
}

void FruitTartIngredients::showThing(const std::string& name, float delay) {
    engine::Node* container = sceneNode(name);
    DragFall* fall = createDraOperate(container);
    // It cannot be grabbed while it flies in.
    fall->setEnabled(false);
    if (!container) {
        engine::log("FruitTartIngredients: the scene has no \"%s\"", name.c_str());
        return;
    }
    engine::Node* inBowl = sceneNode(name + "Inbowl");
    if (!inBowl) {
        engine::log("FruitTartIngredients: the scene has no \"%sInbowl\"; it cannot pour",
                    name.c_str());
        return;
    }
    fall->setInbow(inBowl, inBowlAction(name, container, inBowl));
    // The container owns the component and lives as long as this screen.
    ActionHelper::delayFunc(this, delay, [this, name, fall] {
        flyInContainer(fall, [this, name] {
            if (name == "sugar")
                startDragHint(kHintPath);
        });
    });
}

// The in-bowl node runs this: a lifting container first lifts (alongside its pour), then the
// ingredient shows in the bowl.
engine::FiniteTimeAction* FruitTartIngredients::inBowlAction(const std::string& name,
                                                             engine::Node* container,
                                                             engine::Node* inBowl) {
    engine::FiniteTimeAction* effect = nullptr;
    if (name == "vanilla")
        effect = vanillaDrop();
    else if (name.find("egg") != std::string::npos)
        effect = crackEgg(container, inBowl);
    else if (name == "sugar")
        effect = engine::FadeTo::create(1.1f, 255);
    else
        effect = engine::FadeTo::create(1.6f, 255);
    if (!risesWhilePouring(name))
        return effect;
    return engine::Sequence::create(
        engine::TargetedAction::create(
            container, engine::MoveBy::create(kRiseSeconds, engine::Vec2(0, kRiseHeight))),
        effect);
}

void FruitTartIngredients::stopPrompt() {
    BaseMakeLayer::stopPrompt();
    if (engine::Node* down = sceneNode("down"))
        down->setVisible(false);
}

void FruitTartIngredients::fallEnd(engine::Node* node, LQComponent* component,
                                   OperateListner* listener) {
    // The second batch is counted before the base compares, so the spoon waits for all seven.
    if (getPouredCount() == kFirstBatch - 1) {
        showThing("flour", 0.35f);
        showThing("vanilla", 0.7f);
        showThing("martha", 1.05f);
    }
    BaseMakeLayer::fallEnd(node, component, listener);
    sendContainerAway(node, node->getName() == "milk" ? kMilkWait : kOtherWait);
}

void FruitTartIngredients::mixEnd(engine::Node* node, LQComponent* component,
                                  OperateListner* listener) {
    BaseMakeLayer::mixEnd(node, component, listener);
    handOverOnce(kPourScreenWait, [] {
        engine::Director::getInstance()->replaceScene(createScene<FruitTartPour>());
    });
}
