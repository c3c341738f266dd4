#pragma once

#include "common/BaseStepLayer.h"

// The home screen's base: there the back key asks whether to leave the game.
class BaseHomeLayer : public BaseStepLayer {
  public:
    bool onBack() override;

  private:
    void exitSoon();
};
