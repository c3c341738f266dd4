#include "CookieCut/CookieCut.h"

#include "PelmoraFoodData.h"
#include "engine/scene/Scene.h"

engine::Scene* CookieCut::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CookieCut::create());
    return scene;
}

CookieCut::CookieCut() : m_shapes(PelmoraFoodData::getCookieShapes()) {}

bool CookieCut::init() {
    return BaseStepLayer::init();
}
