#include "SceneManager.h"

#include "HomeScene.h"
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

// A home screen that cannot be built leaves an empty scene, and the game goes on.
engine::Scene* SceneManager::createHomeScene() {
    engine::Scene* scene = HomeScene::create();
    return scene ? scene : engine::Scene::create();
}
