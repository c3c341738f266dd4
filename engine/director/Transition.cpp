#include "engine/director/Transition.h"

#include "engine/director/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init())
        return false;
    m_duration = duration;
    assignRetained(m_inScene, inScene);
    // The scene on screen now is the one that leaves, whatever the stack holds by then.
    assignRetained(m_outScene, Director::getInstance()->getRunningScene());
    if (m_outScene == m_inScene)
        releaseAndNull(m_outScene);
    return true;
}

TransitionScene::~TransitionScene() {
    releaseAndNull(m_inScene);
    releaseAndNull(m_outScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene)
        m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
}

void TransitionScene::finish() {
    if (m_finished)
        return;
    m_finished = true;
    Director* director = Director::getInstance();
    if (m_outScene) {
        m_outScene->onExit();
        if (!director->isSceneOnStack(m_outScene))
            m_outScene->cleanup();
    }
    m_inScene->onEnterTransitionDidFinish();
    retain();  // the director drops its references to this scene
    director->finishTransition(this, m_inScene);
    release();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (m_finished)
        return;
    // Replaced before the hand-over ended: both scenes leave the stage.
    m_finished = true;
    Director* director = Director::getInstance();
    if (m_outScene) {
        m_outScene->onExit();
        if (!director->isSceneOnStack(m_outScene))
            m_outScene->cleanup();
    }
    m_inScene->onExitTransitionDidStart();
    m_inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_inScene && !Director::getInstance()->isSceneOnStack(m_inScene))
        m_inScene->cleanup();
}

}  // namespace engine
