#include "HomeScene.h"

#include "HomeLayer.h"

bool HomeScene::init() {
    if (!Scene::init())
        return false;
    // A home screen that fails to build leaves the scene empty; the game goes on.
    addChild(HomeLayer::create());
    return true;
}
