#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/BaseStepLayer.h"

namespace engine {
class Sprite;
}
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
    std::vector<std::string> m_categories;
    KDS::MyScollView* m_itemList = nullptr;  // made by the concrete screen, a child of its holder
    std::string m_category;
    engine::Sprite* m_selectionFrame = nullptr;  // retained

  private:
    void playClip(const char* clip, void (BaseDecorationLayer::*atEnd)());
    void askToReset();

    engine::Vec2 m_containerRest;
};
