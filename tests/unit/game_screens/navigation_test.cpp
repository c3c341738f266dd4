/*
 * Checks how screens follow each other: the loading curtain, the director's scene stack and the
 * navigator's fades. The scenes are empty and told apart by name or pointer, and time passes only
 * through frame() and seconds(), so durations are counted in steps of 1/60 s. A scene change is
 * requested first and seen in later frames, which is why the tests run frames before they look at
 * the running scene.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChangeLoading.h"
#include "SceneManager.h"
#include "ScreensTest.h"
#include "engine/fx/Armature.h"
#include "engine/render/TransitionFade.h"
#include "tests/support/LogCapture.h"

using screens_test::ScreensTest;

namespace {

engine::Scene* namedScene(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// Depth-first search that stops at the first armature, the node itself included; null means the
// tree has none.
engine::Armature* findMascot(engine::Node* node) {
    if (auto* armature = dynamic_cast<engine::Armature*>(node))
        return armature;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Armature* found = findMascot(child))
            return found;
    }
    return nullptr;
}

TEST_F(ScreensTest, TheCurtainHandsOverAbout3Point1SecondsAfterItShows) {
    runWith(engine::Layer::create());
    bool done = false;
    ChangeLoading::loading([&] { done = true; });
    frame();  // the curtain scene takes over
    int frames = 0;
    // The limit of 600 frames, 10 s, ends the loop if the callback never comes. The expected 3.1 s
    // are 186 frames, with 3 frames of tolerance either way.
    while (!done && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 3.1, 0.05);
    // The callback above only sets a flag and changes no scene, so the curtain is still running
    // and can be searched.
    engine::Armature* mascot = findMascot(director()->getRunningScene());
    ASSERT_NE(mascot, nullptr);
    const std::string trick = mascot->getAnimation()->getCurrentAnimationName();
    EXPECT_TRUE(trick == "Animation1" || trick == "Animation2" || trick == "Animation3" ||
                trick == "Animation4")
        << trick;
}

TEST_F(ScreensTest, ACurtainThatCannotBeBuiltHandsOverAtOnce) {
    const std::string background =
        screens_test::TestPack::get().root() + "kelvra/png/cake/loadingAnimation/bg.jpg";
    const std::string aside = background + ".aside";
    // The pack is shared by the tests of this process, so the picture is put back right after
    // loading() returns, before the checks.
    std::filesystem::rename(background, aside);
    runWith(engine::Layer::create());
    director()->pushScene(namedScene("CookieChooseFlavor"));
    frame();
    test_support::LogCapture log;
    int handOvers = 0;
    ChangeLoading::loading([&] {
        ++handOvers;
        director()->replaceScene(namedScene("CookieIngredients"));
    });
    std::filesystem::rename(aside, background);
    EXPECT_EQ(handOvers, 1) << "at once";
    EXPECT_TRUE(log.has({"curtain"}));
    frame();
    EXPECT_EQ(director()->getRunningScene()->getName(), "CookieIngredients");
    EXPECT_EQ(director()->getSceneStackSize(), 1u) << "from the root scene, as with the curtain";
    // Longer than the usual 3.1 s, so a late second hand-over would be counted.
    seconds(4.0f);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(ScreensTest, TheCurtainStartsFromTheRootScene) {
    runWith(engine::Layer::create());
    director()->pushScene(namedScene("ChooseFood"));
    frame();
    director()->pushScene(namedScene("EatLayer"));
    frame();
    ASSERT_EQ(director()->getSceneStackSize(), 3u);
    ChangeLoading::loading([] {});
    frame();
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// The hand-overs the game already makes are played for real, with the stack depth in the trace
// (tests/e2e/navigation_test.sh). The eating screen is not built yet: its push over the
// decoration screen, the pop back to it and the pop to the root for the next food are replayed
// here with stand-ins. The stack never grows past 3.
TEST_F(ScreensTest, TheEatingScreenPushesAndPopsOverTheDecorationAtMostThreeDeep) {
    auto fade = [](const char* name) {
        return engine::TransitionFade::create(0.8f, namedScene(name), engine::Color3B::WHITE);
    };
    struct Step {
        const char* what;
        // Scenes are created inside the call, so each step gets a new one at the moment it runs.
        std::function<void()> handOver;
        size_t depthAfter;
    };
    engine::Director* d = director();
    const std::vector<Step> steps = {
        {"home pushes the food choice", [&] { d->pushScene(fade("ChooseFood")); }, 2},
        {"decoration replaces it", [&] { d->replaceScene(namedScene("DecorationLayer")); }, 2},
        {"eating pushed over decoration", [&] { d->pushScene(fade("EatLayer")); }, 3},
        {"back to the decoration", [&] { d->popScene(); }, 2},
        {"eating again", [&] { d->pushScene(fade("EatLayer")); }, 3},
        {"next: pop to root, food choice",
         [&] {
             // The pop has to come first: replacing first would put the food choice on top of the
             // stack, and the pop would then discard it.
             d->popToRootScene();
             d->replaceScene(fade("ChooseFood"));
         },
         1},
    };
    runWith(engine::Layer::create());
    size_t deepest = 0;
    for (const Step& step : steps) {
        step.handOver();
        // 70 frames, about 1.17 s, outlast the 0.8 s fade of 48 frames. The depth is sampled in
        // each, so a short peak during a transition counts too.
        for (int i = 0; i < 70; ++i) {
            frame();
            deepest = std::max(deepest, d->getSceneStackSize());
        }
        EXPECT_EQ(d->getSceneStackSize(), step.depthAfter) << step.what;
    }
    EXPECT_LE(deepest, 3u);
}

TEST_F(ScreensTest, TheNavigatorRunsTheFirstSceneAndFadesToTheOthers) {
    engine::Scene* first = namedScene("first");
    // Nothing is running yet, so there is no scene to fade from and one frame is enough.
    SceneManager::getInstance()->replaceScene(first);
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);
    engine::Scene* second = namedScene("second");
    SceneManager::getInstance()->replaceScene(second);
    seconds(0.5f);
    EXPECT_TRUE(director()->isInTransition());
    // Together with the 30 frames above this makes 63, just past the 60 of the fade.
    seconds(0.55f);
    EXPECT_EQ(director()->getRunningScene(), second) << "after a 1.0 s fade";
}

}  // namespace
