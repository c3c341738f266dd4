#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/BaseStepLayer.h"

namespace engine {
class ClippingNode;
class RenderTexture;
class Sprite;
}  // namespace engine
namespace KDS {
class EventSprite;
class MyScollView;
}  // namespace KDS

// What the screens that decorate a food share: the categories of the food record, the column
// of a category's items that slides in and out with the scene's "showIcon" and "hideIcon"
// clips, the frame that marks the chosen item and the reset button with its question.
class BaseDecorationLayer : public BaseStepLayer {
  public:
    static constexpr const char* kShowIconClip = "showIcon";
    static constexpr const char* kHideIconClip = "hideIcon";
    static constexpr const char* kResetButton = "btn_reset";
    static constexpr const char* kResetQuestion = "Are you sure you want to reset?";
    static constexpr const char* kSelectionFrame = "ui/dec/dec_bg2_xuanzhong.png";
    static constexpr const char* kSelectionSound = "sound/other/category_selection_1.mp3";
    // How far the column starts from its rest place, and how long it takes to get there.
    static constexpr float kSlideDistance = 400.0f;
    static constexpr float kSlideSeconds = 0.5f;
    // The fruit tart's rim: what is dropped on the crust is hidden, the crust is drawn over it.
    static constexpr const char* kRimStencil = "png/Fruit Tart/4/send3.png";
    static constexpr const char* kRimOverlay = "png/Fruit Tart/4/send2.png";
    static constexpr float kStampGrowSeconds = 0.2f;
    // The tag of a stamp's grow action, so a picture taken meanwhile shows its final size.
    static constexpr int kStampGrowTag = 523;

    ~BaseDecorationLayer() override;
    bool init() override;

    // The items of category `index` go into the column, waiting out of sight to slide in.
    virtual void creatIcon(size_t index);
    virtual void showEnd();
    virtual void hideEnd() {}
    virtual void reset() {}
    // A tap on an item of the column: the frame goes on it, then freeClick.
    virtual void catagoreClick(KDS::EventSprite* item, size_t index, KDS::MyScollView* list);
    virtual void freeClick(KDS::EventSprite* /*item*/, size_t /*index*/,
                           KDS::MyScollView* /*list*/) {}

    void showCatagore();
    void hideCatagore();
    void touchEnd(engine::ui::Widget* widget) override;

    // The icons of a category.
    static std::vector<std::string> iconPaths(const std::string& category);

    const std::vector<std::string>& getCategories() const { return m_categories; }
    void setCategories(std::vector<std::string> categories) {
        m_categories = std::move(categories);
    }
    const std::string& getCurrentCategory() const { return m_category; }
    KDS::MyScollView* getItemList() const { return m_itemList; }
    engine::Sprite* getSelectionFrame() const { return m_selectionFrame; }

  protected:
    // The item column, standing in `holder` ("icon_bg").
    void addItemList(engine::Node* holder);
    // An inverted clip with the rim stencil at `stencilPlace` in `food`, and the crust drawn
    // over it at the middle of `food`.
    engine::ClippingNode* addRimClip(engine::Node* food, const engine::Vec2& stencilPlace);
    // The prompt shows and rocks where it stands, until the next stamp.
    void rockPrompt();
    // A stamp of `path` at `position` in `parent`, turned at random when `turned`, growing to
    // a random size. Null (logged) without its picture.
    engine::Sprite* placeStamp(const std::string& path, engine::Node* parent,
                               const engine::Vec2& position, bool turned);
    // The scene's "food" drawn alone into a picture of its size, with every piece at its final
    // size and no selection box; null (logged) without "food" or a picture.
    engine::RenderTexture* drawFood();

    std::vector<std::string> m_categories;
    KDS::MyScollView* m_itemList = nullptr;  // made by the concrete screen, a child of its holder
    std::string m_category;
    engine::Sprite* m_selectionFrame = nullptr;  // retained

  private:
    void playClip(const char* clip, void (BaseDecorationLayer::*atEnd)());
    void askToReset();

    engine::Vec2 m_containerRest;
};
