#pragma once

#include "common/BaseStepLayer.h"

namespace engine {
class ParticleSystem;
}

// The first cookie screen: eight flavour cookies slide in, the chosen one hops under a
// sparkle, and its flavour goes into the food record for every later cookie screen.
class CookieChooseFlavor : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "CookieChooseFlavor.csb";
    static constexpr int kFlavourCount = 8;

    ENGINE_CREATE_FUNC(CookieChooseFlavor)
    ~CookieChooseFlavor() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

  private:
    void slideCookies(float distance, float seconds);
    void cookiesArrived();
    void choose(int flavour);
    void goToIngredients();

    float m_slideDistance = 800.0f;
    float m_rowY = 0.0f;
    engine::ParticleSystem* m_sparkle = nullptr;  // retained
};
