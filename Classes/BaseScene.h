#pragma once

#include "engine/scene/Scene.h"

// A scene of the cake line that holds one screen, so that the navigator can hand a finished
// scene to the engine.
class BaseScene : public engine::Scene {
  protected:
    // Adds the screen; false when it could not be built, so that the navigator shows an
    // empty scene instead.
    bool holdScreen(engine::Node* screen, int zOrder = 0);
};
