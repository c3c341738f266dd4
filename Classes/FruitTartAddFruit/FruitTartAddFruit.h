#pragma once

#include "common/BaseDecorationLayer.h"

namespace engine {
class ClippingNode;
class Scene;
}  // namespace engine

// The baked tart in the middle and a column of fruit at the side: the child taps a fruit, then
// taps the tart to drop pieces of it on the filling, as many as they like. Next saves a picture
// of the tart with its fruit, which the decoration screen then shows as the food.
class FruitTartAddFruit : public BaseDecorationLayer {
  public:
    static constexpr const char* kSceneFile = "FruitTartAddFruit.csb";
    static constexpr const char* kCategory = "fruit";
    static constexpr int kNoFruit = -1;

    ENGINE_CREATE_FUNC(FruitTartAddFruit)

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;
    void freeClick(KDS::EventSprite* item, size_t index, KDS::MyScollView* list) override;
    void reset() override;

    int getFruitIndex() const { return m_fruitIndex; }
    engine::ClippingNode* getRimClip() const { return m_rimClip; }

  private:
    void addRim();
    void tartArrived();
    void dropFruit(engine::ui::Widget* fruitLayer);
    void next();

    int m_fruitIndex = kNoFruit;
    engine::ClippingNode* m_rimClip = nullptr;  // a child of "food"
    // A second release of next in the frame of the first saves and leaves once.
    bool m_goingOn = false;
};
