#include "CookieRoll/CookieRoll.h"

#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"

DYN_IMPLEMENT_CLASS(CookieRoll)

engine::Scene* CookieRoll::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CookieRoll::create());
    return scene;
}

bool CookieRoll::init() {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(kSceneFile);
    if (m_studioLayer)
        addChild(m_studioLayer);
    return true;
}

void CookieRoll::onEnter() {
    BaseStepLayer::onEnter();
}

void CookieRoll::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
}

void CookieRoll::touchEnd(engine::ui::Widget*) {}
void CookieRoll::onPositiveClick(void*) {}
void CookieRoll::onNegativeClick(void*) {}
void CookieRoll::changeFunc(int) {}
void CookieRoll::toucComponetCallback(engine::Node*, LQComponent*, OperateListner*) {}
void CookieRoll::touchEvent(engine::Ref*, engine::ui::TouchEventType) {}
