/*
 * Adds a built screen to its scene; a null one is refused.
 */
#include "BaseScene.h"

bool BaseScene::holdScreen(engine::Node* screen, int zOrder) {
    if (!screen)
        return false;
    addChild(screen, zOrder);
    return true;
}
