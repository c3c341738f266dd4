#pragma once

#include <string>

#include "common/BaseHomeLayer.h"

namespace engine {
class Armature;
class Ref;
class Sprite;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

class MySpriteButton;

// The title screen: the table with the three foods slides in, the logo drops, the mascot
// waves, and the play button spins in and leads to the food choice. Built in code, without a
// scene file. On Chinese devices a small link opens the parents' contact panel.
class HomeLayer : public BaseHomeLayer {
    DYN_DECLARE_CLASS(HomeLayer)

  public:
    static constexpr int kPlayTag = 1;
    // How far the table, the bar and the logo start outside their resting places.
    static constexpr float kSlideDistance = 1000.0f;
    static const std::string kPictureFolder;
    // Settings of the build.
    static const std::string userAgreementUrl;
    static const std::string privacyPolicyUrl;
    static const std::string serviceEmail;

    ENGINE_CREATE_FUNC(HomeLayer)
    bool init() override;
    void onEnter() override;

    void initView();
    void initUI();
    void showTable();
    void showUIBar();
    void showLogo();
    void showUI();
    void clickBtn(engine::Ref* sender);

    engine::Sprite* getTable() const { return m_table; }
    engine::Sprite* getButtonBar() const { return m_buttonBar; }
    engine::Sprite* getLogo() const { return m_logo; }
    MySpriteButton* getPlayButton() const { return m_playButton; }
    engine::Armature* getMascot() const { return m_mascot; }
    // Null on devices that are not set to Chinese.
    engine::ui::Button* getContactLink() const { return m_contactLink; }
    // Null while the panel is closed.
    engine::ui::Layout* getContactPanel() const { return m_contactPanel; }

  private:
    static bool usesChinese();
    void addMascot();
    void startMascotLoop();
    void addContactLink();
    void showContactPanel();
    void addPanelLink(const std::string& name, const std::string& text, float y,
                      const std::string& url);
    void closeContactPanel();
    void leaveForFoodChoice();

    // All children of the layer (the play button of the bar); null when missing.
    engine::Sprite* m_table = nullptr;
    engine::Sprite* m_buttonBar = nullptr;
    engine::Sprite* m_logo = nullptr;
    MySpriteButton* m_playButton = nullptr;
    engine::Armature* m_mascot = nullptr;
    engine::ui::Button* m_contactLink = nullptr;
    engine::ui::Layout* m_contactPanel = nullptr;
};
