/*
 * Creates the home layer only after the base scene initialises.
 */
#include "HomeScene.h"

#include "HomeLayer.h"

bool HomeScene::init() {
    return Scene::init() && holdScreen(HomeLayer::create());
}
