#pragma once

#include "common/BaseStepLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
class FiniteTimeAction;
}
class FrameStatus;
class LQComponent;
class MoveHideShade;
class OperateListner;

// The third cookie screen: the dough is rolled flat with a pin, first one way, then, once the
// pin has turned, the other. The dough's four pictures grow only while the pin rolls on it;
// after 7.8 s of rolling the pin leaves under a burst of stars and the cutting follows.
class CookieRoll : public BaseStepLayer {
    DYN_DECLARE_CLASS(CookieRoll)

  public:
    static constexpr const char* kSceneFile = "CookieRoll.csb";
    static constexpr int kDoughPictures = 4;
    static constexpr int kShakeTag = 210;

    ENGINE_CREATE_FUNC(CookieRoll)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    void changeFunc(int stage);
    void toucComponetCallback(engine::Node* node, LQComponent* component, OperateListner* listener);

    MoveHideShade* getPinMover() const { return m_pinMover; }

  private:
    engine::FiniteTimeAction* stageCall(int stage);
    engine::FiniteTimeAction* shapeSequence(int k, FrameStatus* poses);
    engine::FiniteTimeAction* fadeSequence(int k);
    // The dough pictures, and with `withGroup` their group "dough" too.
    void setDoughRunning(bool running, bool withGroup);
    void bringPin();
    void pinArrived();
    void shakePin();
    void rollOnTheDough();
    void turnThePin();
    void rollingDone();
    void addStars(engine::Node* dough);

    MoveHideShade* m_pinMover = nullptr;  // owned by the pin
    bool m_rolled = false;
};
