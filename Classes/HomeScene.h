#pragma once

#include "engine/scene/Scene.h"

// The scene the navigator builds for going home: it holds a new home screen.
class HomeScene : public engine::Scene {
  public:
    ENGINE_CREATE_FUNC(HomeScene)
    bool init() override;
};
