#pragma once

#include <functional>

#include "engine/base/Containers.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Event;
class Menu;
class Touch;
}  // namespace engine

class KDAdapter;

// A clipped strip of tappable pictures served by an adapter, laid out in rows and columns and
// scrolled in one direction. It tells a tap on an item from a drag of the strip itself: a
// single move of 5 points or more, or 10 points along the strip in all, is a drag. After a
// drag it can settle on whole items. A tapped item is reported with its index.
class KDGridView : public engine::Layer {
  public:
    // (the grid's tag, the item, the item's index)
    using ItemClick = std::function<void(int, engine::MenuItem*, int)>;

    static KDGridView* create(const engine::Size& viewSize);
    ~KDGridView() override;
    virtual bool initWithSize(const engine::Size& viewSize);

    // Ignored for none; else laid out at once.
    void setAdapter(KDAdapter* adapter);
    KDAdapter* getAdapter() const { return m_adapter; }
    // Lays out again from the same adapter.
    void refresh();
    // Before the adapter is given.
    void setDirection(engine::ui::ScrollDirection direction);
    // A disabled grid takes no touch.
    void setEnable(bool enable) { m_enable = enable; }
    bool isEnable() const { return m_enable; }
    // Without scrolling the strip stays put and no item is offered the touch.
    void setScrollEnable(bool enable) { m_scrollEnable = enable; }

    // The owners read, set and animate the content offset, and put things in the content.
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getContainer() const { return m_container; }
    engine::Menu* getMenu() const { return m_menu; }
    const engine::Vector<engine::MenuItem*>& getItems() const { return m_items; }
    bool isLocked() const { return m_locked; }
    float getStep() const { return m_fStep; }

    bool TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void TouchCancelled(engine::Touch* touch, engine::Event* event);
    void menuCallback(engine::Ref* item);

    ItemClick m_fnItemClick;
    float m_fMarginTop = 0.0f;
    float m_fMarginBottom = 0.0f;
    float m_fMarginLeft = 0.0f;
    float m_fMarginRight = 0.0f;
    float m_fSpaceX = 0.0f;
    float m_fSpaceY = 0.0f;
    int m_iColumns = 0;  // items per row of a vertical grid
    int m_iRows = 0;     // items per column of a horizontal grid
    bool m_bSnapToStep = true;

  protected:
    void layoutView();
    // Completes or undoes the part of a drag of `distance` beyond whole steps.
    void adjustScrollView(float distance);
    void unlock() { m_locked = false; }

    float m_fStep = 0.0f;

  private:
    bool isHorizontal() const;
    float alongAxis(const engine::Vec2& point) const;
    engine::Vec2 offsetAt(float alongAxis) const;
    void sizeContent(int count, float itemWidth, float itemHeight);
    void placeItem(engine::MenuItem* item, int index);
    void settleOrRest(float position);
    bool inRange(float position) const;

    engine::ui::ScrollView* m_scrollView = nullptr;  // children
    engine::Node* m_container = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::Layer* m_touchArea = nullptr;
    KDAdapter* m_adapter = nullptr;  // retained
    engine::Vector<engine::MenuItem*> m_items;

    bool m_scrollEnable = true;
    bool m_enable = true;
    bool m_locked = false;
    bool m_menuTouch = false;
    bool m_pageable = false;
    float m_lowest = 0.0f;  // the lowest content offset along the axis
    engine::Vec2 m_touchStart;
    float m_startPosition = 0.0f;
};
