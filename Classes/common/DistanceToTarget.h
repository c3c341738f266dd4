#pragma once

#include "common/LQComponent.h"
#include "engine/math/Geometry.h"

// Reports, every frame while started, how far its owner has come toward a target rectangle:
// 0 where the measuring began, 1 at the rectangle's border and inside it.
class DistanceToTarget : public LQComponent {
    DYN_DECLARE_CLASS(DistanceToTarget)

  public:
    ENGINE_CREATE_FUNC(DistanceToTarget)
    virtual void updatePos(float dt);

    void setTargetRect(const engine::Rect& rect);
    void setCheckPoint(const engine::Vec2& point) { m_checkPoint = point; }
    void startUpdate();
    void pauseUpdate();
    // The world position of the check point; (0, 0) without owner.
    engine::Vec2 getTargetPos() const;
    float getStartDistance() const { return m_startDistance; }
    // How far the check point is outside the rectangle, along the line from its centre.
    float distanceToBorder(const engine::Vec2& point) const;

  private:
    engine::Vec2 m_checkPoint{0.5f, 0.5f};
    engine::Rect m_targetRect;
    engine::Vec2 m_targetCentre;
    float m_halfDiagonalAngle = 0.0f;
    float m_startDistance = -1.0f;
};
