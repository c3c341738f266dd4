// The party screen: the party room, the plates of the three foods, the dancing children, and
// the finished foods that tests put into the writable folder as if a run had saved them.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;

namespace {

const std::string kParty = "kelvra/png/eat/party/";
const std::string kPeople = "kelvra/png/eat/people/";

const Colour kSkins[] = {rgb(0xffd2ad), rgb(0xc68a5e), rgb(0xf2c29b), rgb(0x8d5a3b)};
const Colour kShirts[] = {rgb(0x4fa8f0), rgb(0xff6f9a), rgb(0x5cc95a), rgb(0xffa83a)};
const Colour kHats[] = {rgb(0xffd84a), rgb(0xa56cf0), rgb(0xf0604d), rgb(0x4fd0e0)};
const Colour kHair[] = {rgb(0x7a4a2a), rgb(0x2e1c12), rgb(0xe0a040), rgb(0x1c120c)};
const Colour kConfetti[] = {rgb(0xff6f9a), rgb(0xffd84a), rgb(0x4fa8f0),
                            rgb(0x5cc95a), rgb(0xa56cf0), rgb(0xffa83a)};

// A balloon on its string, the knot at the bottom.
void balloon(cairo_t* cr, double cx, double cy, double radius, Colour colour) {
    cairo_move_to(cr, cx, cy + radius * 1.2);
    cairo_curve_to(cr, cx - radius * 0.3, cy + radius * 1.8, cx + radius * 0.3, cy + radius * 2.2,
                   cx, cy + radius * 2.9);
    outline(cr, rgb(0x8a7a9a), 2);
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, radius, radius * 1.18); }, colour, 4);
    cairo_move_to(cr, cx - radius * 0.14, cy + radius * 1.3);
    cairo_line_to(cr, cx + radius * 0.14, cy + radius * 1.3);
    cairo_line_to(cr, cx, cy + radius * 1.15);
    cairo_close_path(cr);
    fillSolid(cr, darker(colour, 0.2));
    cairo_new_path(cr);
}

// A string of triangular flags hanging between two points.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags) {
    auto along = [=](double t) { return y + sag * 4 * t * (1 - t); };
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag * 1.33, x0 + (x1 - x0) * 2 / 3, y + sag * 1.33,
                   x1, y);
    outline(cr, rgb(0x8a6a4a), 3);
    for (int flag = 0; flag < flags; ++flag) {
        const double t0 = (flag + 0.1) / flags, t1 = (flag + 0.9) / flags;
        const double xa = x0 + (x1 - x0) * t0, xb = x0 + (x1 - x0) * t1;
        const double ya = along(t0), yb = along(t1);
        cairo_move_to(cr, xa, ya);
        cairo_line_to(cr, xb, yb);
        cairo_line_to(cr, (xa + xb) / 2, (ya + yb) / 2 + 58);
        cairo_close_path(cr);
        fillShaded(cr, kConfetti[flag % 6]);
        outline(cr, darker(kConfetti[flag % 6], 0.4), 3);
    }
}

// A smiling child's face with hair over its forehead; the neck is below it.
void kidFace(cairo_t* cr, double cx, double cy, double radius, Colour skin, Colour hair) {
    cartoonFace(cr, cx, cy, radius, skin, 4);
    cairo_arc(cr, cx, cy - radius * 0.1, radius * 0.98, kPi * 1.08, kPi * 1.92);
    cairo_curve_to(cr, cx + radius * 0.4, cy - radius * 0.55, cx - radius * 0.4, cy - radius * 0.45,
                   cx - radius * 0.93, cy - radius * 0.4);
    cairo_close_path(cr);
    fillShaded(cr, hair);
    cairo_new_path(cr);
}

// A striped cone hat with a pompom, its rim centred on (cx, rimY).
void partyHat(cairo_t* cr, double cx, double rimY, double width, Colour colour) {
    const double tipY = rimY - width * 1.15;
    auto cone = [=](cairo_t* c) {
        cairo_move_to(c, cx - width / 2, rimY);
        cairo_line_to(c, cx, tipY);
        cairo_line_to(c, cx + width / 2, rimY);
        cairo_close_path(c);
    };
    cartoonShape(cr, cone, colour, 4);
    cairo_save(cr);
    cone(cr);
    cairo_clip(cr);
    for (int stripe = 1; stripe < 4; ++stripe) {
        const double y = rimY - (rimY - tipY) * stripe / 4.0;
        cairo_move_to(cr, cx - width, y + 10);
        cairo_line_to(cr, cx + width, y - 10);
    }
    outline(cr, kWhite, 7);
    cairo_restore(cr);
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, tipY, width * 0.14, width * 0.14); }, kWhite, 3);
}

// Sugar sprinkles scattered over a box: short rounded sticks in party colours.
void sprinkles(cairo_t* cr, double x, double y, double width, double height, int count) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double sx = x + width * std::fmod(0.5 + i * 0.7548776662, 1.0);
        const double sy = y + height * std::fmod(0.5 + i * 0.5698402910, 1.0);
        const double angle = i * 1.7;
        cairo_move_to(cr, sx - 5 * std::cos(angle), sy - 5 * std::sin(angle));
        cairo_line_to(cr, sx + 5 * std::cos(angle), sy + 5 * std::sin(angle));
        outline(cr, kConfetti[i % 6], 4);
    }
}

}  // namespace

// A party room: bunting and balloons on a lilac wall with confetti, and a long table with a
// scalloped pink cloth where the three foods stand.
PICTURE(kParty + "bg.jpg", 768, 1152) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, 520, rgb(0xe9dcff), rgb(0xffe0f0));
    cairo_new_path(cr);
    for (int i = 0; i < 70; ++i) {
        const double x = canvas.width * std::fmod(i * 0.6180339887, 1.0);
        const double y = 480 * std::fmod(i * 0.4142135623, 1.0);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.9);
        cairo_rectangle(cr, -6, -3, 12, 6);
        fillSolid(cr, withAlpha(kConfetti[i % 6], 0.8));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    bunting(cr, -10, canvas.width + 10, 110, 70, 11);
    bunting(cr, -10, canvas.width + 10, 250, 50, 9);
    balloon(cr, 80, 380, 46, rgb(0xff6f9a));
    balloon(cr, 150, 330, 40, rgb(0xffd84a));
    balloon(cr, 690, 370, 46, rgb(0x4fa8f0));
    balloon(cr, 620, 320, 40, rgb(0x5cc95a));
    // The table reaches the bottom; its cloth hangs over the front edge in scallops.
    woodTable(cr, Box{-20, 490, canvas.width + 40, canvas.height - 450}, canvas.height - 60);
    const double clothTop = 496, clothBottom = canvas.height - 70;
    auto cloth = [=](cairo_t* c) {
        cairo_move_to(c, -10, clothTop);
        cairo_line_to(c, canvas.width + 10, clothTop);
        cairo_line_to(c, canvas.width + 10, clothBottom);
        for (int scallop = 12; scallop > 0; --scallop) {
            const double right = canvas.width * scallop / 12.0;
            const double left = canvas.width * (scallop - 1) / 12.0;
            cairo_curve_to(c, right, clothBottom + 36, left, clothBottom + 36, left, clothBottom);
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, cloth, rgb(0xffc2dc), 5);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 9; ++column) {
            ellipse(cr, 40 + column * 86 + (row % 2) * 43, clothTop + 40 + row * 80, 10, 10);
            fillSolid(cr, rgb(0xffffff, 0.8));
            cairo_new_path(cr);
        }
    }
}

// The round plate the cookie stands on at the party.
PICTURE(kParty + "plate_cookie.png", 440, 440) {
    plate(canvas.cr, 220, 220, 214, 214);
}

// The dancing children's parts, one set per child; each child's bones hang on its body, whose
// origin is at the middle of its hips.
ASSET_FAMILY {
    for (int kid = 0; kid < 4; ++kid) {
        const std::string n = std::to_string(kid);
        assetgen::addPicture(kPeople + "head" + n + ".png", 110, 150, [kid](const auto& canvas) {
            kidFace(canvas.cr, 55, 100, 44, kSkins[kid], kHair[kid]);
            partyHat(canvas.cr, 55, 66, 56, kHats[kid]);
        });
        assetgen::addPicture(kPeople + "body" + n + ".png", 100, 96, [kid](const auto& canvas) {
            auto shirt = [](cairo_t* c) { roundedRect(c, 10, 6, 80, 86, 26); };
            cartoonShape(canvas.cr, shirt, kShirts[kid], 4);
            star(canvas.cr, 50, 50, 20, 9, 5);
            fillShaded(canvas.cr, kWhite);
            cairo_new_path(canvas.cr);
        });
        assetgen::addPicture(kPeople + "arm" + n + ".png", 36, 84, [kid](const auto& canvas) {
            cartoonShape(
                canvas.cr, [](cairo_t* c) { roundedRect(c, 6, 4, 24, 54, 11); }, kShirts[kid], 3);
            cartoonShape(
                canvas.cr, [](cairo_t* c) { ellipse(c, 18, 68, 13, 13); }, kSkins[kid], 3);
        });
    }
    return true;
}

// Trousers and shoes, shared by the children; the waist is at the top middle.
PICTURE(kPeople + "legs.png", 80, 60) {
    for (int side : {-1, 1}) {
        const double x = 40 + side * 15;
        cartoonShape(
            canvas.cr, [x](cairo_t* c) { roundedRect(c, x - 11, 0, 22, 42, 7); }, rgb(0x4a5a7c), 3);
        cartoonShape(
            canvas.cr, [x, side](cairo_t* c) { ellipse(c, x + side * 5, 48, 17, 9); },
            rgb(0xe8414f), 3);
    }
}

// Finished foods as a run would have saved them, for tests that start at the party. Never
// named by the game.
//
// The cake as its decoration saves it: the whole screen, the cake centred 269 from the left
// and 440 from the bottom, with sprinkles and four candles.
PICTURE("testfood/eatFood0.png", 640, 960) {
    cairo_t* cr = canvas.cr;
    const Box cake{269 - 160, 960 - 440 - 150, 320, 300};
    layerCake(cr, cake);
    sprinkles(cr, cake.x + 50, cake.y + 218, 220, 48, 28);
    for (int candle = 0; candle < 4; ++candle) {
        const double x = 269 + (candle - 1.5) * 38, top = cake.y + 48 - (candle % 3 ? 10 : 0);
        cartoonShape(
            cr, [=](cairo_t* c) { roundedRect(c, x - 6, top, 12, 46, 4); }, kConfetti[candle], 2);
        cartoonShape(
            cr, [=](cairo_t* c) { ellipse(c, x, top - 12, 6, 11); }, rgb(0xffc83a), 2);
    }
}

// A decorated cookie in the cookie eating screen's food rectangle.
PICTURE("testfood/eatFood1.png", 360, 360) {
    chipCookie(canvas.cr, 180, 180, 160, 3);
    sprinkles(canvas.cr, 90, 90, 180, 180, 30);
}

// The fruit tart as its topping screen saves it.
PICTURE("testfood/eatFood2.png", 606, 513) {
    fruitTart(canvas.cr, Box{23, 20, 560, 473});
}
