#pragma once

#include "engine/platform/Application.h"

// What the engine calls first: the drawing surface, the frame rate, the screen adaptation,
// the asset search path and the loading screen; and the trips to the background and back.
class AppShell : public engine::Application {
  public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The game's application delegate, owned by the frontend that calls it.
engine::Application* createApplication();
