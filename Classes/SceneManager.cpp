#include "SceneManager.h"

#include "DecorationScene.h"
#include "HomeScene.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "SelectScene.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/TransitionFade.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFadeSeconds = 1.0f;

// The scene, or an empty one when it could not be built, so that the game goes on.
engine::Scene* orEmpty(engine::Scene* scene) {
    return scene ? scene : engine::Scene::create();
}

// A new scene with the screen in it; an empty one when the screen could not be built.
engine::Scene* sceneHolding(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    if (screen)
        scene->addChild(screen);
    return scene;
}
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
    replaceScene(orEmpty(SelectScene::create()));
}

void SceneManager::enterMakeScene() {
    replaceScene(sceneHolding(MakeScene::create()));
}

void SceneManager::enterOvenScene() {
    replaceScene(sceneHolding(OvenScene::create()));
}

void SceneManager::enterDecScene() {
    replaceScene(orEmpty(DecorationScene::create()));
}

// A home screen that cannot be built leaves an empty scene, and the game goes on.
engine::Scene* SceneManager::createHomeScene() {
    return orEmpty(HomeScene::create());
}
