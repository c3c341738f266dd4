/*
 * Turns raw touches into press, cancel and click reports, and manages widget size and pictures. A
 * listener made in init() forwards touches to the onTouch methods, where m_tracking marks a touch
 * whose outcome is still to be reported. Each step is also passed to the nearest enclosing
 * ScrollView, which may call cancelTouchForScroll() in the middle of a touch. Size is either fixed
 * by setContentSize() or follows the picture through adaptSizeTo().
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Widget::Widget() = default;

Widget::~Widget() {
    releaseAndNull(m_listener);
}

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_cascadeColorEnabled = true;
    m_cascadeOpacityEnabled = true;
    m_listener = createForwardingTouchListener(this);
    // Our own reference, given back in the destructor, keeps the pointer valid for
    // getTouchListener() even when the listener is not registered.
    m_listener->retain();
    // Paused by the dispatcher until the widget is on stage.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

EventListenerTouchOneByOne* Widget::getTouchListener() const {
    return m_listener->isRegistered() ? m_listener : nullptr;
}

void Widget::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        setHighlighted(false);
    onEnabledChanged();
}

void Widget::setContentSize(const Size& size) {
    // From here on adaptSizeTo() leaves the size alone.
    m_customSize = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptSizeTo(const Size& pictureSize) {
    // Calls the Node version because our own setContentSize() would mark the size as custom.
    if (!m_customSize)
        Node::setContentSize(pictureSize);
    // Runs even when the size was kept, since the picture itself may be new and need fitting.
    onSizeChanged();
}

void Widget::fitRenderer(Node* renderer) const {
    renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    renderer->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
    const Size& own = renderer->getContentSize();
    // An empty picture would mean dividing by zero. A 50 x 20 picture in a 100 x 60 widget gets
    // scales 2 and 3, so proportions are not kept.
    if (own.width > 0 && own.height > 0)
        renderer->setScale(m_contentSize.width / own.width, m_contentSize.height / own.height);
}

bool Widget::loadPicture(Sprite* renderer, const std::string& file) {
    if (file.empty()) {
        renderer->setTexture(static_cast<Texture2D*>(nullptr));
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture)
        logTagged(LogPriority::Warn, "ui",
                  "picture \"%s\" unavailable; the widget is shown without it", file.c_str());
    // A failed load sets null here, which also removes the picture shown before.
    renderer->setTexture(texture);
    return texture != nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, m_contentSize).containsPoint(convertToNodeSpace(worldPoint));
}

// Content scrolled out of a clipping layout is hidden but still has its place, so the point must
// lie inside each clipping ancestor too.
bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint))
            return false;
    }
    return true;
}

// Asked when a touch starts. Later moves and the release use hitTest() alone.
bool Widget::canStartTouchAt(const Vec2& worldPoint) const {
    return m_enabled && m_touchEnabled && isRunning() && isVisibleInTree() && hitTest(worldPoint) &&
           insideClippingAncestors(worldPoint);
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* scrollView = dynamic_cast<ScrollView*>(node))
            return scrollView;
    }
    return nullptr;
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::reportTouchEvent(TouchEventType type) {
    // The callback may release the last outside reference to this widget.
    retain();
    if (m_touchEventCallback)
        m_touchEventCallback(this, type);
    // The click comes after the ENDED report, so a touch callback has already run when the click
    // callback does.
    if (type == TouchEventType::ENDED && m_clickCallback)
        m_clickCallback(this);
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    m_touchBeganPosition = touch->getLocation();
    if (!canStartTouchAt(m_touchBeganPosition))
        return false;
    // Set before the callbacks and the scroll view run, because cancelTouchForScroll() ignores a
    // widget that is not tracking.
    m_tracking = true;
    setHighlighted(true);
    reportTouchEvent(TouchEventType::BEGAN);
    if (ScrollView* scrollView = enclosingScrollView())
        scrollView->interceptTouch(TouchEventType::BEGAN, this, touch, event);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    m_touchMovePosition = touch->getLocation();
    // Forwarded before the tracking check for two reasons: the scroll view must keep getting moves
    // after it has cancelled this widget, and a cancel during this very call must stop the MOVED
    // report below.
    if (ScrollView* scrollView = enclosingScrollView())
        scrollView->interceptTouch(TouchEventType::MOVED, this, touch, event);
    if (!m_tracking)
        return;
    setHighlighted(hitTest(m_touchMovePosition));
    reportTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    m_touchEndPosition = touch->getLocation();
    if (ScrollView* scrollView = enclosingScrollView())
        scrollView->interceptTouch(TouchEventType::ENDED, this, touch, event);
    if (!m_tracking)
        return;
    m_tracking = false;
    bool inside = hitTest(m_touchEndPosition);
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    m_touchEndPosition = touch->getLocation();
    if (ScrollView* scrollView = enclosingScrollView())
        scrollView->interceptTouch(TouchEventType::CANCELED, this, touch, event);
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    cancelUpEvent();
}

// Called by ScrollView::beginDrag(). Clearing m_tracking first means the finger's later release
// reports nothing more, so the touch ends in one CANCELED and no click.
void Widget::cancelTouchForScroll() {
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    cancelUpEvent();
}

// ENDED is the type that makes reportTouchEvent() run the click callback, so a release outside the
// widget goes through cancelUpEvent() instead.
void Widget::releaseUpEvent() {
    reportTouchEvent(TouchEventType::ENDED);
}

void Widget::cancelUpEvent() {
    reportTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine::ui
