// The pictures every screen shares: the finger prompt, the confirmation dialog, the round
// interface buttons, and the parts of Pelmora, the little chef who cheers the player on.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kDialogFolder = "kelvra/png/cake/dialog/";
const std::string kUiFolder = "kelvra/ui/public/";
const std::string kMascotFolder = "kelvra/png/Home page/ACG/pelmora/pelmora/";

const Colour kSkin = rgb(0xffd2ad);
const Colour kChefWhite = rgb(0xfbfbf7);
const Colour kScarfRed = rgb(0xe8414f);

// --- Dialog ----------------------------------------------------------------------------------

// A pill button with a word and a symbol; `pressed` sinks it a little and darkens it.
void pillButton(const Canvas& canvas, Colour base, const std::string& word, bool pressed) {
    cairo_t* cr = canvas.cr;
    const double sink = pressed ? 4 : 0;
    auto pill = [&](cairo_t* c) {
        roundedRect(c, 8, 6 + sink, canvas.width - 16, canvas.height - 16, canvas.height * 0.4);
    };
    cartoonShape(cr, pill, pressed ? darker(base, 0.15) : base, 5);
    text(cr, word, canvas.width / 2, canvas.height / 2 - 2 + sink, canvas.height * 0.45, kWhite,
         darker(base, 0.45), 5);
}

// --- Interface buttons -----------------------------------------------------------------------

// --- Pelmora ---------------------------------------------------------------------------------

void face(cairo_t* cr, double cx, double cy, double radius) {
    cartoonFace(cr, cx, cy, radius, kSkin, 5);
    // A curled moustache: every chef needs one.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * radius * 0.16, cy + radius * 0.12, radius * 0.17, radius * 0.08);
        fillSolid(cr, rgb(0x7a4a2a));
        cairo_new_path(cr);
    }
}

void chefHat(cairo_t* cr, double cx, double bandTop, double width) {
    auto puffs = [&](cairo_t* c) {
        const double r = width * 0.24;
        cairo_new_sub_path(c);
        cairo_arc(c, cx - width * 0.3, bandTop - r * 0.7, r, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx + width * 0.3, bandTop - r * 0.7, r, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx, bandTop - r * 1.25, r * 1.2, 0, 2 * M_PI);
    };
    cartoonShape(cr, puffs, kChefWhite, 5);
    auto band = [&](cairo_t* c) {
        roundedRect(c, cx - width / 2, bandTop, width, width * 0.28, 8);
    };
    cartoonShape(cr, band, kChefWhite, 5);
    for (int pleat = -1; pleat <= 1; ++pleat) {
        cairo_move_to(cr, cx + pleat * width * 0.22, bandTop + 6);
        cairo_line_to(cr, cx + pleat * width * 0.22, bandTop + width * 0.28 - 6);
        outline(cr, rgb(0xd0d0cc), 3);
    }
}

}  // namespace

// The finger prompt: a small hand pointing up with its index finger, the tip at the top left,
// the other fingers curled beside it.
PICTURE("kelvra/hand.png", 110, 140) {
    pointingHand(canvas.cr);
}

// The dialog card: cream with a candy-pink frame and a scalloped top, room for a question.
PICTURE(kDialogFolder + "popup_bg.png", 517, 452) {
    cairo_t* cr = canvas.cr;
    auto card = [&](cairo_t* c) {
        roundedRect(c, 12, 28, canvas.width - 24, canvas.height - 40, 44);
    };
    cartoonShape(cr, card, rgb(0xff8fb8), 6);
    roundedRect(cr, 32, 48, canvas.width - 64, canvas.height - 80, 30);
    fillVertical(cr, 48, canvas.height - 32, rgb(0xfffaf0), rgb(0xffe9c7));
    outline(cr, rgb(0xe36b98), 4);
    for (int dot = 0; dot < 9; ++dot) {
        const double x = 70 + dot * (canvas.width - 140) / 8.0;
        ellipse(cr, x, 30, 10, 10);
        fillShaded(cr, dot % 2 ? rgb(0xffd23f) : rgb(0x7ed957));
        outline(cr, kInk, 3);
    }
    sparkle(cr, 64, 86, 16, rgb(0xffd23f));
    sparkle(cr, canvas.width - 66, canvas.height - 76, 14, rgb(0xffd23f));
}

PICTURE(kDialogFolder + "popup_btn_yes.png", 180, 80) {
    pillButton(canvas, rgb(0x5cc95a), "YES", false);
}

PICTURE(kDialogFolder + "ui02_btn_yes.png", 180, 80) {
    pillButton(canvas, rgb(0x5cc95a), "YES", true);
}

PICTURE(kDialogFolder + "popup_btn_no.png", 180, 80) {
    pillButton(canvas, rgb(0xf0604d), "NO", false);
}

PICTURE(kDialogFolder + "popup_btn_ok.png", 180, 80) {
    pillButton(canvas, rgb(0x4fa8f0), "OK", false);
}

PICTURE(kUiFolder + "public_btn_next.png", 120, 120) {
    roundButton(canvas, rgb(0x5cc95a), [](cairo_t* cr, double cx, double cy, double r) {
        cairo_move_to(cr, cx - r * 0.42, cy - r * 0.18);
        cairo_line_to(cr, cx + r * 0.02, cy - r * 0.18);
        cairo_line_to(cr, cx + r * 0.02, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.5, cy);
        cairo_line_to(cr, cx + r * 0.02, cy + r * 0.45);
        cairo_line_to(cr, cx + r * 0.02, cy + r * 0.18);
        cairo_line_to(cr, cx - r * 0.42, cy + r * 0.18);
        cairo_close_path(cr);
        whiteSymbol(cr, rgb(0x2e7d32));
    });
}

PICTURE(kUiFolder + "public_btn_home.png", 120, 120) {
    roundButton(canvas, rgb(0xffa83a), [](cairo_t* cr, double cx, double cy, double r) {
        cairo_move_to(cr, cx, cy - r * 0.5);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.05);
        cairo_line_to(cr, cx + r * 0.34, cy - r * 0.05);
        cairo_line_to(cr, cx + r * 0.34, cy + r * 0.42);
        cairo_line_to(cr, cx - r * 0.34, cy + r * 0.42);
        cairo_line_to(cr, cx - r * 0.34, cy - r * 0.05);
        cairo_line_to(cr, cx - r * 0.5, cy - r * 0.05);
        cairo_close_path(cr);
        whiteSymbol(cr, rgb(0xb0600a));
        roundedRect(cr, cx - r * 0.1, cy + r * 0.12, r * 0.2, r * 0.3, 3);
        fillSolid(cr, rgb(0xffa83a));
    });
}

PICTURE(kUiFolder + "public_btn_reset.png", 120, 120) {
    roundButton(canvas, rgb(0x4fa8f0), [](cairo_t* cr, double cx, double cy, double r) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, cx, cy, r * 0.4, M_PI * 0.1, M_PI * 1.6);
        outline(cr, rgb(0x1f5f99), 22);
        cairo_arc(cr, cx, cy, r * 0.4, M_PI * 0.1, M_PI * 1.6);
        outline(cr, kWhite, 13);
        const double tipX = cx + r * 0.4 * std::cos(M_PI * 1.6);
        const double tipY = cy + r * 0.4 * std::sin(M_PI * 1.6);
        cairo_move_to(cr, tipX + r * 0.3, tipY - r * 0.02);
        cairo_line_to(cr, tipX - r * 0.06, tipY - r * 0.26);
        cairo_line_to(cr, tipX - r * 0.02, tipY + r * 0.24);
        cairo_close_path(cr);
        whiteSymbol(cr, rgb(0x1f5f99));
    });
}

// The glow behind a next button: soft golden rays that turn slowly.
PICTURE(kUiFolder + "light.png", 220, 220) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2.0;
    constexpr int kRays = 12;
    for (int ray = 0; ray < kRays; ++ray) {
        const double angle = 2 * M_PI * ray / kRays;
        const double spread = M_PI / kRays * 0.55;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(angle - spread), c + c * std::sin(angle - spread));
        cairo_line_to(cr, c + c * std::cos(angle + spread), c + c * std::sin(angle + spread));
        cairo_close_path(cr);
    }
    fillRadial(cr, c, c, c, rgb(0xfff3a0, 0.95), rgb(0xffc83a, 0));
    cairo_new_path(cr);
    ellipse(cr, c, c, c * 0.45, c * 0.45);
    fillRadial(cr, c, c, c * 0.45, rgb(0xffffff, 0.9), rgb(0xfff3a0, 0));
}

// Pelmora's head with the chef's hat; the neck is at the bottom centre.
PICTURE(kMascotFolder + "pelmora_head.png", 150, 200) {
    cairo_t* cr = canvas.cr;
    face(cr, 75, 140, 56);
    chefHat(cr, 75, 72, 104);
}

// The chef's jacket with a red neckerchief and two rows of buttons; hips at the bottom.
PICTURE(kMascotFolder + "pelmora_body.png", 150, 140) {
    cairo_t* cr = canvas.cr;
    auto jacket = [](cairo_t* c) {
        cairo_move_to(c, 36, 14);
        cairo_line_to(c, 114, 14);
        cairo_curve_to(c, 136, 40, 140, 96, 134, 132);
        cairo_line_to(c, 16, 132);
        cairo_curve_to(c, 10, 96, 14, 40, 36, 14);
        cairo_close_path(c);
    };
    cartoonShape(cr, jacket, kChefWhite, 5);
    roundedRect(cr, 24, 92, 102, 40, 10);  // apron pocket band
    fillShaded(cr, rgb(0x9fd8ff));
    outline(cr, darker(rgb(0x9fd8ff), 0.45), 4);
    for (int row = 0; row < 3; ++row) {
        for (int side : {-1, 1}) {
            ellipse(cr, 75 + side * 14, 44 + row * 18, 5, 5);
            fillShaded(cr, rgb(0xffc83a));
            outline(cr, kInk, 2);
        }
    }
    auto scarf = [](cairo_t* c) {
        cairo_move_to(c, 40, 8);
        cairo_line_to(c, 110, 8);
        cairo_line_to(c, 75, 40);
        cairo_close_path(c);
    };
    cartoonShape(cr, scarf, kScarfRed, 4);
}

// One arm: a white sleeve with a hand at the end; the shoulder is at the top centre.
PICTURE(kMascotFolder + "pelmora_arm.png", 50, 104) {
    cairo_t* cr = canvas.cr;
    cartoonShape(
        cr, [](cairo_t* c) { roundedRect(c, 9, 4, 32, 72, 15); }, kChefWhite, 4);
    cartoonShape(
        cr, [](cairo_t* c) { ellipse(c, 25, 84, 16, 16); }, kSkin, 4);
    cairo_move_to(cr, 11, 66);
    cairo_line_to(cr, 39, 66);
    outline(cr, rgb(0xd0d0cc), 3);
}

// Checked chef's trousers and two red shoes; the waist is at the top centre.
PICTURE(kMascotFolder + "pelmora_legs.png", 110, 64) {
    cairo_t* cr = canvas.cr;
    for (int side : {-1, 1}) {
        const double x = 55 + side * 20;
        cartoonShape(
            cr, [x](cairo_t* c) { roundedRect(c, x - 14, 0, 28, 44, 8); }, rgb(0x5a6b8c), 4);
        cartoonShape(
            cr, [x, side](cairo_t* c) { ellipse(c, x + side * 6, 50, 22, 11); }, kScarfRed, 4);
    }
}
