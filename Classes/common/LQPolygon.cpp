/*
 * Keeps one rectangle and answers from it whether a point lies inside and how far outside it is.
 */
#include "common/LQPolygon.h"

#include <algorithm>
#include <cmath>

LQRect* LQRect::create(const engine::Rect& rect) {
    LQRect* made = engine::createWithInit<LQRect>();
    if (made)
        made->initData(rect);
    return made;
}

bool LQRect::containsPoint(const engine::Vec2& point) const {
    return m_rect.containsPoint(point);
}

float LQRect::distanceToPoint(const engine::Vec2& point) const {
    // A point 3 right of and 4 above the rectangle gives hypot(3, 4) = 5.
    float dx = std::max({m_rect.getMinX() - point.x, 0.0f, point.x - m_rect.getMaxX()});
    float dy = std::max({m_rect.getMinY() - point.y, 0.0f, point.y - m_rect.getMaxY()});
    return std::hypot(dx, dy);
}
