#pragma once

#include "common/BaseStepLayer.h"
#include "engine/ui/Widget.h"

class LQComponent;
class OperateListner;

// The fifth cookie screen: the tray of cut cookies goes into the oven, the child presses the
// oven button, the cookies bake behind the door while the light flickers, the door opens and
// the six baked cookies pop up on the pan; the one the child taps flies to the middle and is
// the cookie to decorate.
class CookieBake : public BaseStepLayer {
  public:
    static constexpr const char* kSceneFile = "CookieBake.csb";
    static constexpr int kPlaces = 6;

    ENGINE_CREATE_FUNC(CookieBake)
    // A new scene holding a new baking screen.
    static engine::Scene* createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    void touchCookie(engine::Node* node, LQComponent* component, OperateListner* listener);

  private:
    engine::ui::Widget* ovenButton() const;
    void trayIn();
    void startBaking(engine::ui::Widget* button);
    void bakingDone();
    void placeBakedCookies();
    void cookiesOut();

    engine::Node* m_tray = nullptr;  // the scene's "cookie"
    bool m_baking = false;
    bool m_chosen = false;
};
