#include "SceneManager.h"

#include "engine/base/Log.h"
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

// The home screen is not built yet: an empty scene stands in, named so that the trace says
// so plainly.
engine::Scene* SceneManager::createHomeScene() {
    engine::logTagged(engine::LogPriority::Warn, "game",
                      "the home screen is not built yet; showing an empty scene instead");
    engine::Scene* scene = engine::Scene::create();
    scene->setName("HomeLayer-not-built");
    return scene;
}
