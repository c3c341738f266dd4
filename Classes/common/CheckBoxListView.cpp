/*
 * Makes a row of check boxes act as tabs. setContainer collects the boxes and points their
 * listeners at tapped, which updates m_selected, lets showSelection rewrite every box from it and
 * then calls one callback.
 */
#include "common/CheckBoxListView.h"

#include <utility>

#include "common/ActionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

namespace {

// (scale x, scale y, seconds) of the tab's wobble.
constexpr float kWobble[][3] = {{1.0f, 0.8f, 0.13f},  {0.82f, 1.0f, 0.11f}, {1.0f, 0.86f, 0.1f},
                                {0.88f, 1.0f, 0.09f}, {1.0f, 0.89f, 0.08f}, {1.0f, 1.0f, 0.07f}};

}  // namespace

CheckBoxListView* CheckBoxListView::create() {
    return engine::createWithInit<CheckBoxListView>();
}

CheckBoxListView::~CheckBoxListView() {
    forgetBoxes();
}

// The listeners capture this list by raw pointer, and a box can outlive the list on screen, so
// each one is detached before the boxes are dropped.
void CheckBoxListView::forgetBoxes() {
    for (engine::ui::CheckBox* box : m_boxes)
        box->addEventListener(nullptr);
    m_boxes.clear();
    m_selected = kNone;
}

void CheckBoxListView::setContainer(engine::Node* container) {
    // Switching containers loses the selection, and a null container leaves the list empty.
    forgetBoxes();
    if (!container)
        return;
    // A scroll view keeps its children in its inner container.
    if (auto* scrolling = dynamic_cast<engine::ui::ScrollView*>(container))
        container = scrolling->getInnerContainer();
    for (engine::Node* child : container->getChildren()) {
        auto* box = dynamic_cast<engine::ui::CheckBox*>(child);
        if (!box)
            continue;
        m_boxes.pushBack(box);
        box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBoxEventType) {
            tapped(static_cast<engine::ui::CheckBox*>(sender));
        });
    }
    showSelection();
}

engine::ui::CheckBox* CheckBoxListView::getBox(size_t index) const {
    return index < m_boxes.size() ? m_boxes.at(index) : nullptr;
}

void CheckBoxListView::resetState() {
    m_selected = kNone;
    showSelection();
}

void CheckBoxListView::tapped(engine::ui::CheckBox* box) {
    size_t index = kNone;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i) == box)
            index = i;
    }
    if (index == kNone)
        return;
    wobble(box);
    // With box 2 selected, tapping 2 clears the selection and calls only the unselect callback.
    // With box 0 selected, tapping 2 calls only the select callback; box 0 is not reported as
    // unselected.
    const bool unselecting = index == m_selected;
    m_selected = unselecting ? kNone : index;
    // Done before the callbacks, so they see the new selection and may change it themselves.
    showSelection();
    // The callbacks may change the screen a lot; the box stays alive through them.
    box->retain();
    if (unselecting && m_unselect)
        m_unselect(box, index);
    else if (!unselecting && m_select)
        m_select(box, index);
    box->release();
}

// The box's own press feedback would scale it at the same time: the wobble replaces it.
void CheckBoxListView::wobble(engine::ui::CheckBox* box) {
    box->stopActionByTag(ActionHelper::kPressFeedbackTag);
    std::vector<engine::FiniteTimeAction*> steps;
    // The six steps last 0.58 s together and end at scale 1, 1. As the wobble carries the tag
    // stopped above, a quick second tap replaces it instead of running two scalings at once.
    for (const auto& step : kWobble)
        steps.push_back(engine::ScaleTo::create(step[2], step[0], step[1]));
    engine::Action* wobble = engine::Sequence::create(steps);
    wobble->setTag(ActionHelper::kPressFeedbackTag);
    box->runAction(wobble);
}

void CheckBoxListView::showSelection() {
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        engine::ui::CheckBox* box = m_boxes.at(i);
        // kNone is larger than any box index, so with nothing selected every box is shown
        // unselected and white.
        const bool selected = i == m_selected;
        box->setSelected(selected);
        box->setColor(selected && m_useGray ? engine::Color3B::GRAY : engine::Color3B::WHITE);
    }
}
