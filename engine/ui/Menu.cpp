/*
 * Lets one finger at a time pick among the child items. A touch that begins on a usable item
 * starts tracking, moves shift the selection, and the end activates whatever is still selected,
 * which may be another item than the first. The selected item is retained from selection until the
 * touch is over.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createWithInit<Menu>();
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        menu->addChild(item);
    return menu;
}

Menu::~Menu() {
    releaseAndNull(m_selectedItem);
    releaseAndNull(m_listener);
}

bool Menu::init() {
    if (!Layer::init())
        return false;
    m_cascadeColorEnabled = true;
    m_cascadeOpacityEnabled = true;
    m_listener = createForwardingTouchListener(this);
    m_listener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

EventListenerTouchOneByOne* Menu::getTouchListener() const {
    // The menu keeps its own reference, so the pointer stays valid after the listener is
    // unregistered.
    return m_listener->isRegistered() ? m_listener : nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts one padding short, as there is one gap fewer than items. Two items 100 wide with
    // padding 5 give 205, so they start at -102.5 and 2.5; with centred anchors they sit at -52.5
    // and 52.5.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + childWidth * child->getAnchorPoint().x, 0.0f));
        x += childWidth + padding;
    }
}

// The top-most item first, as it is drawn over the others.
MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren().data();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selectedItem)
        return;
    // Done before assignRetained, which may release the last reference to the old item.
    if (m_selectedItem)
        m_selectedItem->unselected();
    assignRetained(m_selectedItem, item);
    if (item)
        item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked.
    if (m_tracking || !m_enabled || !isVisibleInTree())
        return false;
    // itemAt walks the children backwards and relies on their being in drawing order.
    sortAllChildren();
    MenuItem* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (m_tracking)
        select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!m_tracking)
        return;
    m_tracking = false;
    // Kept alive through the callback, which may remove the item and the menu.
    MenuItem* item = m_selectedItem;
    // The field's reference passes to the local pointer and is released at the end. With the field
    // empty, neither the callback nor the destructor finds the item there.
    m_selectedItem = nullptr;
    if (!item)
        return;
    item->unselected();
    item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!m_tracking)
        return;
    m_tracking = false;
    select(nullptr);
}

}  // namespace engine
