// The cake oven: the kitchen with its counter, the mint oven with its control panel and the
// light, the door closed and folded open, the warm glow and the flames behind the glass, the
// cake tin with its front rim, and the batter of each flavour raw and baked in the tin.
//
// The oven picture stands in the unscaled copy of the background with its lower left corner
// on the background's, so the oven's places below are in the oven's own pixels (y down from
// its top, 1072 high). The door, glow and fire pictures hang on the oven's lower left corner
// and reach only as far up and right as they draw.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kFolder = "kelvra/png/cake/oven/";
constexpr double kOvenHeight = 1072;
const Colour kMint = rgb(0x7fd6c4);
const Colour kCream = rgb(0xfff3dc);
const Colour kSteel = rgb(0xc9d3de);
const Colour kGlass = rgb(0x2f2640);
const Colour kTin = rgb(0xf08aa8);
const Colour kGolden = rgb(0xe0a84e);

// The oven's parts, in oven pixels from its top left.
constexpr double kBodyLeft = 96, kBodyRight = 662, kBodyTop = 167, kBodyBottom = 857;
constexpr double kOpeningLeft = 180, kOpeningRight = 580, kOpeningTop = 357, kOpeningBottom = 747;
constexpr double kDoorLeft = 150, kDoorRight = 592, kDoorTop = 342, kDoorBottom = 772;
constexpr double kLightX = 629, kLightY = kOvenHeight - 748;

// A point of the oven drawn into a picture hung on the oven's lower left corner.
double onHung(const Canvas& canvas, double ovenY) {
    return canvas.height - (kOvenHeight - ovenY);
}

// The worktop from `top` to `front`, then cupboard doors down to the bottom edge, so that on a
// tall screen the scaled kitchen below the oven's own reads as more of the same cupboard.
void counter(const Canvas& canvas, double top, double front) {
    cairo_t* cr = canvas.cr;
    const Colour wood = rgb(0xc8844a);
    cairo_rectangle(cr, -10, front, canvas.width + 20, canvas.height - front + 10);
    fillVertical(cr, front, canvas.height, rgb(0xffd9a8), rgb(0xf2b97c));
    outline(cr, darker(wood, 0.5), 4);
    for (double x = 24; x < canvas.width; x += 192) {
        auto door = [=](cairo_t* c) {
            roundedRect(c, x, front + 40, 168, canvas.height - front + 20, 16);
        };
        cartoonShape(cr, door, rgb(0xffe6c2), 4);
        auto knob = [=](cairo_t* c) { ellipse(c, x + 84, front + 70, 12, 9); };
        cartoonShape(cr, knob, rgb(0xff8fb8), 3);
    }
    woodTable(cr, {-20, top, canvas.width + 40.0, (front - top) * 1.6}, front);
}

// The kitchen: a striped wall with a shelf of jars, and the counter the oven and the tin
// stand on.
void kitchen(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xfff0d6), rgb(0xffe1c2));
    cairo_new_path(cr);
    for (double x = 0; x < canvas.width; x += 48) {
        cairo_rectangle(cr, x, 0, 22, canvas.height);
        fillSolid(cr, rgb(0xffc9b4, 0.35));
        cairo_new_path(cr);
    }
    // Bunting along the top of the wall.
    for (int flag = 0; flag < 9; ++flag) {
        const double x = 20 + flag * 88;
        cairo_move_to(cr, x, 110);
        cairo_line_to(cr, x + 60, 110);
        cairo_line_to(cr, x + 30, 170);
        cairo_close_path(cr);
        const Colour colours[] = {rgb(0xff8fb8), rgb(0x8fd6ff), rgb(0xffd46e)};
        fillSolid(cr, colours[flag % 3]);
        outline(cr, rgb(0xb56a6a), 3);
    }
    cairo_move_to(cr, 0, 106);
    cairo_curve_to(cr, 250, 118, 520, 118, canvas.width, 106);
    outline(cr, rgb(0xb56a6a), 4);
    counter(canvas, 880, 960);
}

// The oven's body: mint with a cream control panel along its top, a column on the right that
// holds the light and two knobs, and the dark chamber behind the door.
void ovenBody(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    for (double x : {kBodyLeft + 40, kBodyRight - 90}) {
        auto foot = [=](cairo_t* c) { roundedRect(c, x, kBodyBottom - 10, 50, 30, 10); };
        cartoonShape(cr, foot, rgb(0x6a6a7a), 3);
    }
    auto body = [](cairo_t* c) {
        roundedRect(c, kBodyLeft, kBodyTop, kBodyRight - kBodyLeft, kBodyBottom - kBodyTop, 48);
    };
    cartoonShape(cr, body, kMint, 6);
    auto panel = [](cairo_t* c) {
        roundedRect(c, kBodyLeft + 26, kBodyTop + 22, kBodyRight - kBodyLeft - 52, 118, 28);
    };
    cartoonShape(cr, panel, kCream, 4);
    // A round clock and two dials on the panel.
    auto clock = [](cairo_t* c) { ellipse(c, 380, kBodyTop + 81, 44, 44); };
    cartoonShape(cr, clock, kWhite, 4);
    for (int tick = 0; tick < 12; ++tick) {
        const double angle = 2 * kPi * tick / 12;
        cairo_move_to(cr, 380 + 34 * std::cos(angle), kBodyTop + 81 + 34 * std::sin(angle));
        cairo_line_to(cr, 380 + 40 * std::cos(angle), kBodyTop + 81 + 40 * std::sin(angle));
        outline(cr, kInk, 3);
    }
    cairo_move_to(cr, 380, kBodyTop + 81);
    cairo_line_to(cr, 380, kBodyTop + 52);
    cairo_move_to(cr, 380, kBodyTop + 81);
    cairo_line_to(cr, 402, kBodyTop + 92);
    outline(cr, rgb(0xe8564a), 5);
    for (double x : {200.0, 560.0}) {
        auto dial = [=](cairo_t* c) { ellipse(c, x, kBodyTop + 81, 32, 32); };
        cartoonShape(cr, dial, rgb(0xff9ab8), 4);
        cairo_move_to(cr, x, kBodyTop + 81);
        cairo_line_to(cr, x + 14, kBodyTop + 58);
        outline(cr, kWhite, 6);
    }
    // The right column: a ring for the light, then two knobs.
    auto column = [](cairo_t* c) { roundedRect(c, 600, kLightY - 44, 58, 380, 26); };
    cartoonShape(cr, column, lighter(kMint, 0.35), 3);
    ellipse(cr, kLightX, kLightY, 38, 38);
    fillSolid(cr, kSteel);
    outline(cr, darker(kSteel, 0.45), 3);
    for (double y : {kLightY + 120, kLightY + 220}) {
        auto knob = [=](cairo_t* c) { ellipse(c, kLightX, y, 20, 20); };
        cartoonShape(cr, knob, rgb(0xffd46e), 3);
    }
    // The chamber: warm and dark, with a rack and a glowing element at the back.
    auto chamber = [](cairo_t* c) {
        roundedRect(c, kOpeningLeft, kOpeningTop, kOpeningRight - kOpeningLeft,
                    kOpeningBottom - kOpeningTop, 26);
    };
    chamber(cr);
    fillVertical(cr, kOpeningTop, kOpeningBottom, rgb(0x5a3424), rgb(0x2c1a14));
    outline(cr, rgb(0x3d5e57), 7);
    cairo_move_to(cr, kOpeningLeft + 30, kOpeningTop + 60);
    for (int wave = 0; wave < 8; ++wave) {
        const double x = kOpeningLeft + 30 + wave * 42;
        cairo_curve_to(cr, x + 10, kOpeningTop + 40, x + 32, kOpeningTop + 40, x + 42,
                       kOpeningTop + 60);
    }
    outline(cr, rgb(0xff8a4a, 0.8), 6);
    for (double y : {kOpeningTop + 170, kOpeningBottom - 70}) {
        cairo_move_to(cr, kOpeningLeft + 18, y);
        cairo_line_to(cr, kOpeningRight - 18, y);
        outline(cr, rgb(0xa08070, 0.8), 5);
    }
    glossHighlight(cr, kBodyLeft + 90, kBodyTop + 180, 40, 90, 0.35);
}

// The closed door: a mint frame round a window of smoked glass, a handle along its top.
void closedDoor(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double top = onHung(canvas, kDoorTop);
    const double bottom = onHung(canvas, kDoorBottom);
    const double windowTop = top + 44, windowBottom = bottom - 30;
    auto frame = [&](cairo_t* c) {
        roundedRect(c, kDoorLeft, top, kDoorRight - kDoorLeft, bottom - top, 30);
        cairo_new_sub_path(c);
        roundedRect(c, kDoorLeft + 30, windowTop, kDoorRight - kDoorLeft - 60,
                    windowBottom - windowTop, 22);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    frame(cr);
    fillVertical(cr, top, bottom, lighter(kMint, 0.2), darker(kMint, 0.12));
    outline(cr, darker(kMint, 0.55), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, kDoorLeft + 30, windowTop, kDoorRight - kDoorLeft - 60,
                windowBottom - windowTop, 22);
    fillSolid(cr, withAlpha(kGlass, 0.32));
    outline(cr, darker(kMint, 0.55), 4);
    cairo_move_to(cr, kDoorLeft + 70, windowBottom - 30);
    cairo_line_to(cr, kDoorLeft + 150, windowTop + 30);
    outline(cr, rgb(0xffffff, 0.35), 16);
    cairo_move_to(cr, kDoorLeft + 120, windowBottom - 30);
    cairo_line_to(cr, kDoorLeft + 170, windowTop + 90);
    outline(cr, rgb(0xffffff, 0.25), 7);
    auto handle = [&](cairo_t* c) {
        roundedRect(c, kDoorLeft + 90, top + 10, kDoorRight - kDoorLeft - 180, 22, 11);
    };
    cartoonShape(cr, handle, kSteel, 3);
}

// The door folded down in front of the opening, its inside seen from above, the handle at its
// far edge.
void openDoor(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double hinge = onHung(canvas, kOpeningBottom) - 4;
    // Folded towards the player, so it looks short.
    const double edge = hinge + 140;
    auto door = [&](cairo_t* c) {
        cairo_move_to(c, kDoorLeft, hinge);
        cairo_line_to(c, kDoorRight, hinge);
        cairo_line_to(c, kDoorRight + 26, edge);
        cairo_line_to(c, kDoorLeft - 26, edge);
        cairo_close_path(c);
    };
    cartoonShape(cr, door, lighter(kMint, 0.1), 5);
    auto inside = [&](cairo_t* c) {
        cairo_move_to(c, kDoorLeft + 30, hinge + 16);
        cairo_line_to(c, kDoorRight - 30, hinge + 16);
        cairo_line_to(c, kDoorRight - 12, edge - 34);
        cairo_line_to(c, kDoorLeft + 12, edge - 34);
        cairo_close_path(c);
    };
    inside(cr);
    fillVertical(cr, hinge, edge, darker(kSteel, 0.1), kSteel);
    outline(cr, darker(kMint, 0.5), 3);
    auto handle = [&](cairo_t* c) {
        roundedRect(c, kDoorLeft + 80, edge - 26, kDoorRight - kDoorLeft - 160, 18, 9);
    };
    cartoonShape(cr, handle, kSteel, 3);
}

// The oven's warm glow, seen through the glass while it bakes.
void glow(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double top = onHung(canvas, kOpeningTop), bottom = onHung(canvas, kOpeningBottom);
    const double cx = (kOpeningLeft + kOpeningRight) / 2, cy = (top + bottom) / 2;
    roundedRect(cr, kOpeningLeft, top, kOpeningRight - kOpeningLeft, bottom - top, 26);
    fillRadial(cr, cx, cy + 60, 260, rgb(0xffb24a, 0.55), rgb(0xff6a2a, 0.3));
}

// A row of little flames along the bottom of the window; `frame` 1 flickers higher.
void flames(const Canvas& canvas, int frame) {
    cairo_t* cr = canvas.cr;
    const double base = onHung(canvas, kOpeningBottom) - 8;
    for (int k = 0; k < 9; ++k) {
        const double x = kOpeningLeft + 30 + k * 42.5;
        const double height = 24 + 8 * ((k + frame) % 2) + 5 * frame;
        auto flame = [=](cairo_t* c) {
            cairo_move_to(c, x, base - height);
            cairo_curve_to(c, x + 20, base - height * 0.5, x + 18, base, x, base);
            cairo_curve_to(c, x - 18, base, x - 20, base - height * 0.5, x, base - height);
        };
        flame(cr);
        fillVertical(cr, base - height, base, rgb(0xffe36a), rgb(0xff5a2a));
        outline(cr, rgb(0xd8401e), 2.5);
        ellipse(cr, x, base - height * 0.3, 6, height * 0.22);
        fillSolid(cr, rgb(0xfff6c0, 0.9));
        cairo_new_path(cr);
    }
}

// The oven light: a round lamp, dark red while off, lit green while baking.
void lamp(const Canvas& canvas, Colour colour, bool lit) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    if (lit) {
        ellipse(cr, c, c, c, c);
        fillRadial(cr, c, c, c, withAlpha(lighter(colour, 0.5), 0.9), withAlpha(colour, 0));
        cairo_new_path(cr);
    }
    auto bulb = [=](cairo_t* k) { ellipse(k, c, c, c - 12, c - 12); };
    cartoonShape(cr, bulb, colour, 4);
    glossHighlight(cr, c - 7, c - 9, 9, 6, 0.8);
}

// The cake tin: a round pink tin seen from the front and a little above. Its back and inside,
// its front wall; what it holds is drawn between the two.
constexpr double kTinCx = 125, kRimY = 84, kRimRx = 112, kRimRy = 28;
constexpr double kFootY = 158, kFootRx = 100, kFootRy = 14;

void tinBack(cairo_t* cr) {
    auto tin = [](cairo_t* c) {
        cairo_move_to(c, kTinCx - kRimRx, kRimY);
        cairo_line_to(c, kTinCx - kFootRx, kFootY);
        cairo_curve_to(c, kTinCx - kFootRx, kFootY + kFootRy * 1.3, kTinCx + kFootRx,
                       kFootY + kFootRy * 1.3, kTinCx + kFootRx, kFootY);
        cairo_line_to(c, kTinCx + kRimRx, kRimY);
        cairo_curve_to(c, kTinCx + kRimRx, kRimY - kRimRy * 1.33, kTinCx - kRimRx,
                       kRimY - kRimRy * 1.33, kTinCx - kRimRx, kRimY);
        cairo_close_path(c);
    };
    cartoonShape(cr, tin, kTin, 4);
    ellipse(cr, kTinCx, kRimY, kRimRx - 8, kRimRy - 6);
    fillVertical(cr, kRimY - kRimRy, kRimY + kRimRy, darker(kTin, 0.35), darker(kTin, 0.1));
    cairo_new_path(cr);
}

void tinFront(cairo_t* cr) {
    auto front = [](cairo_t* c) {
        cairo_move_to(c, kTinCx - kRimRx, kRimY);
        cairo_curve_to(c, kTinCx - kRimRx, kRimY + kRimRy * 1.33, kTinCx + kRimRx,
                       kRimY + kRimRy * 1.33, kTinCx + kRimRx, kRimY);
        cairo_line_to(c, kTinCx + kFootRx, kFootY);
        cairo_curve_to(c, kTinCx + kFootRx, kFootY + kFootRy * 1.3, kTinCx - kFootRx,
                       kFootY + kFootRy * 1.3, kTinCx - kFootRx, kFootY);
        cairo_close_path(c);
    };
    cartoonShape(cr, front, kTin, 4);
    // Flutes down the wall.
    for (int flute = -4; flute <= 4; ++flute) {
        const double x = kTinCx + flute * 22;
        cairo_move_to(
            cr, x,
            kRimY + kRimRy * std::sqrt(1 - std::pow(x - kTinCx, 2) / std::pow(kRimRx, 2)) + 6);
        cairo_line_to(cr, kTinCx + flute * 19.6, kFootY + 14);
        outline(cr, withAlpha(darker(kTin, 0.35), 0.6), 3);
    }
    ellipse(cr, kTinCx, kRimY, kRimRx, kRimRy);
    outline(cr, darker(kTin, 0.5), 5);
}

// The batter of each flavour, and what tells the baked cakes apart at the sides.
struct Batter {
    const char* flavour;
    Colour colour;
};
const Batter kBatters[] = {
    {"chocolate", rgb(0x7a4526)}, {"vanilla", rgb(0xf7e2a6)},   {"strawberry", rgb(0xff9fbc)},
    {"greentea", rgb(0xa9d67c)},  {"blueberry", rgb(0x9b8ae0)},
};

// The raw batter: a flat, glossy pool just under the rim.
void rawBatter(cairo_t* cr, const Batter& batter) {
    ellipse(cr, kTinCx, kRimY + 8, kRimRx - 12, kRimRy - 8);
    fillRadial(cr, kTinCx - 30, kRimY, kRimRx, lighter(batter.colour, 0.3), batter.colour);
    outline(cr, darker(batter.colour, 0.3), 2.5);
    glossHighlight(cr, kTinCx - 36, kRimY + 2, 30, 6, 0.7);
}

// The risen cake: the flavour's colour where it meets the tin, a golden dome on top.
void bakedCake(cairo_t* cr, const Batter& batter) {
    auto dome = [](cairo_t* c) {
        cairo_move_to(c, kTinCx - kRimRx + 6, kRimY + 4);
        cairo_curve_to(c, kTinCx - kRimRx + 6, -26, kTinCx + kRimRx - 6, -26, kTinCx + kRimRx - 6,
                       kRimY + 4);
        cairo_curve_to(c, kTinCx + kRimRx - 6, kRimY + kRimRy, kTinCx - kRimRx + 6, kRimY + kRimRy,
                       kTinCx - kRimRx + 6, kRimY + 4);
        cairo_close_path(c);
    };
    dome(cr);
    fillVertical(cr, 4, kRimY + kRimRy, lighter(kGolden, 0.2), batter.colour);
    outline(cr, darker(kGolden, 0.45), 4);
    // A browned crack across the top and a little steam of sparkles.
    cairo_move_to(cr, kTinCx - 50, 22);
    cairo_curve_to(cr, kTinCx - 20, 14, kTinCx + 20, 28, kTinCx + 50, 20);
    outline(cr, darker(kGolden, 0.3), 4);
    glossHighlight(cr, kTinCx - 40, 18, 26, 7, 0.6);
    sparkle(cr, kTinCx + 70, 14, 9, rgb(0xfff3a0));
}

// A child's hand pointing up and to the left, the fingertip at (0.11, 0.8) of the picture
// measured from its lower left corner.
void handPointingUpLeft(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 0.11 * canvas.width, 0.2 * canvas.height);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -43, -6);
    pointingHand(cr);
}

// The same hand pointing right, the fingertip at (0.93, 0.55).
void handPointingRight(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 0.93 * canvas.width, 0.45 * canvas.height);
    cairo_rotate(cr, kPi / 2);
    cairo_translate(cr, -43, -6);
    pointingHand(cr);
}

}  // namespace

PICTURE(kFolder + "oven_bg.jpg", 768, 1136) {
    kitchen(canvas);
}
PICTURE(kFolder + "oven.png", 768, 1072) {
    ovenBody(canvas);
}
PICTURE(kFolder + "oven_close.png", 600, 735) {
    closedDoor(canvas);
}
PICTURE(kFolder + "oven_open.png", 630, 340) {
    openDoor(canvas);
}
PICTURE(kFolder + "oven_close1.png", 590, 720) {
    glow(canvas);
}
PICTURE(kFolder + "fire0.png", 590, 400) {
    flames(canvas, 0);
}
PICTURE(kFolder + "fire1.png", 590, 400) {
    flames(canvas, 1);
}
PICTURE(kFolder + "red.png", 64, 64) {
    lamp(canvas, rgb(0xc8303a), false);
}
PICTURE(kFolder + "green.png", 64, 64) {
    lamp(canvas, rgb(0x4cd45a), true);
}
PICTURE(kFolder + "mould0.png", 250, 180) {
    tinBack(canvas.cr);
}
PICTURE(kFolder + "mould1.png", 250, 180) {
    tinFront(canvas.cr);
}
PICTURE("kelvra/ui/tips/finger_1.png", 110, 140) {
    handPointingUpLeft(canvas);
}
PICTURE("kelvra/ui/tips/finger_2.png", 150, 110) {
    handPointingRight(canvas);
}

ASSET_FAMILY {
    for (const Batter& batter : kBatters) {
        const std::string name = kFolder + "bake_" + batter.flavour;
        assetgen::addPicture(name + "0.png", 250, 180,
                             [&batter](const Canvas& canvas) { rawBatter(canvas.cr, batter); });
        assetgen::addPicture(name + "1.png", 250, 180,
                             [&batter](const Canvas& canvas) { bakedCake(canvas.cr, batter); });
    }
    return true;
}
