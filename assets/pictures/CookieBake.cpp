// The oven corner: the kitchen wall, the oven with its door open and closed, the oven button,
// the flickering light (shared with the fruit-tart oven), the tray of cut cookies as it bakes,
// the pan, the banner, and the 80 baked cookies: every flavour in every cutter shape.
//
// The baked cookies are drawn at the size the decoration screen shows them (360 x 360); the
// pan's places show them scaled down.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kFolder = "kelvra/png/cookies/5/";
const Colour kOvenRed = rgb(0xe8564a);
const Colour kSteel = rgb(0xc9d3de);
const Colour kGlass = rgb(0x3a2a40);
const Colour kRawDough = rgb(0xf3ddb0);
const Colour kGolden = rgb(0xd99a4a);

// The oven's opening in the body picture (540 x 520), where the trays go in.
constexpr double kCavityX = 60, kCavityY = 150, kCavityWidth = 420, kCavityHeight = 250;

void kitchenWall(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xdff3f0), rgb(0xbfe6e0));
    cairo_new_path(cr);
    const double tile = 64;
    for (int row = 0; row * tile < canvas.height * 0.66; ++row) {
        for (int column = 0; column * tile < canvas.width; ++column) {
            roundedRect(cr, column * tile + 3, row * tile + 3, tile - 6, tile - 6, 8);
            fillSolid(cr, (row + column) % 2 ? rgb(0xffffff, 0.55) : rgb(0xffffff, 0.3));
            cairo_new_path(cr);
        }
    }
    // The worktop the oven stands on.
    const double top = canvas.height * 0.655;
    auto counter = [&](cairo_t* c) { cairo_rectangle(c, -10, top, canvas.width + 20, 400); };
    counter(cr);
    fillVertical(cr, top, canvas.height, rgb(0xf2c58a), rgb(0xc98a4a));
    outline(cr, rgb(0x8a5a2b), 5);
    cairo_rectangle(cr, -10, top, canvas.width + 20, 22);
    fillSolid(cr, rgb(0xfbe3bd));
    outline(cr, rgb(0x8a5a2b), 4);
}

// The oven body: a rounded red box with a steel control strip on top and its dark opening.
void ovenBody(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    auto body = [](cairo_t* c) { roundedRect(c, 14, 14, 512, 470, 40); };
    cartoonShape(cr, body, kOvenRed, 6);
    auto strip = [](cairo_t* c) { roundedRect(c, 40, 34, 460, 90, 22); };
    cartoonShape(cr, strip, kSteel, 4);
    // Two little knobs beside the places of the light and the button.
    for (double x : {250.0, 300.0}) {
        auto knob = [=](cairo_t* c) { ellipse(c, x, 79, 16, 16); };
        cartoonShape(cr, knob, rgb(0x8a98a8), 3);
    }
    auto cavity = [](cairo_t* c) {
        roundedRect(c, kCavityX, kCavityY, kCavityWidth, kCavityHeight, 24);
    };
    cavity(cr);
    fillVertical(cr, kCavityY, kCavityY + kCavityHeight, rgb(0x5a2e1c), rgb(0x2e1a12));
    outline(cr, rgb(0x5a1e16), 6);
    // The racks inside.
    for (int rack = 1; rack <= 2; ++rack) {
        const double y = kCavityY + kCavityHeight * rack / 3.0;
        cairo_move_to(cr, kCavityX + 16, y);
        cairo_line_to(cr, kCavityX + kCavityWidth - 16, y);
        outline(cr, rgb(0x9a7a6a, 0.7), 4);
    }
    // Feet.
    for (double x : {60.0, 440.0}) {
        auto foot = [=](cairo_t* c) { roundedRect(c, x, 478, 40, 30, 8); };
        cartoonShape(cr, foot, rgb(0x5a5a6a), 3);
    }
}

// The closed door: a steel frame with a window of smoked glass through which the tray shows,
// and a handle.
void closedDoor(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    auto frame = [&](cairo_t* c) {
        roundedRect(c, 6, 6, canvas.width - 12, canvas.height - 12, 28);
        cairo_new_sub_path(c);
        roundedRect(c, 50, 58, canvas.width - 100, canvas.height - 100, 20);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    frame(cr);
    fillVertical(cr, 0, canvas.height, lighter(kOvenRed, 0.2), darker(kOvenRed, 0.15));
    outline(cr, darker(kOvenRed, 0.5), 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 50, 58, canvas.width - 100, canvas.height - 100, 20);
    fillSolid(cr, withAlpha(kGlass, 0.35));
    outline(cr, darker(kOvenRed, 0.5), 4);
    // Shine on the glass.
    cairo_move_to(cr, 80, canvas.height - 60);
    cairo_line_to(cr, 150, 80);
    outline(cr, rgb(0xffffff, 0.35), 14);
    auto handle = [&](cairo_t* c) { roundedRect(c, 90, 16, canvas.width - 180, 26, 13); };
    cartoonShape(cr, handle, kSteel, 3);
}

// The open door, folded down in front of the opening and seen from above.
void openDoor(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    auto door = [&](cairo_t* c) {
        cairo_move_to(c, 30, 8);
        cairo_line_to(c, canvas.width - 30, 8);
        cairo_line_to(c, canvas.width - 6, canvas.height - 8);
        cairo_line_to(c, 6, canvas.height - 8);
        cairo_close_path(c);
    };
    cartoonShape(cr, door, lighter(kOvenRed, 0.1), 5);
    auto glass = [&](cairo_t* c) {
        cairo_move_to(c, 70, 22);
        cairo_line_to(c, canvas.width - 70, 22);
        cairo_line_to(c, canvas.width - 54, canvas.height - 30);
        cairo_line_to(c, 54, canvas.height - 30);
        cairo_close_path(c);
    };
    glass(cr);
    fillSolid(cr, withAlpha(kGlass, 0.7));
    outline(cr, darker(kOvenRed, 0.5), 3);
}

// The oven button: a round push button, green while it waits, glowing orange while it bakes.
void ovenButton(const Canvas& canvas, Colour colour, bool lit) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    if (lit) {
        ellipse(cr, c, c, c - 2, c - 2);
        fillRadial(cr, c, c, c, rgb(0xffd27a, 0.9), rgb(0xffd27a, 0));
        cairo_new_path(cr);
    }
    auto ring = [=](cairo_t* k) { ellipse(k, c, c, c - 12, c - 12); };
    cartoonShape(cr, ring, kSteel, 4);
    auto cap = [=](cairo_t* k) { ellipse(k, c, c - 3, c - 26, c - 26); };
    cartoonShape(cr, cap, colour, 4);
    // A little flame on the cap.
    cairo_move_to(cr, c, c - 28);
    cairo_curve_to(cr, c + 22, c - 4, c + 14, c + 18, c, c + 18);
    cairo_curve_to(cr, c - 14, c + 18, c - 22, c - 4, c, c - 28);
    fillSolid(cr, rgb(0xffffff, 0.9));
    outline(cr, darker(colour, 0.4), 2);
}

// The oven light: a warm glow, brighter in the second frame.
void ovenLight(const Canvas& canvas, double strength) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2, cy = canvas.height / 2;
    ellipse(cr, cx, cy, canvas.width / 2 - 2, canvas.height / 2 - 2);
    fillRadial(cr, cx, cy, canvas.width / 2, rgb(0xffe08a, 0.85 * strength), rgb(0xff8a2a, 0));
    cairo_new_path(cr);
    auto bulb = [=](cairo_t* c) { ellipse(c, cx, cy, 26, 26); };
    cartoonShape(cr, bulb, mix(rgb(0xffb347), rgb(0xfff3b0), strength), 3);
}

// Six round cookies on a tray; `bake` 0 raw, 1 golden.
void bakingTray(const Canvas& canvas, double bake) {
    cairo_t* cr = canvas.cr;
    auto tray = [&](cairo_t* c) {
        roundedRect(c, 6, 10, canvas.width - 12, canvas.height - 20, 22);
    };
    cartoonShape(cr, tray, kSteel, 5);
    roundedRect(cr, 24, 26, canvas.width - 48, canvas.height - 52, 14);
    fillSolid(cr, darker(kSteel, 0.12));
    cairo_new_path(cr);
    const Colour dough = mix(kRawDough, kGolden, bake);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double x = canvas.width * (0.2 + 0.3 * column);
            const double y = canvas.height * (0.32 + 0.38 * row);
            auto cookie = [=](cairo_t* c) {
                blob(c, x, y, 44 + 3 * bake, 0.03, unsigned(row * 3 + column));
            };
            cartoonShape(cr, cookie, dough, 3);
            ellipse(cr, x, y, 30, 28);
            fillRadial(cr, x, y, 36, withAlpha(lighter(dough, 0.25), 0.8 - 0.5 * bake),
                       withAlpha(dough, 0));
            cairo_new_path(cr);
        }
    }
}

// The pan the baked cookies come out on.
void pan(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    auto tray = [&](cairo_t* c) {
        roundedRect(c, 6, 10, canvas.width - 12, canvas.height - 20, 30);
    };
    cartoonShape(cr, tray, kSteel, 5);
    roundedRect(cr, 28, 30, canvas.width - 56, canvas.height - 60, 20);
    fillVertical(cr, 30, canvas.height - 30, darker(kSteel, 0.08), darker(kSteel, 0.2));
    outline(cr, darker(kSteel, 0.35), 3);
    // Baking paper.
    roundedRect(cr, 44, 44, canvas.width - 88, canvas.height - 88, 12);
    fillSolid(cr, rgb(0xfff8ea));
    outline(cr, rgb(0xe8d8b8), 3);
}

// A baked cookie of the flavour in the cutter's shape: golden edge, the flavour's colour and
// bits on top, transparent outside the outline and never pure black.
void bakedCookie(const Canvas& canvas, const Flavour& flavour, CookieShape shape, unsigned seed) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    const double size = canvas.width - 40;
    auto outlinePath = [=](cairo_t* k) { cookieShapePath(k, shape, c, c, size); };
    const Colour baked = mix(flavour.dough, kGolden, 0.25);
    softShadow(cr, outlinePath, 0, 8, 10, rgb(0x3a2010, 0.3));
    outlinePath(cr);
    fillSolid(cr, darker(baked, 0.15));
    outline(cr, mix(darker(baked, 0.55), rgb(0x4a2c1d), 0.5), 8);
    // The top, a little inside the golden edge.
    cairo_save(cr);
    cairo_translate(cr, c, c - 4);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -c, -c);
    outlinePath(cr);
    cairo_restore(cr);
    fillVertical(cr, 20, canvas.height - 20, lighter(baked, 0.2), baked);
    cairo_save(cr);
    cairo_clip(cr);
    scatterBits(cr, flavour, c, c, size * 0.42, 14, size * 0.06, seed);
    glossHighlight(cr, c - size * 0.18, c - size * 0.22, size * 0.16, size * 0.07, 0.35);
    cairo_restore(cr);
}

}  // namespace

PICTURE(kFolder + "bg.jpg", 768, 1136) {
    kitchenWall(canvas);
}
PICTURE(kFolder + "oven.png", 540, 520) {
    ovenBody(canvas);
}
PICTURE(kFolder + "door_close.png", 460, 290) {
    closedDoor(canvas);
}
PICTURE(kFolder + "door_open.png", 470, 110) {
    openDoor(canvas);
}
PICTURE(kFolder + "button.png", 110, 110) {
    ovenButton(canvas, rgb(0x5cc85c), false);
}
PICTURE(kFolder + "button_on.png", 110, 110) {
    ovenButton(canvas, rgb(0xff9a3c), true);
}
PICTURE("kelvra/png/Fruit Tart/3/fire0.png", 150, 90) {
    ovenLight(canvas, 0.55);
}
PICTURE("kelvra/png/Fruit Tart/3/fire1.png", 150, 90) {
    ovenLight(canvas, 1.0);
}
PICTURE(kFolder + "pan.png", 540, 330) {
    pan(canvas);
}
PICTURE(kFolder + "text.png", 440, 110) {
    textBanner(canvas.cr, "Pick a cookie!", 220, 55, 420, 96, rgb(0xff7a3c));
}

ASSET_FAMILY {
    for (int stage = 0; stage < 3; ++stage) {
        assetgen::addPicture(kFolder + "cookies" + std::to_string(stage) + ".png", 380, 220,
                             [stage](const Canvas& canvas) { bakingTray(canvas, stage / 2.0); });
    }
    for (int f = 0; f < kFlavourCount; ++f) {
        const std::string folder = "kelvra/png/cookies/6/cookies" + std::to_string(f) + "/";
        for (int s = 0; s < kCookieShapeCount; ++s) {
            const std::string file =
                "cookies" + std::to_string(f) + "_" + std::to_string(s) + ".png";
            assetgen::addPicture(folder + file, 360, 360, [f, s](const Canvas& canvas) {
                bakedCookie(canvas, flavourOf(f), CookieShape(s), unsigned(f * 10 + s));
            });
        }
    }
    return true;
}
