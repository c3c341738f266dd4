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

// A new scene with the screen in it; an empty one when the screen could not be built, and the
// game goes on.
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
    engine::Scene* scene = SelectScene::create();
    replaceScene(scene ? scene : engine::Scene::create());
}

void SceneManager::enterMakeScene() {
    replaceScene(sceneHolding(MakeScene::create()));
}

void SceneManager::enterOvenScene() {
    replaceScene(sceneHolding(OvenScene::create()));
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
