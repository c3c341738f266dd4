#pragma once

#include "ScreenLayers.h"
#include "common/DialogCallback.h"
#include "engine/events/Event.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"

// The base of the cake screens that are not making steps (the flavour choice, the decoration):
// three stacked layers (background, content, interface) and the back key, whose action and
// question the screen itself gives. Entering it frees the pictures nothing uses any more.
class BaseLayer : public engine::Layer, public DialogCallback {
  public:
    bool init() override;
    void onEnter() override;

    virtual void onKeyReleasedCallBack(engine::KeyCode code, engine::Event* event);
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    void addToBackGroundLayer(engine::Node* node, int zOrder);
    void addToContentLayer(engine::Node* node, int zOrder);
    void addToUILayer(engine::Node* node, int zOrder);

    bool isDialogOpen() const { return m_dialogLock; }

  protected:
    bool initNecessary();

    // Set by the screen while its back-key question is open, cleared by the answers.
    bool m_dialogLock = false;
    engine::Size m_visibleSize;
    engine::Size m_winSize;
    engine::Vec2 m_visibleOrigin;

  private:
    void initUI();
    void registEvent();

    ScreenLayers m_layers;
};
