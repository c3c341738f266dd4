#include "engine/director/Transition.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        logTagged(LogPriority::Error, "engine", "transition without an incoming scene");
        return false;
    }
    if (!Scene::init())
        return false;
    m_duration = duration;
    assignRetained(m_inScene, inScene);
    return true;
}

TransitionScene::~TransitionScene() {
    releaseAndNull(m_inScene);
    releaseAndNull(m_outScene);
}

void TransitionScene::takeOver(Scene* outScene) {
    assignRetained(m_outScene, outScene == m_inScene ? nullptr : outScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene)
        m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
}

void TransitionScene::exitOutScene() {
    if (!m_outScene)
        return;
    m_outScene->onExit();
    if (!Director::getInstance()->isSceneOnStack(m_outScene))
        m_outScene->cleanup();
}

void TransitionScene::finish() {
    if (m_finished)
        return;
    Director* director = Director::getInstance();
    // Replaced before the end: onExit() sends both scenes away instead.
    if (director->getRunningScene() != this || !director->isSceneOnStack(this))
        return;
    m_finished = true;
    exitOutScene();
    // The in scene is running when its callback comes, so that the game may replace or push
    // from there; the callback may also switch the dispatcher off, and nothing here undoes it.
    Scene* inScene = m_inScene;
    inScene->retain();
    director->finishTransition(this, inScene);
    inScene->onEnterTransitionDidFinish();
    inScene->release();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (m_finished)
        return;
    // Replaced before the hand-over ended: both scenes leave the stage.
    m_finished = true;
    exitOutScene();
    m_inScene->onExitTransitionDidStart();
    m_inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_inScene && !Director::getInstance()->isSceneOnStack(m_inScene))
        m_inScene->cleanup();
}

}  // namespace engine
