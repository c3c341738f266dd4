#pragma once

#include "common/BaseStepLayer.h"

namespace engine {
class Scene;
}

// The fruit tart's filling goes into the tart shell: the mixing bowl slides in and the shell
// flies in; the child drags the bowl over the shell, where it tips and pours while the filling
// runs out of the bowl and fills the shell. The empty bowl leaves, the shell comes to the
// middle and grows, and the oven follows.
class FruitTartPour : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "FruitTartPour.csb";

    ENGINE_CREATE_FUNC(FruitTartPour)

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Its studio buttons do nothing beyond the framework's press feedback.
    void touchEnd(engine::ui::Widget* /*widget*/) override {}

  private:
    void preparePour();
    void startHint();
    void streamStart();
    void streamEnd();
    void pourStarted(engine::Node* bowl);
    void pourFinished(engine::Node* bowl);
    void burstAndBake();
};
