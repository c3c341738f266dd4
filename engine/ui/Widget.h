#pragma once

#include <functional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

namespace engine::ui {

class ScrollView;

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Lets screens tell widget kinds apart without a cast chain.
enum class WidgetKind { Widget, Button, CheckBox, ImageView, Text, TextBMFont, Layout, ScrollView };

// A node that takes touches on its own rectangle. Its listener (scene-graph priority,
// swallowing) is made with the widget and stays registered until the widget dies or its owner
// removes it, so an owner can take the widget's touches over and feed the handlers by hand.
//
// A touch starts only while the widget is enabled, touch enabled, visible with all its
// ancestors, and under the finger (inside every clipping ancestor, too). Ended is reported
// when the finger lifts over the widget and canceled when it lifts elsewhere or when an
// enclosing scroll view takes the drag over.
class Widget : public Node {
  public:
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget)
    Widget();
    ~Widget() override;
    bool init() override;

    virtual WidgetKind getWidgetKind() const { return WidgetKind::Widget; }

    // One listener each; an empty callable removes it.
    void addTouchEventListener(TouchEventCallback callback) {
        m_touchEventCallback = std::move(callback);
    }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // True while a touch that started here is over the widget.
    bool isHighlighted() const { return m_highlighted; }

    // Whether a world point lies on the widget's own rectangle (visibility aside).
    virtual bool hitTest(const Vec2& worldPoint) const;

    // World positions of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // A size set from outside sticks; until then widgets with a picture take its size.
    void setContentSize(const Size& size) override;

    // Null once the owner removed it from the dispatcher.
    EventListenerTouchOneByOne* getTouchListener() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // An enclosing scroll view took the drag over: the touch ends here as canceled and the
    // rest of it is ignored.
    void cancelTouchForScroll();

  protected:
    // Whether a touch may start on this widget at this world point.
    bool canStartTouchAt(const Vec2& worldPoint) const;
    // What a finished tap does; a check box toggles before reporting.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    virtual void onSizeChanged() {}
    void reportTouchEvent(TouchEventType type);

    // A picture renderer: an inner sprite that fills the widget. `file` empty clears it; a
    // missing file is logged and clears it too. Returns whether a picture is shown.
    bool loadPicture(Sprite* renderer, const std::string& file);
    // Takes the picture's size when no size was set from outside, then refits the renderers.
    void adaptSizeTo(const Size& pictureSize);
    // Centres a renderer and stretches it over the widget's content size.
    void fitRenderer(Node* renderer) const;
    bool hasCustomSize() const { return m_customSize; }
    // Adds one of the widget's own parts (a picture, a label, a background), which stays a
    // direct child even where addChild() puts children elsewhere.
    void addOwnPart(Node* part, int localZOrder = 0) { Node::addChild(part, localZOrder); }

  private:
    ScrollView* enclosingScrollView() const;
    bool insideClippingAncestors(const Vec2& worldPoint) const;
    void setHighlighted(bool highlighted);

    EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    TouchEventCallback m_touchEventCallback;
    ClickCallback m_clickCallback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_customSize = false;
    // A touch is being followed; false after a scroll view canceled it.
    bool m_tracking = false;
    Vec2 m_touchBeganPosition, m_touchMovePosition, m_touchEndPosition;
};

}  // namespace engine::ui
