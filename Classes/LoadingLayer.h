#pragma once

#include "common/BaseStepLayer.h"

// The first screen: a blinking "loading" text for three seconds, then the home screen.
class LoadingLayer : public BaseStepLayer {
  public:
    static constexpr float kShowSeconds = 3.0f;

    ENGINE_CREATE_FUNC(LoadingLayer)
    bool init() override;

    // The hand-over to the home screen, with the music and the step screens' back key.
    void enCallBack();
    // The back key of every step screen from now on.
    static void installBackKey();

  private:
    static bool askToStartOver();
};
