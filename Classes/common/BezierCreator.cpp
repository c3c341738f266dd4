/*
 * Builds move actions from cubic Bezier curves: createAction chains curves through a list of
 * points, and createParabola derives the two control points of a single jump. Both only return the
 * action; the caller has to run it.
 */
#include "common/BezierCreator.h"

#include <cmath>

#include "engine/actions/Actions.h"

namespace {

const size_t kPointsPerCurve = 3;

}  // namespace

engine::FiniteTimeAction* BezierCreator::createAction(const std::vector<engine::Vec2>& points,
                                                      float duration) {
    if (points.empty())
        return nullptr;
    std::vector<engine::FiniteTimeAction*> steps{engine::Place::create(points[0])};
    // With 7 points, curves start at i = 1 and i = 4; with 6, only at i = 1, because 4 + 3 exceeds
    // 6. Two curves take twice the duration.
    for (size_t i = 1; i + kPointsPerCurve <= points.size(); i += kPointsPerCurve) {
        engine::BezierConfig curve{points[i], points[i + 1], points[i + 2]};
        steps.push_back(engine::BezierTo::create(duration, curve));
    }
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* BezierCreator::createParabola(float duration, const engine::Vec2& start,
                                                        const engine::Vec2& end, float height,
                                                        float angle) {
    // At 90 degrees the cosine is about 0, so both control points lie level at start.y + height.
    float lean = std::cos(angle * 3.14159f / 180.0f);
    auto controlAt = [&](float share) {
        float x = start.x + (end.x - start.x) * share;
        return engine::Vec2(x, start.y + height + lean * x);
    };
    engine::BezierConfig curve{controlAt(0.25f), controlAt(0.5f), end};
    return engine::BezierTo::create(duration, curve);
}
