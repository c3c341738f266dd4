#include "SceneManager.h"

#include "DecorationScene.h"
#include "HomeScene.h"
#include "SelectScene.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/TransitionFade.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void SceneManager::replaceScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        return;
    }
    director->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::WHITE));
}

void SceneManager::enterHomeScene() {
    replaceScene(createHomeScene());
}

void SceneManager::enterSelectScene() {
    engine::Scene* scene = SelectScene::create();
    replaceScene(scene ? scene : engine::Scene::create());
}

void SceneManager::enterMakeScene() {
    engine::logTagged(engine::LogPriority::Warn, "game",
                      "SelectLayer: the flavour is chosen; batter making is not built yet");
    engine::traceEvent("next",
                       {{"from", "SelectLayer"}, {"to", "MakeScene"}, {"status", "not built yet"}});
}

void SceneManager::enterOvenScene() {
    engine::logTagged(engine::LogPriority::Warn, "game",
                      "MakeScene: the batter is whisked; the oven is not built yet");
    engine::traceEvent("next",
                       {{"from", "MakeScene"}, {"to", "OvenScene"}, {"status", "not built yet"}});
}

void SceneManager::enterDecScene() {
    engine::Scene* scene = DecorationScene::create();
    replaceScene(scene ? scene : engine::Scene::create());
}

// A home screen that cannot be built leaves an empty scene, and the game goes on.
engine::Scene* SceneManager::createHomeScene() {
    engine::Scene* scene = HomeScene::create();
    return scene ? scene : engine::Scene::create();
}
