// The flavour choice and the dough table on their real scene files (without pictures): the
// recorded flavour, the two batches, the in-bowl timings and the start-over question.
#include <string>

#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "CookieIngredients/CookieIngredients.h"
#include "CookieRoll/CookieRoll.h"
#include "CookieTestSupport.h"
#include "HomeScene.h"
#include "PelmoraFoodData.h"
#include "common/Dialog.h"
#include "common/StudioLayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/Button.h"

namespace {

using cookie_test::CookieTest;

// Runs the flavour choice and the dough table by calling their handlers directly (touchEnd,
// fallEnd, pouring, mixEnd) and then stepping a fixed number of frames, so that timings can be
// checked to the frame. The base fixture fills the pack with scene and particle files and sets a
// known flavour; DoughTableTest adds a table whose first batch has arrived. Files and flavour have
// to be in place before a screen is created. The recorded flavour is shared by the tests, so it is
// set again on both sides of each one.
class CookieScreensTest : public CookieTest {
  protected:
    void SetUp() override {
        CookieTest::SetUp();
        // The rolling table's file is needed too, because the finished dough leads to that screen.
        for (const char* scene :
             {"CookieChooseFlavor.csb", "CookieIngredients.csb", "CookieRoll.csb"})
            copyAsset("scenes", scene);
        for (int flavour = 0; flavour < 8; ++flavour) {
            const std::string file = "cookie_" + std::to_string(flavour) + ".csb";
            copyAsset("scenes", "vanillaBottle/" + file);
            copyAsset("scenes", "vanillaInbowl/" + file);
        }
        for (const char* particle : {"cookieSparkle", "mixEndParticle", "milkParticle",
                                     "sugarParticle", "flourParticle", "cocoaParticle"})
            copyAsset("particles", std::string("particles/") + particle + ".plist");
        // Flavour 2 is the mark for "nothing chosen": the tests that choose pick 1, 3 or 5, so a
        // change shows.
        PelmoraFoodData::setCookieFlavor(2);
    }
    void TearDown() override {
        PelmoraFoodData::setCookieFlavor(2);
        CookieTest::TearDown();
    }
    // Searches the studio layer by name and gives null when the node is absent, which tests use to
    // see that an ingredient has left. Children of the screen itself, such as the start-over
    // button, are fetched by tag instead.
    static engine::Node* find(BaseStepLayer* screen, const std::string& name) {
        return screen->getStudioLayer()->getNodeByName(name);
    }
    // Gives null both for a missing node and for one that is not a widget.
    static engine::ui::Widget* widget(BaseStepLayer* screen, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(find(screen, name));
    }
};

TEST_F(CookieScreensTest, TheRowSlidesInWithTouchesOffThenTheLastChoiceCounts) {
    CookieChooseFlavor* screen = CookieChooseFlavor::create();
    ASSERT_NE(screen, nullptr);
    runWith(screen);
    engine::EventDispatcher* touches = director()->getEventDispatcher();
    EXPECT_FALSE(touches->isEnabled());
    // One frame after the start the row still stands a full 800 to the left, at x = -260; 48
    // frames later it is at 540.
    EXPECT_FLOAT_EQ(find(screen, "cookie_3")->getPositionX(), 540.0f - 800.0f);
    seconds(0.8f);
    EXPECT_TRUE(touches->isEnabled());
    EXPECT_FLOAT_EQ(find(screen, "cookie_3")->getPositionX(), 540.0f);
    EXPECT_FLOAT_EQ(find(screen, "cookie_31")->getPositionX(), 540.0f);
    EXPECT_FLOAT_EQ(find(screen, "btn_next")->getPositionY(), 90.0f + 120.0f);
    EXPECT_FALSE(find(screen, "btn_next")->isVisible());

    // The second choice comes 18 frames after the first, so the screen has to undo the lift of
    // cookie_5 and move the sparkle on to cookie_1.
    screen->touchEnd(widget(screen, "cookie_5"));
    seconds(0.3f);
    screen->touchEnd(widget(screen, "cookie_1"));
    seconds(0.3f);
    EXPECT_EQ(PelmoraFoodData::getCookieFlavor(), 1u);
    EXPECT_TRUE(find(screen, "btn_next")->isVisible());
    EXPECT_TRUE(find(screen, "btn_next_light")->isVisible());
    // cookie_0 was not touched, so its height is the resting height of the row.
    const float rowY = find(screen, "cookie_0")->getPositionY();
    EXPECT_EQ(find(screen, "cookie_5")->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(find(screen, "cookie_5")->getPositionY(), rowY);
    EXPECT_EQ(find(screen, "cookie_1")->getNumberOfRunningActions(), 1u);
    EXPECT_GT(find(screen, "cookie_1")->getPositionY(), rowY);
    engine::Node* sparkle = find(screen, "particle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getParent(), find(screen, "cookie_1"));
    EXPECT_TRUE(static_cast<engine::ParticleSystem*>(sparkle)->isActive());
}

TEST_F(CookieScreensTest, ACookieHeldBrieflySpringsBackToItsRestingScale) {
    CookieChooseFlavor* screen = CookieChooseFlavor::create();
    runWith(screen);
    seconds(0.8f);
    engine::ui::Widget* cookie = widget(screen, "cookie_3");
    // Six frames of pressing, then the release. A scale caught midway must not be taken for the
    // resting one, so a second later both axes have to be back at exactly 1.
    holdPress(screen, cookie, 0.1f);
    ASSERT_EQ(PelmoraFoodData::getCookieFlavor(), 3u);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(cookie->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(cookie->getScaleY(), 1.0f);
}

TEST_F(CookieScreensTest, OtherWidgetsChangeNoFlavour) {
    CookieChooseFlavor* screen = CookieChooseFlavor::create();
    runWith(screen);
    seconds(0.8f);
    // Near misses in the name: cookie_51 begins like cookie_5, and cookie_8 is one past the eight
    // flavours 0 to 7. The buttons are made on the spot and passed in, since the handler gets the
    // widget as its argument.
    for (const char* name : {"cookie_51", "text", "ScrollView_1", "cookie_8"}) {
        engine::ui::Button* other = engine::ui::Button::create();
        other->setName(name);
        screen->touchEnd(other);
        EXPECT_EQ(PelmoraFoodData::getCookieFlavor(), 2u) << name;
        EXPECT_FALSE(find(screen, "btn_next")->isVisible()) << name;
    }
}

// Starts each test on the dough table with flavour 5, set before the screen is created. If
// creation fails, the assertion ends SetUp and the test body is not run.
class DoughTableTest : public CookieScreensTest {
  protected:
    void SetUp() override {
        CookieScreensTest::SetUp();
        PelmoraFoodData::setCookieFlavor(5);
        screen = CookieIngredients::create();
        ASSERT_NE(screen, nullptr);
        runWith(screen);
        // Comes to 1.8 s, or 108 frames: 1.7 s for the arrival and 0.1 s to spare.
        seconds(1.05f + 0.65f + 0.1f);  // the first batch has arrived
    }
    // Null means that the node is missing or has no DragFall yet, so check it before use where the
    // batch may not have come.
    DragFall* fallOf(const std::string& name) const { return dragFallOf(find(screen, name)); }
    bool spoonShown() const { return find(screen, "spoon")->isVisible(); }

    CookieIngredients* screen = nullptr;
};

TEST_F(DoughTableTest, TheSecondBatchComesAfterTheThirdPourWhicheverItWas) {
    for (const char* name : {"milk", "vanilla", "whitesugar"}) {
        ASSERT_NE(fallOf(name), nullptr) << name;
        EXPECT_TRUE(fallOf(name)->isEnabled()) << name;
    }
    // Calling fallEnd() reports a pour as done without dragging. Two of three are reported, and
    // the 2 s that follow would be long enough for a second batch to arrive if it came too early.
    fallOf("vanilla")->fallEnd();
    fallOf("milk")->fallEnd();
    seconds(2.0f);
    for (const char* name : {"flour", "egg", "butter"})
        EXPECT_EQ(fallOf(name), nullptr) << name;
    fallOf("whitesugar")->fallEnd();
    // Made and counted at once, so the spoon waits for all six.
    EXPECT_EQ(screen->getExpectedCount(), 6);
    // These 20 frames are the 0.33 s taken off the next wait. Together they make 105 frames, just
    // past the 102 that the 1.7 s arrival takes.
    frames(20);
    EXPECT_FALSE(find(screen, "flour")->isVisible());
    EXPECT_FALSE(fallOf("flour")->isEnabled());
    seconds(1.05f + 0.65f - 0.33f + 0.05f);
    EXPECT_FALSE(spoonShown());
    for (const char* name : {"flour", "egg", "butter"}) {
        ASSERT_NE(fallOf(name), nullptr) << name;
        EXPECT_TRUE(fallOf(name)->isEnabled()) << name;
        EXPECT_TRUE(find(screen, name)->isVisible()) << name;
    }
    EXPECT_TRUE(find(screen, "butter_plate")->isVisible());
    for (const char* name : {"egg", "flour", "butter"})
        fallOf(name)->fallEnd();
    // Pins the delay to the frame: nothing after 23, the spoon at 24, which is 0.4 s after the
    // last pour.
    frames(23);
    EXPECT_FALSE(spoonShown());
    frames(1);
    EXPECT_TRUE(spoonShown());
}

TEST_F(DoughTableTest, TheMilkCartonWaitsLongerBeforeItLeaves) {
    fallOf("milk")->fallEnd();
    fallOf("vanilla")->fallEnd();
    seconds(0.95f);
    ASSERT_NE(find(screen, "vanilla"), nullptr);
    // Vanilla is still there at 0.95 s and gone by 1.65 s, when the milk must still be present;
    // the milk is gone by 2.65 s.
    seconds(0.1f + 0.6f);
    EXPECT_EQ(find(screen, "vanilla"), nullptr);
    ASSERT_NE(find(screen, "milk"), nullptr);
    seconds(0.4f + 0.6f);
    EXPECT_EQ(find(screen, "milk"), nullptr);
}

TEST_F(DoughTableTest, TheEggCracksFor1_2SecondsThenShowsInTheBowl) {
    fallOf("vanilla")->fallEnd();
    fallOf("milk")->fallEnd();
    fallOf("whitesugar")->fallEnd();
    // The egg belongs to the second batch, so the first three pours and the arrival have to come
    // first.
    seconds(1.05f + 0.65f + 0.1f);
    engine::Node* egg = find(screen, "egg");
    engine::Node* inBowl = find(screen, "eggInbowl");
    fallOf("egg")->pouring();
    // 72 frames are 1.2 s. Checking at 71 and at 72 shows that the egg vanishes and the one in the
    // bowl appears in the same frame, with no gap between them.
    frames(71);
    EXPECT_TRUE(egg->isVisible());
    EXPECT_EQ(inBowl->getOpacity(), 0);
    frames(1);
    EXPECT_FALSE(egg->isVisible());
    EXPECT_EQ(inBowl->getOpacity(), 255);
}

TEST_F(DoughTableTest, TheDropOfAnExtractFallsIntoTheBowl) {
    engine::Node* drop = find(screen, "vanillaInbowl");
    ASSERT_NE(drop, nullptr);
    // Read before pouring() lifts the drop, as this is the height it must return to.
    const float restY = drop->getPositionY();
    fallOf("vanilla")->pouring();
    frames(1);
    EXPECT_TRUE(drop->isVisible());
    // One frame of growth has already run, hence the tolerance around 0.3.
    EXPECT_NEAR(drop->getScale(), 0.3f, 0.01f);
    EXPECT_GT(drop->getPositionY(), restY + 70.0f);
    seconds(0.4f + 0.15f + 0.05f);
    EXPECT_FLOAT_EQ(drop->getPositionY(), restY);
    EXPECT_FLOAT_EQ(drop->getScale(), 1.0f);
}

// The front rim is a picture of its own: in every frame of the moves to the mixing place and to
// the final pose it must lie exactly on the bowl, or the bowl shows two rims.
TEST_F(DoughTableTest, TheRimStaysOnTheBowlThroughItsMovesAndItsFinalPose) {
    engine::Node* bowl = find(screen, "bowl");
    engine::Node* rim = find(screen, "bowlUp");
    ASSERT_NE(rim, nullptr);
    // Positions are compared exactly, not within a tolerance, and the message names the move and
    // the frame at which the two part.
    auto expectTogether = [&](const char* when, int frame) {
        EXPECT_EQ(rim->getPosition(), bowl->getPosition()) << when << ", frame " << frame;
        EXPECT_FLOAT_EQ(rim->getScaleX(), bowl->getScaleX()) << when << ", frame " << frame;
        EXPECT_FLOAT_EQ(rim->getScaleY(), bowl->getScaleY()) << when << ", frame " << frame;
    };
    for (const char* name : {"milk", "vanilla", "whitesugar"})
        fallOf(name)->fallEnd();
    seconds(1.05f + 0.65f + 0.1f);
    for (const char* name : {"flour", "egg", "butter"})
        fallOf(name)->fallEnd();
    for (int frame = 0; frame < 60 * 2; ++frame) {
        frames(1);
        expectTogether("to the mixing place", frame);
    }
    screen->mixEnd(find(screen, "mixLayer"), nullptr, nullptr);
    // One second of frames ends before the 1.4 s hand-over, so the table is still the running
    // scene while the final pose is checked.
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        expectTogether("to the final pose", frame);
    }
    EXPECT_FLOAT_EQ(bowl->getScale(), 1.2f);
}

TEST_F(DoughTableTest, TheMixedDoughFadesToTheRollingTableOnce1_4SecondsLater) {
    screen->mixEnd(nullptr, nullptr, nullptr);
    // Rounds to 83 frames, one short of the 84 that make 1.4 s, so the single frame below is the
    // one that starts the fade.
    seconds(1.4f - 1.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    frames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    engine::Scene* rolling = fade->getInScene();
    ASSERT_FALSE(rolling->getChildren().empty());
    EXPECT_NE(dynamic_cast<CookieRoll*>(rolling->getChildren().front()), nullptr);
    // A second call while the fade is still running. The 2 s cover both the rest of the fade and
    // another 1.4 s delay, so a repeated hand-over would show up here.
    screen->mixEnd(nullptr, nullptr, nullptr);
    seconds(2.0f);
    EXPECT_EQ(director()->getRunningScene(), rolling) << "never twice";
}

TEST_F(DoughTableTest, StartingOverWhileTheHandOverWaitsCancelsIt) {
    screen->mixEnd(nullptr, nullptr, nullptr);
    seconds(0.7f);
    // The tag travels as a number inside the pointer argument; it is not an address. The call
    // comes halfway through the 1.4 s, and the wait after it runs well past the moment the rolling
    // table would have appeared.
    screen->onPositiveClick(reinterpret_cast<void*>(intptr_t(CookieIngredients::kStartOverTag)));
    seconds(2.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(DoughTableTest, StartingOverAsksAndNoLeavesTheStepAsItWas) {
    engine::Node* button = screen->getChildByTag(CookieIngredients::kStartOverTag);
    ASSERT_NE(button, nullptr);
    screen->touchEvent(button, engine::ui::TouchEventType::BEGAN);
    Dialog* dialog = nullptr;
    // Keeps the first Dialog among the children. The press alone must find none, so `dialog` is
    // still null when the loop after the release looks again.
    for (engine::Node* child : screen->getChildren())
        dialog = dialog ? dialog : dynamic_cast<Dialog*>(child);
    EXPECT_EQ(dialog, nullptr) << "asked before the release";
    screen->touchEvent(button, engine::ui::TouchEventType::ENDED);
    for (engine::Node* child : screen->getChildren())
        dialog = dialog ? dialog : dynamic_cast<Dialog*>(child);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    // Taken while the question is open, to show that answering no changes neither the count nor
    // the scene and leaves the milk ready to drag.
    const int expected = screen->getExpectedCount();
    screen->onNegativeClick(reinterpret_cast<void*>(intptr_t(CookieIngredients::kStartOverTag)));
    seconds(0.5f);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    EXPECT_EQ(screen->getExpectedCount(), expected);
    EXPECT_TRUE(fallOf("milk")->isEnabled());
}

}  // namespace
