#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

// A target area in world coordinates that a dragged node's check point is tested against.
class LQPolygon : public engine::Ref {
  public:
    virtual bool containsPoint(const engine::Vec2& point) const = 0;
    virtual bool init() { return true; }
    virtual float distanceToPoint(const engine::Vec2& point) const = 0;
};

// An axis-aligned rectangle; its edges belong to it.
class LQRect : public LQPolygon {
  public:
    static LQRect* create(const engine::Rect& rect);

    bool containsPoint(const engine::Vec2& point) const override;
    // 0 inside and on the edges, else the distance to the nearest edge point.
    float distanceToPoint(const engine::Vec2& point) const override;
    void initData(const engine::Rect& rect) { m_rect = rect; }
    const engine::Rect& getRect() const { return m_rect; }

    LQRect() = default;

  private:
    engine::Rect m_rect;
};
