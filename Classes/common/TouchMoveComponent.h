#pragma once

#include <optional>

#include "common/LQPolygon.h"
#include "common/TouchComponent.h"
#include "engine/base/Containers.h"

// 0: follows the finger, released outside every target springs back; 1: placed under the
// finger but only where its check point stays in a target; 2: follows the finger freely.
using MoveComponentType = int;

// A node the player drags. Its check point (fractions of its content size) is what is tested
// against the target areas.
class TouchMoveComponent : public TouchComponent {
    DYN_DECLARE_CLASS(TouchMoveComponent)

  public:
    ENGINE_CREATE_FUNC(TouchMoveComponent)
    static constexpr int kDraggedZOrder = 500;
    static constexpr int kBackActionTag = 999;

    virtual bool getBrintTop() const { return m_bringToTop; }
    virtual void setBrintTop(bool bringToTop) { m_bringToTop = bringToTop; }
    virtual MoveComponentType getMoveType() const { return m_moveType; }
    virtual void setMoveType(MoveComponentType type) { m_moveType = type; }
    virtual const engine::Vec2& getCheckPoint() const { return m_checkPoint; }
    virtual void setCheckPoint(const engine::Vec2& point) { m_checkPoint = point; }
    // The world position of the check point when the owner stands at `position`.
    virtual engine::Vec2 getCheckPointInPoints(const engine::Vec2& position) const;
    virtual void moveBackSchedle(float dt);

    void setTarget(LQPolygon* target);
    void setTargets(const engine::Vector<LQPolygon*>& targets);
    const engine::Vector<LQPolygon*>& getTargets() const { return m_targets; }
    int getTargetIndex(const engine::Vec2& worldPoint) const;
    bool checkInlimit() const;
    void backToStart();

    void setOrnagnalPos(const engine::Vec2& position) { m_startPosition = position; }
    std::optional<engine::Vec2> getOrnagnalPos() const { return m_startPosition; }
    std::optional<int> getOldZorder() const { return m_savedZOrder; }
    bool isTouching() const { return m_touching; }

    bool isCotain(engine::Touch* touch) override;
    bool touchBeganLis(engine::Touch* touch, engine::Event* event) override;
    void touchMoveLis(engine::Touch* touch, engine::Event* event) override;
    void touchEndLis(engine::Touch* touch, engine::Event* event) override;
    void touchCanceLis(engine::Touch* touch, engine::Event* event) override;

  private:
    void raiseOwner();
    void restoreZOrder();
    void placeUnderFinger(engine::Touch* touch);
    void followFinger(engine::Touch* touch);

    bool m_bringToTop = true;
    MoveComponentType m_moveType = 2;
    engine::Vec2 m_checkPoint{0.5f, 0.5f};
    std::optional<int> m_savedZOrder;
    std::optional<engine::Vec2> m_startPosition;
    bool m_touching = false;
    engine::Vector<LQPolygon*> m_targets;
};
