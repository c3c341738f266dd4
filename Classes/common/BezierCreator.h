#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class FiniteTimeAction;
}

// Curved paths for nodes that fly or jump into place.
class BezierCreator {
  public:
    // Places the node at points[0], then one cubic curve of `duration` per following group of
    // (control 1, control 2, end); an incomplete last group is left out. Null for no points.
    static engine::FiniteTimeAction* createAction(const std::vector<engine::Vec2>& points,
                                                  float duration);
    // A jump from `start` to `end` that rises by `height`; `angle` (degrees) tilts the arc.
    static engine::FiniteTimeAction* createParabola(float duration, const engine::Vec2& start,
                                                    const engine::Vec2& end, float height,
                                                    float angle);
};
