#pragma once

#include <string>

#include "common/OvenStepLayer.h"

class LQComponent;
class OperateListner;

// The fifth cookie screen: the tray of cut cookies goes into the oven, the child presses the
// oven button, the cookies bake behind the door while the light flickers, the door opens and
// the six baked cookies pop up on the pan; the one the child taps flies to the middle and is
// the cookie to decorate.
class CookieBake : public OvenStepLayer {
  public:
    static constexpr const char* kSceneFile = "CookieBake.csb";
    static constexpr int kPlaces = 6;

    ENGINE_CREATE_FUNC(CookieBake)
    CookieBake();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    void touchCookie(engine::Node* node, LQComponent* component, OperateListner* listener);

  private:
    void startBaking(engine::ui::Widget* button) override;
    void bakingDone();
    void placeBakedCookies();
    void cookiesOut();

    engine::Node* m_tray = nullptr;  // the scene's "cookie"
    bool m_chosen = false;
};
