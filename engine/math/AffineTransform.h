/*
 * Maps points, directions and rectangles between 2D coordinate spaces with six floats, starting as
 * the identity. Transforms chain through operator*, where order matters, and inverse() leads back
 * from the target space to the source.
 */
#pragma once

#include <algorithm>

#include "engine/math/Geometry.h"

namespace engine {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, so a direction or distance turns and scales but does not shift.
    Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this * other: apply `other` first, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A transform that flattens the plane has no inverse and yields the identity. Scale 2 with tx
    // 10 gives scale 0.5 with tx -5.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f)
            return {};
        float inv = 1.0f / det;
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // Bounding box of a rectangle after this transform.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the extreme one.
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    static const AffineTransform IDENTITY;
};
inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
