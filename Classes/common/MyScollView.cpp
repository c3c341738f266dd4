/*
 * Lays an adapter's items out in a scrollable strip and sorts each touch into a tap, a scroll or a
 * pull. A touch-down remembers the item under the finger, moves are judged until the gesture is
 * decided, and from then on they go either to the base scroll view or to that item. The end of the
 * touch is passed to the item, which may call reportItem to reach the adapter's click callback.
 * The gesture and the touched item are the state these handlers share, and both are reset before
 * the item is told.
 */
#include "common/MyScollView.h"

#include <algorithm>
#include <cmath>

#include "common/EventSprite.h"
#include "common/MyBaseAdapter.h"
#include "engine/events/Touch.h"

namespace KDS {

namespace {

// Travels are given to a hundredth of a unit, so "exactly 30°" comes out a hair off it.
constexpr float kAngleSlackDegrees = 0.01f;

float degrees(float radians) {
    return radians * 180.0f / 3.14159265f;
}

}  // namespace

MyScollView::Gesture MyScollView::decide(const engine::Vec2& travel,
                                         engine::ui::ScrollDirection direction) {
    // A travel of exactly 8 units is still undecided and can end as a tap.
    if (travel.length() <= kDecisionDistance)
        return Gesture::Undecided;
    const bool vertical = direction == engine::ui::ScrollDirection::VERTICAL;
    // 0° along the list's axis, 180° against it; upward and downward pulls alike.
    const float along = vertical ? travel.y : travel.x;
    const float across = std::fabs(vertical ? travel.x : travel.y);
    // The sideways part is never negative, so the angle runs from 0° to 180°. In a horizontal list
    // a travel of (-10, 2) gives about 169°, above 149.99°, and scrolls; (3, 10) gives about 73°
    // and pulls.
    const float angle = degrees(std::atan2(across, along));
    const float limit = kScrollAngleDegrees + kAngleSlackDegrees;
    return angle <= limit || angle >= 180.0f - limit ? Gesture::Scroll : Gesture::Pull;
}

MyScollView* MyScollView::create(float width, float height) {
    return engine::createWithInit<MyScollView>(width, height);
}

MyScollView::~MyScollView() {
    engine::releaseAndNull(m_adapter);
    engine::releaseAndNull(m_touchedItem);
}

bool MyScollView::init(float width, float height) {
    if (!initWithContainer(engine::Size(width, height), nullptr))
        return false;
    setScrollBarEnabled(false);
    setBounceEnabled(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ScrollView::setDirection(engine::ui::ScrollDirection::HORIZONTAL);
    return true;
}

void MyScollView::setSpace(float gap) {
    m_gap = gap;
    layOut();
}

void MyScollView::setDirection(engine::ui::ScrollDirection direction) {
    ScrollView::setDirection(direction);
    layOut();
}

void MyScollView::changeAdapter(MyBaseAdapter* adapter) {
    // The running touch is dropped without telling its item, so no tap or drop is reported for an
    // item that is being replaced.
    forgetTouch();
    getContainer()->removeAllChildren();
    engine::assignRetained(m_adapter, adapter);
    if (m_adapter) {
        // Every item is created here, since each one becomes a child of the content at once.
        for (size_t index = 0; index < m_adapter->getCount(); ++index)
            getContainer()->addChild(m_adapter->getItem(index));
    }
    layOut();
}

size_t MyScollView::getItemCount() const {
    return m_adapter ? m_adapter->getCount() : 0;
}

EventSprite* MyScollView::getItem(size_t index) const {
    return m_adapter && index < m_adapter->getCount() ? m_adapter->getItem(index) : nullptr;
}

void MyScollView::layOut() {
    const bool vertical = getDirection() == engine::ui::ScrollDirection::VERTICAL;
    const engine::Size& view = getContentSize();
    // With a gap of 10 and items 100 and 50 wide, the length is 10 + 110 + 60 = 180. In a view 300
    // wide the content is still 300, and the items' centres lie at 60 and 145.
    float length = m_gap;
    for (size_t index = 0; index < getItemCount(); ++index) {
        const engine::Size& size = getItem(index)->getContentSize();
        length += (vertical ? size.height : size.width) + m_gap;
    }
    engine::Size inner = vertical ? engine::Size(view.width, std::max(length, view.height))
                                  : engine::Size(std::max(length, view.width), view.height);
    // From the start edge: the left of the row, the top of the column.
    float along = vertical ? inner.height - m_gap : m_gap;
    for (size_t index = 0; index < getItemCount(); ++index) {
        EventSprite* item = getItem(index);
        const engine::Size& size = item->getContentSize();
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (vertical) {
            item->setPosition(inner.width / 2.0f, along - size.height / 2.0f);
            along -= size.height + m_gap;
        } else {
            item->setPosition(along + size.width / 2.0f, inner.height / 2.0f);
            along += size.width + m_gap;
        }
    }
    setInnerContainerSize(inner);
    // Each layout shows the list from its start again, so the earlier scroll position is lost.
    setContentOffset(vertical ? getMinContentOffset() : engine::Vec2::ZERO);
}

void MyScollView::reportItem(EventSprite* item) {
    if (!m_adapter)
        return;
    for (size_t index = 0; index < m_adapter->getCount(); ++index) {
        if (m_adapter->getItem(index) == item) {
            m_adapter->_itemClick(item, index, this);
            // Stops right after the report, because the callback may have changed the adapter this
            // loop runs over. An item the adapter does not hold is not reported.
            return;
        }
    }
}

// --- Touches ------------------------------------------------------------------------------

EventSprite* MyScollView::itemAt(const engine::Vec2& worldPoint) const {
    for (size_t index = 0; index < getItemCount(); ++index) {
        EventSprite* item = getItem(index);
        // A pulled item hangs under another parent and a gliding one refuses touches, so neither
        // can be grabbed a second time.
        if (item->getParent() != getContainer() || !item->takesTouches())
            continue;
        const engine::Vec2 local = item->convertToNodeSpace(worldPoint);
        if (engine::Rect(engine::Vec2::ZERO, item->getContentSize()).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool MyScollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A touch whose end never came (touches were switched off meanwhile) ends here.
    if (m_touchedItem)
        endTouch(false);
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    m_gesture = Gesture::Undecided;
    // Null when the finger lands on a gap: the list can still scroll, but a pull or a tap then has
    // no effect.
    engine::assignRetained(m_touchedItem, itemAt(touch->getLocation()));
    return true;
}

void MyScollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 travel = touch->getLocation() - touch->getStartLocation();
    switch (m_gesture) {
        case Gesture::Undecided:
            // The move that decides also starts the scroll or the pull. The decision holds until
            // the touch ends, so a pull that turns along the axis does not become a scroll.
            m_gesture = decide(travel, getDirection());
            if (m_gesture == Gesture::Scroll)
                startDragging(travel);
            else if (m_gesture == Gesture::Pull && m_touchedItem)
                m_touchedItem->pullStarted(touch->getStartLocation(), touch->getLocation());
            break;
        case Gesture::Scroll:
            ScrollView::onTouchMoved(touch, event);
            break;
        case Gesture::Pull:
            if (m_touchedItem)
                m_touchedItem->pullMoved(touch->getLocation());
            break;
    }
}

void MyScollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Only a scroll ends normally in the base view; after a tap or a pull it gets a cancel, as the
    // list itself was not dragged.
    if (m_gesture == Gesture::Scroll)
        ScrollView::onTouchEnded(touch, event);
    else
        ScrollView::onTouchCancelled(touch, event);
    endTouch(true);
}

void MyScollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    endTouch(false);
}

// The item hears of the end after the list has forgotten the touch, so that what it reports
// may change the list.
void MyScollView::endTouch(bool lifted) {
    // The reference taken at touch-down moves to this local and is released at the end. If the
    // item's report changes the adapter, forgetTouch finds null and does not release it twice.
    EventSprite* item = m_touchedItem;
    m_touchedItem = nullptr;
    const Gesture gesture = m_gesture;
    m_gesture = Gesture::Undecided;
    if (!item)
        return;
    // A lifted pull is a drop and a cancelled one goes home. After a scroll, or a cancel before
    // any decision, the item hears nothing.
    if (gesture == Gesture::Pull && lifted)
        item->pullEnded(this);
    else if (gesture == Gesture::Pull)
        item->pullCancelled();
    else if (gesture == Gesture::Undecided && lifted)
        item->tapped(this);
    item->release();
}

void MyScollView::forgetTouch() {
    m_gesture = Gesture::Undecided;
    engine::releaseAndNull(m_touchedItem);
}

// --- Drawing ------------------------------------------------------------------------------

void MyScollView::visit(engine::Renderer* renderer,
                        const engine::AffineTransform& parentTransform) {
    // Both the view and the items are brought into world coordinates, so that their rectangles can
    // be compared.
    const engine::AffineTransform toWorld = parentTransform * getNodeToParentTransform();
    const engine::Rect view =
        toWorld.applyToRect(engine::Rect(engine::Vec2::ZERO, getContentSize()));
    const engine::AffineTransform contentToWorld =
        toWorld * getContainer()->getNodeToParentTransform();
    for (size_t index = 0; index < getItemCount(); ++index) {
        EventSprite* item = getItem(index);
        const bool inList = item->getParent() == getContainer();
        // Set before the base class draws the children. An item outside the view is skipped, while
        // one pulled out of the list is never culled, wherever it is on the screen.
        item->setCulled(inList &&
                        !view.intersectsRect(contentToWorld.applyToRect(item->getBoundingBox())));
    }
    ScrollView::visit(renderer, parentTransform);
}

}  // namespace KDS
