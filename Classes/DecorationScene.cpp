/*
 * Puts a new SL_DecorationLayer on screen once the base init succeeds.
 */
#include "DecorationScene.h"

#include "SL_DecorationLayer/SL_DecorationLayer.h"

bool DecorationScene::init() {
    return Scene::init() && holdScreen(SL_DecorationLayer::create(), 0);
}
