/*
 * Drives application start from the shell's launch call to the first screen and checks what the
 * player sees and hears on the way. A plain start goes through the loading layer, which hands over
 * to the home scene after three seconds; a start with launch options goes straight to the named
 * screen, or fails with a message. The tests share process-wide state (the director, the audio
 * engine, the static food data and the static back key handler), so some set a known value first
 * in order to see it change.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AppShell.h"
#include "CookieBake/CookieBake.h"
#include "HomeScene.h"
#include "LoadingLayer.h"
#include "PelmoraFoodData.h"
#include "ScreensTest.h"
#include "StartOption.h"
#include "StepScreen.h"
#include "common/MyDialog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "tests/support/SoundStandIn.h"

using screens_test::ScreensTest;
using screens_test::StepScreen;
using screens_test::TestPack;
using screens_test::TraceRecorder;

namespace {

// Looks at direct children and returns the first label in child order, or null when there is none;
// a label nested deeper is not found.
engine::Label* findLabel(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            return label;
    }
    return nullptr;
}

TEST_F(ScreensTest, LaunchingAsksForTheSurfaceAndShowsTheLoadingScreen) {
    AppShell shell;
    shell.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth,
                                attrs.stencil, attrs.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    director()->setFrameSize(engine::Size(1080, 1920));
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    frame();
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(director()->isDisplayStats());
    // A 1080 wide frame over the 640 wide design gives a factor of 1080 / 640 = 1.6875, so the
    // visible height is 1920 / 1.6875 = 1137.78. The offset is half of what exceeds 960: 177.78 /
    // 2 = 88.89.
    EXPECT_NEAR(AdapterScreen::getInstance()->getOffsetY(), 88.89f, 0.01f);
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 2u) << "\"kelvra/\" first, then the resource root";
    EXPECT_EQ(paths[0], TestPack::get().root() + "kelvra/");

    engine::Node* loading = director()->getRunningScene()->getChildren().at(0);
    ASSERT_NE(dynamic_cast<LoadingLayer*>(loading), nullptr);
    engine::Label* text = findLabel(loading);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "加载中");
    EXPECT_EQ(text->getPosition(), engine::Vec2(320, 1920 / 1.6875f / 2));
}

TEST_F(ScreensTest, TheLoadingTextBlinksAndHandsOverAfterThreeSeconds) {
    TraceRecorder trace;
    platform_test::LogCapture log;
    LoadingLayer* loading = LoadingLayer::create();
    runWith(loading);
    engine::Label* text = findLabel(loading);
    seconds(0.75f);
    EXPECT_LT(text->getOpacity(), 10) << "faded out after 0.75 s";
    seconds(0.5f);
    EXPECT_GT(text->getOpacity(), 245) << "back in 0.5 s later";
    // No back handler exists during loading; the last check of this test expects the hand-over to
    // have installed one.
    EXPECT_FALSE(BaseStepLayer::keyBack);

    // 1.25 s have passed, so this stops two frames short of 3 s, with no music asked for yet. The
    // three frames after it end one frame past 3 s, which leaves room for rounding in the summed
    // frame times.
    seconds(3.0f - 1.25f - 2.0f / 60);
    EXPECT_TRUE(trace.events().empty());
    seconds(3.0f / 60);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(trace.events(),
              (std::vector<std::string>{"music sound/Kids Fun.mp3", "music sound/start page.mp3"}))
        << "the home screen's own tune follows at once";
    EXPECT_TRUE(log.has({"news panel"})) << "the device was asked for its news panel";
    EXPECT_TRUE(BaseStepLayer::keyBack);
}

TEST_F(ScreensTest, TheDefaultBackKeyStartsOverBehindAWhiteFade) {
    LoadingLayer* loading = LoadingLayer::create();
    runWith(loading);
    loading->enCallBack();  // installs the step screens' back key
    frame();
    // With a second scene on the stack the pop becomes visible: the yes answer must bring the size
    // from 2 down to 1.
    director()->pushScene(engine::Scene::create());
    frame();
    engine::Scene* stepScene = engine::Scene::create();
    stepScene->addChild(StepScreen::create());
    director()->replaceScene(stepScene);
    frame();
    ASSERT_EQ(director()->getSceneStackSize(), 2u);

    backKey();
    auto* dialog = dynamic_cast<MyDialog*>(stepScene->getChildren().back());
    ASSERT_NE(dialog, nullptr) << "the start-over question";
    seconds(0.5f);
    tap(dialog->getNodeByName(MyDialog::yesName));
    // At 0.4 s after the tap the fade is still running; at 1.2 s it has ended and home is the
    // running scene.
    seconds(0.4f);
    EXPECT_TRUE(director()->isInTransition());
    seconds(0.8f);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(ScreensTest, TheBackgroundPausesTheMusicAndTheForegroundResumesIt) {
    AppShell shell;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    TestPack::get().write("sound/Kids Fun.mp3", test_support::soundStandIn());
    audio->playBackgroundMusic("sound/Kids Fun.mp3");
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    shell.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    shell.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The audio engine is a singleton, so music left on here would carry over into the next test.
    audio->stopBackgroundMusic();
}

}  // namespace

namespace {

TEST_F(ScreensTest, AStartedBakingScreenHasTheCookieLineBehindIt) {
    TraceRecorder trace;
    // The handler is cleared and the food index set to 0 so that the handler and the index 1
    // checked below must come from this launch.
    BaseStepLayer::keyBack = nullptr;
    PelmoraFoodData::setFoodIndex(0);
    AppShell shell;
    // The options are a list of pairs, so "food" can occur several times, once per value. The
    // shapes keep their order and their duplicates.
    shell.setLaunchOptions({{"start-at", "CookieBake"},
                            {"food", "cookieFlavor=7"},
                            {"food", "cookieShapes=2,2,5,0,1,3"},
                            {"food", "cookieShape=4"}});
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    frame();
    engine::Node* first = director()->getRunningScene()->getChildren().at(0);
    EXPECT_NE(dynamic_cast<CookieBake*>(first), nullptr);
    EXPECT_EQ(PelmoraFoodData::getFoodIndex(), 1u);
    EXPECT_EQ(PelmoraFoodData::getCookieFlavor(), 7u);
    EXPECT_EQ(PelmoraFoodData::getCookieShapes(), std::vector<unsigned>({2, 2, 5, 0, 1, 3}));
    EXPECT_EQ(PelmoraFoodData::getShape(), 4u);
    EXPECT_TRUE(static_cast<bool>(BaseStepLayer::keyBack));
    const std::vector<std::string>& events = trace.events();
    EXPECT_NE(std::find(events.begin(), events.end(), "music sound/make stage.mp3"), events.end());
}

TEST_F(ScreensTest, AMistakenStartOptionFailsTheLaunchAndSaysWhatIsAllowed) {
    struct Case {
        engine::LaunchOptions options;
        const char* says;
    };
    // The rows cover an unknown screen, an unknown key, a number past the range, five numbers
    // where six are needed, a negative number and an unknown word. The texts are searched for
    // inside the message, so they need not be the whole of it.
    const Case cases[] = {
        {{{"start-at", "CookieOven"}},
         "no screen named \"CookieOven\" can be started; startable: "
         "MakeScene, OvenScene, SL_DecorationLayer, CookieChooseFlavor, CookieIngredients, "
         "CookieRoll, "
         "CookieCut, CookieBake"},
        {{{"start-at", "CookieRoll"}, {"food", "cookieColour=2"}}, "no key named \"cookieColour\""},
        {{{"start-at", "CookieRoll"}, {"food", "cookieFlavor=8"}}, "a flavour from 0 to 7"},
        {{{"start-at", "CookieBake"}, {"food", "cookieShapes=1,2,3,4,5"}},
         "six whole numbers separated by commas"},
        {{{"start-at", "CookieBake"}, {"food", "cookieShape=-1"}}, "a whole number"},
        {{{"start-at", "OvenScene"}, {"food", "cakeFlavor=lemon"}},
         "one of chocolate, vanilla, strawberry, greentea, blueberry"},
    };
    for (const Case& c : cases) {
        // No row asks for flavour 2, so a refused start that still stored something would show.
        // The row with flavour 8 tests this most directly.
        PelmoraFoodData::setCookieFlavor(2);
        std::string error;
        EXPECT_EQ(StartOption::createStartScreen(c.options, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(PelmoraFoodData::getCookieFlavor(), 2u) << "nothing applied: " << c.says;
        AppShell shell;
        shell.setLaunchOptions(c.options);
        EXPECT_FALSE(shell.applicationDidFinishLaunching()) << c.says;
    }
}

}  // namespace
