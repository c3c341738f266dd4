#pragma once

#include "common/SingleTon.h"

namespace engine {
class Scene;
}

// Moves the cake line and the start-over answers between screens, with 1.0 s white fades.
class SceneManager : public SingleTon<SceneManager> {
  public:
    // Runs `scene` as the first scene when none runs yet, else fades over to it.
    void replaceScene(engine::Scene* scene);
    void enterHomeScene();
    // The cake flavour choice.
    void enterSelectScene();
    // The batter.
    void enterMakeScene();
    // The oven.
    void enterOvenScene();
    // The cake decoration, once the cake is baked.
    void enterDecScene();

    // A new scene holding a new home screen.
    static engine::Scene* createHomeScene();
};
