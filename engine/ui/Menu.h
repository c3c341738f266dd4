#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A container of menu items with its own swallowing touch listener (scene-graph priority),
// made with the menu. An owner that wants the touches itself removes that listener from the
// dispatcher and feeds the four handlers by hand.
class Menu : public Layer {
  public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;

    // A disabled menu takes no touch.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Puts the items side by side in child order, centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // Null once the owner removed it from the dispatcher.
    EventListenerTouchOneByOne* getTouchListener() const;

    // Whether an enabled, visible item lies under the finger; that item becomes selected.
    bool onTouchBegan(Touch* touch, Event* event);
    // The selection follows the finger from item to item (none between items).
    void onTouchMoved(Touch* touch, Event* event);
    // Activates the item still selected.
    void onTouchEnded(Touch* touch, Event* event);
    // Unselects without activating.
    void onTouchCancelled(Touch* touch, Event* event);

    MenuItem* getSelectedItem() const { return m_selectedItem; }

  private:
    static constexpr float kDefaultPadding = 5.0f;

    MenuItem* itemAt(const Vec2& worldPoint) const;
    void select(MenuItem* item);

    EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    MenuItem* m_selectedItem = nullptr;                // retained
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
