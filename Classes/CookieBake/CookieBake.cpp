#include "CookieBake/CookieBake.h"

#include "common/StudioLayer.h"

engine::Scene* CookieBake::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CookieBake::create());
    return scene;
}

bool CookieBake::init() {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(kSceneFile);
    if (m_studioLayer)
        addChild(m_studioLayer);
    return true;
}

void CookieBake::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
}

void CookieBake::touchEnd(engine::ui::Widget*) {}
void CookieBake::onPositiveClick(void*) {}
void CookieBake::onNegativeClick(void*) {}
void CookieBake::touchCookie(engine::Node*, LQComponent*, OperateListner*) {}
void CookieBake::touchEvent(engine::Ref*, engine::ui::TouchEventType) {}
