#pragma once

#include "common/BaseStepLayer.h"

namespace engine {
class Scene;
}

// The filled tart goes into the oven and the door closes; the child presses the oven button,
// the light flickers while the tart bakes golden behind the door, the door opens and the tart
// comes to the middle. Touches stay on while it bakes, so the child can still start over.
class FruitTartBake : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "FruitTartBake.csb";

    ENGINE_CREATE_FUNC(FruitTartBake)
    // A new scene holding a new baking screen.
    static engine::Scene* createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    engine::Node* getTart() const { return m_tart; }

  private:
    engine::ui::Widget* ovenButton() const;
    void tartIn();
    void startBaking(engine::ui::Widget* button);
    void bakingDone();
    void burstAndTopping();

    engine::Node* m_tart = nullptr;  // the scene's "fruitTart"
    // A second release in the frame of the first, before the button is disabled, bakes once.
    bool m_baking = false;
};
