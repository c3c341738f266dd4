#pragma once

#include <string>

#include "BaseMakeLayer/BaseMakeLayer.h"

namespace engine {
class FiniteTimeAction;
}

// The fruit tart's filling: milk, two eggs and sugar come first, flour, vanilla and butter
// ("martha") once four are poured; each is dragged into the bowl, then the filling is stirred
// smooth through four pictures. The spoon tilts as it nears the bowl; the filling does not
// turn. The start-over button is the step screens' own.
class FruitTartIngredients : public BaseMakeLayer {
  public:
    static constexpr const char* kSceneFile = "FruitTartIngredients.csb";
    static constexpr int kStages = 4;

    ENGINE_CREATE_FUNC(FruitTartIngredients)
    FruitTartIngredients();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void stopPrompt() override;
    void fallEnd(engine::Node* node, LQComponent* component, OperateListner* listener) override;
    void mixEnd(engine::Node* node, LQComponent* component, OperateListner* listener) override;

    void showThing(const std::string& name, float delay);

  private:
    engine::FiniteTimeAction* inBowlAction(const std::string& name, engine::Node* container,
                                           engine::Node* inBowl);
};
