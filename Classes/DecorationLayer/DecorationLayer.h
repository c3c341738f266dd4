#pragma once

#include <string>

#include "common/BaseDecorationLayer.h"

namespace engine {
class ClippingNode;
class Sprite;
namespace ui {
class CheckBox;
}
}  // namespace engine
class CheckBoxListView;
class ScribbleWithCallBack;

// The cookie's (and the fruit tart's) decoration: icing painted with a finger inside the
// food's outline, stamps tapped on, fruit pieces, plates and forks flown in, a reset after a
// question, and next, which saves a picture of the decorated food for the eating screen.
class DecorationLayer : public BaseDecorationLayer {
  public:
    static constexpr const char* kSceneFile = "DecorationLayer.csb";
    static constexpr const char* kBrush = "png/cookies/6/hole_stencilsamll.png";
    static constexpr const char* kTray = "png/Fruit Tart/4/tray.png";
    static constexpr const char* kLandingParticles = "particles/decorateParticle.plist";
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kPlatePopSeconds = 0.4f;
    static constexpr int kNoStamp = -1;

    ENGINE_CREATE_FUNC(DecorationLayer)
    ~DecorationLayer() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    void touchListView(engine::ui::CheckBox* box, size_t index);
    void unSelect(engine::ui::CheckBox* box, size_t index);
    void freeClick(KDS::EventSprite* item, size_t index, KDS::MyScollView* list) override;
    void reset() override;

    CheckBoxListView* getTabs() const { return m_tabs; }
    int getStampIndex() const { return m_stampIndex; }
    ScribbleWithCallBack* getDrawing() const { return m_drawing; }
    engine::ClippingNode* getFoodClip() const { return m_foodClip; }
    engine::ClippingNode* getRimClip() const { return m_rimClip; }

  private:
    void loadTabs();
    void loadEatLayer();
    void comeIn();
    void arrived();
    void addFirstTouchNode();
    void warmUpPainting();
    void setTabsTouchable(bool touchable);

    void setPiecesActive(bool active);
    void chooseIcing(size_t index);
    void armStamp(size_t index);
    void flyItem(KDS::EventSprite* item, size_t index);
    void landed(engine::Sprite* copy, const std::string& path, engine::Node* destination);
    // Plates and forks take the picture, a fruit piece joins the food.
    void flightOver(engine::Sprite* copy, const std::string& path, engine::Node* destination);
    void placeFruit(engine::Sprite* copy, const std::string& path);
    void stamp(engine::ui::Widget* food0);
    void removeDrawing();

    void next();

    CheckBoxListView* m_tabs = nullptr;  // retained
    int m_stampIndex = kNoStamp;
    ScribbleWithCallBack* m_drawing = nullptr;  // a child of the food clip
    engine::ClippingNode* m_foodClip = nullptr;
    engine::ClippingNode* m_rimClip = nullptr;
    engine::Vec2 m_promptHome;
    bool m_paintingWarm = false;
};
