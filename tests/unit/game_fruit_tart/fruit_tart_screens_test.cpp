// The fruit tart's filling, pour and oven on their real scene files (without pictures): the two
// batches, the in-bowl timings, the hand-overs and their guard, the pour's moments and the bake.
#include <algorithm>
#include <string>
#include <vector>

#include "../game_cookies/CookieTestSupport.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "FruitTartBake/FruitTartBake.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "FruitTartPour/FruitTartPour.h"
#include "HomeScene.h"
#include "common/DistanceToTarget.h"
#include "common/DragFall.h"
#include "common/MoveHideShade.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "common/TimerChangeComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/CheckBox.h"
#include "tests/support/SoundStandIn.h"

namespace {

using cookie_test::CookieTest;

// The answer handlers of a screen take their data as a pointer, so the start-over tag travels as
// an integer cast to one. It points at nothing and must not be dereferenced.
void* startOverData() {
    return reinterpret_cast<void*>(intptr_t(BaseStepLayer::kStartOverTag));
}

class FruitTartTest : public CookieTest {
  protected:
    // Puts the four scene files, the particle files and the oven sound into the pack first,
    // because the derived fixtures and tests create their screens right after this and need them
    // there.
    void SetUp() override {
        CookieTest::SetUp();
        for (const char* scene : {"FruitTartIngredients.csb", "FruitTartPour.csb",
                                  "FruitTartBake.csb", "FruitTartAddFruit.csb"})
            copyAsset("scenes", scene);
        copyAsset("particles", "particles/mixEndParticle.plist");
        for (const char* particle : {"milkParticle", "sugarParticle", "flourParticle"})
            copyAsset("particles", std::string("particles/") + particle + ".plist");
        // A sound, so that the oven button's loop gets an id.
        pack.write("kelvra/sound/baking.mp3", test_support::soundStandIn());
    }
    // Clears the trace sink before the base fixture tears down, so that no sink stays installed
    // for the next test.
    void TearDown() override {
        engine::setTraceSink(nullptr);
        CookieTest::TearDown();
    }
    static engine::Node* find(BaseStepLayer* screen, const std::string& name) {
        return screen->getStudioLayer()->getNodeByName(name);
    }
    // Looks at the first child of the running scene alone and gives null when there is no scene,
    // no child or a child of another type. Tests read null as "not handed over yet". While a
    // transition runs, the transition is the running scene, so the oven test looks inside the fade
    // instead.
    template <class Screen>
    static Screen* runningScreen() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }
    // Sets the frame size before the adapter is set up. Tests call it before they create the
    // screen, so that the screen is laid out for that frame.
    static void useFrame(float width, float height) {
        director()->setFrameSize(engine::Size(width, height));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    }
    static engine::Vec2 worldCentre() {
        const engine::Size visible = director()->getVisibleSize();
        return engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    }
    // A position is relative to the parent, so the conversion goes through the parent and the node
    // must have one. This makes nodes under different parents comparable.
    static engine::Vec2 worldPosition(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

// --- The filling -----------------------------------------------------------------------------

class FillingTest : public FruitTartTest {
  protected:
    void SetUp() override {
        FruitTartTest::SetUp();
        screen = FruitTartIngredients::create();
        ASSERT_NE(screen, nullptr);
        runWith(screen);
        // 2.15 s in all, the last 0.1 s of it slack. Derived fixtures and tests count their own
        // times from this point.
        seconds(1.4f + 0.65f + 0.1f);  // the first batch has arrived
    }
    // Looks the node up again on each call. The result is null for an ingredient whose batch has
    // not come in yet, which the order test relies on.
    DragFall* fallOf(const std::string& name) const { return dragFallOf(find(screen, name)); }
    bool spoonShown() const { return find(screen, "spoon")->isVisible(); }

    FruitTartIngredients* screen = nullptr;
};

// The parameter lists the first batch in pouring order. It must not be empty, because the test
// takes its last name as the pour that calls the second batch.
class FillingOrderTest : public FillingTest,
                         public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(FillingOrderTest, TheSecondBatchComesAfterTheFourthPourAndTheSpoonAfterTheSeventh) {
    const std::vector<std::string>& order = GetParam();
    // Ends all pours but the last: with four names, i runs from 0 to 2. Calling fallEnd directly
    // skips the drag and the pouring time, so just the counting is tested here.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        fallOf(order[i])->fallEnd();
    // Longer than the 1.8 s the second batch gets further down, so its absence after three pours
    // is not a matter of too short a wait.
    seconds(2.0f);
    for (const char* name : {"flour", "vanilla", "martha"})
        EXPECT_EQ(fallOf(name), nullptr) << name;
    fallOf(order.back())->fallEnd();
    // Made and counted at once, so the spoon waits for all seven.
    EXPECT_EQ(screen->getExpectedCount(), 7);
    seconds(1.05f + 0.65f + 0.1f);
    for (const char* name : {"flour", "vanilla", "martha"}) {
        ASSERT_NE(fallOf(name), nullptr) << name;
        EXPECT_TRUE(fallOf(name)->isEnabled()) << name;
    }
    fallOf("flour")->fallEnd();
    fallOf("vanilla")->fallEnd();
    // The spoon shows 24 frames after the last pour, so a full second would be enough to reveal
    // one that came after the sixth.
    seconds(1.0f);
    EXPECT_FALSE(spoonShown()) << "not after the sixth";
    fallOf("martha")->fallEnd();
    // The delay is 0.4 s, which is 24 frames at 60 a second: still hidden after 23, shown on the
    // next.
    frames(23);
    EXPECT_FALSE(spoonShown());
    frames(1);
    EXPECT_TRUE(spoonShown());
}

// The two orders differ in both their first and last ingredient, so the second batch must depend
// on the number of pours and not on a certain ingredient.
INSTANTIATE_TEST_SUITE_P(
    Orders, FillingOrderTest,
    ::testing::Values(std::vector<std::string>{"milk", "egg0", "egg1", "sugar"},
                      std::vector<std::string>{"sugar", "egg1", "milk", "egg0"}));

// The name serves three times: as the node to look up, as the message of a failed check and as the
// suffix of the test's name.
struct PourCase {
    const char* name;
    float seconds;  // from the start of the pour to its end
};

class PourTimeTest : public FillingTest, public ::testing::WithParamInterface<PourCase> {};

TEST_P(PourTimeTest, EachIngredientPoursForItsTime) {
    const PourCase& pour = GetParam();
    // Vanilla belongs to the second batch, so the first four have to be finished and the flight
    // waited out before it has a DragFall to pour.
    if (std::string(pour.name) == "vanilla") {
        for (const char* name : {"milk", "egg0", "egg1", "sugar"})
            fallOf(name)->fallEnd();
        seconds(1.05f + 0.65f + 0.1f);
    }
    // Compared with the count before the pour, since that is 0 for the first batch but already 4
    // for vanilla.
    const int before = screen->getPouredCount();
    fallOf(pour.name)->pouring();
    // Stops one frame short of the end, then steps two frames across it. For milk, 2.4 s is 144
    // frames: not counted after 143, counted by 145. The extra frame leaves room for rounding in
    // the summed frame times.
    seconds(pour.seconds - 1.0f / 60);
    EXPECT_EQ(screen->getPouredCount(), before) << pour.name;
    frames(2);
    EXPECT_EQ(screen->getPouredCount(), before + 1) << pour.name;
}

INSTANTIATE_TEST_SUITE_P(Ingredients, PourTimeTest,
                         ::testing::Values(PourCase{"milk", 2.4f}, PourCase{"sugar", 1.9f},
                                           PourCase{"egg1", 1.2f}, PourCase{"vanilla", 0.55f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillingTest, AnEggsContainerGoesAsTheEggCracksInTheBowl) {
    engine::Node* egg = find(screen, "egg0");
    engine::Node* inBowl = find(screen, "egg0Inbowl");
    // One frame after the pour starts the container must be hidden and the egg in the bowl fully
    // opaque, so neither may be faded over several frames.
    fallOf("egg0")->pouring();
    frames(1);
    EXPECT_FALSE(egg->isVisible());
    EXPECT_TRUE(inBowl->isVisible());
    EXPECT_EQ(inBowl->getOpacity(), 255);
}

// Both pours end at the same moment, so the difference is in the leaving alone. The sugar is still
// there at 0.95 s and gone by 1.65 s, when the milk is still present; the milk is gone by 2.65 s.
// A null lookup means the node has left the tree.
TEST_F(FillingTest, TheMilkWaitsLongerBeforeItLeaves) {
    fallOf("milk")->fallEnd();
    fallOf("sugar")->fallEnd();
    seconds(0.95f);
    ASSERT_NE(find(screen, "sugar"), nullptr);
    seconds(0.1f + 0.6f);
    EXPECT_EQ(find(screen, "sugar"), nullptr);
    ASSERT_NE(find(screen, "milk"), nullptr);
    seconds(0.4f + 0.6f);
    EXPECT_EQ(find(screen, "milk"), nullptr);
}

TEST_F(FillingTest, TheHintRunsFromTheSugarAndStopsWithAPour) {
    EXPECT_EQ(screen->getPrompt(), find(screen, "finger"));
    EXPECT_TRUE(screen->getPrompt()->isVisible());
    EXPECT_TRUE(find(screen, "down")->isVisible());
    // No frame runs between the end of the pour and the checks, so the finger and the arrow must
    // be hidden within the call itself.
    fallOf("milk")->fallEnd();
    EXPECT_FALSE(screen->getPrompt()->isVisible());
    EXPECT_FALSE(find(screen, "down")->isVisible());
}

TEST_F(FillingTest, TheFinishedFillingGoesToThePourWithoutATransition) {
    // Starts the hand-over directly, without stirring. The filling must still run one frame before
    // 0.8 s, and two frames later the pour screen must be the first child of the running scene,
    // which it would not be inside a transition.
    screen->mixEnd(nullptr, nullptr, nullptr);
    seconds(0.8f - 1.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    frames(2);
    EXPECT_NE(runningScreen<FruitTartPour>(), nullptr);
}

TEST_F(FillingTest, YesWhileTheHandOverWaitsGoesHomeOnly) {
    screen->mixEnd(nullptr, nullptr, nullptr);
    // The answer comes at 0.5 s, inside the 0.8 s wait for the pour. The two seconds after it run
    // well past that moment, so a hand-over still pending would replace the home scene and fail
    // the check.
    seconds(0.5f);
    screen->onPositiveClick(startOverData());
    seconds(2.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(FillingTest, NoLeavesThePoursAsTheyWere) {
    fallOf("milk")->fallEnd();
    engine::Node* button = screen->getChildByName(BaseStepLayer::kStartOverName);
    ASSERT_NE(button, nullptr);
    screen->touchEvent(button, engine::ui::TouchEventType::ENDED);
    screen->onNegativeClick(startOverData());
    seconds(0.5f);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    // One pour made and four expected: opening and refusing the dialog must neither reset the
    // counts nor call the second batch, which would raise the expected count to 7.
    EXPECT_EQ(screen->getPouredCount(), 1);
    EXPECT_EQ(screen->getExpectedCount(), 4);
    EXPECT_TRUE(fallOf("sugar")->isEnabled());
}

// The hint shows the way from the sugar even when another ingredient went in first.
TEST_F(FruitTartTest, TheHintStartsWithTheSugarAfterAnEarlierPour) {
    // Created here and not through FillingTest, whose set-up waits until the whole first batch is
    // in and so misses the moment when the milk has landed before the sugar.
    auto* screen = FruitTartIngredients::create();
    ASSERT_NE(screen, nullptr);
    runWith(screen);
    seconds(0.7f + 0.65f + 0.1f);  // the milk is in, the sugar still flying
    dragFallOf(find(screen, "milk"))->fallEnd();
    EXPECT_FALSE(find(screen, "down")->isVisible());
    // Brings the time to 2.15 s, the same point at which FillingTest takes the first batch as
    // arrived.
    seconds(0.7f);
    EXPECT_TRUE(screen->getPrompt()->isVisible());
    EXPECT_TRUE(find(screen, "down")->isVisible());
}

// Every ingredient in, the spoon waiting beside the bowl.
class StirringTest : public FillingTest {
  protected:
    void SetUp() override {
        FillingTest::SetUp();
        for (const char* name : {"milk", "egg0", "egg1", "sugar"})
            fallOf(name)->fallEnd();
        seconds(1.05f + 0.65f + 0.1f);
        for (const char* name : {"flour", "vanilla", "martha"})
            fallOf(name)->fallEnd();
        // The spoon appears 0.4 s after the seventh pour; the rest lets it settle. The mover must
        // exist by then, as the stirring tests use it without a further check.
        seconds(0.4f + 0.75f + 0.1f);
        ASSERT_NE(screen->getSpoonMover(), nullptr);
        distance = static_cast<DistanceToTarget*>(spoon()->getComponent("DistanceToTarget"));
        ASSERT_NE(distance, nullptr);
    }
    engine::Node* spoon() const { return find(screen, "spoon"); }
    // The point a fifth of the width and height into the spoon, for example (20, 40) on one of 100
    // by 200. It is converted through the spoon itself, so it follows the spoon's movement and
    // tilt and must be asked for again after each.
    engine::Vec2 checkPoint() const {
        const engine::Size& size = spoon()->getContentSize();
        return spoon()->convertToWorldSpace(engine::Vec2(size.width * 0.2f, size.height * 0.2f));
    }
    engine::Vec2 bowlMiddle() const {
        engine::Node* area = find(screen, "spoonLImit");
        return area->convertToWorldSpace(NodeHelper::getNodeCenterLocal(area));
    }

    DistanceToTarget* distance = nullptr;
};

TEST_F(StirringTest, TheSpoonTiltsHalfWayAtHalfTheDistanceAndFullyInTheBowl) {
    const engine::Vec2 grab = checkPoint();
    engine::input::touchBegan(grab);
    // A move of one unit and a frame get the drag going before the start distance is read. The
    // distance must exceed 40 so that there is a real way to go to the halfway point.
    engine::input::touchMoved(grab + engine::Vec2(-1, 0));
    frames(1);
    const float start = distance->getStartDistance();
    ASSERT_GT(start, 40.0f);
    // Small steps toward the bowl until the check point has come half the way to its border.
    engine::Vec2 finger = grab;
    const engine::Vec2 step = (bowlMiddle() - grab).getNormalized();
    // Measures from the spoon's present check point and not from the finger, because the tilt
    // shifts that point too. Steps of one unit stop just past the half, hence the tolerance around
    // -10, half of the full -20 degrees.
    while (distance->distanceToBorder(checkPoint()) > start * 0.5f) {
        finger += step;
        engine::input::touchMoved(finger);
    }
    frames(1);
    EXPECT_NEAR(spoon()->getRotation(), -10.0f, 0.3f);
    engine::input::touchMoved(bowlMiddle());
    engine::input::touchEnded(bowlMiddle());
    frames(1);
    ASSERT_EQ(screen->getSpoonMover()->getMoveType(), 1);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(spoon()->getRotation(), -20.0f);
}

TEST_F(StirringTest, FourStagesAfter6_2SecondsOfStirringWithoutTurningThenThePour) {
    const engine::Vec2 grab = checkPoint();
    engine::input::touchBegan(grab);
    engine::input::touchMoved(bowlMiddle());
    engine::input::touchEnded(bowlMiddle());
    frames(1);
    ASSERT_EQ(screen->getSpoonMover()->getMoveType(), 1);
    engine::Node* filling = find(screen, "mixLayer");
    const float turned = filling->getRotation();
    // The first touch only brought the spoon into the bowl and was let go. Stirring needs a new
    // touch, at the place where the check point is now.
    engine::input::touchBegan(checkPoint());
    int stirred = 0;
    // The sign flips before each move, so the finger jumps between (-3, -3) and (3, 3) around the
    // middle: it moves in every frame yet stays in the bowl.
    float wiggle = 3.0f;
    // The mover is disabled when the stirring is done. The limit of 600 frames, 10 s, makes a stir
    // that does not finish fail the count below instead of looping forever.
    while (screen->getSpoonMover()->isEnabled() && stirred < 600) {
        wiggle = -wiggle;
        engine::input::touchMoved(bowlMiddle() + engine::Vec2(wiggle, wiggle));
        frames(1);
        ++stirred;
    }
    // 6.2 s is 372 frames, so 370 to 374 pass.
    EXPECT_NEAR(stirred, 6.2f * 60, 2);
    EXPECT_EQ(screen->getMixtureTimer()->getStageIndex(), FruitTartIngredients::kStages - 1);
    EXPECT_FLOAT_EQ(filling->getRotation(), turned);
    engine::input::touchEnded(bowlMiddle());
    seconds(0.8f - 2.0f / 60);
    EXPECT_EQ(runningScreen<FruitTartPour>(), nullptr);
    frames(2);
    EXPECT_NE(runningScreen<FruitTartPour>(), nullptr);
}

// --- The pour --------------------------------------------------------------------------------

class PourTest : public FruitTartTest {
  protected:
    // Kept out of SetUp so that a test can choose the frame size before the screen is created.
    void start() {
        screen = FruitTartPour::create();
        ASSERT_NE(screen, nullptr);
        runWith(screen);
    }
    DragFall* fall() const { return dragFallOf(find(screen, "mixThing")); }

    FruitTartPour* screen = nullptr;
};

TEST_F(PourTest, TheBowlCanBePouredOnlyOnceItIsInPlace) {
    start();
    seconds(0.65f);
    EXPECT_EQ(fall(), nullptr);
    seconds(0.1f);
    ASSERT_NE(fall(), nullptr);
    EXPECT_TRUE(screen->getPrompt()->isVisible());
}

// The finger and the filling have different parents: the finger must still reach the filling.
TEST_F(PourTest, TheHintEndsAtTheFillingsPlace) {
    start();
    seconds(0.8f);
    engine::Node* finger = screen->getPrompt();
    // With a shared parent the test would prove nothing, as local and world positions would then
    // lead the finger to the same place.
    ASSERT_NE(finger->getParent(), find(screen, "mixThingInbowl")->getParent());
    const engine::Vec2 filling = worldPosition(find(screen, "mixThingInbowl"));
    // Samples the finger in each of 90 frames, 1.5 s, and keeps the smallest distance, so the test
    // need not know when in its run the hint reaches the filling.
    float closest = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        closest = std::min(closest, worldPosition(finger).distance(filling));
    }
    EXPECT_LT(closest, 0.5f);
}

TEST_F(PourTest, ABowlLetGoBesideTheShellSpringsBackAndOneOverItPoursWhenLetGo) {
    start();
    seconds(0.8f);
    engine::Node* bowl = find(screen, "mixThing");
    engine::Node* place = find(screen, "limit");
    const engine::Vec2 rest = bowl->getPosition();
    const engine::Vec2 grab = bowl->convertToWorldSpace(NodeHelper::getNodeCenterLocal(bowl));
    engine::input::touchBegan(grab);
    engine::input::touchMoved(grab + engine::Vec2(-40, 260));
    engine::input::touchEnded(grab + engine::Vec2(-40, 260));
    // The spring back takes 0.2 s, plus a frame to finish. The bowl must return to exactly its
    // resting place, which also lets the second drag use the same grab point.
    seconds(0.2f + 1.0f / 60);
    EXPECT_EQ(bowl->getPosition(), rest);
    EXPECT_GT(screen->getPrompt()->getNumberOfRunningActions(), 0u) << "the hint stopped";
    const engine::Vec2 over = place->convertToWorldSpace(NodeHelper::getNodeCenterLocal(place));
    engine::input::touchBegan(grab);
    engine::input::touchMoved(over);
    engine::input::touchEnded(over);
    seconds(0.4f + 0.1f);  // the bowl tips into its pouring pose, then pours
    EXPECT_TRUE(find(screen, "pour0")->isVisible());
    EXPECT_NE(bowl->getPosition(), rest);
    EXPECT_FALSE(screen->getPrompt()->isVisible());
}

struct FrameCase {
    float width, height;
};

// The two frames differ in shape, with heights of 1.5 and about 1.78 times the width, so the
// centring is checked on more than one layout.
class PourMomentsTest : public PourTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PourMomentsTest, ThePourRunsItsMomentsAndHandsOverToTheOven) {
    useFrame(GetParam().width, GetParam().height);
    start();
    seconds(0.8f);
    engine::Node* bowl = find(screen, "mixThing");
    engine::Node* inner = bowl->getChildByName("inner");
    engine::Node* stream = find(screen, "pour0");
    engine::Node* filling = find(screen, "mixThingInbowl");
    engine::Node* shell = find(screen, "bow");
    const float innerScale = inner->getScaleX();
    bool ended = false;
    // The listener is added before the pour starts and writes to a local by reference, so that
    // local has to live for as long as the event can come.
    fall()->addListners("FallThingfallEnd", [&](engine::Node*, LQComponent*, OperateListner*,
                                                const DynAny&) { ended = true; });
    fall()->pouring();
    seconds(0.1f);
    EXPECT_TRUE(stream->isVisible());
    EXPECT_EQ(stream->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(inner->getScaleX(), innerScale);
    EXPECT_EQ(filling->getOpacity(), 0);
    // Counted from the start of the pour: the filling is half opaque at 1.75 s, the inner part is
    // hidden by 2.22 s, the stream has stopped and the end is reported by 2.5 s, the bowl is gone
    // and the shell centred by 3.42 s, and the oven runs by 4.42 s.
    seconds(1.65f);
    EXPECT_NEAR(filling->getOpacity(), 128, 4);
    seconds(0.45f + 1.0f / 60);
    EXPECT_FALSE(inner->isVisible());
    seconds(0.3f - 1.0f / 60);
    EXPECT_FALSE(stream->isVisible());
    EXPECT_EQ(stream->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(ended);
    seconds(0.9f + 1.0f / 60);
    EXPECT_EQ(find(screen, "mixThing"), nullptr);
    EXPECT_NEAR(worldPosition(shell).x, worldCentre().x, 0.5f);
    EXPECT_NEAR(worldPosition(shell).y, worldCentre().y, 0.5f);
    EXPECT_FLOAT_EQ(shell->getScale(), 1.15f);
    seconds(1.0f);
    EXPECT_NE(runningScreen<FruitTartBake>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, PourMomentsTest,
                         ::testing::Values(FrameCase{640, 960}, FrameCase{1080, 1920}),
                         [](const auto& info) {
                             // The cast to int matters: a float would print as 640.000000, and a
                             // dot is not allowed in a test name.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// --- The oven --------------------------------------------------------------------------------

class BakeTest : public FruitTartTest {
  protected:
    void start() {
        screen = FruitTartBake::create();
        ASSERT_NE(screen, nullptr);
        runWith(screen);
    }
    engine::ui::CheckBox* button() const {
        return dynamic_cast<engine::ui::CheckBox*>(find(screen, "button"));
    }

    FruitTartBake* screen = nullptr;
};

TEST_F(BakeTest, TheButtonWaitsForTheDoorToClose) {
    start();
    ASSERT_NE(button(), nullptr);
    EXPECT_FALSE(button()->isEnabled());
    seconds(0.65f);
    EXPECT_FALSE(button()->isEnabled());
    seconds(0.1f);
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(find(screen, "close")->isVisible());
    EXPECT_FALSE(find(screen, "open")->isVisible());
}

class BakeFrameTest : public BakeTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(BakeFrameTest, TheOvenBakesOnceAndBringsTheTartToTheMiddle) {
    useFrame(GetParam().width, GetParam().height);
    start();
    seconds(0.8f);
    // The local variable hides the method of the same name even in its own initialiser, so the
    // call needs this->.
    engine::ui::CheckBox* button = this->button();
    const bool selected = button->isSelected();
    screen->touchEnd(button);
    const int loop = screen->getLoopSoundId();
    ASSERT_NE(loop, -1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    // The second release comes before any frame has run. The button is checked as disabled only a
    // frame later, so the screen itself has to refuse a second bake.
    screen->touchEnd(button);
    EXPECT_EQ(screen->getLoopSoundId(), loop) << "one bake for two releases";
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    frames(1);
    EXPECT_FALSE(button->isEnabled());
    // With the frame above this makes 209 frames, one short of 3.5 s. On the 210th the tart is
    // fully baked, the button flips, the door opens and the loop ends together.
    seconds(3.5f - 2.0f / 60);
    EXPECT_LT(find(screen, "bakeing")->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(find(screen, "bakeing")->getOpacity(), 255);
    EXPECT_EQ(button->isSelected(), !selected);
    EXPECT_FALSE(find(screen, "close")->isVisible());
    EXPECT_TRUE(find(screen, "open")->isVisible());
    EXPECT_EQ(screen->getLoopSoundId(), -1);
    // Asks for the state by the id saved earlier: the screen's own id going back to -1 does not
    // show that the sound has stopped.
    EXPECT_NE(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    seconds(1.0f + 1.0f / 60);
    engine::Node* tart = screen->getTart();
    EXPECT_NEAR(worldPosition(tart).x, worldCentre().x, 0.5f);
    EXPECT_NEAR(worldPosition(tart).y, worldCentre().y, 0.5f);
    EXPECT_FLOAT_EQ(tart->getScale(), 0.8f);
    // Reaches about 5.08 s after the press with the oven still running; two more frames pass 5.1
    // s, where the fade must have begun.
    seconds(0.6f - 2.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    frames(2);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "5.1 s after the press the topping fades in";
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    engine::Scene* topping = fade->getInScene();
    ASSERT_FALSE(topping->getChildren().empty());
    EXPECT_NE(dynamic_cast<FruitTartAddFruit*>(topping->getChildren().front()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, BakeFrameTest,
                         ::testing::Values(FrameCase{640, 960}, FrameCase{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST_F(BakeTest, YesWhileBakingStopsTheOvenWhenTheScreenGoes) {
    start();
    seconds(0.8f);
    screen->touchEnd(button());
    // The id is saved now because the screen is gone by the time the sound is checked.
    const int loop = screen->getLoopSoundId();
    seconds(1.0f);
    screen->onPositiveClick(startOverData());
    seconds(3.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_NE(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    // Seven seconds after the press in all, well past the 5.1 s at which the topping would have
    // faded in.
    seconds(3.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr)
        << "the topping never comes after a start over";
}

TEST_F(BakeTest, AButtonWithoutASoundStillBakes) {
    const std::string scene = pack.path() + "kelvra/FruitTartBake.csb";
    std::string text = platform_test::readFile(scene);
    const std::string loop = "\"sound/baking.mp3\"";
    // Points the button at a sound that the fixture does not put into the pack. The quotes make
    // the whole value match, and replace throws if the text is not found. The changed scene must
    // be written before start() creates the screen.
    text.replace(text.find(loop), loop.size(), "\"sound/none.mp3\"");
    pack.write("kelvra/FruitTartBake.csb", text);
    start();
    seconds(0.8f);
    screen->touchEnd(button());
    EXPECT_EQ(screen->getLoopSoundId(), -1);
    // Just past the 3.5 s bake: the door has to open even though no loop was ever started.
    seconds(3.6f);
    EXPECT_TRUE(find(screen, "open")->isVisible());
}

}  // namespace
