/*
 * Measures how far a point on the owner lies outside a target rectangle and sends that to
 * listeners as a share of the first distance measured. setTargetRect() has to come before
 * startUpdate(), since the first measurement fixes the start distance for good, across pauses too.
 */
#include "common/DistanceToTarget.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(DistanceToTarget)

namespace {

const char* const kUpdateKey = "updatePos";

}  // namespace

void DistanceToTarget::setTargetRect(const engine::Rect& rect) {
    m_targetRect = rect;
    m_targetCentre = rect.center();
    m_halfDiagonalAngle = std::atan2(rect.size.height / 2.0f, rect.size.width / 2.0f);
}

engine::Vec2 DistanceToTarget::getTargetPos() const {
    engine::Node* owner = getOwner();
    if (!owner)
        return engine::Vec2::ZERO;
    const engine::Size& size = owner->getContentSize();
    return owner->convertToWorldSpace(
        engine::Vec2(size.width * m_checkPoint.x, size.height * m_checkPoint.y));
}

// The angle from the centre picks the side that the line crosses, and similar triangles give the
// rest. For a 200 x 100 rectangle at the origin, point (300, 50) has v = (200, 0), so d = (300 -
// 200) * 200 / 200 = 100.
float DistanceToTarget::distanceToBorder(const engine::Vec2& point) const {
    // Inside (the centre included, where the line has no direction) there is nothing to go.
    if (m_targetRect.containsPoint(point))
        return 0.0f;
    engine::Vec2 v = point - m_targetCentre;
    float angle = std::atan2(v.y, v.x);
    float length = std::hypot(v.x, v.y);
    float h = m_halfDiagonalAngle;
    constexpr float pi = std::numbers::pi_v<float>;
    float d;
    if (angle > -h && angle <= h)
        d = (point.x - m_targetRect.getMaxX()) * length / v.x;
    else if (angle > h && angle <= pi - h)
        d = (point.y - m_targetRect.getMaxY()) * length / v.y;
    else if (angle > pi - h || angle < h - pi)
        d = (point.x - m_targetRect.getMinX()) * length / v.x;
    else
        d = (point.y - m_targetRect.getMinY()) * length / v.y;
    return d < 0.0f ? 0.0f : d;
}

void DistanceToTarget::updatePos(float) {
    if (!isEnabled() || !getOwner())
        return;
    float d = distanceToBorder(getTargetPos());
    if (m_startDistance < 0.0f)
        m_startDistance = d;
    // Measured from the border or inside, there is no way left to go: it counts as arrived.
    float progress = m_startDistance > 0.0f ? 1.0f - d / m_startDistance : 1.0f;
    // From a start of 100, a distance of 25 gives 0.75; moving away to 150 gives -0.5.
    dispatcherEventWithData("MoveDistancePercent", progress);
}

void DistanceToTarget::startUpdate() {
    // Reports at once, so listeners must be added before this call.
    updatePos(0.0f);
    if (!isSchedule(kUpdateKey))
        schedule([this](float dt) { updatePos(dt); }, 0.0f, kUpdateKey);
}

void DistanceToTarget::pauseUpdate() {
    unSchedule(kUpdateKey);
}
