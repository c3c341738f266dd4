#pragma once

#include "common/EventSprite.h"

class LQPolygon;

namespace KDS {

// A list item that can be pulled out of its list and dropped on a target area. While pulled it
// is drawn above the whole screen and follows the finger; released with its centre inside its
// area it is reported to the list, otherwise it glides back to its place in the list.
class MoveSprite : public EventSprite {
  public:
    static constexpr int kPulledZOrder = 500;
    static constexpr float kGlideSeconds = 0.2f;

    static MoveSprite* create(const std::string& file);
    ~MoveSprite() override;

    // Only type 0 exists: a drop outside the area glides back.
    void setMoveType(int type) { m_moveType = type; }
    int getMoveType() const { return m_moveType; }
    // Null: no area, every drop glides back.
    void setTarget(LQPolygon* target);
    LQPolygon* getTarget() const { return m_target; }

    // The item's centre in world coordinates.
    engine::Vec2 getCheckPointInWorld() const;
    bool isPulled() const { return m_homeParent != nullptr; }
    bool isGliding() const { return m_gliding; }
    // Glides home over 0.2 s, one step per frame, and takes its slot again.
    void moveBack();

    bool takesTouches() const override { return !m_gliding; }
    // A release at its slot.
    void tapped(MyScollView* list) override;
    void pullStarted(const engine::Vec2& touchStart, const engine::Vec2& finger) override;
    void pullMoved(const engine::Vec2& finger) override;
    void pullEnded(MyScollView* list) override;
    void pullCancelled() override;

  private:
    void drop(MyScollView* list);
    void placeUnder(const engine::Vec2& finger);
    void takeSlotAgain();

    int m_moveType = 0;
    LQPolygon* m_target = nullptr;  // retained
    // While pulled: the list's content it came from (retained), its place and order there.
    engine::Node* m_homeParent = nullptr;
    engine::Vec2 m_homePosition;
    int m_homeZOrder = 0;
    // From the finger to the item's position, as at the touch-down.
    engine::Vec2 m_grabOffset;
    bool m_gliding = false;
};

}  // namespace KDS
