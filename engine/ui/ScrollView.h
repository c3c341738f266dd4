#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

enum class ScrollDirection { NONE, VERTICAL, HORIZONTAL, BOTH };

// A clipped view onto a larger inner container. Children added to the scroll view go into the
// container. The content offset is the container's lower-left corner in the view: (0, 0) shows
// the container's lower-left corner at the view's, and a negative x shows more of its right.
// At rest the offset lies between the ends: x from (view - content) up to 0, y likewise, with a
// container narrower than the view kept at the left and a shorter one at the top.
//
// Dragging follows the finger on the scrolling axes once it has moved a few points; from then
// on the widget that took the touch gets canceled instead of ended. After the release the
// content glides on and slows down (a scheduled callback, stopped by stopAutoScroll() or by
// unscheduling all callbacks of the view) and springs back into range when bounce is on.
class ScrollView : public Layout {
  public:
    // How far the finger must move before the view scrolls and its child loses the tap.
    static constexpr float kDragThreshold = 8.0f;
    // How long the content takes to spring back into range.
    static constexpr float kBounceDuration = 0.2f;

    ENGINE_CREATE_FUNC(ScrollView)
    // A view of `viewSize` over `container`, or over a new empty container when null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    bool initWithContainer(const Size& viewSize, Node* container);
    WidgetKind getWidgetKind() const override { return WidgetKind::ScrollView; }

    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection getDirection() const { return m_direction; }
    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }

    Node* getInnerContainer() const { return m_container; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    Vec2 getContentOffset() const;
    // Stops any glide or animation and jumps there (no clamping: the owner may overshoot).
    void setContentOffset(const Vec2& offset);
    // Moves there at an even pace, arriving `duration` seconds from now.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getMinContentOffset() const;
    Vec2 getMaxContentOffset() const;
    // Stops the glide after a release, a spring-back and an offset animation.
    void stopAutoScroll();
    bool isAutoScrolling() const;
    bool isDragging() const { return m_dragging; }

    // Called after every change of the content offset.
    void setScrollCallback(std::function<void(ScrollView*)> callback) {
        m_scrollCallback = std::move(callback);
    }

    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }

    // Children go into the inner container (every addChild() form ends here).
    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // A widget inside took a touch: the view follows it too, so that a drag still scrolls.
    void interceptTouch(TouchEventType type, Widget* child, Touch* touch, Event* event);

  protected:
    void onSizeChanged() override;
    // For views that decide for themselves when a touch becomes a scroll: from now on the
    // touch scrolls, and the content catches up with the finger's travel since the touch
    // began (its part along the scrolling axes).
    void startDragging(const Vec2& fingerTravel);

  private:
    void startFollowing();
    void beginDrag();
    void followFinger(Touch* touch);
    void dragContentBy(const Vec2& move);
    void finishTouch(bool withGlide);
    Vec2 alongScrollAxes(const Vec2& vector) const;
    Vec2 clampedOffset(const Vec2& offset) const;
    void moveContentTo(const Vec2& offset);
    void startGlide(const Vec2& velocityPerFrame);
    void glide(float dt);
    void springBack();
    void animateOffset(float dt);
    void updateScrollBars();
    void placeScrollBar(Node* bar, bool vertical);
    void forgetTouchedChild();

    Node* m_container = nullptr;  // a child
    ScrollDirection m_direction = ScrollDirection::VERTICAL;
    bool m_bounceEnabled = false;
    std::function<void(ScrollView*)> m_scrollCallback;

    bool m_touching = false;
    bool m_dragging = false;
    Vec2 m_fingerTravel;               // along the scroll axes since the touch began
    Vec2 m_lastMove;                   // the latest move, the speed the glide starts with
    Widget* m_touchedChild = nullptr;  // retained while its touch lasts

    Vec2 m_glideVelocity;  // points per 1/60 s
    Vec2 m_animationFrom, m_animationTo;
    float m_animationDuration = 0.0f;
    float m_animationElapsed = 0.0f;

    bool m_scrollBarEnabled = true;
    uint8_t m_scrollBarOpacity = 100;
    Node* m_verticalBar = nullptr;  // children
    Node* m_horizontalBar = nullptr;
};

}  // namespace engine::ui
