/*
 * Lays the adapter's items out on a menu inside a scroll view, and decides whether the menu or the
 * scroll view gets a touch. Both lose their own touch listeners; the one listener on the grid
 * feeds them, so a press can be offered to both and later taken from the menu. m_menuTouch records
 * that the menu still holds a press, m_locked that the strip is settling. Margins, spaces, counts
 * per line and direction are read during layout, so set them before setAdapter() or call refresh()
 * afterwards.
 */
#include "common/KDGridView.h"

#include <cmath>
#include <string>

#include "common/KDAdapter.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {
// A single move this long, or a drag this long in all, is no tap.
constexpr float kMoveForDrag = 5.0f;
constexpr float kDistanceForDrag = 10.0f;
constexpr float kUnlockSeconds = 0.25f;
constexpr float kReenableSeconds = 0.05f;
}  // namespace

KDGridView* KDGridView::create(const engine::Size& viewSize) {
    auto* grid = new KDGridView();
    if (grid->initWithSize(viewSize)) {
        grid->autorelease();
        return grid;
    }
    delete grid;
    return nullptr;
}

KDGridView::~KDGridView() {
    engine::releaseAndNull(m_adapter);
}

bool KDGridView::initWithSize(const engine::Size& viewSize) {
    if (!Layer::init())
        return false;
    setContentSize(viewSize);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    m_menu = engine::Menu::create();
    m_menu->setPosition(0, 0);
    // With its own listener the menu would also get touches directly, and a drag could still end
    // in a click.
    if (m_menu->getTouchListener())
        getEventDispatcher()->removeEventListener(m_menu->getTouchListener());

    m_container = engine::Layer::create();
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_container);
    m_scrollView->setPosition(0, 0);
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setDirection(engine::ui::ScrollDirection::VERTICAL);
    m_scrollView->setBounceEnabled(true);
    // A bar across the strip reads as a stray line on the table to a child.
    m_scrollView->setScrollBarEnabled(false);
    if (m_scrollView->getTouchListener())
        getEventDispatcher()->removeEventListener(m_scrollView->getTouchListener());
    addChild(m_scrollView, 1);

    // A layer of the fixed view size: the touch test uses its coordinates, which do not move with
    // the content. Items scrolled out of the view therefore cannot be pressed.
    m_touchArea = engine::Layer::create();
    m_touchArea->setContentSize(viewSize);
    m_touchArea->setPosition(0, 0);
    addChild(m_touchArea, 0);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return TouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        TouchCancelled(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_container->addChild(m_menu);
    return true;
}

void KDGridView::setAdapter(KDAdapter* adapter) {
    if (!adapter)
        return;
    engine::assignRetained(m_adapter, adapter);
    layoutView();
}

void KDGridView::refresh() {
    layoutView();
}

void KDGridView::setDirection(engine::ui::ScrollDirection direction) {
    m_scrollView->setDirection(direction);
}

bool KDGridView::isHorizontal() const {
    return m_scrollView->getDirection() == engine::ui::ScrollDirection::HORIZONTAL;
}

float KDGridView::alongAxis(const engine::Vec2& point) const {
    return isHorizontal() ? point.x : point.y;
}

engine::Vec2 KDGridView::offsetAt(float alongAxis) const {
    return isHorizontal() ? engine::Vec2(alongAxis, 0) : engine::Vec2(0, alongAxis);
}

// --- Layout -------------------------------------------------------------------------------

void KDGridView::layoutView() {
    // Old items go first, so a grid without an adapter or with a count below one ends up without
    // items.
    m_menu->removeAllChildrenWithCleanup(true);
    m_items.clear();
    if (!m_adapter)
        return;
    const int count = m_adapter->getCount();
    if (count < 1)
        return;
    // The content needs its size before items are placed: placeItem() measures y down from its
    // top.
    sizeContent(count, m_adapter->getItemWidth(), m_adapter->getItemHeight());
    engine::log("startY = %f", m_container->getContentSize().height - m_fMarginTop);
    for (int i = 0; i < count; ++i) {
        engine::MenuItem* view = m_adapter->getView(i, nullptr, m_menu);
        // A null view leaves its cell blank, because later items are still placed by i. m_items
        // then runs shorter than the adapter, so take an item's index from its user data.
        if (!view)
            continue;
        m_items.pushBack(view);
        placeItem(view, i);
        m_menu->addChild(view);
    }
}

// How many lines of items there are along the strip, how long the content is, where it rests.
void KDGridView::sizeContent(int count, float itemWidth, float itemHeight) {
    const engine::Size& view = getContentSize();
    engine::Size content;
    if (isHorizontal()) {
        // Division rounded up: 7 items in 3 rows give (7 + 2) / 3 = 3 columns. With items 100
        // wide, spaces of 10 and side margins of 5 the content is 5 + 300 + 20 + 5 = 330 wide.
        const int columns = m_iRows == 0 ? 1 : (count + m_iRows - 1) / m_iRows;
        engine::log("col:%d", columns);
        content = engine::Size(
            m_fMarginLeft + columns * itemWidth + (columns - 1) * m_fSpaceX + m_fMarginRight,
            view.height);
        m_fStep = itemWidth + m_fSpaceX;
        m_lowest = view.width - content.width;
    } else {
        const int rows = m_iColumns == 0 ? 1 : (count + m_iColumns - 1) / m_iColumns;
        content = engine::Size(view.width, m_fMarginTop + rows * itemHeight +
                                               (rows - 1) * m_fSpaceY + m_fMarginBottom);
        m_fStep = itemHeight + m_fSpaceY;
        // y grows upward, so offset 0 shows the content's bottom and m_lowest its top: a view 300
        // high on content 430 high gives -130.
        m_lowest = view.height - content.height;
    }
    m_container->setContentSize(content);
    // Content that fits the view has no negative offset to scroll to, so its drags do not settle.
    m_pageable = m_lowest < 0;
    m_scrollView->setInnerContainerSize(content);
    // A vertical strip shows its top, a horizontal one its start.
    m_scrollView->setContentOffset(isHorizontal() ? engine::Vec2::ZERO : engine::Vec2(0, m_lowest));
}

void KDGridView::placeItem(engine::MenuItem* item, int index) {
    item->setCallback([this](engine::Ref* sender) { menuCallback(sender); });
    item->setUserData(index);
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Without a count per line every item goes into the one line across the strip.
    int row = 0;
    int column = 0;
    if (isHorizontal()) {
        // Columns fill from top to bottom: with 2 rows, index 5 lands in row 1, column 2.
        row = m_iRows == 0 ? index : index % m_iRows;
        column = m_iRows == 0 ? 0 : index / m_iRows;
    } else {
        row = m_iColumns == 0 ? 0 : index / m_iColumns;
        column = m_iColumns == 0 ? index : index % m_iColumns;
    }
    // Spacing uses this item's own box while the content was sized from the adapter's item size,
    // so the two agree only if items have that size.
    const engine::Rect box = item->getBoundingBox();
    const engine::Vec2& anchor = item->getAnchorPoint();
    const float startY = m_container->getContentSize().height - m_fMarginTop;
    const float x =
        m_fMarginLeft + column * (box.size.width + m_fSpaceX) + box.size.width * anchor.x;
    // Rows count down from the top: with startY 420, items 100 high and spaces of 10, the centre
    // in row 1 is at 420 - 110 - 50 = 260.
    const float y = startY - row * (box.size.height + m_fSpaceY) - box.size.height * anchor.y;
    engine::log("nodeX = %f, nodeY = %f", x, y);
    item->setPosition(x, y);
}

// --- Tap or drag --------------------------------------------------------------------------

bool KDGridView::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !m_enable)
        return false;
    const engine::Vec2 inArea = m_touchArea->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = m_touchArea->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(inArea))
        return false;
    m_touchStart = touch->getLocation();
    m_startPosition = alongAxis(m_scrollView->getContentOffset());
    m_menuTouch = false;
    // The touch is still claimed, but neither child hears of its start, and m_menuTouch stays
    // false so no click follows.
    if (m_locked || !m_scrollEnable)
        return true;
    // True only if the menu took the press; just then is it owed an end or a cancel.
    m_menuTouch = m_menu->onTouchBegan(touch, event);
    m_scrollView->onTouchBegan(touch, event);
    return true;
}

void KDGridView::TouchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 delta = touch->getDelta();
    engine::log("delta:---->x:%f--------y:%f", delta.x, delta.y);
    // Small moves reach neither child: (4, 4) is ignored, (0, 5) counts as a drag.
    if ((std::fabs(delta.x) < kMoveForDrag && std::fabs(delta.y) < kMoveForDrag) || m_locked)
        return;
    if (!m_scrollEnable) {
        m_menu->onTouchMoved(touch, event);
        return;
    }
    m_scrollView->onTouchMoved(touch, event);
    // The first dragging move takes the press from the menu, so lifting the finger clicks nothing.
    if (m_menuTouch) {
        m_menu->onTouchCancelled(touch, event);
        m_menuTouch = false;
    }
}

void KDGridView::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_locked)
        return;
    if (m_scrollEnable)
        m_scrollView->onTouchEnded(touch, event);
    const float distance = alongAxis(touch->getLocation() - m_touchStart);
    engine::log("distance:%f", distance);
    // Slow drags are caught here: three moves of 4 points each stay under the single-move limit
    // but add up to 12.
    if (m_scrollEnable && std::fabs(distance) >= kDistanceForDrag) {
        if (m_menuTouch) {
            m_menu->onTouchCancelled(touch, event);
            m_menuTouch = false;
            engine::log("cancel menu click!");
        }
        const float position = alongAxis(m_scrollView->getContentOffset());
        if (m_pageable && inRange(position))
            adjustScrollView(position - m_startPosition);
        engine::log("m_EndOffset:%f", position);
        if (!m_bSnapToStep) {
            setEnable(false);
            runAction(engine::Sequence::create(engine::DelayTime::create(kReenableSeconds),
                                               engine::CallFunc::create([this] {
                                                   unlock();
                                                   setEnable(true);
                                               })));
        }
        return;
    }
    if (m_menuTouch) {
        // Cleared before the call, since the click runs the owner's handler, which may change the
        // grid; no member is read after it.
        m_menuTouch = false;
        engine::log("excute menu click!");
        m_menu->onTouchEnded(touch, event);
    }
}

void KDGridView::TouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (m_scrollEnable) {
        m_scrollView->onTouchCancelled(touch, event);
        settleOrRest(alongAxis(m_scrollView->getContentOffset()));
    }
    if (m_menuTouch) {
        m_menu->onTouchCancelled(touch, event);
        m_menuTouch = false;
    }
}

// A cancelled drag settles like a finished one within the ends, else it rests at the end.
void KDGridView::settleOrRest(float position) {
    if (m_pageable && inRange(position)) {
        adjustScrollView(position - m_startPosition);
        return;
    }
    m_scrollView->setContentOffset(offsetAt(position < 0 ? m_lowest : 0.0f));
}

bool KDGridView::inRange(float position) const {
    return m_lowest <= position && position <= 0.0f;
}

void KDGridView::menuCallback(engine::Ref* item) {
    if (!m_fnItemClick || !m_adapter || m_adapter->getCount() < 1)
        return;
    auto* menuItem = static_cast<engine::MenuItem*>(item);
    m_fnItemClick(getTag(), menuItem, int(menuItem->getUserData()));
}

// --- Settling on whole steps ----------------------------------------------------------------

void KDGridView::adjustScrollView(float distance) {
    // A step of zero, as before the first layout, would divide by zero below.
    if (!m_bSnapToStep || m_fStep == 0.0f)
        return;
    // TouchBegan(), TouchMoved() and TouchEnded() check this, so they pass nothing to the scroll
    // view until unlock() runs.
    m_locked = true;
    // The part left over after whole steps, with the sign of the drag: for a step of 100, a drag
    // of 230 leaves 30 and one of -260 leaves -60. The distance counts from the drag's start, so
    // the strip lands on a whole step if it began on one.
    const float beyond = distance - m_fStep * std::trunc(distance / m_fStep);
    float move = -beyond;
    // From half a step on the step is completed, below that it is undone: 30 moves by -30, 60 by
    // 40, -60 by -40.
    if (std::trunc(std::fabs(beyond) / m_fStep + 0.5f) != 0.0f)
        move = beyond > 0 ? m_fStep - beyond : -(m_fStep - std::fabs(beyond));
    const float duration = std::fabs(move) / m_fStep;
    // Leftover momentum would pull against the animated settling.
    m_scrollView->stopAutoScroll();
    // Never beyond an end: nothing would bring the strip back from there.
    const float target =
        std::fmin(0.0f, std::fmax(m_lowest, alongAxis(m_scrollView->getContentOffset()) + move));
    m_scrollView->setContentOffsetInDuration(offsetAt(target), duration);
    runAction(engine::Sequence::create(engine::DelayTime::create(kUnlockSeconds),
                                       engine::CallFunc::create([this] { unlock(); })));
}
