/*
 * Draws the shared cookie artwork with cairo: flavoured cookies with their bits, and the outlines
 * of the cutter shapes. flavourCookie outlines its dough through blob, then strews bits over it
 * through scatterBits, which hands each one to oneBit. Each Scatter is made from the caller's seed
 * and dropped on return, so no random state passes between calls. blob and cookieShapePath only
 * add to the current path and leave the painting to the caller. For a shape, partsOf lists simple
 * parts in unit coordinates and farEnd measures them ray by ray, while the moon has a path of its
 * own.
 */
#include "pictures/CookieLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// The table is built on the first call and lives until the program ends, so recipes may keep the
// returned reference. Row order is the flavour number, and f is used unchecked.
const Flavour& flavourOf(int f) {
    static const Flavour flavours[kFlavourCount] = {
        {"cookie0_original", rgb(0xf0c98a), rgb(0xfff6e0), Bits::Sugar, rgb(0x8a5a2b)},
        {"cookie1_double-chocolate", rgb(0x6e3b22), rgb(0xfff1d6), Bits::Chips, rgb(0x4a2412)},
        {"cookie2_strawberry", rgb(0xf7a1bd), rgb(0xe0284a), Bits::Berries, rgb(0xe8365c)},
        {"cookie3_Blueberry", rgb(0xa99be0), rgb(0x3a3fa8), Bits::Berries, rgb(0x4a4fc0)},
        {"cookie4_chocolate-chip", rgb(0xdfa862), rgb(0x4a2410), Bits::Chips, rgb(0x8a5a2b)},
        {"cookie5_Raspberry", rgb(0xe8628a), rgb(0xa5123f), Bits::Berries, rgb(0xc0184c)},
        {"cookie6_mocha", rgb(0xa9774f), rgb(0x3c2212), Bits::Beans, rgb(0x5a3520)},
        {"cookie7_lemon", rgb(0xf6e27a), rgb(0x8ac43a), Bits::Zest, rgb(0xf2d21e)},
    };
    return flavours[f];
}

// The three wave weights sum to 1, so the radius stays within radius * (1 ± lumpiness): a radius
// of 66 with lumpiness 0.03 runs between about 64 and 68.
void blob(cairo_t* cr, double cx, double cy, double radius, double lumpiness, unsigned seed) {
    Scatter scatter(seed);
    const double phase[3] = {scatter.next() * 6, scatter.next() * 6, scatter.next() * 6};
    cairo_new_sub_path(cr);
    for (int i = 0; i < 90; ++i) {
        const double angle = 2 * kPi * i / 90;
        // The waves make 5, 9 and 3 whole turns per round, so the last point meets the first
        // without a step; a fractional count would leave a notch.
        const double r = radius * (1 + lumpiness * (0.5 * std::sin(angle * 5 + phase[0]) +
                                                    0.3 * std::sin(angle * 9 + phase[1]) +
                                                    0.2 * std::sin(angle * 3 + phase[2])));
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Most kinds only build a path, which the common tail fills and outlines. Sugar is handed whole to
// sparkle and skips that tail. Only zest uses turn.
void oneBit(cairo_t* cr, Bits kind, Colour colour, double x, double y, double size, double turn) {
    switch (kind) {
        case Bits::Sugar:
            sparkle(cr, x, y, size * 0.8, colour);
            return;
        case Bits::Chips:
            roundedRect(cr, x - size * 0.5, y - size * 0.4, size, size * 0.8, size * 0.25);
            break;
        case Bits::Berries:
            ellipse(cr, x, y, size * 0.5, size * 0.5);
            break;
        case Bits::Beans:
            ellipse(cr, x, y, size * 0.55, size * 0.36);
            break;
        case Bits::Zest:
            // A cairo path keeps its turned points after the restore, so the strip is rotated but
            // the painting and later drawing are not.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, turn);
            roundedRect(cr, -size * 0.6, -size * 0.15, size * 1.2, size * 0.3, size * 0.15);
            cairo_restore(cr);
            break;
    }
    fillShaded(cr, colour);
    outline(cr, darker(colour, 0.45), std::max(1.0, size * 0.12));
    if (kind == Bits::Beans) {
        cairo_move_to(cr, x - size * 0.4, y);
        cairo_curve_to(cr, x - size * 0.1, y - size * 0.15, x + size * 0.1, y + size * 0.15,
                       x + size * 0.4, y);
        outline(cr, darker(colour, 0.6), std::max(1.0, size * 0.1));
    }
}

void scatterBits(cairo_t* cr, const Flavour& flavour, double cx, double cy, double radius,
                 int count, double size, unsigned seed) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * kPi * scatter.next();
        // The square root spreads bits evenly over the area: a draw of 0.25 gives half the radius,
        // and that inner half holds a quarter of the disc. Without it they would crowd the middle.
        const double distance = radius * std::sqrt(scatter.next());
        oneBit(cr, flavour.kind, flavour.bits, cx + distance * std::cos(angle),
               cy + distance * std::sin(angle) * 0.92, size * (0.8 + 0.4 * scatter.next()),
               scatter.next() * kPi);
    }
}

void flavourCookie(cairo_t* cr, const Flavour& flavour, double cx, double cy, double radius,
                   unsigned seed) {
    auto body = [&](cairo_t* c) { blob(c, cx, cy, radius, 0.03, seed); };
    cartoonShape(cr, body, flavour.dough, std::max(2.0, radius * 0.05));
    ellipse(cr, cx, cy, radius * 0.75, radius * 0.7);
    fillRadial(cr, cx, cy, radius * 0.8, withAlpha(lighter(flavour.dough, 0.3), 0.6),
               withAlpha(flavour.dough, 0));
    cairo_new_path(cr);
    // Bit centres stay within 0.7 of the radius, which keeps the rim mostly bare. The shifted seed
    // gives them other draws than the outline's.
    scatterBits(cr, flavour, cx, cy, radius * 0.7, 9, radius * 0.18, seed + 11);
}

namespace {

// The shapes are drawn in a unit square (-1 … 1, y down) as unions of simple parts; the
// outline of a union is found along rays from the middle, which every shape but the moon
// allows (each ray leaves the shape once).
struct Point {
    double x;
    double y;
};
struct Part {
    bool ellipse;
    Point centre;  // ellipses
    double rx, ry;
    std::vector<Point> corners;  // polygons, star-shaped about the middle
};

Part oval(double x, double y, double rx, double ry) {
    return Part{true, {x, y}, rx, ry, {}};
}
Part polygon(std::vector<Point> corners) {
    return Part{false, {0, 0}, 0, 0, std::move(corners)};
}

// How far along the ray from the middle in direction (dx, dy) the part ends; 0 when the ray
// misses it.
double farEnd(const Part& part, double dx, double dy) {
    if (part.ellipse) {
        // Dividing by the radii turns the oval into a unit circle, leaving a quadratic in the
        // distance. For the flower's top petal, centre (0, -0.58) and radius 0.4, the ray straight
        // up gives a = 6.25, b = -7.25 and discriminant 25, so it ends at 12.25 / 12.5 = 0.98.
        const double ax = dx / part.rx, ay = dy / part.ry;
        const double bx = -part.centre.x / part.rx, by = -part.centre.y / part.ry;
        const double a = ax * ax + ay * ay, b = 2 * (ax * bx + ay * by);
        const double c = bx * bx + by * by - 1;
        const double discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            return 0;
        // The larger root is the exit. It is negative when the oval lies behind the ray, and the
        // clamp makes that a miss.
        return std::max(0.0, (-b + std::sqrt(discriminant)) / (2 * a));
    }
    double far = 0;
    const size_t n = part.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Point p = part.corners[i], q = part.corners[(i + 1) % n];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (std::abs(denominator) < 1e-12)
            continue;
        // t is the distance along the ray, u the place on the edge from p (0) to q (1). Both ends
        // of u count, so a ray through a corner is not lost. The farthest hit wins because a part
        // such as the tree's trunk is entered before it is left.
        const double t = (p.x * ey - p.y * ex) / denominator;
        const double u = (p.x * dy - p.y * dx) / denominator;
        if (t > 0 && u >= 0 && u <= 1)
            far = std::max(far, t);
    }
    return far;
}

std::vector<Part> partsOf(CookieShape shape) {
    switch (shape) {
        case CookieShape::Star: {
            std::vector<Point> corners;
            for (int i = 0; i < 10; ++i) {
                const double angle = -kPi / 2 + i * kPi / 5;
                const double radius = i % 2 ? 0.46 : 1.0;
                // The shift of 0.06 balances the star in its square: the tips run from y -0.94 to
                // about 0.87 instead of -1 to 0.81.
                corners.push_back({radius * std::cos(angle), radius * std::sin(angle) + 0.06});
            }
            return {polygon(corners)};
        }
        case CookieShape::Heart:
            return {oval(-0.46, -0.36, 0.5, 0.5), oval(0.46, -0.36, 0.5, 0.5),
                    polygon({{-0.93, -0.22}, {0.93, -0.22}, {0, 0.96}})};
        case CookieShape::Circle:
            return {oval(0, 0, 0.95, 0.95)};
        case CookieShape::Flower: {
            std::vector<Part> parts = {oval(0, 0, 0.55, 0.55)};
            for (int petal = 0; petal < 6; ++petal) {
                const double angle = -kPi / 2 + petal * kPi / 3;
                parts.push_back(oval(0.58 * std::cos(angle), 0.58 * std::sin(angle), 0.4, 0.4));
            }
            return parts;
        }
        case CookieShape::Bear:
            return {oval(0, 0.14, 0.78, 0.74), oval(-0.6, -0.58, 0.32, 0.32),
                    oval(0.6, -0.58, 0.32, 0.32)};
        case CookieShape::Fish:
            return {oval(-0.18, 0, 0.7, 0.52), polygon({{0.3, 0}, {0.97, -0.55}, {0.97, 0.55}})};
        case CookieShape::House:
            return {polygon({{-0.97, -0.12}, {0, -0.96}, {0.97, -0.12}}),
                    polygon({{-0.72, -0.2}, {0.72, -0.2}, {0.72, 0.92}, {-0.72, 0.92}})};
        case CookieShape::Tree:
            return {polygon({{-0.55, -0.42}, {0, -0.98}, {0.55, -0.42}}),
                    polygon({{-0.74, 0.08}, {0, -0.62}, {0.74, 0.08}}),
                    polygon({{-0.92, 0.6}, {0, -0.2}, {0.92, 0.6}}),
                    polygon({{-0.2, 0.5}, {0.2, 0.5}, {0.2, 0.97}, {-0.2, 0.97}})};
        case CookieShape::Butterfly:
            return {oval(-0.5, -0.36, 0.48, 0.46), oval(0.5, -0.36, 0.48, 0.46),
                    oval(-0.42, 0.46, 0.38, 0.4), oval(0.42, 0.46, 0.38, 0.4),
                    oval(0, 0, 0.14, 0.78)};
        case CookieShape::Moon:
            // cookieShapePath draws the moon before asking for parts; an empty list would shrink
            // the outline to a point.
            break;
    }
    return {};
}

// A crescent: a disc with a smaller disc taken out at its upper right.
void moonPath(cairo_t* cr, double cx, double cy, double half) {
    const double r1 = 0.95, r2 = 0.8;
    const Point bite = {0.45, -0.3};
    const double d = std::hypot(bite.x, bite.y);
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double across = std::sqrt(r1 * r1 - along * along);
    const double toBite = std::atan2(bite.y, bite.x);
    const double spread = std::atan2(across, along);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, half, half);
    cairo_new_sub_path(cr);
    // Takes the long way round, from the crossing at about 24 degrees to the one at about 269,
    // leaving out the arc inside the bite.
    cairo_arc(cr, 0, 0, r1, toBite + spread, toBite - spread + 2 * kPi);
    // Back along the bite's edge, from the second crossing to the first.
    const Point first = {r1 * std::cos(toBite + spread), r1 * std::sin(toBite + spread)};
    const Point second = {r1 * std::cos(toBite - spread), r1 * std::sin(toBite - spread)};
    const double start = std::atan2(second.y - bite.y, second.x - bite.x);
    const double end = std::atan2(first.y - bite.y, first.x - bite.x);
    // The negative direction follows the side of the bite that lies inside the disc; the positive
    // one would bulge outwards.
    cairo_arc_negative(cr, bite.x, bite.y, r2, start, end);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

void cookieShapePath(cairo_t* cr, CookieShape shape, double cx, double cy, double size) {
    const double half = size / 2;
    if (shape == CookieShape::Moon) {
        moonPath(cr, cx, cy, half);
        return;
    }
    const std::vector<Part> parts = partsOf(shape);
    constexpr int kRays = 720;
    cairo_new_sub_path(cr);
    for (int ray = 0; ray < kRays; ++ray) {
        const double angle = 2 * kPi * ray / kRays;
        const double dx = std::cos(angle), dy = std::sin(angle);
        double far = 0;
        for (const Part& part : parts)
            far = std::max(far, farEnd(part, dx, dy));
        cairo_line_to(cr, cx + half * far * dx, cy + half * far * dy);
    }
    cairo_close_path(cr);
}

}  // namespace art
