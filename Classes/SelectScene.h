#pragma once

#include "BaseScene.h"

// The scene of the cake flavour choice.
class SelectScene : public BaseScene {
  public:
    ENGINE_CREATE_FUNC(SelectScene)
    bool init() override;
};
