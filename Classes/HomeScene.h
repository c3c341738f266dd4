#pragma once

#include "BaseScene.h"

// The scene the navigator builds for going home: it holds a new home screen.
class HomeScene : public BaseScene {
  public:
    ENGINE_CREATE_FUNC(HomeScene)
    bool init() override;
};
