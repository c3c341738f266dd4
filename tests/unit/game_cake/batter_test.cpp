/*
 * Drives the batter-making screen through simulated play and checks its timing, its step count,
 * its pictures and its sounds. A test enters the screen with a flavour, lets the first batch fly
 * in, then either sends real touches or calls the screen's touch handlers directly, and advances
 * time in fixed 1/60 s frames before looking at the result. The flavour is a global that entering
 * sets and later helpers read again. The picture pack is shared by the tests and filled once, so a
 * test that deletes a picture has to put it back.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioHelp.h"
#include "CakeTest.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "SharedGlobals.h"
#include "common/MyDialog.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/support/GamePlay.h"
#include "tests/support/SoundStandIn.h"

using cake_test::CakePack;
using cake_test::CakeTest;
using cake_test::TraceRecorder;

namespace {

// The egg is listed twice because one carton is dropped twice, which makes four counted steps from
// three tools.
const std::vector<std::string> kBatch1 = {"sugar", "flour", "egg", "egg"};

class BatterTest : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        // The static initialiser runs once per process, however many tests there are, because the
        // pack itself lives that long. A picture removed by one test is therefore not made again
        // by the next SetUp.
        static const bool packed = [] {
            for (const char* name : MakeScene::toolPath)
                makePicture(std::string("make_") + name + "0.png", 120, 120);
            for (const char* name :
                 {"egg0", "make_egg1", "make_egg2", "make_strawberry1", "make_blueberry1",
                  "make_whisk1", "make_whisk1_1", "make_whisk1_2"})
                makePicture(std::string(name) + ".png", 120, 120);
            // One picture for each of the batter's four looks, from 0 to 3; only the vanilla ones
            // are made, so tests that check the batter's picture use that flavour.
            for (int stage = 0; stage < 4; ++stage)
                makePicture("mix_vanilla" + std::to_string(stage) + ".png", 300, 200);
            makePicture("make_bowl.png", 330, 260);
            // Written after the loops above, so this size wins over any smaller picture they made
            // under the same name.
            makePicture("make_whisk0.png", 200, 300);
            // The names must match exactly, including the space before the extension in one of
            // them, since the tests look for the same paths in the trace.
            for (const char* sound :
                 {"add milk.mp3", "stir the batter.mp3", "all star .mp3", "ingredients_fly_in.mp3"})
                CakePack::get().write(std::string("sound/") + sound, test_support::soundStandIn());
            return true;
        }();
        (void)packed;
    }
    static void drag(const engine::Vec2& from, const engine::Vec2& to) {
        test_support::GamePlay::drag(from, to);
    }
    static void makePicture(const std::string& name, int width, int height) {
        CakePack::get().picture("png/cake/make/" + name, width, height);
    }
    // The cache gives one texture per path, so a test can compare pointers to learn which picture
    // a sprite shows.
    static engine::Texture2D* texture(const std::string& name) {
        return engine::TextureCache::getInstance()->addImage(g_path + "make/" + name);
    }
    // The flavour is set before create() so that it is in place while the screen is being built.
    // Only the few frames of pushWith() have passed on return, so the tools may still be on their
    // way.
    static MakeScene* enter(const std::string& flavour) {
        g_choose_waste = flavour;
        MakeScene* screen = MakeScene::create();
        pushWith(screen);
        return screen;
    }
    // Entered, with the bowl and the first batch in place and every tool switched on.
    static MakeScene* enterAndWait(const std::string& flavour = "vanilla") {
        MakeScene* screen = enter(flavour);
        seconds(2.8f);
        return screen;
    }
    // Gives null for an unknown name and also for a tool the screen left out because its picture
    // did not load.
    static ToolSprite* tool(MakeScene* screen, const std::string& name) {
        for (int tag = 0; tag < MakeScene::kToolCount; ++tag) {
            if (name == MakeScene::toolPath[tag])
                return screen->getTool(tag);
        }
        return nullptr;
    }
    // The report of a grab and of the judge point entering the bowl; then the frames until the
    // step is counted.
    static int dropAndCount(MakeScene* screen, ToolSprite* tool) {
        const int before = screen->getStep();
        screen->onTouchDown(tool, nullptr);
        screen->onTouchMoveInRect(tool, nullptr, screen->getBowlRect(), 0);
        int count = 0;
        while (screen->getStep() == before && count < 600) {
            frames(1);
            ++count;
        }
        return count;
    }
    // Each drop waits for its step before the next begins, because the tools are off while an
    // ingredient goes in. Names of tools that were left out must not be listed, as tool() gives
    // null for them.
    static void dropAll(MakeScene* screen, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            dropAndCount(screen, tool(screen, name));
    }
    // Every ingredient in and the whisk at rest beside the bowl, switched on.
    static void toWhisking(MakeScene* screen) {
        dropAll(screen, kBatch1);
        seconds(3.5f);
        dropAll(screen, {"milk", "butter", g_choose_waste});
        seconds(2.7f);
    }
    // Lets a test enter several screens in a row: the scene stack is emptied first, then the pool
    // lets go of what was still waiting for release.
    static void leaveScreen() {
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
};

TEST_F(BatterTest, EachIngredientTakesItsTimeFromTheBowlToTheCount) {
    struct Case {
        const char* flavour;
        const char* tool;
        float seconds;
    };
    const Case cases[] = {
        {"vanilla", "sugar", 2.0f},         {"vanilla", "flour", 2.0f},
        {"vanilla", "egg", 2.9f},           {"blueberry", "blueberry", 1.0f},
        {"chocolate", "chocolate", 3.0f},   {"greentea", "greentea", 3.35f},
        {"strawberry", "strawberry", 1.0f}, {"vanilla", "vanilla", 3.75f},
        {"vanilla", "milk", 4.0f},          {"vanilla", "butter", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        MakeScene* screen = enterAndWait(c.flavour);
        ToolSprite* dragged = tool(screen, c.tool);
        ASSERT_NE(dragged, nullptr);
        // The count is in frames, so 3.35 s is expected as 201 frames, give or take one.
        EXPECT_NEAR(dropAndCount(screen, dragged), c.seconds * 60, 1.0);
        if (std::string(c.tool) == "egg")
            EXPECT_NEAR(dropAndCount(screen, dragged), c.seconds * 60, 1.0) << "the second egg";
        leaveScreen();
    }
}

TEST_F(BatterTest, OnlyTheChosenFlavourIsShown) {
    MakeScene* screen = enter("vanilla");
    // Tags 3 to 7 are the five flavours, with vanilla at 7.
    for (int tag = 3; tag <= 7; ++tag) {
        SCOPED_TRACE(MakeScene::toolPath[tag]);
        EXPECT_EQ(screen->getTool(tag)->isVisible(), tag == 7);
    }
}

TEST_F(BatterTest, TheCartonLosesAnEggEachTimeAndThenGoes) {
    MakeScene* screen = enterAndWait();
    ToolSprite* egg = tool(screen, "egg");
    drag(centreOf(egg), centreOf(screen->getBowl()));
    seconds(3.0f);
    EXPECT_EQ(egg->getTexture(), texture("make_egg1.png"));
    EXPECT_TRUE(screen->getToolList().contains(egg));
    EXPECT_FALSE(egg->isBusy()) << "the second egg can be taken";
    drag(centreOf(egg), centreOf(screen->getBowl()));
    seconds(3.0f);
    EXPECT_EQ(screen->getEggNum(), 2);
    EXPECT_EQ(egg->getTexture(), texture("make_egg2.png"));
    EXPECT_FALSE(egg->isVisible());
    EXPECT_FALSE(screen->getToolList().contains(egg));
    // Recording starts only after both drags, so their own touch-downs cannot be mistaken for one
    // caused by this tap.
    TraceRecorder trace;
    tapAt(centreOf(egg));
    EXPECT_EQ(trace.count("tool egg TouchDown"), 0u) << "no egg left to take";
}

// Let go away from the bowl: back in 0.5 s, as it was, and usable again.
TEST_F(BatterTest, AToolLetGoElsewhereComesBackAsItWas) {
    for (const char* name : {"egg", "flour"}) {
        SCOPED_TRACE(name);
        MakeScene* screen = enterAndWait();
        ToolSprite* dragged = tool(screen, name);
        engine::Texture2D* resting = dragged->getTexture();
        const engine::Vec2 place = dragged->getPosition();
        TraceRecorder trace;
        drag(centreOf(dragged), centreOf(dragged) + engine::Vec2(0, 220));
        EXPECT_EQ(trace.count(std::string("tool ") + name + " TouchUpOutRect"), 1u);
        EXPECT_EQ(trace.count(std::string("drop ") + name), 0u);
        EXPECT_TRUE(tool(screen, "sugar")->isBusy()) << "nothing is taken while it glides home";
        seconds(0.5f);
        // The glide lasts 0.5 s; one further frame leaves room for whatever ends it to take
        // effect.
        frames(1);
        EXPECT_EQ(dragged->getPosition(), place);
        EXPECT_EQ(dragged->getTexture(), resting);
        EXPECT_FALSE(dragged->isBusy());
        EXPECT_EQ(screen->getContainer()->getChildByTag(101), nullptr) << "no carton left behind";
        leaveScreen();
    }
}

// The berries are taken out of their box in the hand; let go elsewhere, they go back into it.
TEST_F(BatterTest, BerriesLetGoElsewhereGoBackIntoTheirBox) {
    struct Case {
        const char* flavour;
        const char* inHand;
        int boxTag;
    };
    for (const Case& c : {Case{"strawberry", "make_strawberry1.png", 102},
                          Case{"blueberry", "make_blueberry1.png", 203}}) {
        SCOPED_TRACE(c.flavour);
        MakeScene* screen = enterAndWait(c.flavour);
        ToolSprite* berries = tool(screen, c.flavour);
        engine::Texture2D* boxed = berries->getTexture();
        // The handlers are called one after the other with no frame between, so the picture in the
        // hand can be checked before the release starts the way back.
        screen->onTouchDown(berries, nullptr);
        EXPECT_EQ(berries->getTexture(), texture(c.inHand));
        EXPECT_NE(screen->getContainer()->getChildByTag(c.boxTag), nullptr) << "the box stays";
        screen->onTouchUp(berries, nullptr);
        seconds(0.5f);
        frames(1);
        EXPECT_EQ(berries->getTexture(), boxed);
        EXPECT_EQ(screen->getContainer()->getChildByTag(c.boxTag), nullptr);
        EXPECT_FALSE(berries->isBusy());
        leaveScreen();
    }
}

TEST_F(BatterTest, EveryToolIsOffWhileAnIngredientGoesIn) {
    MakeScene* screen = enterAndWait();
    screen->onTouchDown(tool(screen, "sugar"), nullptr);
    screen->onTouchMoveInRect(tool(screen, "sugar"), nullptr, screen->getBowlRect(), 0);
    // Sugar takes 2 s to count, so 1.0 s falls in the middle of it and the later look, at 2.1 s,
    // just after it.
    seconds(1.0f);
    for (ToolSprite* other : screen->getToolList())
        EXPECT_TRUE(other->isBusy()) << other->getName();
    seconds(1.1f);
    EXPECT_FALSE(tool(screen, "flour")->isBusy());
}

TEST_F(BatterTest, FourStepsInAnyOrderBringTheSecondBatch) {
    for (const std::vector<std::string>& order :
         {kBatch1, std::vector<std::string>{"egg", "flour", "egg", "sugar"}}) {
        MakeScene* screen = enterAndWait();
        TraceRecorder trace;
        dropAll(screen, order);
        EXPECT_EQ(screen->getStep(), 4);
        ToolSprite* vanilla = tool(screen, "vanilla");
        const engine::Vec2 parked = vanilla->getPosition();
        int waited = 0;
        while (screen->getStep() == 4 && waited < 60) {
            frames(1);
            ++waited;
        }
        // A wait of 0.5 s is 30 frames, and one more is allowed for the frame in which the watcher
        // acts.
        EXPECT_LE(waited, 31) << "the watcher looks every 0.5 s";
        // Whole lines are compared and the recorder puts a space before each value, so the
        // trailing space is part of the match.
        EXPECT_EQ(trace.count("step 5 "), 1u);
        // It comes 0.3 s after the watcher, after its tag's 0.3 s turns.
        seconds(0.3f + 7 * 0.3f - 0.05f);
        EXPECT_EQ(vanilla->getPosition(), parked);
        seconds(0.1f);
        EXPECT_NE(vanilla->getPosition(), parked);
        leaveScreen();
    }
}

TEST_F(BatterTest, TheMilksGlugStopsWhenPouredAndWhenTheScreenIsLeft) {
    MakeScene* screen = enterAndWait();
    ToolSprite* milk = tool(screen, "milk");
    dropAndCount(screen, milk);
    EXPECT_FALSE(AudioHelp::getInstance()->isLoopPlaying()) << "stopped once the milk is in";
    leaveScreen();

    screen = enterAndWait();
    screen->onTouchDown(tool(screen, "milk"), nullptr);
    screen->onTouchMoveInRect(tool(screen, "milk"), nullptr, screen->getBowlRect(), 0);
    seconds(1.0f);
    // Milk takes 4 s, so the pour is still going on after 1 s. Without this check the last one
    // would also pass if the loop had never started.
    ASSERT_TRUE(AudioHelp::getInstance()->isLoopPlaying());
    director()->replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_FALSE(AudioHelp::getInstance()->isLoopPlaying()) << "stopped as the screen is left";
}

TEST_F(BatterTest, TheWhiskStirsTheBatterSmoothInTheMovedBowl) {
    MakeScene* screen = enterAndWait();
    toWhisking(screen);
    ToolSprite* whisk = screen->getWhisk();
    ASSERT_FALSE(whisk->isBusy());
    const engine::Rect before = screen->getBowlRect();
    engine::Vec2 finger = centreOf(whisk);
    engine::input::touchBegan(finger);
    frames(1);
    // This small move starts the bowl's shift, which the checks at 1.4 s and 1.6 s place at about
    // 1.5 s.
    finger += engine::Vec2(-2, 0);
    engine::input::touchMoved(finger);
    seconds(1.4f);
    EXPECT_EQ(screen->getBowlRect().origin, before.origin) << "the old rectangle holds meanwhile";
    seconds(0.2f);
    const engine::Size visible = director()->getVisibleSize();
    const engine::Rect& after = screen->getBowlRect();
    EXPECT_NEAR(after.getMidX(), visible.width / 2 - 5, 1.0f);
    EXPECT_NEAR(after.getMidY(), visible.height / 2, 1.0f);

    TraceRecorder trace;
    const engine::Vec2 centre(after.getMidX(), after.getMidY());
    // The whisk follows the finger, so shifting the finger by the gap between judge point and bowl
    // centre puts the judge point on the centre.
    finger += centre - whisk->getJudgePosition();
    engine::input::touchMoved(finger);
    frames(1);
    const int firstMove = screen->getWhiskMoves();
    EXPECT_EQ(firstMove, 1);
    engine::input::touchMoved(finger + engine::Vec2(0, 200));
    frames(1);
    engine::input::touchMoved(finger + engine::Vec2(0, 210));
    frames(1);
    EXPECT_EQ(screen->getWhiskMoves(), 1) << "moves outside the bowl do not count";
    // Stops one move short of 260, where the last stage begins, so the third picture can still be
    // checked. From 1 to 259 is 258 moves, one per frame, or 4.3 s. The sides alternate so that
    // the finger really moves each time.
    for (int move = 0; screen->getWhiskMoves() < 259; ++move) {
        engine::input::touchMoved(finger + engine::Vec2(move % 2 ? 20.0f : -20.0f, 0));
        frames(1);
    }
    const std::vector<std::string> stages = {"batter 0 80", "batter 1 160", "batter 2 190"};
    for (const std::string& stage : stages)
        EXPECT_EQ(trace.count(stage), 1u) << stage;
    EXPECT_EQ(screen->getBatter()->getTexture(), texture("mix_vanilla2.png"));
    const size_t stirs = trace.count("effect kelvra/sound/stir the batter.mp3 0");
    EXPECT_GE(stirs, 2u);
    EXPECT_LE(stirs, 3u) << "at most every 3 s over 4.3 s of stirring";
    engine::input::touchMoved(finger);
    frames(1);
    EXPECT_EQ(trace.count("batter 3 260"), 1u);
    EXPECT_TRUE(whisk->isBusy());
    engine::input::touchEnded(finger);
    seconds(0.6f);
    EXPECT_TRUE(screen->getNextButton()->isVisible());
    EXPECT_EQ(trace.count("effect kelvra/sound/all star .mp3 0"), 1u);
    tap(screen->getNextButton());
    seconds(1.1f);
    EXPECT_NE(dynamic_cast<OvenScene*>(running()), nullptr) << "next fades to the oven";
}

// Out of the bowl and in again, the whisk's frames stop and start again; let go, its sound
// stops at once and it goes back to where it was taken.
TEST_F(BatterTest, TheWhiskStirsOnlyInTheBowlAndLetGoGoesBack) {
    MakeScene* screen = enterAndWait();
    toWhisking(screen);
    ToolSprite* whisk = screen->getWhisk();
    const engine::Vec2 place = whisk->getPosition();
    const engine::Rect rect = screen->getBowlRect();
    // A finger position, not a whisk position. The rectangle read before the touch still holds,
    // because the few frames used here end well before the bowl shifts.
    const engine::Vec2 in =
        centreOf(whisk) + engine::Vec2(rect.getMidX(), rect.getMidY()) - whisk->getJudgePosition();
    const engine::Vec2 out = in + engine::Vec2(0, 200);
    engine::input::touchBegan(centreOf(whisk));
    frames(1);
    for (const engine::Vec2& at : {in, out, in}) {
        engine::input::touchMoved(at);
        frames(1);
        EXPECT_EQ(whisk->getNumberOfRunningActions() > 0, at == in) << "frames while in the bowl";
    }
    EXPECT_EQ(screen->getWhiskMoves(), 2);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The test starts its own copy of the sound to have an id to ask about; letting go must stop
    // that one too.
    const int stirring = audio->playEffect("kelvra/sound/stir the batter.mp3");
    engine::input::touchEnded(in);
    frames(1);
    EXPECT_EQ(audio->getEffectState(stirring), engine::EffectState::Stopped);
    seconds(0.5f);
    EXPECT_EQ(whisk->getPosition(), place);
    EXPECT_EQ(whisk->getTexture(), texture("make_whisk0.png"));
}

// A tool whose picture cannot be loaded is left out and its step counted as done.
TEST_F(BatterTest, AMissingToolPictureDoesNotStallTheBatter) {
    const std::string sugar = CakePack::get().root() + "kelvra/png/cake/make/make_sugar0.png";
    std::filesystem::remove(sugar);
    // Deleting the file is not enough: a texture cached by an earlier test would still be found.
    engine::TextureCache::getInstance()->removeAllTextures();
    MakeScene* screen = enterAndWait();
    EXPECT_EQ(tool(screen, "sugar"), nullptr);
    EXPECT_EQ(screen->getStep(), 1);
    // The missing sugar already counts as 1, so these three drops reach 4 and the watcher then
    // makes it 5.
    dropAll(screen, {"flour", "egg", "egg"});
    seconds(0.6f);
    EXPECT_EQ(screen->getStep(), 5) << "the second batch comes";
    makePicture("make_sugar0.png", 120, 120);
}

TEST_F(BatterTest, WithoutAWhiskTheBatterIsDoneOnceEverythingIsIn) {
    const std::string whisk = CakePack::get().root() + "kelvra/png/cake/make/make_whisk0.png";
    std::filesystem::remove(whisk);
    engine::TextureCache::getInstance()->removeAllTextures();
    MakeScene* screen = enterAndWait();
    EXPECT_EQ(screen->getWhisk(), nullptr);
    toWhisking(screen);
    ASSERT_NE(screen->getBatter(), nullptr);
    // The batter goes straight to its last picture, with no stirring moves counted.
    EXPECT_EQ(screen->getBatter()->getTexture(), texture("mix_vanilla3.png"));
    EXPECT_TRUE(screen->getNextButton()->isVisible());
    makePicture("make_whisk0.png", 200, 300);
}

// The bar's chips patter until the chocolate is in; the landing's sound is then heard.
TEST_F(BatterTest, TheChocolatesLandingIsHeardAfterItsChipsStop) {
    MakeScene* screen = enterAndWait("chocolate");
    dropAndCount(screen, tool(screen, "chocolate"));
    frames(1);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const int probe = audio->playEffect("kelvra/sound/ingredients_fly_in.mp3");
    ASSERT_GT(probe, 0);
    // Effect ids are taken to rise by one, so the id before the probe's belongs to the last sound
    // the screen played.
    EXPECT_EQ(audio->getEffectState(probe - 1), engine::EffectState::Playing)
        << "the landing's sound, the last one played, still plays a frame later";
}

TEST_F(BatterTest, TheHomeButtonsQuestionBlocksTheBackKeyAndYesGoesHomeAfterAFade) {
    MakeScene* screen = enterAndWait();
    engine::Scene* cakeScene = director()->getRunningScene();
    tap(screen->getChildByName("btn_home"));
    backKey();
    frames(2);
    ASSERT_EQ(dialogsOn(screen).size(), 1u) << "one question at a time";
    seconds(0.6f);
    tap(screen->findDescendantByName(MyDialog::yesName));
    seconds(0.7f);
    EXPECT_TRUE(director()->isInTransition()) << "home after a fade";
    seconds(1.0f);
    // The cake scene was pushed over a root scene, so a stack of one means it has left. Its
    // pointer is only compared afterwards, never followed.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_NE(director()->getRunningScene(), cakeScene);
}

}  // namespace
