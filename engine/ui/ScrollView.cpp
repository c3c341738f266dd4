/*
 * Scrolls a container node inside a clipped view by moving the container, whose position is the
 * content offset. Touches arrive through the onTouch methods or, when a widget inside took them,
 * through interceptTouch(); both lead to followFinger() and finishTouch(). A release then starts a
 * glide or, if the content is out of range, a spring-back, each run as a scheduled callback under
 * its own key. Drags, glides and animations set the offset through moveContentTo(), which keeps
 * the bars and the scroll callback in step.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/LayerColor.h"

namespace engine::ui {

namespace {

constexpr const char* kGlideKey = "scrollView.glide";
constexpr const char* kAnimationKey = "scrollView.animation";
// Speed kept per 1/60 s of glide, and the speed below which the glide stops.
constexpr float kGlideFriction = 0.95f;
constexpr float kGlideStopSpeed = 0.5f;
constexpr float kScrollBarWidth = 6.0f;
constexpr float kScrollBarMargin = 2.0f;
constexpr int kScrollBarZ = 100000;
// In seconds. Summed frame times can end a hair short of the duration through rounding; this lets
// such a frame count as the arrival.
constexpr float kArrivalSlack = 1e-4f;

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithContainer(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() {
    releaseAndNull(m_touchedChild);
}

bool ScrollView::init() {
    return initWithContainer(Size::ZERO, nullptr);
}

bool ScrollView::initWithContainer(const Size& viewSize, Node* container) {
    if (!Layout::init())
        return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_container = container ? container : Node::create();
    m_container->setAnchorPoint(Vec2::ZERO);
    m_container->setIgnoreAnchorPointForPosition(true);
    m_container->setPosition(Vec2::ZERO);
    // addChild() is overridden to fill the container, so the view's own parts must go in through
    // addOwnPart().
    addOwnPart(m_container);
    m_verticalBar = LayerColor::create(Color4B::BLACK, kScrollBarWidth, 0);
    m_horizontalBar = LayerColor::create(Color4B::BLACK, 0, kScrollBarWidth);
    addOwnPart(m_verticalBar, kScrollBarZ);
    addOwnPart(m_horizontalBar, kScrollBarZ);
    setScrollBarOpacity(m_scrollBarOpacity);
    // Comes last because the size change runs updateScrollBars(), which uses the container and
    // both bars.
    setContentSize(viewSize);
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder) {
    m_container->addChild(child, localZOrder);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    m_container->setContentSize(size);
    updateScrollBars();
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_container->getContentSize();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (m_container)
        updateScrollBars();
}

// --- Offsets ------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return m_container->getPosition();
}

// A view 200 high over content 800 high gives a lowest y of -600, which shows the content's top.
// Content 150 high gives 50 here and in getMaxContentOffset(), so its one resting place is against
// the view's top edge. In x, narrow content gets 0 and stays at the left.
Vec2 ScrollView::getMinContentOffset() const {
    const Size& inner = getInnerContainerSize();
    float x = std::min(0.0f, m_contentSize.width - inner.width);
    return Vec2(x, m_contentSize.height - inner.height);
}

Vec2 ScrollView::getMaxContentOffset() const {
    const Size& inner = getInnerContainerSize();
    return Vec2(0.0f, std::max(0.0f, m_contentSize.height - inner.height));
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    Vec2 low = getMinContentOffset(), high = getMaxContentOffset();
    // std::clamp needs low <= high. Both axes keep to that: the low x is at most 0, and the high y
    // is at least the low y.
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::moveContentTo(const Vec2& offset) {
    m_container->setPosition(offset);
    updateScrollBars();
    if (m_scrollCallback)
        m_scrollCallback(this);
}

void ScrollView::setContentOffset(const Vec2& offset) {
    stopAutoScroll();
    moveContentTo(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAutoScroll();
    // Written this way round so that NaN also jumps; a zero duration would otherwise become a
    // divisor in animateOffset().
    if (!(duration > 0.0f)) {
        moveContentTo(offset);
        return;
    }
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationDuration = duration;
    m_animationElapsed = 0.0f;
    schedule([this](float dt) { animateOffset(dt); }, kAnimationKey);
}

void ScrollView::animateOffset(float dt) {
    m_animationElapsed += dt;
    float t = std::min(1.0f, m_animationElapsed / m_animationDuration);
    if (m_animationElapsed >= m_animationDuration - kArrivalSlack)
        t = 1.0f;
    moveContentTo(Vec2(lerp(m_animationFrom.x, m_animationTo.x, t),
                       lerp(m_animationFrom.y, m_animationTo.y, t)));
    if (t >= 1.0f)
        unschedule(kAnimationKey);
}

void ScrollView::stopAutoScroll() {
    unschedule(kGlideKey);
    unschedule(kAnimationKey);
}

bool ScrollView::isAutoScrolling() const {
    return isScheduled(kGlideKey) || isScheduled(kAnimationKey);
}

// --- Touches ------------------------------------------------------------------------------

Vec2 ScrollView::alongScrollAxes(const Vec2& vector) const {
    switch (m_direction) {
        case ScrollDirection::VERTICAL:
            return Vec2(0.0f, vector.y);
        case ScrollDirection::HORIZONTAL:
            return Vec2(vector.x, 0.0f);
        case ScrollDirection::BOTH:
            return vector;
        // The travel then stays zero and never passes the threshold in followFinger(), so a
        // touched child keeps its tap.
        case ScrollDirection::NONE:
            break;
    }
    return Vec2::ZERO;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!canStartTouchAt(touch->getLocation()))
        return false;
    startFollowing();
    return true;
}

void ScrollView::startFollowing() {
    // A finger put down catches moving content. If that interrupts a spring-back and no drag
    // follows, finishTouch() starts the spring-back again.
    stopAutoScroll();
    m_touching = true;
    m_dragging = false;
    m_fingerTravel = Vec2::ZERO;
    m_lastMove = Vec2::ZERO;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (m_touching)
        followFinger(touch);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (m_touching)
        finishTouch(true);
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    if (m_touching)
        finishTouch(false);
}

// Makes no hit test, as the child passed its own in Widget::onTouchBegan(). The child goes on
// handling the touch until beginDrag() cancels it.
void ScrollView::interceptTouch(TouchEventType type, Widget* child, Touch* touch, Event* event) {
    if (!isEnabled() || !isTouchEnabled())
        return;
    switch (type) {
        case TouchEventType::BEGAN:
            startFollowing();
            assignRetained(m_touchedChild, child);
            break;
        case TouchEventType::MOVED:
            onTouchMoved(touch, event);
            break;
        case TouchEventType::ENDED:
            onTouchEnded(touch, event);
            break;
        case TouchEventType::CANCELED:
            onTouchCancelled(touch, event);
            break;
    }
}

void ScrollView::followFinger(Touch* touch) {
    Vec2 move = alongScrollAxes(touch->getDelta());
    m_fingerTravel = m_fingerTravel + move;
    if (!m_dragging) {
        // Moves of 5 and then 4 points along the axis add up to 9, past the 8 allowed, so the drag
        // opens with one move of 9.
        if (m_fingerTravel.length() <= kDragThreshold)
            return;
        beginDrag();
        // The content catches up with the finger, so it moves exactly as far as the finger.
        move = m_fingerTravel;
    }
    dragContentBy(move);
}

void ScrollView::dragContentBy(const Vec2& move) {
    m_lastMove = move;
    Vec2 target = getContentOffset() + move;
    moveContentTo(m_bounceEnabled ? target : clampedOffset(target));
}

void ScrollView::startDragging(const Vec2& fingerTravel) {
    if (!m_touching)
        return;
    beginDrag();
    m_fingerTravel = alongScrollAxes(fingerTravel);
    dragContentBy(m_fingerTravel);
}

// The child is told before it is let go: its cancel callback runs inside that call, and our
// reference keeps it alive meanwhile.
void ScrollView::beginDrag() {
    m_dragging = true;
    if (m_touchedChild)
        m_touchedChild->cancelTouchForScroll();
    forgetTouchedChild();
}

void ScrollView::finishTouch(bool withGlide) {
    // Decided before the flags are cleared below. A touch that never became a drag, a cancelled
    // one and a slow one go to springBack() instead.
    bool glides = withGlide && m_dragging && m_lastMove.length() > kGlideStopSpeed;
    m_touching = false;
    m_dragging = false;
    forgetTouchedChild();
    if (glides)
        startGlide(m_lastMove);
    else
        springBack();
}

void ScrollView::forgetTouchedChild() {
    releaseAndNull(m_touchedChild);
}

// --- Glide and spring-back ----------------------------------------------------------------

void ScrollView::startGlide(const Vec2& velocityPerFrame) {
    m_glideVelocity = velocityPerFrame;
    schedule([this](float dt) { glide(dt); }, kGlideKey);
}

// Friction is raised to the number of 1/60 s frames passed, so the slowdown does not depend on the
// frame rate: a step of 1/30 s keeps 0.95 * 0.95 = 0.9025 of the speed. From 10 points per frame
// the speed drops below 0.5 after 59 frames, about a second, unless the content passes an end
// first.
void ScrollView::glide(float dt) {
    float frames = dt * 60.0f;
    m_glideVelocity = m_glideVelocity * std::pow(kGlideFriction, frames);
    Vec2 target = getContentOffset() + m_glideVelocity * frames;
    Vec2 inRange = clampedOffset(target);
    bool leftRange = target != inRange;
    moveContentTo(m_bounceEnabled ? target : inRange);
    if (leftRange || m_glideVelocity.length() < kGlideStopSpeed) {
        unschedule(kGlideKey);
        springBack();
    }
}

// Runs with bounce off too, since setContentOffset() may have left the content out of range.
void ScrollView::springBack() {
    Vec2 inRange = clampedOffset(getContentOffset());
    if (inRange != getContentOffset())
        setContentOffsetInDuration(inRange, kBounceDuration);
}

// --- Scroll bars --------------------------------------------------------------------------

void ScrollView::setScrollBarEnabled(bool enabled) {
    m_scrollBarEnabled = enabled;
    updateScrollBars();
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    m_scrollBarOpacity = opacity;
    m_verticalBar->setOpacity(opacity);
    m_horizontalBar->setOpacity(opacity);
}

void ScrollView::updateScrollBars() {
    placeScrollBar(m_verticalBar, true);
    placeScrollBar(m_horizontalBar, false);
}

// The bar's length is the visible share of the content; it sits where the view is.
void ScrollView::placeScrollBar(Node* bar, bool vertical) {
    float view = vertical ? m_contentSize.height : m_contentSize.width;
    float content = vertical ? getInnerContainerSize().height : getInnerContainerSize().width;
    bool axisScrolls =
        m_direction == ScrollDirection::BOTH ||
        m_direction == (vertical ? ScrollDirection::VERTICAL : ScrollDirection::HORIZONTAL);
    // Requiring content > view also keeps the divisor content - view above zero further down.
    bar->setVisible(m_scrollBarEnabled && axisScrolls && content > view && view > 0);
    if (!bar->isVisible())
        return;
    // A view of 200 over content of 800 gives a bar of 50. At offset -300, half of the 600 hidden
    // points lie before the view, so the bar starts at 0.5 * (200 - 50) = 75.
    float length = view * view / content;
    float offset = vertical ? getContentOffset().y : getContentOffset().x;
    // Share of the content hidden before the view's start (below it, or left of it).
    float hidden = std::clamp(-offset / (content - view), 0.0f, 1.0f);
    float start = hidden * (view - length);
    if (vertical) {
        bar->setContentSize(Size(kScrollBarWidth, length));
        bar->setPosition(m_contentSize.width - kScrollBarWidth - kScrollBarMargin, start);
    } else {
        bar->setContentSize(Size(length, kScrollBarWidth));
        bar->setPosition(start, kScrollBarMargin);
    }
}

}  // namespace engine::ui
