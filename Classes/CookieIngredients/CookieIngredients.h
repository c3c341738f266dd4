#pragma once

#include <string>

#include "BaseMakeLayer/BaseMakeLayer.h"

namespace engine {
class FiniteTimeAction;
}
class StudioLayer;

// The cookie dough: milk, vanilla and white sugar come first, flour, egg and butter once three
// are poured; each is dragged into the bowl, then the dough is stirred through the five
// pictures of the chosen flavour. The start-over button is the step screens' own.
class CookieIngredients : public BaseMakeLayer {
  public:
    static constexpr const char* kSceneFile = "CookieIngredients.csb";

    ENGINE_CREATE_FUNC(CookieIngredients)
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void stopPrompt() override;
    void fallEnd(engine::Node* node, LQComponent* component, OperateListner* listener) override;
    void mixEnd(engine::Node* node, LQComponent* component, OperateListner* listener) override;

    void showThing(const std::string& name, float delay);

  private:
    void addVanillaScenes();
    engine::FiniteTimeAction* inBowlAction(const std::string& name, DragFall* fall);
    engine::FiniteTimeAction* inBowlEffect(const std::string& name, DragFall* fall);
    static engine::FiniteTimeAction* containerAction(const std::string& name,
                                                     engine::Node* container);
    void flyInThing(const std::string& name, DragFall* fall);

    StudioLayer* m_vanillaBottle = nullptr;  // a child of "optionLayer"
};
