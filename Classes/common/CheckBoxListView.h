#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
namespace ui {
class CheckBox;
}
}  // namespace engine

// A row of check boxes of which at most one is selected: tabs. The list, not the boxes,
// keeps the selection; after every tap the boxes are set to show it (the selected one gray
// when use-gray is on, the others white).
class CheckBoxListView : public engine::Ref {
  public:
    using Callback = std::function<void(engine::ui::CheckBox* box, size_t index)>;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static CheckBoxListView* create();
    ~CheckBoxListView() override;
    bool init() { return true; }

    // The boxes are the container's direct children that are check boxes, in child order (a
    // scroll view's: those of its inner container).
    void setContainer(engine::Node* container);
    // Nothing selected, all white; no callback.
    void resetState();
    void setUserGary(bool useGray) { m_useGray = useGray; }
    void setSelectCallback(Callback callback) { m_select = std::move(callback); }
    void setUnselectCallback(Callback callback) { m_unselect = std::move(callback); }

    size_t getSelectedIndex() const { return m_selected; }
    size_t getBoxCount() const { return m_boxes.size(); }
    engine::ui::CheckBox* getBox(size_t index) const;

    // What a tap on the box does (the boxes' event listeners call it).
    void tapped(engine::ui::CheckBox* box);

  private:
    void wobble(engine::ui::CheckBox* box);
    void showSelection();
    void forgetBoxes();

    engine::Vector<engine::ui::CheckBox*> m_boxes;
    size_t m_selected = kNone;
    bool m_useGray = false;
    Callback m_select;
    Callback m_unselect;
};
