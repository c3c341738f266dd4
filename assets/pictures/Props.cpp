/*
 * Draws food and kitchen props on a cairo context, each built from coordinates worked out as
 * fractions of a box or of a centre and size. Parts are painted back to front, so the order of
 * calls decides what hides what; many shapes go to cartoonShape as path lambdas, while others are
 * laid on the context and then filled and outlined. Larger props are assembled from smaller ones:
 * layerCake joins a plate or stand, two cakeTier calls and the toppings, and fruitTart puts fruit
 * on tartShell. The shared state is the context itself, so transforms are wrapped in save and
 * restore, and leftover paths are cleared before the next shape. Scattered details come from
 * seeded Scatter objects made inside the call, so the same arguments give the same picture.
 */
#include "pictures/Props.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Small deterministic sequence so that scattered details are the same on every build.
class Scatter {
  public:
    // The product may overflow; unsigned arithmetic wraps by definition, so that is harmless. The
    // + 1 gives seed 0 a state of 1 rather than 0.
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1) {}
    // Returns a value from 0 up to but not including 1. The low 8 bits are dropped, which with a
    // 32-bit unsigned leaves 24 bits to divide by 2^24. With seed 0 the state goes from 1 to
    // 1015568748, and the first result is about 0.236.
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1 << 24);
    }

  private:
    // Advanced by every next(), so the number and order of draws is part of the picture: an extra
    // draw changes all the details drawn after it.
    unsigned state_;
};

// The visible side of an upright cylinder: from the top rim's ends down to the front half of
// the bottom rim.
void cylinderSide(cairo_t* cr, double cx, double top, double bottom, double rx, double ry) {
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, bottom);
    // The ellipse is a unit circle under a temporary scale. cairo_restore brings back the
    // transform but keeps the path, so the outline is later stroked with an even pen instead of a
    // stretched one. Both radii must be nonzero, because cairo rejects a scale of 0 and the
    // context stays in error.
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, rx, ry);
    // With y pointing down, going backwards from kPi to 0 passes through kPi / 2, the lowest
    // point, and so follows the near half of the rim.
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, rx, ry);
    // Returns from right to left along the near half of the top rim as well, so the flat top is
    // not part of this shape and has to be painted by something else.
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Icing over a cylinder's top with drips running down its front.
void drippingIcing(cairo_t* cr, double cx, double top, double rx, double ry, double drip,
                   int drips) {
    cairo_new_sub_path(cr);
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const double angle = kPi - kPi * i / steps;
        // Only the positive half waves of the sine become drips, and the cube narrows them. So
        // drips counts half waves, not drips: 5 gives peaks at 18, 90 and 162 degrees, three
        // drips, with flat icing between them.
        const double wave = std::pow(std::max(0.0, std::sin(angle * drips)), 3);
        // The 0.35 keeps a hem of icing below the rim where there is no drip, and the 1.02 lets
        // the icing stand out slightly past the sponge.
        cairo_line_to(cr, cx + rx * 1.02 * std::cos(angle),
                      top + ry * std::sin(angle) + drip * (0.35 + wave));
    }
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, rx * 1.02, ry * 1.05);
    // Runs back from the right end to the left over the far half of the rim, so the filled shape
    // covers the whole top as well as the drips.
    cairo_arc_negative(cr, 0, 0, 1, 0, -kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void cakeTier(cairo_t* cr, double cx, double top, double bottom, double rx, Colour sponge,
              Colour icing) {
    // The flattening of every tier. frostedCake repeats this 0.28 to place its beads on the rim,
    // so change both together.
    const double ry = rx * 0.28;
    const double line = std::max(2.0, rx * 0.04);
    auto side = [=](cairo_t* c) { cylinderSide(c, cx, top, bottom, rx, ry); };
    cartoonShape(cr, side, sponge, line);
    // Painted after the side because it overlaps it. The middle drip ends at top + ry * (1 + 0.9 *
    // 1.35), about 2.2 ry below top, while the front of the foot is at bottom + ry; a tier lower
    // than about 1.2 ry would have icing hanging past its foot.
    auto cream = [=](cairo_t* c) { drippingIcing(c, cx, top, rx, ry, ry * 0.9, 5); };
    cartoonShape(cr, cream, icing, line);
}

void kiwiSlice(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    fillRadial(cr, cx, cy, std::max(rx, ry), rgb(0xe9f7b0), rgb(0x6cbf2a));
    outline(cr, rgb(0x3f7a16), std::max(1.5, rx * 0.1));
    // Ten seeds in a ring at 0.55 of the radii. The path is emptied after each one so that the
    // next ellipse is filled alone.
    for (int i = 0; i < 10; ++i) {
        const double angle = 2 * kPi * i / 10;
        ellipse(cr, cx + rx * 0.55 * std::cos(angle), cy + ry * 0.55 * std::sin(angle), rx * 0.07,
                ry * 0.09);
        fillSolid(cr, rgb(0x2b1a10));
        cairo_new_path(cr);
    }
}

}  // namespace

void plate(cairo_t* cr, double cx, double cy, double rx, double ry) {
    auto rim = [=](cairo_t* c) { ellipse(c, cx, cy, rx, ry); };
    cartoonShape(cr, rim, rgb(0xf4f7fb), std::max(2.0, rx * 0.025));
    // The well of the plate sits slightly above the rim's centre, which leaves a wider band of rim
    // at the front.
    ellipse(cr, cx, cy - ry * 0.05, rx * 0.75, ry * 0.65);
    fillSolid(cr, rgb(0xdde6f0));
    outline(cr, rgb(0xb9c6d6), std::max(1.5, rx * 0.012));
}

void woodTable(cairo_t* cr, Box box, double surfaceBottom) {
    const Colour wood = rgb(0xc8844a);
    const double line = std::max(3.0, box.width * 0.006);
    // The front edge takes 22% of the height left under the surface and the legs the rest. With
    // box.y 0, height 100 and surfaceBottom 50 it ends at 61. surfaceBottom has to lie inside the
    // box for these heights to be positive.
    const double edgeBottom = surfaceBottom + (box.y + box.height - surfaceBottom) * 0.22;
    const double legWidth = box.width * 0.07;
    // The legs stand symmetrically, from 8% to 15% and from 85% to 92% of the width. They are
    // drawn first and start one line width above edgeBottom, so the front edge painted at the end
    // hides their tops.
    for (double legX : {box.x + box.width * 0.08, box.x + box.width * 0.92 - legWidth}) {
        auto leg = [=](cairo_t* c) {
            roundedRect(c, legX, edgeBottom - line, legWidth, box.y + box.height - edgeBottom,
                        legWidth * 0.2);
        };
        cartoonShape(cr, leg, darker(wood, 0.25), line);
    }
    // The far side is shorter than the near one, which gives the surface its perspective.
    const double inset = box.width * 0.04;
    auto surface = [=](cairo_t* c) {
        cairo_move_to(c, box.x + inset, box.y + line);
        cairo_line_to(c, box.x + box.width - inset, box.y + line);
        cairo_line_to(c, box.x + box.width - line, surfaceBottom);
        cairo_line_to(c, box.x + line, surfaceBottom);
        cairo_close_path(c);
    };
    surface(cr);
    fillVertical(cr, box.y, surfaceBottom, lighter(wood, 0.15), lighter(wood, 0.35));
    // The plank lines run across the full box width and rely on the clip to end at the slanted
    // sides. Save and restore confine the clip to the planks.
    cairo_save(cr);
    cairo_clip(cr);
    for (int plank = 1; plank < 4; ++plank) {
        const double y = box.y + (surfaceBottom - box.y) * plank / 4.0;
        cairo_move_to(cr, box.x, y);
        cairo_curve_to(cr, box.x + box.width * 0.3, y - 3, box.x + box.width * 0.7, y + 3,
                       box.x + box.width, y);
        outline(cr, withAlpha(darker(wood, 0.3), 0.5), line * 0.6);
    }
    cairo_restore(cr);
    // cairo_clip consumed the path, so the surface is laid again for its outline. Stroking it
    // after the restore keeps the outer half of the line, which the clip would have cut off.
    surface(cr);
    outline(cr, darker(wood, 0.55), line);
    auto edge = [=](cairo_t* c) {
        roundedRect(c, box.x + line, surfaceBottom, box.width - 2 * line,
                    edgeBottom - surfaceBottom, line * 2);
    };
    cartoonShape(cr, edge, wood, line);
}

namespace {

// Five pieces of the topping along the front of the lower tier's rim, in the box of a cake
// whose tiers end where its base begins.
void rimTopping(cairo_t* cr, Box box, CakeTopping topping) {
    // The box must be the one the tiers were placed in: 0.55 of its height is where layerCake puts
    // the lower tier's top, and 0.3 of its width lies between the upper tier's radius of 0.26 and
    // the lower one's 0.4.
    const double cx = box.x + box.width / 2;
    const double unit = box.width;
    for (int i = 0; i < 5; ++i) {
        // Goes from 27 to 153 degrees, right to left along the near side; i = 2 is the middle at
        // 90 degrees.
        const double angle = kPi * (0.15 + 0.7 * i / 4.0);
        const double x = cx + unit * 0.3 * std::cos(angle);
        const double y = box.y + box.height * 0.55 + unit * 0.06 * std::sin(angle) - unit * 0.02;
        // From -0.5 to 0.5 radians. Pieces on the right turn anticlockwise and those on the left
        // clockwise, so upright ones lean towards the middle.
        const double turn = (i - 2) * 0.25;
        // There is no default case here or in crownTopping, so a new CakeTopping needs a case in
        // both; otherwise that part of the cake stays bare.
        switch (topping) {
            case CakeTopping::Strawberries:
                strawberry(cr, x, y, unit * 0.09, turn);
                break;
            case CakeTopping::ChocolateCurls:
                chocolateCurl(cr, x, y, unit * 0.13, 0.5 + turn);
                break;
            case CakeTopping::VanillaFlowers:
                vanillaFlower(cr, x, y, unit * 0.05, turn);
                break;
            case CakeTopping::TeaLeaves:
                teaLeaf(cr, x, y, unit * 0.12, -kPi / 2 + turn * 2);
                break;
            case CakeTopping::Blueberries:
                blueberry(cr, x - unit * 0.02, y, unit * 0.03);
                blueberry(cr, x + unit * 0.025, y + unit * 0.005, unit * 0.03);
                break;
        }
    }
}

// What crowns the upper tier, standing on its top at about a quarter of the box's height.
void crownTopping(cairo_t* cr, Box box, CakeTopping topping) {
    const double cx = box.x + box.width / 2;
    const double unit = box.width;
    // Slightly above the upper tier's top, which layerCake puts at 0.3 of the same box, so that
    // the pieces rise from it rather than hang over its front.
    const double y = box.y + box.height * 0.24;
    switch (topping) {
        case CakeTopping::Strawberries:
            cherry(cr, cx, y, unit * 0.075);
            break;
        case CakeTopping::ChocolateCurls:
            chocolateCurl(cr, cx - unit * 0.05, y + unit * 0.01, unit * 0.17, -0.5);
            chocolateCurl(cr, cx + unit * 0.05, y + unit * 0.01, unit * 0.17, 0.5);
            // The third curl comes last so that it lies across the two beneath it.
            chocolateCurl(cr, cx, y - unit * 0.02, unit * 0.17, 1.5);
            break;
        case CakeTopping::VanillaFlowers:
            vanillaFlower(cr, cx, y + unit * 0.005, unit * 0.085, 0.3);
            break;
        case CakeTopping::TeaLeaves:
            teaLeaf(cr, cx - unit * 0.045, y, unit * 0.17, -kPi / 2 - 0.6);
            teaLeaf(cr, cx + unit * 0.045, y, unit * 0.17, -kPi / 2 + 0.6);
            break;
        case CakeTopping::Blueberries:
            blueberry(cr, cx - unit * 0.045, y + unit * 0.02, unit * 0.045);
            blueberry(cr, cx + unit * 0.045, y + unit * 0.02, unit * 0.045);
            blueberry(cr, cx, y - unit * 0.025, unit * 0.045);
            break;
    }
}

}  // namespace

void cakeStand(cairo_t* cr, Box box, double seat) {
    const double cx = box.x + box.width / 2;
    // The foot's centre. seat has to be above it, that is smaller, since the stem's curves are
    // fractions of the distance between the two.
    const double foot = box.y + box.height * 0.95;
    const Colour glaze = rgb(0xfdf3ff);
    const double line = std::max(2.0, box.width * 0.012);
    auto footPath = [=](cairo_t* c) { ellipse(c, cx, foot, box.width * 0.24, box.width * 0.055); };
    // Painted from the bottom up: the stem then covers the middle of the foot, and the plate
    // covers the top of the stem.
    cartoonShape(cr, footPath, darker(glaze, 0.06), line);
    auto stem = [=](cairo_t* c) {
        cairo_move_to(c, cx - box.width * 0.07, seat);
        cairo_curve_to(c, cx - box.width * 0.03, seat + (foot - seat) * 0.4, cx - box.width * 0.05,
                       foot - (foot - seat) * 0.25, cx - box.width * 0.12, foot);
        cairo_line_to(c, cx + box.width * 0.12, foot);
        cairo_curve_to(c, cx + box.width * 0.05, foot - (foot - seat) * 0.25, cx + box.width * 0.03,
                       seat + (foot - seat) * 0.4, cx + box.width * 0.07, seat);
        cairo_close_path(c);
    };
    cartoonShape(cr, stem, glaze, line);
    plate(cr, cx, seat + box.width * 0.02, box.width * 0.48, box.width * 0.09);
    // A ribbon of pink round the plate's edge, as on a party stand.
    for (int dot = 0; dot < 7; ++dot) {
        // Seven dots from about 22 to 158 degrees, just inside the plate's near edge; the far edge
        // gets none, as the cake would hide much of it.
        const double angle = kPi * (0.12 + 0.76 * dot / 6.0);
        ellipse(cr, cx + box.width * 0.44 * std::cos(angle),
                seat + box.width * 0.02 + box.width * 0.075 * std::sin(angle), box.width * 0.018,
                box.width * 0.012);
        fillSolid(cr, rgb(0xff8fb8));
        cairo_new_path(cr);
    }
}

void frostedCake(cairo_t* cr, Box box, const CakeLook& look) {
    const double cx = box.x + box.width / 2;
    const double rx = box.width * 0.47;
    const double top = box.y + box.height * 0.3;
    const double middle = box.y + box.height * 0.58;
    const double bottom = box.y + box.height * 0.9;
    // The lower layer's cream is the filling; the upper layer's drips run over it.
    cakeTier(cr, cx, middle, bottom, rx, look.sponge, look.topIcing);
    // Both tiers have the same radius, so this one covers the whole top of the lower tier and
    // leaves only its drips showing under the upper foot.
    cakeTier(cr, cx, top, middle, rx, look.sponge, look.icing);
    const double ry = rx * 0.28;
    // Thirteen beads along the near rim, from about 7 to 173 degrees. They are closest together at
    // the sides, where the ellipse turns away from the viewer.
    for (int bead = 0; bead < 13; ++bead) {
        const double angle = kPi * (0.04 + 0.92 * bead / 12.0);
        const double x = cx + rx * 0.96 * std::cos(angle);
        const double y = top + ry * 0.96 * std::sin(angle);
        auto dot = [=](cairo_t* c) { ellipse(c, x, y, rx * 0.055, rx * 0.045); };
        cartoonShape(cr, dot, lighter(look.icing, 0.35), std::max(1.5, rx * 0.012));
    }
}

void layerCake(cairo_t* cr, Box box) {
    // The braces fill CakeLook by position, and the first three fields share the type Colour, so
    // reordering them in the struct would swap colours here without an error.
    layerCake(
        cr, box,
        {rgb(0xf7d79a), rgb(0xff8fb8), rgb(0xfff3f7), CakeTopping::Strawberries, CakeBase::Plate});
}

void layerCake(cairo_t* cr, Box box, const CakeLook& look) {
    const double cx = box.x + box.width / 2;
    const double unit = box.width;
    // The base is painted before the tiers so that the cake stands on it.
    if (look.base == CakeBase::Plate) {
        plate(cr, cx, box.y + box.height * 0.9, unit * 0.48, unit * 0.1);
    } else {
        // The tiers take the upper part, the stand the rest.
        const Box tiers{box.x, box.y, box.width, box.height * 0.85};
        // The seat is the same height at which the lower tier ends below. For a box at y 0 and 200
        // high, the tiers get 170 and both come to 146.2.
        cakeStand(cr, box, tiers.y + tiers.height * 0.86);
        // box is a copy, so narrowing it does not touch the caller. From here on tiers and
        // toppings use the same reduced box; cx and unit stay valid because x and width are
        // unchanged.
        box = tiers;
    }
    cakeTier(cr, cx, box.y + box.height * 0.55, box.y + box.height * 0.86, unit * 0.4, look.sponge,
             look.icing);
    // The upper tier ends at 0.55, exactly where the lower one begins. It is drawn second so that
    // its foot covers the middle of the lower tier's icing.
    cakeTier(cr, cx, box.y + box.height * 0.3, box.y + box.height * 0.55, unit * 0.26, look.sponge,
             look.topIcing);
    rimTopping(cr, box, look.topping);
    crownTopping(cr, box, look.topping);
}

void chipCookie(cairo_t* cr, double cx, double cy, double radius, int seed) {
    Scatter scatter{unsigned(seed)};
    // Three draws taken in order before any chip: the first two shift the waves of the edge, the
    // third turns the ring of chips. The seed therefore changes the outline as well as the chips.
    const double wobble[3] = {scatter.next(), scatter.next(), scatter.next()};
    auto dough = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        for (int i = 0; i < 72; ++i) {
            const double angle = 2 * kPi * i / 72;
            // The wave counts 7 and 11 are whole numbers, so the edge meets itself after a full
            // turn. Together the waves move the radius by at most 6%.
            const double r = radius * (1 + 0.035 * std::sin(angle * 7 + wobble[0] * 6) +
                                       0.025 * std::sin(angle * 11 + wobble[1] * 6));
            cairo_line_to(c, cx + r * std::cos(angle), cy + r * 0.92 * std::sin(angle));
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, dough, rgb(0xe0a45a), std::max(2.0, radius * 0.05));
    ellipse(cr, cx, cy, radius * 0.78, radius * 0.7);
    // The lighter middle fades to fully transparent, so it leaves no visible border on the dough.
    fillRadial(cr, cx, cy, radius * 0.8, rgb(0xf2c27e, 0.6), rgb(0xf2c27e, 0));
    cairo_new_path(cr);
    for (int chip = 0; chip < 7; ++chip) {
        const double angle = 2 * kPi * (chip / 7.0 + wobble[2] * 0.3);
        // Between 0.2 and 0.7 of the radius. Even with a chip's own corner, about 0.11, it stays
        // well inside the dough's smallest radius of 0.94.
        const double distance = radius * (0.2 + 0.5 * scatter.next());
        const double x = cx + distance * std::cos(angle);
        const double y = cy + distance * 0.92 * std::sin(angle);
        auto piece = [=](cairo_t* c) {
            roundedRect(c, x - radius * 0.09, y - radius * 0.07, radius * 0.18, radius * 0.14,
                        radius * 0.05);
        };
        piece(cr);
        fillShaded(cr, rgb(0x5a3119));
        outline(cr, rgb(0x2e160a), std::max(1.0, radius * 0.025));
    }
}

namespace {

// Where a tart of the box stands: the rim's middle, its radii, and the foot of the crust.
struct TartShape {
    // tartShape fills these by position, so their order must match its return statement. line is
    // the outline width.
    double cx, rx, ry, top, bottom, line;
};

// The one source of tart geometry, so that shell, filling and fruit drawn into the same box line
// up. For a box 100 high the rim spans 8 to 68 and the crust's foot reaches 72 + 0.92 * 30, or
// 99.6, which just fills the box.
TartShape tartShape(Box box) {
    return {box.x + box.width / 2,     box.width * 0.47,          box.height * 0.3,
            box.y + box.height * 0.38, box.y + box.height * 0.72, std::max(2.0, box.width * 0.012)};
}

}  // namespace

void tartShell(cairo_t* cr, Box box) {
    const TartShape t = tartShape(box);
    const Colour crust = rgb(0xe3a452);
    auto side = [=](cairo_t* c) {
        cylinderSide(c, t.cx, t.top, t.bottom, t.rx * 0.92, t.ry * 0.92);
    };
    cartoonShape(cr, side, darker(crust, 0.05), t.line);
    // Fifteen flutes at equal angles, so they crowd together towards the sides as on a round
    // crust. Angles 0 and kPi are left out because the outline already runs there.
    for (int flute = 1; flute < 16; ++flute) {
        const double angle = kPi - kPi * flute / 16;
        const double x = t.cx + t.rx * 0.92 * std::cos(angle);
        cairo_move_to(cr, x, t.top + t.ry * 0.92 * std::sin(angle));
        cairo_line_to(cr, x, t.bottom + t.ry * 0.92 * std::sin(angle) - t.line);
        outline(cr, withAlpha(darker(crust, 0.4), 0.6), t.line * 0.8);
    }
    auto rim = [=](cairo_t* c) { ellipse(c, t.cx, t.top, t.rx, t.ry); };
    // Wider than the crust under it and painted after the flutes, so it covers their upper ends
    // and looks like an overhanging lip.
    cartoonShape(cr, rim, crust, t.line);
    tartInside(cr, box, lighter(crust, 0.15), darker(crust, 0.2));
}

// Paints only the ellipse within the rim, at 0.84 of its width, and leaves the crust alone. It can
// be called again over a finished shell in the same box, since the same ellipse covers the earlier
// filling.
void tartInside(cairo_t* cr, Box box, Colour far, Colour near) {
    const TartShape t = tartShape(box);
    ellipse(cr, t.cx, t.top + t.ry * 0.04, t.rx * 0.84, t.ry * 0.8);
    fillVertical(cr, t.top - t.ry, t.top + t.ry, far, near);
    outline(cr, rgb(0xc9a45a), t.line * 0.8);
}

void bakedTartTop(cairo_t* cr, Box box) {
    const TartShape t = tartShape(box);
    tartInside(cr, box, rgb(0xf8d270), rgb(0xdc962e));
    Scatter scatter(5);
    for (int spot = 0; spot < 9; ++spot) {
        const double angle = 2 * kPi * scatter.next();
        // The square root spreads the spots evenly over the area; without it they would gather at
        // the centre. A draw of 0.25 gives 0.3, half of the greatest distance of 0.6.
        const double distance = 0.6 * std::sqrt(scatter.next());
        ellipse(cr, t.cx + t.rx * distance * std::cos(angle),
                t.top + t.ry * 0.7 * distance * std::sin(angle), t.rx * 0.09, t.ry * 0.07);
        fillSolid(cr, rgb(0xb8681e, 0.35));
        cairo_new_path(cr);
    }
    glossHighlight(cr, t.cx - t.rx * 0.35, t.top - t.ry * 0.3, t.rx * 0.22, t.ry * 0.12, 0.45);
}

void fruitTart(cairo_t* cr, Box box) {
    const TartShape t = tartShape(box);
    tartShell(cr, box);
    // Covers the empty pastry that tartShell has just painted inside the rim with cream.
    tartInside(cr, box, rgb(0xfff6d8), rgb(0xf7df9e));

    const double fruitSize = box.width * 0.13;
    for (int i = 0; i < 7; ++i) {
        const double angle = 2 * kPi * i / 7 + 0.3;
        const double x = t.cx + t.rx * 0.62 * std::cos(angle);
        const double y = t.top + t.ry * 0.55 * std::sin(angle);
        // Even places get kiwi and odd ones blueberries, four and three in all. As seven is odd,
        // the last and the first place are both kiwi.
        if (i % 2 == 0) {
            kiwiSlice(cr, x, y, fruitSize * 0.55, fruitSize * 0.4);
        } else {
            blueberry(cr, x, y, fruitSize * 0.28);
        }
    }
    // The strawberries come last because they overlap the ring of fruit, and the nearer, lower one
    // is drawn over the other.
    strawberry(cr, t.cx - t.rx * 0.18, t.top - t.ry * 0.05, fruitSize * 1.1, -0.3);
    strawberry(cr, t.cx + t.rx * 0.18, t.top + t.ry * 0.05, fruitSize * 1.1, 0.3);
}

void cupcake(cairo_t* cr, Box box, Colour frosting) {
    const double cx = box.x + box.width / 2;
    const double line = std::max(2.0, box.width * 0.025);
    const double wrapTop = box.y + box.height * 0.55;
    const double wrapBottom = box.y + box.height * 0.97;
    const Colour paper = rgb(0x7ec8f0);
    auto wrapper = [=](cairo_t* c) {
        cairo_move_to(c, box.x + box.width * 0.12, wrapTop);
        cairo_line_to(c, box.x + box.width * 0.88, wrapTop);
        cairo_line_to(c, box.x + box.width * 0.76, wrapBottom);
        cairo_line_to(c, box.x + box.width * 0.24, wrapBottom);
        cairo_close_path(c);
    };
    cartoonShape(cr, wrapper, paper, line);
    // The wrapper is laid again as a clip so that the thick stripe ends do not stick out over its
    // top and bottom edges.
    cairo_save(cr);
    wrapper(cr);
    cairo_clip(cr);
    for (int stripe = 1; stripe < 7; ++stripe) {
        const double t = stripe / 7.0;
        // The same t runs along the wide top and the narrow bottom, so the stripes slant like the
        // sides. The first goes from about 0.23 of the width at the top to 0.31 at the bottom.
        cairo_move_to(cr, box.x + box.width * (0.12 + 0.76 * t), wrapTop);
        cairo_line_to(cr, box.x + box.width * (0.24 + 0.52 * t), wrapBottom);
        outline(cr, withAlpha(darker(paper, 0.35), 0.7), line);
    }
    cairo_restore(cr);

    // Centre x, centre y and radius as fractions of the box, from the lowest swirl to the highest.
    // Each one overlaps the one before, and the lowest also hides the wrapper's upper edge.
    const double swirls[][3] = {{0.5, 0.52, 0.42}, {0.5, 0.4, 0.33}, {0.5, 0.29, 0.22}};
    for (const auto& [x, y, r] : swirls) {
        auto blob = [=, &box](cairo_t* c) {
            ellipse(c, box.x + box.width * x, box.y + box.height * y, box.width * r,
                    box.height * r * 0.32);
        };
        cartoonShape(cr, blob, frosting, line);
    }
    Scatter scatter(7);
    const Colour sprinkles[] = {rgb(0xff5b7f), rgb(0xffd93b), rgb(0x6fd3ff), rgb(0x8be36b)};
    for (int i = 0; i < 14; ++i) {
        // Each sprinkle uses three draws in a fixed order: x, y, then the turn. Half a turn is
        // range enough, because a rounded bar looks the same upside down.
        const double x = cx + box.width * (scatter.next() - 0.5) * 0.62;
        const double y = box.y + box.height * (0.27 + scatter.next() * 0.28);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, scatter.next() * kPi);
        roundedRect(cr, -box.width * 0.035, -box.width * 0.012, box.width * 0.07, box.width * 0.024,
                    box.width * 0.012);
        fillSolid(cr, sprinkles[i % 4]);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    cherry(cr, cx, box.y + box.height * 0.16, box.width * 0.1);
}

void strawberry(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Everything below is relative to the berry's middle: the tip is at +s and the leaves at -0.7
    // s, so with angle 0 the tip points down, and a positive angle turns it clockwise.
    const double s = size / 2;
    auto berry = [=](cairo_t* c) {
        cairo_move_to(c, 0, s);
        cairo_curve_to(c, -s * 1.1, s * 0.2, -s * 1.0, -s * 0.8, 0, -s * 0.7);
        cairo_curve_to(c, s * 1.0, -s * 0.8, s * 1.1, s * 0.2, 0, s);
        cairo_close_path(c);
    };
    cartoonShape(cr, berry, rgb(0xf03a4a), std::max(1.5, size * 0.06));
    for (int seed = 0; seed < 6; ++seed) {
        const double x = s * 0.45 * std::cos(seed * 2.4);
        // seed % 3 picks one of three rows, at -0.2, -0.02 and 0.16 of s, while the cosine
        // scatters the seeds sideways within 0.45 s.
        const double y = s * (-0.2 + 0.18 * (seed % 3));
        ellipse(cr, x, y, s * 0.06, s * 0.09);
        fillSolid(cr, rgb(0xffe27a));
        cairo_new_path(cr);
    }
    star(cr, 0, -s * 0.7, s * 0.55, s * 0.2, 5, kPi / 2);
    fillShaded(cr, rgb(0x4cae3a));
    outline(cr, rgb(0x2a6a1e), std::max(1.0, size * 0.04));
    cairo_restore(cr);
}

void cherry(cairo_t* cr, double cx, double cy, double radius) {
    // The stem is drawn first and starts inside the fruit, which then covers its lower end. It
    // rises to 2 radii above the centre and 1.1 to the right, so allow for that space.
    // cairo_move_to adds to an existing path, so callers must leave none behind.
    cairo_move_to(cr, cx, cy - radius * 0.6);
    cairo_curve_to(cr, cx + radius * 0.2, cy - radius * 1.4, cx + radius * 0.8, cy - radius * 1.8,
                   cx + radius * 1.1, cy - radius * 2.0);
    outline(cr, rgb(0x5b8a2e), std::max(2.0, radius * 0.22));
    auto fruit = [=](cairo_t* c) { ellipse(c, cx, cy, radius, radius * 0.95); };
    cartoonShape(cr, fruit, rgb(0xe0213a), std::max(1.5, radius * 0.14));
}

void blueberry(cairo_t* cr, double cx, double cy, double radius) {
    auto berry = [=](cairo_t* c) { ellipse(c, cx, cy, radius, radius * 0.92); };
    cartoonShape(cr, berry, rgb(0x3d4fb8), std::max(1.5, radius * 0.15));
    // The star sits above the middle, so the berry seems to be seen from slightly above.
    star(cr, cx, cy - radius * 0.35, radius * 0.3, radius * 0.12, 5);
    fillSolid(cr, rgb(0x232c6e));
    cairo_new_path(cr);
}

void chocolateCurl(cairo_t* cr, double cx, double cy, double length, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double thick = length * 0.32;
    const Colour chocolate = rgb(0x6b3a1f);
    auto roll = [=](cairo_t* c) {
        roundedRect(c, -length / 2, -thick / 2, length, thick, thick / 2);
    };
    cartoonShape(cr, roll, chocolate, std::max(1.2, length * 0.05));
    // The rolled end, and the shavings' lines along the roll.
    ellipse(cr, length / 2 - thick / 2, 0, thick * 0.32, thick * 0.45);
    fillSolid(cr, darker(chocolate, 0.35));
    outline(cr, lighter(chocolate, 0.3), std::max(1.0, length * 0.03));
    // Positions as fractions of the length, measured from the middle. For a length of 100 the
    // lines start at -25 and 5, clear of the rolled end, which begins near 24.
    for (double along : {-0.25, 0.05}) {
        cairo_move_to(cr, length * along, -thick / 2);
        cairo_curve_to(cr, length * (along + 0.06), -thick * 0.1, length * (along + 0.06),
                       thick * 0.1, length * along, thick / 2);
        outline(cr, withAlpha(darker(chocolate, 0.45), 0.7), std::max(1.0, length * 0.03));
    }
    cairo_restore(cr);
}

void cocoaBean(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double rx = size / 2;
    const double ry = size * 0.3;
    const Colour bean = rgb(0x8a4b24);
    auto pod = [=](cairo_t* c) { ellipse(c, 0, 0, rx, ry); };
    cartoonShape(cr, pod, bean, std::max(1.5, size * 0.05));
    cairo_move_to(cr, -rx * 0.85, 0);
    // The control points lie on opposite sides of the axis, which gives the seam its slight S
    // shape.
    cairo_curve_to(cr, -rx * 0.3, -ry * 0.25, rx * 0.3, ry * 0.25, rx * 0.85, 0);
    outline(cr, darker(bean, 0.5), std::max(1.5, size * 0.05));
    // The sign mirrors one curve into a ridge above the seam and one below it.
    for (int ridge : {-1, 1}) {
        cairo_move_to(cr, -rx * 0.6, ridge * ry * 0.55);
        cairo_curve_to(cr, -rx * 0.2, ridge * ry * 0.75, rx * 0.2, ridge * ry * 0.75, rx * 0.6,
                       ridge * ry * 0.55);
        outline(cr, withAlpha(darker(bean, 0.4), 0.6), std::max(1.0, size * 0.03));
    }
    cairo_restore(cr);
}

void vanillaFlower(cairo_t* cr, double cx, double cy, double radius, double angle) {
    const Colour petal = rgb(0xfff4c8);
    const double line = std::max(1.2, radius * 0.08);
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart; the quarter turn taken off makes the first one point
        // straight up when angle is 0.
        const double a = angle + 2 * kPi * i / 5 - kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + radius * 0.5 * std::cos(a), cy + radius * 0.5 * std::sin(a));
        cairo_rotate(cr, a);
        auto leaf = [=](cairo_t* c) { ellipse(c, 0, 0, radius * 0.55, radius * 0.36); };
        cartoonShape(cr, leaf, petal, line);
        cairo_restore(cr);
    }
    // Painted last because each petal reaches slightly past the flower's centre, and this disc
    // hides where they cross.
    auto heart = [=](cairo_t* c) { ellipse(c, cx, cy, radius * 0.28, radius * 0.28); };
    cartoonShape(cr, heart, rgb(0xffc93c), line);
}

void teaLeaf(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double half = size / 2;
    auto leaf = [=](cairo_t* c) {
        cairo_move_to(c, -half, 0);
        cairo_curve_to(c, -half * 0.4, -half * 0.75, half * 0.5, -half * 0.55, half, 0);
        cairo_curve_to(c, half * 0.5, half * 0.55, -half * 0.4, half * 0.75, -half, 0);
        cairo_close_path(c);
    };
    cartoonShape(cr, leaf, rgb(0x5cb84a), std::max(1.2, size * 0.05));
    // The midrib starts a little outside the blade, which leaves a short stalk, and stops before
    // the tip.
    cairo_move_to(cr, -half * 1.05, 0);
    cairo_curve_to(cr, -half * 0.3, -half * 0.08, half * 0.3, -half * 0.05, half * 0.8, 0);
    outline(cr, rgb(0x2f7a24), std::max(1.0, size * 0.035));
    for (int vein = -1; vein <= 1; ++vein) {
        const double x = vein * half * 0.35;
        // Veins leave the midrib in pairs at three places, and both of a pair slant towards the
        // tip.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + half * 0.22, side * half * 0.28);
            outline(cr, withAlpha(rgb(0x2f7a24), 0.6), std::max(0.8, size * 0.025));
        }
    }
    cairo_restore(cr);
}

void pointingHand(cairo_t* cr) {
    const Colour skin = rgb(0xffd2ad);
    // All coordinates are fixed, so position and size come from the transform the caller sets. The
    // cairo_new_sub_path calls drop the current point, so that no line joins one part to the next.
    auto hand = [](cairo_t* c) {
        roundedRect(c, 30, 6, 26, 76, 13);  // index finger
        cairo_new_sub_path(c);
        roundedRect(c, 26, 58, 70, 62, 22);  // palm
        cairo_new_sub_path(c);
        ellipse(c, 26, 84, 13, 19);  // thumb
    };
    cartoonShape(cr, hand, skin, 5);
    for (int finger = 0; finger < 3; ++finger) {
        // The fingers are 15 wide but 13 apart, so each overlaps the one before by 2. They come
        // after the hand because they lie on the palm.
        auto curled = [finger](cairo_t* c) { roundedRect(c, 54 + finger * 13, 60, 15, 24, 7); };
        cartoonShape(cr, curled, skin, 3);
    }
    roundedRect(cr, 35, 10, 16, 15, 7);  // fingernail
    fillSolid(cr, rgb(0xffeee2));
    cairo_new_path(cr);
    // Starts at 118, above the palm's end at 120, and is painted last, so it covers the wrist.
    roundedRect(cr, 30, 118, 62, 18, 6);  // cuff
    fillShaded(cr, rgb(0x6ec6ff));
    outline(cr, darker(rgb(0x6ec6ff), 0.45), 4);
}

// Kitchen things that the cookie and the cake screens both show.

namespace {
// The near half of the opening.
void frontLip(cairo_t* cr, const BowlShape& bowl) {
    // Runs from the right end of the rim through its lowest point to the left end. mixingBowlBody
    // needs this direction to carry on its outline, while mixingBowl strokes the same arc by
    // itself.
    cairo_save(cr);
    cairo_translate(cr, bowl.cx, bowl.rimY);
    cairo_scale(cr, bowl.rimRx, bowl.rimRy);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
}
}  // namespace

void mixingBowlBody(cairo_t* cr, const BowlShape& bowl) {
    const double cx = bowl.cx;
    // Goes round from the left rim end down to the middle of the foot and up to the right end,
    // where frontLip takes over and leads back to the start.
    cairo_move_to(cr, cx - bowl.rimRx, bowl.rimY);
    cairo_curve_to(cr, cx - bowl.rimRx, bowl.rimY + bowl.bellyDepth, cx - bowl.footRx, bowl.bottom,
                   cx, bowl.bottom);
    cairo_curve_to(cr, cx + bowl.footRx, bowl.bottom, cx + bowl.rimRx, bowl.rimY + bowl.bellyDepth,
                   cx + bowl.rimRx, bowl.rimY);
    frontLip(cr, bowl);
    cairo_close_path(cr);
}

void mixingBowl(cairo_t* cr, const BowlShape& bowl, Colour colour, bool inside,
                const PathFunction& pattern) {
    if (inside) {
        ellipse(cr, bowl.cx, bowl.rimY, bowl.rimRx, bowl.rimRy);
        fillVertical(cr, bowl.rimY - bowl.rimRy, bowl.rimY + bowl.rimRy, darker(colour, 0.25),
                     lighter(colour, 0.55));
        outline(cr, darker(colour, 0.5), 5);
    }
    mixingBowlBody(cr, bowl);
    fillShaded(cr, colour);
    outline(cr, darker(colour, 0.5), 5);
    // The pattern goes on top of the shading but under the gloss and lip. No clip is set for it,
    // so it must keep within the belly by itself, and it is called every time: a plain bowl needs
    // a callable that draws nothing.
    pattern(cr);
    // This offset is in plain units, not fractions of the bowl, so with a rim radius under 95 the
    // highlight's centre would lie beside the bowl. Scale the context rather than the shape for
    // small bowls.
    glossHighlight(cr, bowl.cx - 95, bowl.rimY + 55, 30, 14, 0.6);
    frontLip(cr, bowl);
    outline(cr, lighter(colour, 0.6), 6);
}

void tableShadow(cairo_t* cr, double cx, double y, double rx) {
    // Always 0.16 as high as wide. Being translucent, it has to be drawn after the table and
    // before the thing that casts it.
    ellipse(cr, cx, y, rx, rx * 0.16);
    fillSolid(cr, rgb(0x000000, 0.22));
    cairo_new_path(cr);
}

void crackingEgg(cairo_t* cr, int frame) {
    // Each half moves 0.6 of this to its side and turns by 0.25 radians per frame: 5.4 units in
    // frame 1, and 16.2 units with 0.75 radians in frame 3.
    const double open = frame * 9.0;
    const Colour shell = rgb(0xfbe9d2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 50 + side * open * 0.6, 70);
        cairo_rotate(cr, side * frame * 0.25);
        auto half = [side](cairo_t* c) {
            cairo_move_to(c, 0, -58);
            cairo_curve_to(c, side * 40, -58, side * 44, 10, side * 42, 22);
            cairo_curve_to(c, side * 40, 42, side * 20, 54, 0, 54);
            // The broken edge climbs from y = 40 to y = -48 in steps of 22, switching between -2
            // and 6. Multiplying by side mirrors it for the other half.
            for (int zig = 0; zig < 5; ++zig)
                cairo_line_to(c, side * ((zig % 2) ? 6 : -2), 40 - zig * 22);
            cairo_close_path(c);
        };
        cartoonShape(cr, half, shell, 4);
        cairo_restore(cr);
    }
    if (frame >= 2) {
        // 0 in frame 2 and 20 in frame 3. White and yolk share the offset, so they fall together.
        const double drop = (frame - 2) * 20.0;
        ellipse(cr, 50, 100 + drop, 26, 12);
        fillSolid(cr, rgb(0xffffff, 0.9));
        cairo_new_path(cr);
        auto yolk = [drop](cairo_t* c) { ellipse(c, 50, 98 + drop, 14, 13); };
        cartoonShape(cr, yolk, rgb(0xffc21e), 3);
    }
}

void butterBlock(cairo_t* cr, double x, double y, double width, double height) {
    // The depth is a fixed 16 down and 22 across, whatever the size, so the block must be wider
    // than 22 and higher than 16 for the front to have any area.
    auto top = [=](cairo_t* c) {
        cairo_move_to(c, x, y + 16);
        cairo_line_to(c, x + 22, y);
        cairo_line_to(c, x + width, y);
        cairo_line_to(c, x + width - 22, y + 16);
        cairo_close_path(c);
    };
    cartoonShape(cr, top, rgb(0xfff2a0), 3);
    auto front = [=](cairo_t* c) { roundedRect(c, x, y + 16, width - 22, height - 16, 4); };
    cartoonShape(cr, front, rgb(0xffe36a), 3);
}

void cartoonFace(cairo_t* cr, double cx, double cy, double radius, Colour skin, double line) {
    cartoonShape(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, radius, radius * 0.95); }, skin, line);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * radius * 0.38, cy - radius * 0.08, radius * 0.1, radius * 0.14);
        fillSolid(cr, kInk);
        cairo_new_path(cr);
        // Set 0.03 of the radius nearer the middle of the face than the eye on either side, and
        // small enough to stay within it.
        ellipse(cr, cx + side * radius * 0.35, cy - radius * 0.14, radius * 0.04, radius * 0.04);
        fillSolid(cr, kWhite);
        cairo_new_path(cr);
        ellipse(cr, cx + side * radius * 0.6, cy + radius * 0.22, radius * 0.16, radius * 0.1);
        fillSolid(cr, rgb(0xff8fa3, 0.7));
        cairo_new_path(cr);
    }
    // The arc passes through the lowest point, from 27 to 153 degrees, which makes the mouth curve
    // upwards at its ends. The path must be empty here, since cairo_arc would otherwise first draw
    // a line from the current point.
    cairo_arc(cr, cx, cy + radius * 0.2, radius * 0.32, kPi * 0.15, kPi * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, kInk, line);
}

}  // namespace art
