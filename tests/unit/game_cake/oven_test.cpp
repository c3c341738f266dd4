/*
 * Plays the oven screen from the tin's arrival through baking to the hand-over to the cake
 * decoration, by touch and by stepped time. The helpers build on one another: enter, wait until
 * the tin can be grabbed, drag it in, wait until the light can be pressed; a first press bakes and
 * a second brings the cake out. Tests then read positions, tags, tick counts and the trace of
 * sounds. Picture files, the chosen flavour and the AudioHelp singleton outlive a single test, so
 * the fixture or the test puts back what it changes.
 */
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AudioHelp.h"
#include "CakeTest.h"
#include "DecorationScene.h"
#include "OvenScene/OvenScene.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "common/MyDialog.h"
#include "engine/render/Sprite.h"
#include "tests/support/GamePlay.h"
#include "tests/support/SoundStandIn.h"

using cake_test::CakePack;
using cake_test::CakeTest;
using cake_test::TraceRecorder;

namespace {

// The oven's pictures at the sizes its layout relies on.
struct OvenPicture {
    const char* file;
    int width;
    int height;
};
// Used twice: SetUp writes these files, and the last test removes and rewrites them one by one.
// Only the green tea cake has bake pictures here, which is why the fixture chooses that flavour.
const OvenPicture kOvenPictures[] = {
    {"png/cake/oven/oven_bg.jpg", 768, 1136},
    {"png/cake/oven/oven.png", 768, 1072},
    {"png/cake/oven/red.png", 64, 64},
    {"png/cake/oven/green.png", 64, 64},
    {"png/cake/oven/oven_close.png", 600, 735},
    {"png/cake/oven/oven_open.png", 630, 340},
    {"png/cake/oven/oven_close1.png", 590, 720},
    {"png/cake/oven/fire0.png", 590, 400},
    {"png/cake/oven/fire1.png", 590, 400},
    {"png/cake/oven/mould0.png", 250, 180},
    {"png/cake/oven/mould1.png", 250, 180},
    {"png/cake/oven/bake_greentea0.png", 250, 180},
    {"png/cake/oven/bake_greentea1.png", 250, 180},
    {"ui/tips/finger_1.png", 110, 140},
    {"ui/tips/finger_2.png", 150, 110},
};

// The waiting helpers end 0.05 s after a whole second, so the step that ends on that second is
// done when they return.
class OvenTest : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        // The static's initializer runs once per process, so the files are written for the first
        // test and reused by the others. A test that removes one has to write it again itself.
        static const bool written = [] {
            for (const OvenPicture& picture : kOvenPictures)
                CakePack::get().picture(picture.file, picture.width, picture.height);
            CakePack::get().copyAsset("particles", "particles/decorateParticle.plist");
            for (const char* sound : {"baking.mp3", "baking ok.mp3", "oven_open.mp3"})
                CakePack::get().write(std::string("sound/") + sound, test_support::soundStandIn());
            return true;
        }();
        (void)written;
        g_choose_waste = "greentea";
    }
    // The looped hum belongs to a singleton, so it is stopped here for tests that end while the
    // oven is baking.
    void TearDown() override {
        CakeTest::TearDown();
        AudioHelp::getInstance()->stopLoofEffect();
    }
    static OvenScene* enter() {
        OvenScene* screen = OvenScene::create();
        pushWith(screen);
        return screen;
    }
    // The oven has handed over: the fade to the cake decoration has begun or is over.
    static bool handedOver() {
        return director()->isInTransition() ||
               dynamic_cast<DecorationScene*>(director()->getRunningScene()) != nullptr;
    }
    // The door open, the tin arrived, the finger showing the way: the tin can be grabbed.
    static OvenScene* enterUntilTheTinWaits() {
        OvenScene* screen = enter();
        seconds(2.05f);
        return screen;
    }
    // The rectangle is in world coordinates, the same space as the touches, so its centre can
    // serve as a drop point directly.
    static engine::Vec2 rectCentre(const OvenScene* screen) {
        const engine::Rect& rect = screen->getOvenRect();
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    static void dragTheTinIn(OvenScene* screen) {
        test_support::GamePlay::drag(centreOf(screen->getMould()), rectCentre(screen));
    }
    // The tin in, the door shut, the light waiting for its press.
    static OvenScene* enterUntilTheLightWaits() {
        OvenScene* screen = enterUntilTheTinWaits();
        dragTheTinIn(screen);
        seconds(1.05f);
        return screen;
    }
    // Finds the picture by comparing the sprite's texture with the one cached under each stage's
    // full path. It returns text rather than a flag, so a failed comparison names what was shown.
    static std::string pictureOf(const engine::Sprite* sprite) {
        for (const char* stage : {"0", "1"}) {
            const std::string file = std::string("png/cake/oven/bake_greentea") + stage + ".png";
            const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
            if (engine::TextureCache::getInstance()->getTextureForKey(path) == sprite->getTexture())
                return std::string("bake_greentea") + stage;
        }
        return "another picture";
    }
};

// Worked for 1080 x 1920: at a width of 640 the screen is 1137.8 high, 177.8 more than 960; half
// of that is 88.9, so the lower edge drops from 437 to 348.1 on the oven. The size stays 350 x 260
// and x stays 223 throughout.
TEST_F(OvenTest, TheOvenRectangleFollowsTheOvensXOnEveryFrame) {
    // In the oven picture's space: the x follows the oven, the y origin is taken from the
    // oven's x too, so a taller screen lowers the rectangle on the oven.
    struct Case {
        engine::Size frame;
        engine::Vec2 lowerLeftOnOven;
    };
    const Case cases[] = {
        {{640, 960}, {223, 437}},
        {{1080, 1920}, {223, 437 - (1920.0f / 1080.0f * 640.0f - 960.0f) / 2}},
        {{1536, 2048}, {223, 477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" +
                     std::to_string(int(c.frame.height)));
        useFrame(c.frame.width, c.frame.height);
        OvenScene* screen = enter();
        const engine::Rect& rect = screen->getOvenRect();
        EXPECT_EQ(rect.size, engine::Size(350, 260));
        const engine::Vec2 onOven = screen->getOven()->convertToNodeSpace(rect.origin);
        EXPECT_NEAR(onOven.x, c.lowerLeftOnOven.x, 0.5f);
        EXPECT_NEAR(onOven.y, c.lowerLeftOnOven.y, 0.5f);
        // Each round leaves the director and the pool empty, so the next frame size starts with a
        // screen of its own.
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(OvenTest, TheTinArrivesOnTheRightEdgeAndWaitsForTheFinger) {
    OvenScene* screen = enter();
    // Recording starts right after entry, so the door's and the tin's sounds fall within the first
    // second of the trace. The trailing 0 marks a sound played once; the looped hum ends in 1.
    TraceRecorder trace;
    seconds(1.0f);
    EXPECT_EQ(trace.count("effect kelvra/sound/oven_open.mp3 0"), 1u);
    EXPECT_EQ(trace.count("effect kelvra/sound/swish.mp3 0"), 1u);
    ToolSprite* tin = screen->getMould();
    ASSERT_NE(tin, nullptr);
    EXPECT_TRUE(tin->isBusy()) << "switched off while it flies in";
    EXPECT_EQ(pictureOf(screen->getCake()), "bake_greentea0");
    seconds(1.05f);
    EXPECT_FALSE(tin->isBusy());
    ASSERT_NE(screen->getHint(), nullptr);
    // The tin is 250 wide, so (250, 0) is its lower right corner. It rests against the right edge,
    // 120 up.
    const engine::Vec2 lowerRight = tin->convertToWorldSpace(engine::Vec2(250, 0));
    EXPECT_NEAR(lowerRight.x, director()->getVisibleSize().width, 0.5f);
    EXPECT_NEAR(lowerRight.y, 120.0f, 0.5f);
    // The waiting tin must be judged outside the oven, or it would count as delivered before the
    // child had moved it.
    EXPECT_FALSE(screen->getOvenRect().containsPoint(tin->getJudgePosition()));
}

// A miss changes nothing but the position: the tin moves by exactly the drag and keeps kMouldTag,
// so it can be picked up again. A hit changes its tag and its parent, and busy then keeps it from
// being dragged out.
TEST_F(OvenTest, ATinDroppedOutsideStaysAndCanBeGrabbedAgain) {
    OvenScene* screen = enterUntilTheTinWaits();
    ToolSprite* tin = screen->getMould();
    const engine::Vec2 from = centreOf(tin);
    const engine::Vec2 rested = tin->getPosition();
    test_support::GamePlay::drag(from, from + engine::Vec2(20, -40));
    EXPECT_EQ(tin->getPosition(), rested + engine::Vec2(20, -40)) << "it stays where dropped";
    EXPECT_EQ(tin->getTag(), OvenScene::kMouldTag);
    EXPECT_EQ(screen->getHint(), nullptr) << "the finger goes at the first touch";
    // A long wait, in case the finger were to return after a pause.
    seconds(4.0f);
    EXPECT_EQ(screen->getHint(), nullptr) << "and does not come back";
    dragTheTinIn(screen);
    EXPECT_EQ(tin->getTag(), OvenScene::kMouldInOvenTag);
    EXPECT_EQ(tin->getParent(), screen->getOven());
    // Now in the oven's own space, since the tin has become its child.
    EXPECT_EQ(tin->getPosition(), engine::Vec2(375, 409));
    EXPECT_FLOAT_EQ(tin->getScale(), 0.8f);
    EXPECT_TRUE(tin->isBusy());
}

// One press starts six ticks, one per second. The light stays busy for all of them, so the press
// at 3 s must not start a second hum or begin the count anew.
TEST_F(OvenTest, TheBakeLastsSixTicksAndTheLightWaitsMeanwhile) {
    OvenScene* screen = enterUntilTheLightWaits();
    ToolSprite* light = screen->getLight();
    ASSERT_FALSE(light->isBusy()) << "the door shut, the light is on";
    TraceRecorder trace;
    tap(light);
    EXPECT_EQ(trace.count("effect kelvra/sound/baking.mp3 1"), 1u);
    EXPECT_TRUE(AudioHelp::getInstance()->isLoopPlaying());
    EXPECT_TRUE(light->isBusy());
    EXPECT_EQ(screen->getHint(), nullptr);
    // Both overlays must exist before their visibility is read further down.
    ASSERT_NE(screen->getDoor()->getChildByTag(OvenScene::kFireTag), nullptr);
    ASSERT_NE(screen->getDoor()->getChildByTag(OvenScene::kGlowTag), nullptr);
    seconds(3.0f);
    tap(light);
    EXPECT_EQ(trace.count("effect kelvra/sound/baking.mp3 1"), 1u) << "a press while baking";
    // Brings the clock to about 5.9 s after the press, short of the sixth tick; the 0.2 s after
    // that go past it.
    seconds(5.9f - 3.0f - 2 * cake_test::kFrame);
    EXPECT_EQ(screen->getTicks(), 5);
    EXPECT_TRUE(screen->isNotYetBaked());
    seconds(0.2f);
    EXPECT_EQ(screen->getTicks(), OvenScene::kBakeTicks);
    EXPECT_FALSE(screen->isNotYetBaked());
    // Each tick number appears once in the trace, which rules out both a skipped tick and a second
    // timer counting alongside.
    for (int tick = 1; tick <= OvenScene::kBakeTicks; ++tick)
        EXPECT_EQ(trace.count("bake " + std::to_string(tick)), 1u) << tick;
    EXPECT_EQ(trace.count("effect kelvra/sound/baking ok.mp3 0"), 1u);
    EXPECT_FALSE(AudioHelp::getInstance()->isLoopPlaying()) << "the hum ends with the bake";
    EXPECT_FALSE(screen->getDoor()->getChildByTag(OvenScene::kFireTag)->isVisible());
    EXPECT_EQ(pictureOf(screen->getCake()), "bake_greentea1");
    // Three more seconds would add three ticks if the timer were still running.
    seconds(3.0f);
    EXPECT_EQ(screen->getTicks(), OvenScene::kBakeTicks) << "the timer has stopped";
}

// The same light serves twice: after the 6 s bake it wakes again, and this press opens the door
// instead of baking. The cake is out with its stars about 2 s later, and the hand-over follows
// another 2 s on.
TEST_F(OvenTest, TheBakedCakeComesOutWithStarsAndTheDecorationIsNext) {
    OvenScene* screen = enterUntilTheLightWaits();
    tap(screen->getLight());
    seconds(6.1f);
    ToolSprite* light = screen->getLight();
    EXPECT_FALSE(light->isBusy()) << "the light comes on again once baked";
    ASSERT_NE(screen->getHint(), nullptr) << "and its finger shows again";
    // Started after the bake, so the single door sound counted below is the one for taking the
    // cake out.
    TraceRecorder trace;
    tap(light);
    EXPECT_TRUE(light->isBusy());
    EXPECT_EQ(screen->getHint(), nullptr);
    EXPECT_EQ(trace.count("effect kelvra/sound/oven_open.mp3 0"), 1u);
    EXPECT_FALSE(screen->getDoor()->getChildByTag(OvenScene::kGlowTag)->isVisible());
    seconds(2.05f);
    ToolSprite* tin = screen->getMould();
    EXPECT_NEAR(tin->getPositionX(), 389.0f, 0.01f);
    EXPECT_NEAR(tin->getPositionY(), 539.0f, 0.01f);
    EXPECT_FLOAT_EQ(tin->getScale(), 1.2f);
    EXPECT_EQ(trace.count("effect kelvra/sound/all star .mp3 0"), 1u);
    EXPECT_FALSE(handedOver());
    seconds(2.0f);
    EXPECT_TRUE(handedOver()) << "the cake decoration fades in 2 s after the stars";
}

// A question opened in the last two seconds before the hand-over holds the cake on the oven
// for as long as it stays open; its answer decides where the cake goes.
struct QuestionBeforeTheHandOver {
    const char* asked;
    bool byBackKey;
    // A reference, not a copy: the string it names has to outlive the row, as MyDialog's static
    // names do. A temporary put here would be gone by the time the test runs.
    const std::string& answer;
    bool toDecoration;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const QuestionBeforeTheHandOver& row, std::ostream* out) {
    *out << row.asked << ", answered " << row.answer;
}
// Takes all of the oven's helpers from OvenTest and adds GetParam() for the rows below.
class OvenQuestionTest : public OvenTest,
                         public ::testing::WithParamInterface<QuestionBeforeTheHandOver> {};

TEST_P(OvenQuestionTest, AnOpenQuestionHoldsTheHandOverUntilItIsAnswered) {
    const QuestionBeforeTheHandOver& row = GetParam();
    OvenScene* screen = enterUntilTheLightWaits();
    tap(screen->getLight());
    seconds(6.1f);
    tap(screen->getLight());
    // The stars come 2.0 s after the press; the question 0.5 s before the hand-over.
    seconds(2.05f + 1.5f);
    ASSERT_FALSE(handedOver());
    if (row.byBackKey)
        backKey();
    else
        tap(screen->getChildByName(GameBaseScene::kHomeButtonName));
    ASSERT_EQ(dialogsOn(screen).size(), 1u);
    // Far longer than the time that was left, so a hand-over timer that ignored the question would
    // have fired by now.
    seconds(3.0f);
    EXPECT_FALSE(handedOver()) << "the cake went on under the open question";
    EXPECT_EQ(running(), screen);
    answer(screen, row.answer);
    // Long enough for the fade to finish after either answer, so the running scene is the final
    // one.
    seconds(1.1f);
    EXPECT_EQ(dynamic_cast<DecorationScene*>(director()->getRunningScene()) != nullptr,
              row.toDecoration);
    if (!row.toDecoration) {
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
        // After "yes" the oven is gone; this wait shows that its pending hand-over went with it
        // and does not pull the child away from home.
        seconds(3.0f);
        EXPECT_EQ(dynamic_cast<DecorationScene*>(director()->getRunningScene()), nullptr)
            << "the cake followed the child home";
    }
}

// Both ways of asking are crossed with both answers. "No" means staying, so the cake goes on to
// the decoration; "yes" means leaving for home.
INSTANTIATE_TEST_SUITE_P(
    BackKeyOrHomeButton, OvenQuestionTest,
    ::testing::Values(QuestionBeforeTheHandOver{"back key", true, MyDialog::noName, true},
                      QuestionBeforeTheHandOver{"back key", true, MyDialog::yesName, false},
                      QuestionBeforeTheHandOver{"home button", false, MyDialog::noName, true},
                      QuestionBeforeTheHandOver{"home button", false, MyDialog::yesName, false}));

// Leaves in the middle of the bake, with the hum running, and expects silence at home. A second
// oven must then be able to start its own hum, which shows that the singleton has not kept the
// loop of the first.
TEST_F(OvenTest, LeavingWhileBakingLeavesNoLoopForTheNextOven) {
    OvenScene* screen = enterUntilTheLightWaits();
    tap(screen->getLight());
    seconds(2.0f);
    ASSERT_TRUE(AudioHelp::getInstance()->isLoopPlaying());
    tap(screen->getChildByName(GameBaseScene::kHomeButtonName));
    seconds(0.6f);
    ASSERT_EQ(dialogsOn(screen).size(), 1u);
    tap(screen->findDescendantByName(MyDialog::yesName));
    // The question closes, then the home screen fades in.
    seconds(2.0f);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_FALSE(AudioHelp::getInstance()->isLoopPlaying());

    // A fresh trace, so that the first oven's hum is not counted with the second's. The steps
    // repeat those of the helpers because this oven replaces the home scene instead of being
    // pushed by enter().
    TraceRecorder trace;
    OvenScene* next = OvenScene::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(next);
    director()->replaceScene(scene);
    frames(2);
    seconds(2.05f);
    dragTheTinIn(next);
    seconds(1.05f);
    tap(next->getLight());
    EXPECT_EQ(trace.count("effect kelvra/sound/baking.mp3 1"), 1u);
    EXPECT_TRUE(AudioHelp::getInstance()->isLoopPlaying()) << "the next oven hums again";
}

// The screen being left is an oven too, so finding one at the end proves little alone; the
// transition seen after the first frame shows that the navigator changed scenes.
TEST_F(OvenTest, TheNavigatorFadesOverToAnOven) {
    enter();
    SceneManager::getInstance()->enterOvenScene();
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    seconds(1.05f);
    EXPECT_NE(dynamic_cast<OvenScene*>(running()), nullptr);
}

// Each picture missing in turn: the oven still plays through to the decoration's hand-over,
// for a child who drags the tin in whenever it can be grabbed and presses the light whenever
// it is on.
TEST_F(OvenTest, NoMissingPictureStallsTheOven) {
    const std::string root = CakePack::get().root() + "kelvra/";
    for (const OvenPicture& picture : kOvenPictures) {
        SCOPED_TRACE(picture.file);
        std::filesystem::remove(root + picture.file);
        // A texture still in the cache would stand in for the deleted file and the round would
        // test nothing.
        engine::TextureCache::getInstance()->removeAllTextures();
        OvenScene* screen = enter();
        // The cap of 1200 rounds turns a stalled oven into a failed check instead of an endless
        // loop. The tin comes first: once inside, its tag changes and the branch falls through to
        // the light, which gets one press to bake and another to take the cake out.
        for (int frame = 0; frame < 20 * 60 && !handedOver(); ++frame) {
            ToolSprite* tin = screen->getMould();
            ToolSprite* light = screen->getLight();
            if (tin && tin->getTag() == OvenScene::kMouldTag && !tin->isBusy())
                dragTheTinIn(screen);
            else if (light && !light->isBusy())
                tap(light);
            else
                frames(1);
        }
        EXPECT_TRUE(handedOver());
        // All six ticks must have run, so a missing picture may not shorten the bake either.
        EXPECT_EQ(screen->getTicks(), OvenScene::kBakeTicks);
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        // Put back before the next round, so that one picture is missing at a time and later tests
        // find the full set.
        CakePack::get().picture(picture.file, picture.width, picture.height);
    }
}

}  // namespace
