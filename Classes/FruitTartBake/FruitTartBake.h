#pragma once

#include "common/OvenStepLayer.h"

// The filled tart goes into the oven and the door closes; the child presses the oven button,
// the light flickers while the tart bakes golden behind the door, the door opens and the tart
// comes to the middle. Touches stay on while it bakes, so the child can still start over.
class FruitTartBake : public OvenStepLayer {
  public:
    static constexpr const char* kSceneFile = "FruitTartBake.csb";

    ENGINE_CREATE_FUNC(FruitTartBake)
    FruitTartBake();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    engine::Node* getTart() const { return m_tart; }

  private:
    void startBaking(engine::ui::Widget* button) override;
    void bakingDone();
    void burstAndTopping();

    engine::Node* m_tart = nullptr;  // the scene's "fruitTart"
};
