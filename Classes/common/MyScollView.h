#pragma once

#include <cstddef>

#include "engine/ui/ScrollView.h"

namespace KDS {

class EventSprite;
class MyBaseAdapter;

// A clipped list of picture items in a row (horizontal) or a column (vertical). Items lie
// along the axis from the start edge (the left, or the top), with one gap before the first,
// between them and after the last, each centred across the list, numbered 0 … n − 1 from the
// start. A touch on the list first waits: once the finger is more than 8 units from where it
// came down, a movement within 30° of the list's axis scrolls the list, any steeper one pulls
// the touched item out. A lift before that is a tap on the item.
class MyScollView : public engine::ui::ScrollView {
  public:
    static constexpr float kDecisionDistance = 8.0f;
    static constexpr float kScrollAngleDegrees = 30.0f;

    enum class Gesture { Undecided, Scroll, Pull };
    // What a finger travel since the touch-down means to a list of that direction.
    static Gesture decide(const engine::Vec2& travel, engine::ui::ScrollDirection direction);

    static MyScollView* create(float width, float height);
    ~MyScollView() override;
    bool init(float width, float height);

    void setSpace(float gap);
    float getSpace() const { return m_gap; }
    // Horizontal or vertical; lays the items out again.
    void setDirection(engine::ui::ScrollDirection direction);
    // The adapter's items replace the ones shown before.
    void changeAdapter(MyBaseAdapter* adapter);
    MyBaseAdapter* getAdapter() const { return m_adapter; }
    // The content that the items sit in: owners slide it out of sight and back in.
    engine::Node* getContainer() const { return getInnerContainer(); }

    size_t getItemCount() const;
    // Null past the end.
    EventSprite* getItem(size_t index) const;
    // Reports the item to the adapter with its number in the list.
    void reportItem(EventSprite* item);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

  private:
    void layOut();
    EventSprite* itemAt(const engine::Vec2& worldPoint) const;
    void endTouch(bool lifted);
    void forgetTouch();

    MyBaseAdapter* m_adapter = nullptr;  // retained
    float m_gap = 0.0f;
    Gesture m_gesture = Gesture::Undecided;
    EventSprite* m_touchedItem = nullptr;  // retained while its touch lasts
};

}  // namespace KDS
