#include "AppShell.h"

#include "AdapterScreen.h"
#include "LoadingLayer.h"
#include "PelmoraFoodData.h"
#include "StartOption.h"
#include "common/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetReaders.h"

namespace {
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;
}  // namespace

void AppShell::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

// The desktop frontend makes the drawing surface before launch, so there is no view to
// create here.
bool AppShell::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);
    AdapterScreen::getInstance()->setUpScreenAdapter(kDesignWidth, kDesignHeight);
    // Paths starting with "kelvra/" are found from the resource root, every other one below
    // "kelvra/": both name files of the same tree.
    engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
    // Scene files name widget, particle and armature kinds.
    engine::ui::registerWidgetReaders();
    engine::registerEffectKinds();

    std::string error;
    engine::Node* first = StartOption::createStartScreen(getLaunchOptions(), error);
    if (!error.empty()) {
        engine::logTagged(engine::LogPriority::Error, "pelmora", "%s", error.c_str());
        return false;
    }
    if (first) {
        // As if the player had come this far: making music and the step screens' back key.
        SoundPlayer::getInstance()->playBackGroundMusic("sound/make stage.mp3");
        LoadingLayer::installBackKey();
    } else {
        first = LoadingLayer::create();
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(first);
    director->runWithScene(scene);
    return true;
}

void AppShell::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

engine::Application* createApplication() {
    return new AppShell();
}
