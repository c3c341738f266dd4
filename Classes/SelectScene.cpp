/*
 * Builds the scene around one SelectLayer, failing if Scene::init fails.
 */
#include "SelectScene.h"

#include "SelectLayer/SelectLayer.h"

bool SelectScene::init() {
    return Scene::init() && holdScreen(SelectLayer::create(), 0);
}
