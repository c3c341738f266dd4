#pragma once

#include "BaseScene.h"

// The scene of the cake decoration, entered from the oven.
class DecorationScene : public BaseScene {
  public:
    ENGINE_CREATE_FUNC(DecorationScene)
    bool init() override;
};
