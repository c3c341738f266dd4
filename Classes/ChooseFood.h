#pragma once

#include <map>

#include "common/BaseStepLayer.h"

namespace engine {
class ParticleSystem;
}

// Where the player picks what to make: the cake (0), the cookies (1) or the fruit tart (2).
// The foods slide in, the title drops, a tapped food bounces over a sparkle, and the next
// button starts the chosen line.
class ChooseFood : public BaseStepLayer {
    DYN_DECLARE_CLASS(ChooseFood)

  public:
    static constexpr int kFoodCount = 3;
    // The layout also takes the foods a richer scene file might hold.
    static constexpr int kMostFoods = 8;
    static constexpr float kSlideSeconds = 0.8f;
    static constexpr float kSlideDistance = 500.0f;

    ENGINE_CREATE_FUNC(ChooseFood)
    ~ChooseFood() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    int getChosenFood() const { return m_chosenFood; }
    // By food number, for the foods the scene file holds.
    const std::map<int, float>& getRestingHeights() const { return m_restingHeights; }
    engine::ParticleSystem* getSparkle() const { return m_sparkle; }

  private:
    void hideTitles();
    void slideFoodsIn();
    void dropTitle();
    void chooseFood(int index);
    void startChosenLine();
    engine::Node* food(int index) const;
    engine::Node* foodCompanion(int index) const;

    // Keyed by food number, so a scene file that lacks a food cannot shift the others.
    std::map<int, float> m_restingHeights;
    engine::ParticleSystem* m_sparkle = nullptr;  // retained: it moves from food to food
    int m_chosenFood = 0;
};
