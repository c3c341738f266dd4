/*
 * Lets the player pick a food and starts its line. The foods are pushed off to the left in
 * onEnter(), which also records their resting heights, and slide back once the scene transition is
 * over, with input off meanwhile. After that touchEnd() leads either to chooseFood(), which
 * remembers the choice and moves the one shared sparkle to it, or to startChosenLine(), which
 * reads that choice and changes the scene.
 */
#include "ChooseFood.h"

#include <string>

#include "AdapterScreen.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "PelmoraFoodData.h"
#include "SceneManager.h"
#include "common/ActionHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ScrollView.h"

DYN_IMPLEMENT_CLASS(ChooseFood)

namespace {

constexpr float kTallScreenScale = 1.3f;
// Tall screens have room below; the foods sit lower so they stay in the middle.
constexpr float kTallScreenDrop = 150.0f;
constexpr float kNextButtonRaise = 60.0f;
constexpr float kTitleDropSeconds = 0.75f;
// The sparkle rises from just above the food's lower edge.
constexpr float kSparkleHeight = 0.2f;
constexpr int kNoFood = -1;
constexpr int kCakeFood = 0;
constexpr int kCookieFood = 1;

const char* const kMusic = "sound/start page.mp3";
const char* const kMakingMusic = "sound/make stage.mp3";
const char* const kFlyInSound = "sound/ingredients_fly_in.mp3";

// Switches the whole dispatcher, not just this layer's listeners, so a switch-off needs a matching
// switch-on.
void setDispatchEnabled(bool enabled) {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled);
}

void raise(engine::Node* node) {
    if (node)
        node->setPositionY(node->getPositionY() + kNextButtonRaise);
}

void show(engine::Node* node) {
    if (node)
        node->setVisible(true);
}

// "food_2" -> 2; kNoFood for any other name.
int foodIndexOf(const std::string& name) {
    // The whole name must match, so a companion such as "food_21" gives kNoFood, and so does
    // "food_3", which is past the three foods that can be chosen.
    for (int index = 0; index < ChooseFood::kFoodCount; ++index) {
        if (name == "food_" + std::to_string(index))
            return index;
    }
    return kNoFood;
}

}  // namespace

ChooseFood::~ChooseFood() {
    if (m_sparkle)
        m_sparkle->release();
}

bool ChooseFood::init() {
    if (!BaseStepLayer::init() || !loadStudioScene("ChooseFood.csb"))
        return false;

    if (auto* scroll =
            dynamic_cast<engine::ui::ScrollView*>(m_studioLayer->getNodeByName("ScrollView_1")))
        scroll->setScrollBarOpacity(0);
    m_sparkle = dynamic_cast<engine::ParticleSystem*>(m_studioLayer->getNodeByName("particle"));
    if (m_sparkle) {
        // chooseFood() detaches the sparkle before giving it to another food; without this
        // reference it could be destroyed in between. The destructor gives the reference back.
        m_sparkle->retain();
        m_sparkle->stopSystem();
    }
    hideTitles();
    raise(m_studioLayer->getNodeByName("btn_next"));
    raise(m_studioLayer->getNodeByName("btn_next_light"));
    return true;
}

// The titles wait for the foods to arrive before they drop in.
void ChooseFood::hideTitles() {
    // Looks exactly two levels down: a "text" must be a grandchild of the root to be hidden.
    for (engine::Node* child : m_studioLayer->getRoot()->getChildren()) {
        for (engine::Node* grandchild : child->getChildren()) {
            if (grandchild->getName() == "text")
                grandchild->setVisible(false);
        }
    }
}

engine::Node* ChooseFood::food(int index) const {
    return m_studioLayer->getNodeByName("food_" + std::to_string(index));
}

engine::Node* ChooseFood::foodCompanion(int index) const {
    return m_studioLayer->getNodeByName("food_" + std::to_string(index) + "1");
}

void ChooseFood::onEnter() {
    BaseStepLayer::onEnter();
    const bool tallScreen = AdapterScreen::getRealDesignScale() > kTallScreenScale;
    for (int index = 0; index < kMostFoods; ++index) {
        for (engine::Node* node : {food(index), foodCompanion(index)}) {
            if (!node)
                continue;
            // slideFoodsIn() moves by the same distance to the right, so the scene file's x is the
            // resting x: 200 becomes -300 here and 200 again after the slide.
            node->setPositionX(node->getPositionX() - kSlideDistance);
            if (tallScreen)
                node->setPositionY(node->getPositionY() - kTallScreenDrop);
        }
        // Recorded after the drop, so that chooseFood() returns a food to its height on this
        // screen: 600 in the scene file is stored as 450 on a tall one.
        if (engine::Node* node = food(index))
            m_restingHeights[index] = node->getPositionY();
    }
}

void ChooseFood::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    SoundPlayer::getInstance()->playBackGroundMusic(kMusic);
    slideFoodsIn();
}

// Nothing may be tapped while the foods are on their way.
void ChooseFood::slideFoodsIn() {
    setDispatchEnabled(false);
    for (int index = 0; index < kMostFoods; ++index) {
        for (engine::Node* node : {food(index), foodCompanion(index)}) {
            if (node)
                node->runAction(
                    engine::MoveBy::create(kSlideSeconds, engine::Vec2(kSlideDistance, 0)));
        }
    }
    // Runs on the layer, not on a food, so input comes back after 0.8 s even when the scene lacks
    // some foods.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                       engine::CallFunc::create([this] {
                                           setDispatchEnabled(true);
                                           SoundPlayer::getInstance()->playEffect(kFlyInSound);
                                           dropTitle();
                                       })));
}

void ChooseFood::dropTitle() {
    engine::Node* title = m_studioLayer->getNodeByName("text");
    if (!title)
        return;
    ActionHelper::showBackInOut(title, title->getPosition(), ActionHelper::kShowFromTop, nullptr,
                                kTitleDropSeconds);
    title->setVisible(true);
}

void ChooseFood::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "btn_next") {
        startChosenLine();
        return;
    }
    const int index = foodIndexOf(name);
    if (index != kNoFood)
        chooseFood(index);
}

void ChooseFood::chooseFood(int index) {
    // Every food makes the same happy sound.
    m_studioLayer->playNodeSound("food_0");
    show(m_studioLayer->getNodeByName("btn_next_light"));
    show(m_studioLayer->getNodeByName("btn_next"));
    // Resets the tapped food too. A jump starts from the current height, so a second tap in
    // mid-hop, say at 470 over a rest of 450, would otherwise leave the food hopping 20 too high.
    for (int other = 0; other < kFoodCount; ++other) {
        engine::Node* node = food(other);
        const auto rest = m_restingHeights.find(other);
        if (!node || rest == m_restingHeights.end())
            continue;
        ActionHelper::stopActionsToRest(node);
        node->setPositionY(rest->second);
    }
    engine::Node* chosen = food(index);
    if (!chosen)
        return;
    chosen->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::JumpBy::create(0.8f, engine::Vec2(0, 0), 30.0f, 2),
                                 engine::DelayTime::create(2.0f))));
    m_chosenFood = index;
    if (m_sparkle) {
        // A node has one parent at a time, so the sparkle must leave the last one first; false
        // keeps its actions and schedules for the next food.
        m_sparkle->removeFromParentAndCleanup(false);
        const engine::Size& size = chosen->getContentSize();
        // Measured in the food's own space, since the sparkle becomes its child: a 200 x 300 food
        // puts it at (100, 60).
        m_sparkle->setPosition(size.width * 0.5f, size.height * kSparkleHeight);
        chosen->addChild(m_sparkle);
        m_sparkle->resetSystem();
    }
}

// The cake line moves through the navigator; the others start on their first step screen.
void ChooseFood::startChosenLine() {
    // m_chosenFood starts at 0, the cake, and changes only in chooseFood(), which touchEnd() calls
    // with 0 to 2. The last branch therefore means the tart, and the unsigned cast below never
    // meets kNoFood.
    if (m_chosenFood == kCakeFood)
        SceneManager::getInstance()->enterSelectScene();
    else
        engine::Director::getInstance()->replaceScene(m_chosenFood == kCookieFood
                                                          ? createScene<CookieChooseFlavor>()
                                                          : createScene<FruitTartIngredients>());
    SoundPlayer::getInstance()->playBackGroundMusic(kMakingMusic);
    PelmoraFoodData::setFoodIndex(unsigned(m_chosenFood));
}
