/*
 * Runs the food choice screen from its scene file and checks it by node positions, running
 * actions, recorded sounds and the scene that follows. Tests that make a choice first let 0.9 s
 * pass, because touches are off while the foods slide in. Expected positions come from a second
 * load of the same scene file, so they follow the file and not copied numbers. One test swaps the
 * scene file in the shared pack and restores it before anything else reads it.
 */
#include <map>
#include <string>
#include <vector>

#include "ChooseFood.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "HomeTest.h"
#include "PelmoraFoodData.h"
#include "SelectLayer/SelectLayer.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/base/Trace.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/LogCapture.h"

using home_test::HomeTest;
using screens_test::TraceRecorder;

namespace {

class FoodChoiceTest : public HomeTest {
  protected:
    // Call this before the helpers below: they all go through m_choice, which is null until then.
    ChooseFood* runChoice() {
        m_choice = ChooseFood::create();
        runWith(m_choice);
        return m_choice;
    }
    // Gives null for a name the scene file lacks, which the test of a missing food relies on.
    engine::Node* node(const std::string& name) const {
        return m_choice->getStudioLayer()->getNodeByName(name);
    }
    engine::Node* food(int index) const { return node("food_" + std::to_string(index)); }
    // Any running action counts as bouncing, so the tests ask only after the slide-in is over.
    bool isBouncing(int index) const { return food(index)->getNumberOfRunningActions() > 0; }
    // Where the file puts a node, before any screen moves it.
    static engine::Vec2 filePosition(const std::string& name) {
        // Loads a fresh copy of whatever the pack holds now, untouched by the running screen. If a
        // test has replaced the file, the answer comes from the replacement.
        StudioLayer* file = StudioLayer::create("ChooseFood.csb");
        return file->getNodeByName(name)->getPosition();
    }

    ChooseFood* m_choice = nullptr;
};

// The slide is sampled at its start, halfway at 0.4 s and after about 0.8 s, when touches must be
// on again. The title has another 0.8 s to settle.
TEST_F(FoodChoiceTest, TheFoodsSlideInWithTouchesOffAndTheTitleDropsAfter) {
    TraceRecorder trace;
    runChoice();
    const float restX = filePosition("food_1").x;
    // The 2-point tolerance leaves room for movement already made when the slide is first looked
    // at.
    EXPECT_NEAR(food(1)->getPositionX(), restX - ChooseFood::kSlideDistance, 2.0f);
    EXPECT_FALSE(node("text")->isVisible());
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    seconds(0.4f);
    tap(food(1));
    EXPECT_FALSE(node("btn_next")->isVisible()) << "a tap during the slide does nothing";
    EXPECT_EQ(m_choice->getChosenFood(), 0);

    seconds(0.4f);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_NEAR(food(1)->getPositionX(), restX, 1e-3);
    EXPECT_NEAR(node("food_11")->getPositionX(), filePosition("food_11").x, 1e-3);
    EXPECT_TRUE(node("text")->isVisible());
    // The whole list is compared, so this also shows that the early tap made no choice sound.
    EXPECT_EQ(trace.events(), (std::vector<std::string>{"music sound/start page.mp3",
                                                        "effect sound/ingredients_fly_in.mp3"}));
    seconds(0.8f);
    EXPECT_NEAR(node("text")->getPositionY(), filePosition("text").y, 1e-3) << "dropped in";
}

TEST_F(FoodChoiceTest, TheSceneIsPreparedBeforeItShows) {
    runChoice();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(node("ScrollView_1"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getScrollBarOpacity(), 0);
    // The sparkle exists from the start but stays inactive until a food is chosen.
    ASSERT_NE(m_choice->getSparkle(), nullptr);
    EXPECT_FALSE(m_choice->getSparkle()->isActive());
    EXPECT_NEAR(node("btn_next")->getPositionY(), filePosition("btn_next").y + 120, 1e-3)
        << "60 of its own and 60 of every step screen's entry";
    EXPECT_NEAR(node("btn_next_light")->getPositionY(), filePosition("btn_next_light").y + 120,
                1e-3);
    EXPECT_FALSE(node("btn_next")->isVisible());
}

TEST_F(FoodChoiceTest, ANewChoiceStopsTheOldBounceAndMovesTheSparkle) {
    runChoice();
    seconds(0.9f);
    // A copy keyed by food index, taken before any bounce, to compare with after the foods have
    // moved.
    const std::map<int, float> resting = m_choice->getRestingHeights();
    ASSERT_EQ(resting.size(), 3u);
    tap(food(2));
    seconds(0.2f);
    EXPECT_GT(food(2)->getPositionY(), resting.at(2) + 5) << "in the air";
    EXPECT_EQ(m_choice->getChosenFood(), 2);
    tap(food(1));

    // The second tap catches food 2 in mid-hop. Stopping its actions alone would leave it hanging
    // there, so its height is checked as well.
    EXPECT_EQ(m_choice->getChosenFood(), 1);
    EXPECT_FALSE(isBouncing(2));
    EXPECT_FLOAT_EQ(food(2)->getPositionY(), resting.at(2));
    EXPECT_TRUE(isBouncing(1));
    EXPECT_FALSE(isBouncing(0));
    EXPECT_EQ(m_choice->getSparkle()->getParent(), food(1));
    EXPECT_TRUE(m_choice->getSparkle()->isActive());
    EXPECT_TRUE(node("btn_next")->isVisible());
    EXPECT_TRUE(node("btn_next_light")->isVisible());
    // One round is 0.8 s of hopping and 2.0 s of rest. This samples two frames before the round
    // ends; 0.4 s later is about 0.37 s into the next one.
    seconds(0.8f + 2.0f - 2.0f / 60);
    EXPECT_FLOAT_EQ(food(1)->getPositionY(), resting.at(1)) << "two hops, then a rest";
    seconds(0.4f);
    EXPECT_GT(food(1)->getPositionY(), resting.at(1)) << "and hopping again";
}

// A finger that rests a moment before it lifts: the choice must not freeze the squash.
TEST_F(FoodChoiceTest, AFoodHeldBrieflySpringsBackToItsRestingScale) {
    runChoice();
    seconds(0.9f);
    // Worked out before the press, while the food has its full size, so that press and release use
    // the same point whatever the squash does.
    const engine::Vec2 middle = food(2)->convertToWorldSpace(engine::Vec2(
        food(2)->getContentSize().width * 0.5f, food(2)->getContentSize().height * 0.5f));
    engine::input::touchBegan(middle);
    seconds(0.12f);
    // Without a visible squash here the later scale checks would prove nothing.
    ASSERT_LT(food(2)->getScaleY(), 0.9f) << "squashed while held";
    engine::input::touchEnded(middle);
    frame();
    ASSERT_EQ(m_choice->getChosenFood(), 2);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(food(2)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(food(2)->getScaleY(), 1.0f);
    tap(food(1));
    seconds(1.0f);
    EXPECT_FLOAT_EQ(food(2)->getScaleY(), 1.0f) << "still, after another food is chosen";
    EXPECT_FLOAT_EQ(food(1)->getScaleY(), 1.0f);
}

TEST_F(FoodChoiceTest, EveryFoodMakesTheChoiceSoundOfTheFirst) {
    runChoice();
    seconds(0.9f);
    // Made after the slide-in, so the recorder holds only what the tap causes.
    TraceRecorder trace;
    tap(food(2));
    ASSERT_FALSE(trace.events().empty());
    EXPECT_NE(trace.events().back().find("sound/choose.mp3"), std::string::npos);
}

TEST_F(FoodChoiceTest, NextRecordsTheChoiceAndStartsTheMakingMusic) {
    runChoice();
    seconds(0.9f);
    // The index is static and survives between tests. Setting it to another food first shows that
    // the press on next wrote it.
    PelmoraFoodData::setFoodIndex(0);
    tap(food(1));
    tap(node("btn_next"));
    EXPECT_EQ(PelmoraFoodData::getFoodIndex(), 1u);
    EXPECT_EQ(SoundPlayer::getInstance()->getCurrentMusic(), "sound/make stage.mp3");
    EXPECT_NE(dynamic_cast<CookieChooseFlavor*>(director()->getRunningScene()->getChildren().at(0)),
              nullptr);
}

TEST_F(FoodChoiceTest, NextWithTheFruitTartRecordsItAndRunsItsIngredients) {
    runChoice();
    seconds(0.9f);
    PelmoraFoodData::setFoodIndex(0);
    tap(food(2));
    tap(node("btn_next"));
    EXPECT_EQ(PelmoraFoodData::getFoodIndex(), 2u);
    EXPECT_EQ(SoundPlayer::getInstance()->getCurrentMusic(), "sound/make stage.mp3");
    frame();
    EXPECT_NE(
        dynamic_cast<FruitTartIngredients*>(director()->getRunningScene()->getChildren().at(0)),
        nullptr);
}

// The cake goes to its flavour choice behind a 1.0 s white fade.
TEST_F(FoodChoiceTest, TheCakesNextFadesToTheFlavourChoice) {
    runChoice();
    seconds(0.9f);
    // The cake is index 0, so the starting value has to be something else.
    PelmoraFoodData::setFoodIndex(1);
    tap(food(0));
    tap(node("btn_next"));
    EXPECT_EQ(PelmoraFoodData::getFoodIndex(), 0u);
    EXPECT_EQ(SoundPlayer::getInstance()->getCurrentMusic(), "sound/make stage.mp3");
    // 0.9 s is still inside the 1.0 s fade and 1.1 s is past it, which brackets its length from
    // both sides.
    seconds(0.9f);
    EXPECT_TRUE(director()->isInTransition());
    seconds(0.2f);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_NE(dynamic_cast<SelectLayer*>(director()->getRunningScene()->getChildren().at(0)),
              nullptr);
}

TEST_F(FoodChoiceTest, OtherButtonsChooseNothing) {
    runChoice();
    seconds(0.9f);
    tap(food(1));
    // Hands the screen a widget that is neither a food nor the next button. The choice and the
    // bounce both have to survive it.
    m_choice->touchEnd(dynamic_cast<engine::ui::Widget*>(node("ScrollView_1")));
    EXPECT_EQ(m_choice->getChosenFood(), 1);
    EXPECT_TRUE(isBouncing(1));
}

// A scene file without the cookies: the other two keep their own resting heights.
TEST_F(FoodChoiceTest, AFoodMissingFromTheSceneFileShiftsNoOtherFood) {
    const std::string full =
        platform_test::readFile(screens_test::TestPack::get().root() + "kelvra/ChooseFood.csb");
    std::string lacking = full;
    // The quotes are part of the search, so "food_1" cannot match the start of "food_11". A name
    // that is not found would make replace throw std::out_of_range.
    for (const char* name : {"\"food_1\"", "\"food_11\""})
        lacking.replace(lacking.find(name), std::string(name).size(), "\"gone\"");
    screens_test::TestPack::get().write("ChooseFood.csb", lacking);
    runChoice();
    // Restored as soon as the screen has loaded: filePosition reads the pack below, and an
    // assertion that ends this test early must not leave the changed file for others.
    screens_test::TestPack::get().write("ChooseFood.csb", full);
    ASSERT_EQ(food(1), nullptr);
    seconds(0.9f);
    EXPECT_EQ(m_choice->getRestingHeights().size(), 2u);
    tap(food(2));
    seconds(0.2f);
    // Choosing the cake puts food 2 back down. Heights stored by position in a list of two, and
    // not by index, would give it the wrong one.
    tap(food(0));
    EXPECT_NEAR(food(2)->getPositionY(), filePosition("food_2").y, 1e-3);
    EXPECT_TRUE(isBouncing(0));
}

// The frame size, and how far below its place in the file each food should rest on it.
struct DropCase {
    float width, height;
    float drop;
};

class FoodDropTest : public FoodChoiceTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FoodDropTest, FoodsRestLowerOnlyOnVeryTallScreens) {
    // The frame has to be set before the screen is made, because the foods are placed for it.
    useFrame(GetParam().width, GetParam().height);
    runChoice();
    seconds(0.9f);
    for (int index = 0; index < ChooseFood::kFoodCount; ++index) {
        const std::string name = "food_" + std::to_string(index);
        EXPECT_NEAR(food(index)->getPositionY(), filePosition(name).y - GetParam().drop, 1e-3);
        EXPECT_NEAR(m_choice->getRestingHeights().at(index), food(index)->getPositionY(), 1e-3);
        // Appending 1 gives each food's companion node: food_0 has food_01 and food_1 has food_11.
        // Both must drop equally to stay together.
        EXPECT_NEAR(node(name + "1")->getPositionY(), filePosition(name + "1").y - GetParam().drop,
                    1e-3);
    }
}

// The second frame is 2.22 times as tall as it is wide, against 1.78 for the first, and only there
// do the foods rest 150 lower.
INSTANTIATE_TEST_SUITE_P(Frames, FoodDropTest,
                         ::testing::Values(DropCase{1080, 1920, 0}, DropCase{1440, 3200, 150}));

}  // namespace
