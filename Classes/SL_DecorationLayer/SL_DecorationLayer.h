#pragma once

#include <string>

#include "AdapterScreen.h"
#include "BaseLayer.h"
#include "engine/base/Containers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
class MenuItem;
class RenderTexture;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class FillMaterialModel;
class KDGridView;
class KSDecorationAdapter;
class UnitScrollView;

// The cake's last stop before eating: the baked cake sweeps in on its stand, a shelf of five
// decoration categories slides in along the bottom, and a tap on one brings in a column of its
// pieces on the right. A tapped piece jumps onto the cake as a movable decoration; a tapped
// plate lands on the stand and takes its place. Reset asks before clearing; next keeps a
// picture of the decorated cake and opens the eating screen over this one.
class SL_DecorationLayer : public BaseLayer {
  public:
    static constexpr int kResetTag = 51;
    static constexpr int kNextTag = 54;
    static constexpr int kBackUserData = 101;
    static constexpr int kResetUserData = 102;
    static constexpr int kPlatesCategory = 4;
    static constexpr int kPlacedUserData = 1;
    static constexpr const char* kQuestion = "你是想要重新装饰吗?";
    static constexpr const char* kBackground = "kelvra/png/Fruit Tart/4/bg.jpg";
    static constexpr const char* kHighlight = "kelvra/png/cake/dec/dec_bg2_xuanzhong.png";
    static constexpr const char* kSparkle = "kelvra/particles/decorateParticle.plist";
    // The cake's point on its stand (and on every plate, which has the stand's size).
    static constexpr float kCakeX = 244.0f;
    static constexpr float kCakeY = 400.0f;
    static constexpr float kPanelAway = 500.0f;

    ENGINE_CREATE_FUNC(SL_DecorationLayer)
    ~SL_DecorationLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void startAnimtion();
    void typeItemClick(int gridTag, engine::MenuItem* item, int index);
    void onUnitCallback(int gridTag, engine::MenuItem* item, int index);
    void showIconBg();
    void hideIconBg();
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void onKeyReleasedCallBack(engine::KeyCode code, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;
    // Next's picture: every piece quiet and for good, the plain cake where it stands and the
    // pieces over it, saved as the cake's eating picture.
    void saveCake();

    KDGridView* getStrip() const { return m_strip; }
    UnitScrollView* getColumn() const { return m_column; }
    const engine::Vector<engine::Sprite*>& getCategoryIcons() const { return m_categoryIcons; }
    engine::MenuItem* getSelectedIcon() const { return m_selectedIcon; }
    int getOpenCategory() const { return m_pIndex; }
    engine::Sprite* getItemPanel() const { return m_itemPanel; }
    const engine::Vec2& getItemPanelHome() const { return m_itemPanelHome; }
    engine::Sprite* getCategoryPanel() const { return m_categoryPanel; }
    engine::Sprite* getHighlight() const { return m_highlight; }
    engine::Sprite* getSceneRoot() const { return m_sceneRoot; }
    engine::Sprite* getStand() const { return m_stand; }
    engine::Sprite* getBanner() const { return m_banner; }
    engine::ui::Button* getResetButton() const { return m_resetButton; }
    engine::ui::Button* getNextButton() const { return m_nextButton; }
    engine::Layer* getDecorationLayer() const { return decorationLayer; }

  private:
    void initData();
    void initUI();
    void addBackground();
    void addStand();
    void addCategoryPanel();
    void addItemPanel();
    engine::ui::Button* addButton(const std::string& picture, const std::string& name, int tag,
                                  const engine::Vec2& anchor, BorderType side);
    void addBanner();

    std::string categoryIconPath(int category) const;
    std::string itemPath(int index) const;
    std::string cakePath() const;
    // Every fill of the column forgets the highlight, which went with the old icons.
    void loadColumn(int category);
    void whitenIcons();
    void closeCategory();
    void sendBannerAway();
    void openCategory(engine::MenuItem* item, int index);
    void moveHighlightTo(engine::MenuItem* item);
    void flyPlate(engine::MenuItem* item, int index);
    void landPlate(const std::string& path);
    void flyItem(engine::MenuItem* item, int index);
    void landItem(FillMaterialModel* model);
    void enableGrids(bool enabled);
    // The strip follows the panel's slide; a new slide stops the one that runs.
    void slidePanel(const engine::Vec2& target, bool elasticOut);
    void sparkleAt(const engine::Vec2& world, int zOrder);
    void ask(int userData);
    void reset();
    void next();
    engine::RenderTexture* drawCake();
    void pushEating();

    engine::Vector<engine::Sprite*> m_categoryIcons;
    KDGridView* m_strip = nullptr;  // children
    KSDecorationAdapter* m_stripAdapter = nullptr;
    UnitScrollView* m_column = nullptr;
    engine::MenuItem* m_selectedIcon = nullptr;  // a child of the strip while selected
    int m_pIndex = -1;
    engine::Sprite* m_categoryPanel = nullptr;
    engine::Sprite* m_itemPanel = nullptr;
    engine::Vec2 m_itemPanelHome;
    engine::Sprite* m_highlight = nullptr;  // a child of a column icon, or none
    engine::Sprite* m_sceneRoot = nullptr;
    engine::Sprite* m_stand = nullptr;
    engine::Sprite* m_banner = nullptr;
    engine::ui::Button* m_resetButton = nullptr;
    engine::ui::Button* m_nextButton = nullptr;
    engine::Layer* decorationLayer = nullptr;  // retained
};
