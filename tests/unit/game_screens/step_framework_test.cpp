/*
 * Exercises the behaviour that step screens share: buttons, back key, dialogs, clips, background
 * scale, texture purging, the prompt and the timed hand-over to the next screen. Most tests put a
 * StepScreen on the running scene, move time on in fixed frames and read the result from the
 * screen's nodes, its list of released buttons or the trace. The hand-over tests belong together:
 * one request wins, a screen that leaves another way cancels it, and coming back from a pushed
 * scene allows a new one.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HomeScene.h"
#include "SceneManager.h"
#include "StepScreen.h"
#include "common/BaseHomeLayer.h"
#include "common/Dialog.h"
#include "common/MyDialog.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"

using screens_test::ScreensTest;
using screens_test::StepScreen;
using screens_test::TraceRecorder;

namespace {

TEST_F(ScreensTest, ButtonsWaitForTheEntryFadeAndReactRightAfterIt) {
    // A scene must already be running, so that the replacement below has something to fade from.
    runWith(engine::Layer::create());
    StepScreen* screen = StepScreen::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    director()->replaceScene(engine::TransitionFade::create(0.8f, scene, engine::Color3B::WHITE));
    // 0.5 s into a 0.8 s fade the layer still counts as changing, so the tap and the direct call
    // must both leave the released list empty. The further 0.4 s bring the total to 0.9 s, just
    // past the end of the fade.
    seconds(0.5f);
    EXPECT_TRUE(screen->getStudioLayer()->getIsChange());
    tap(screen->node("btn_plain"));
    // Even a release that reaches the layer directly is ignored while it changes.
    screen->getStudioLayer()->touchBtn(screen->node("btn_plain"),
                                       engine::ui::TouchEventType::ENDED);
    EXPECT_TRUE(screen->released.empty());

    seconds(0.4f);
    ASSERT_FALSE(director()->isInTransition());
    tap(screen->node("btn_plain"));
    EXPECT_EQ(screen->released, std::vector<std::string>{"btn_plain"});
}

TEST_F(ScreensTest, AButtonWithItsOwnSoundDoesNotPlayTheGeneralClick) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    // The recorder starts after the screen is running, so sounds from the entry cannot mix with
    // the button sounds.
    TraceRecorder trace;
    tap(screen->node("btn_own"));
    EXPECT_EQ(trace.events(), std::vector<std::string>{"effect sound/own.mp3"});
    tap(screen->node("btn_plain"));
    EXPECT_EQ(trace.events(),
              (std::vector<std::string>{"effect sound/own.mp3",
                                        "effect sound/general/button_general.mp3"}));
    EXPECT_EQ(screen->released, (std::vector<std::string>{"btn_own", "btn_plain"}));
}

TEST_F(ScreensTest, APressedButtonSquashesAndSettles) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    engine::Node* button = screen->node("btn_own");
    engine::input::touchBegan(button->convertToWorldSpace(engine::Vec2(50, 30)));
    // The squash is measured one frame after 0.156 s to be sure that its step has finished. The
    // button then settles back to exactly 1 while the touch is still held; the release comes last
    // and merely ends the touch.
    seconds(0.156f + 1.0f / 60);
    EXPECT_NEAR(button->getScaleY(), 0.8f, 0.02f);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
    engine::input::touchEnded(button->convertToWorldSpace(engine::Vec2(50, 30)));
}

TEST_F(ScreensTest, BackWithADialogOpenClosesTheDialogWithTheSecondAnswer) {
    int screenBackPresses = 0;
    // Stands in for the screen's own back handler and counts its calls. The first press must go to
    // the dialog and leave the count at 0; the second, after the dialog has closed, must reach
    // this handler.
    BaseStepLayer::keyBack = [&] {
        ++screenBackPresses;
        return true;
    };
    engine::Scene* scene = runWith(StepScreen::create());
    MyDialog* dialog = MyDialog::create("你想要重新开始吗?", MyDialog::twoBtnPath);
    std::vector<int> results;
    dialog->setCallback([&](MyDialog*, int result) { results.push_back(result); });
    scene->addChild(dialog);
    seconds(0.5f);
    backKey();
    seconds(0.5f);
    EXPECT_EQ(results, std::vector<int>{MyDialog::kSecondAnswer});
    EXPECT_EQ(screenBackPresses, 0);
    backKey();
    EXPECT_EQ(screenBackPresses, 1) << "with the dialog gone the screen hears the key";
}

TEST_F(ScreensTest, APlayActionCallbackRunsExactlyOnce) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    StudioLayer* studio = screen->getStudioLayer();
    int calls = 0;
    ASSERT_TRUE(studio->playAction("jump", [&] { ++calls; }));
    seconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(screen->node("btn_plain")->getScaleX(), 1.2f) << "the clip has played";
    // This play passes no callback, which shows that the one from the first play was not kept.
    // With the unknown clip below, the call returns false and its callback is dropped, so the
    // count stays at 1.
    ASSERT_TRUE(studio->playAction("jump"));
    seconds(0.3f);
    EXPECT_EQ(calls, 1) << "a later play without a callback calls nothing";
    EXPECT_FALSE(studio->playAction("no such clip", [&] { ++calls; }));
    seconds(0.3f);
    EXPECT_EQ(calls, 1);
}

// One frame size in pixels and the scale that the background node must have on it.
struct BackgroundCase {
    float width, height;
    float expectedScale;
};

class BackgroundScaleTest : public ScreensTest,
                            public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundScaleTest, OnlyFramesWithASideOf2048OrMoreScaleTheBackground) {
    useFrame(GetParam().width, GetParam().height);
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    EXPECT_NEAR(screen->node("bg")->getScale(), GetParam().expectedScale, 1e-3);
}

// The first frame has a longest side of 1920 and keeps scale 1. The second has a side of exactly
// 2048, which shows that the limit itself is included.
INSTANTIATE_TEST_SUITE_P(Frames, BackgroundScaleTest,
                         ::testing::Values(BackgroundCase{1080, 1920, 1.0f},
                                           BackgroundCase{1536, 2048, 1.125f},
                                           BackgroundCase{1440, 3200, 1.8519f}),
                         [](const auto& info) {
                             // Builds names such as "1080x1920", because GoogleTest accepts only
                             // letters, digits and underscores in a parameter name.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST_F(ScreensTest, TheNextButtonPulsesAndRisesOnceEvenWhenTheScreenComesBack) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    engine::Node* next = screen->node("btn_next");
    engine::Node* glow = screen->node("btn_next_light");
    EXPECT_FLOAT_EQ(next->getPositionY(), 160);
    EXPECT_FLOAT_EQ(glow->getPositionY(), 160);
    float largest = 0;
    // Runs 3 s frame by frame and keeps the largest scale, since the pulse goes up and down and a
    // single reading could miss its peak. At 90 degrees a second the glow reaches about 270 in
    // that time, well above the 200 asked for.
    for (int step = 0; step < 60 * 3; ++step) {
        frame();
        largest = std::max(largest, next->getScale());
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f) << "it pulses after 2 s";
    EXPECT_GT(glow->getRotation(), 200.0f) << "the glow turns 90 degrees a second";

    // Pushing and popping a scene makes the screen enter a second time. If the rise were applied
    // on each entry, both nodes would end up above 160.
    director()->pushScene(engine::Scene::create());
    seconds(0.1f);
    director()->popScene();
    seconds(0.1f);
    EXPECT_FLOAT_EQ(next->getPositionY(), 160);
    EXPECT_FLOAT_EQ(glow->getPositionY(), 160);
}

TEST_F(ScreensTest, EnteringAStepScreenPurgesTexturesNoNodeUses) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* unused = cache->addImage("kelvra/png/cake/dialog/popup_bg.png");
    ASSERT_NE(unused, nullptr);
    frame();  // the previous screen's picture, loaded in an earlier frame
    // The cache is asked by full path, so the short name has to be resolved through the search
    // paths first.
    const std::string key = engine::FileUtils::getInstance()->fullPathForFilename(
        "kelvra/png/cake/dialog/popup_bg.png");
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    EXPECT_EQ(cache->getTextureForKey(key), nullptr);
    EXPECT_NE(cache->getTextureForKey(
                  engine::FileUtils::getInstance()->fullPathForFilename("kelvra/bg.png")),
              nullptr)
        << "the screen's own pictures stay";
}

TEST_F(ScreensTest, APictureTheScreenLetGoOfWhileSettingUpIsPurgedAFrameAfterItsEntry) {
    const std::string key = engine::FileUtils::getInstance()->fullPathForFilename(
        "kelvra/png/cake/dialog/popup_bg.png");
    StepScreen* screen = StepScreen::create();
    // As a scene file's picture that the screen replaces: let go of, but alive to the frame's end.
    ASSERT_NE(engine::Sprite::create("kelvra/png/cake/dialog/popup_bg.png"), nullptr);
    // The sprite has no parent but still holds its texture during this entry, so a purge on entry
    // alone would miss it. The next frame gives the later purge its turn.
    runWith(screen);
    frame();
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(key), nullptr);
}

TEST_F(ScreensTest, ThePromptStartsHiddenAndReturnsToRest) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    engine::Sprite* prompt = screen->getPrompt();
    EXPECT_FALSE(prompt->isVisible());
    // Every property that the stop must restore is moved away from its rest value, and an action
    // is left running. Without this the checks could pass on an untouched prompt.
    prompt->setVisible(true);
    prompt->setOpacity(40);
    prompt->setRotation(30);
    prompt->runAction(engine::RotateBy::create(5, 90));
    screen->stopPrompt();
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(prompt->getOpacity(), 255);
    EXPECT_FLOAT_EQ(prompt->getRotation(), 0);
    EXPECT_EQ(prompt->getNumberOfRunningActions(), 0u);
}

TEST_F(ScreensTest, ConfirmingTheHomeScreensExitQuestionEndsTheGameHalfASecondLater) {
    std::vector<int> exits;
    // Replaces the real exit with a recorder of the status, so the test process survives. It
    // captures a local list and is therefore removed at the end of the test.
    engine::Device::setExitHandler([&](int status) { exits.push_back(status); });
    engine::Scene* scene = runWith(engine::createWithInit<BaseHomeLayer>());
    backKey();
    seconds(0.5f);
    auto* dialog = dynamic_cast<MyDialog*>(scene->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    tap(dialog->getNodeByName(MyDialog::yesName));
    // At 0.4 s input is already off but no exit has come; by 0.9 s the handler has been called
    // once with status 0.
    seconds(0.4f);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "no more touches";
    EXPECT_TRUE(exits.empty());
    seconds(0.5f);
    EXPECT_EQ(exits, std::vector<int>{0});
    engine::Device::setExitHandler(nullptr);
}

// A timed hand-over against every way the screen can go first: 0.25 s into the wait, or in
// the very frame the hand-over is due (the scene change itself waits for the frame's end).
struct LeaveCase {
    // Used in failure messages and, with underscores for spaces, in the test name, so it must be
    // unique and hold just letters and spaces.
    const char* what;
    std::function<void(StepScreen*)> leave;
};

// GoogleTest finds this by argument type and prints the readable text in place of the raw bytes of
// the struct.
void PrintTo(const LeaveCase& leaving, std::ostream* out) {
    *out << leaving.what;
}

class HandOverTest : public ScreensTest,
                     public ::testing::WithParamInterface<std::tuple<LeaveCase, int>> {};

TEST_P(HandOverTest, ATimedHandOverNeverFollowsTheScreensOwnWayOut) {
    const auto& [leaving, framesBeforeLeaving] = GetParam();
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    int handOvers = 0;
    // The hand-over is due on frame 30 (0.5 s at 60 frames a second). Leaving after 15 frames is
    // halfway through the wait; after 29 the next frame is the due one. The 1.5 s that follow run
    // well past the due time, so a late call would be counted.
    screen->handOverOnce(0.5f, [&] { ++handOvers; });
    for (int i = 0; i < framesBeforeLeaving; ++i)
        frame();
    leaving.leave(screen);
    seconds(1.5f);
    EXPECT_EQ(handOvers, 0) << leaving.what;
}

const LeaveCase kLeaveCases[] = {
    {"start over answered yes",
     [](StepScreen* screen) {
         // The dialog's answer carries the button's tag inside a pointer value. It is a number in
         // disguise and must not be dereferenced.
         screen->onPositiveClick(reinterpret_cast<void*>(intptr_t(BaseStepLayer::kStartOverTag)));
     }},
    {"home through the back key",
     [](StepScreen*) {
         engine::Director::getInstance()->popToRootScene();
         SceneManager::getInstance()->enterHomeScene();
     }},
    {"reset to a new copy",
     [](StepScreen*) {
         // The new screen is of the same class, so the old one's hand-over must stay tied to its
         // own instance and not run on behalf of the copy.
         engine::Scene* scene = engine::Scene::create();
         scene->addChild(StepScreen::create());
         engine::Director::getInstance()->replaceScene(scene);
     }},
    {"faded out",
     [](StepScreen*) {
         // The 0.8 s fade is still running when the hand-over comes due, so waiting for the old
         // screen to be gone would be too late to stop it.
         engine::Director::getInstance()->replaceScene(
             engine::TransitionFade::create(0.8f, engine::Scene::create(), engine::Color3B::WHITE));
     }},
};

// Combines the four ways out with both moments, which makes eight tests.
INSTANTIATE_TEST_SUITE_P(Leaving, HandOverTest,
                         ::testing::Combine(::testing::ValuesIn(kLeaveCases),
                                            ::testing::Values(15, 29)),
                         [](const auto& info) {
                             // Gives names such as "faded_out_after_15"; spaces are not allowed in
                             // a test name.
                             std::string name = std::get<0>(info.param).what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + "_after_" + std::to_string(std::get<1>(info.param));
                         });

TEST_F(ScreensTest, TheStartOverButtonAsksAndOnlyYesGoesHome) {
    // An empty root scene lies below the step screen, so that going home has something to pop to;
    // the stack size of 1 at the end proves it.
    director()->runWithScene(engine::Scene::create());
    frame();
    StepScreen* screen = StepScreen::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    director()->pushScene(scene);
    frame();
    screen->addStartOverButton();
    engine::Node* button = screen->getChildByName(BaseStepLayer::kStartOverName);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), BaseStepLayer::kStartOverTag);
    EXPECT_EQ(button->getLocalZOrder(), 20);
    // The button's top left corner, in world space, must sit 10 units inside the visible area from
    // both edges, whatever the frame size.
    const engine::Vec2 corner =
        button->convertToWorldSpace(engine::Vec2(0, button->getContentSize().height));
    const engine::Vec2 visibleTopLeft =
        director()->getVisibleOrigin() + engine::Vec2(0, director()->getVisibleSize().height);
    EXPECT_NEAR(corner.x, visibleTopLeft.x + 10, 1e-3);
    EXPECT_NEAR(corner.y, visibleTopLeft.y - 10, 1e-3);

    // Searches the children afresh on each call, because dialogs come and go during the test and a
    // kept pointer could be stale.
    auto dialogs = [&] {
        std::vector<Dialog*> found;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child))
                found.push_back(dialog);
        }
        return found;
    };
    screen->touchEvent(button, engine::ui::TouchEventType::BEGAN);
    EXPECT_TRUE(dialogs().empty()) << "asked before the release";
    screen->touchEvent(button, engine::ui::TouchEventType::ENDED);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->getLocalZOrder(), 9999);
    // Dismissing is the no answer: the scene stays and the screen is not marked as leaving, so the
    // question can be asked again.
    dialogs()[0]->dismiss();
    seconds(1.5f);
    EXPECT_EQ(director()->getRunningScene(), scene) << "no stays";
    EXPECT_FALSE(screen->isLeaving());

    screen->touchEvent(button, engine::ui::TouchEventType::ENDED);
    // For this dialog the back key counts as yes: the screen is marked as leaving at once, while
    // the change to home takes longer.
    dialogs()[0]->onBack();
    EXPECT_TRUE(screen->isLeaving());
    seconds(1.5f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u) << "popped to the root first";
}

TEST_F(ScreensTest, ATimedHandOverRunsOnceAfterItsDelay) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    std::vector<std::string> handOvers;
    screen->handOverOnce(0.5f, [&] { handOvers.push_back("first"); });
    // The second request comes while the first is pending and is dropped, not queued: a full
    // second after the first has run, nothing has been added.
    screen->handOverOnce(0.6f, [&] { handOvers.push_back("second"); });
    // Stops one frame short of the delay; the single frame after it must trigger the call.
    seconds(0.5f - 1.0f / 60);
    EXPECT_TRUE(handOvers.empty());
    frame();
    EXPECT_EQ(handOvers, std::vector<std::string>{"first"});
    seconds(1.0f);
    EXPECT_EQ(handOvers, std::vector<std::string>{"first"}) << "a screen hands over once";
    EXPECT_TRUE(screen->isLeaving());
}

TEST_F(ScreensTest, AScreenThatComesBackFromAPushCanHandOverAgain) {
    StepScreen* screen = StepScreen::create();
    runWith(screen);
    int handOvers = 0;
    screen->handOverOnce(0.1f, [&] {
        ++handOvers;
        director()->pushScene(engine::Scene::create());
    });
    seconds(0.2f);
    // Asked for while the pushed scene covers this screen, so it is ignored. The final count of 2
    // also shows that it was not saved up for the return.
    screen->handOverOnce(0.1f, [&] { ++handOvers; });
    seconds(0.2f);
    EXPECT_EQ(handOvers, 1) << "not while the pushed screen is on top";
    director()->popScene();
    frame();
    // Entering again clears the leaving mark, which is what lets the next request through.
    EXPECT_FALSE(screen->isLeaving());
    screen->handOverOnce(0.1f, [&] { ++handOvers; });
    seconds(0.2f);
    EXPECT_EQ(handOvers, 2);
}

}  // namespace
