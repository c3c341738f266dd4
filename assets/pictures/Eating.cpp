// The eating screens' pictures: the bite shape and the crumbs that fly from each bite.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;

namespace {

// A round bite whose edge is a ring of tooth marks: the radius swings between `inner` at the
// gaps between teeth and `outer` at the middle of each tooth.
void toothRim(cairo_t* cr, double cx, double cy, double inner, double outer, int teeth) {
    const int steps = 720;
    for (int step = 0; step < steps; ++step) {
        double angle = 2.0 * kPi * step / steps;
        double radius = inner + (outer - inner) * std::fabs(std::sin(teeth * angle / 2.0));
        double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (step == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

// Only ever a stencil: its opaque shape is the hole a bite leaves. Cream with a darker rim,
// so that it reads as a bite when looked at by itself.
PICTURE("kelvra/eat.png", 140, 140) {
    cairo_t* cr = canvas.cr;
    toothRim(cr, 70, 70, 61, 70, 14);
    fillRadial(cr, 70, 70, 70, rgb(0xfff3dc), rgb(0xe9c99a));
    cairo_new_path(cr);
}

// One crumb, pale so that the particle colours tint it golden brown or leave it sugar white.
PICTURE("kelvra/biting_crumb.png", 24, 24) {
    cairo_t* cr = canvas.cr;
    cairo_move_to(cr, 5, 9);
    cairo_line_to(cr, 12, 3);
    cairo_line_to(cr, 20, 7);
    cairo_line_to(cr, 21, 16);
    cairo_line_to(cr, 13, 21);
    cairo_line_to(cr, 4, 17);
    cairo_close_path(cr);
    fillRadial(cr, 10, 9, 14, kWhite, rgb(0xd8c8b0));
    outline(cr, rgb(0xa89070), 1.5);
    ellipse(cr, 10, 9, 2.5, 1.8);
    fillSolid(cr, kWhite);
    cairo_new_path(cr);
}

namespace {

const std::string kEatUi = "kelvra/ui/eat/";
const std::string kAlbumUi = "kelvra/ui/album/";

// A cookie with a bite taken out of its upper right.
void bittenCookie(cairo_t* cr, double cx, double cy, double radius) {
    cairo_push_group(cr);
    chipCookie(cr, cx, cy, radius, 4);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    toothRim(cr, cx + radius * 0.85, cy - radius * 0.75, radius * 0.42, radius * 0.5, 6);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

// A sunny dining room: a window with sky and curtains, and a table with a checked cloth
// where the plate stands in the middle.
PICTURE("kelvra/png/eat/bg.jpg", 768, 1152) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, 520, rgb(0xfff4d6), rgb(0xffe2b0));
    cairo_new_path(cr);
    // The window.
    roundedRect(cr, 174, 90, 420, 330, 24);
    fillVertical(cr, 90, 420, rgb(0x8fd3ff), rgb(0xd7f1ff));
    outline(cr, rgb(0xb07a45), 14);
    ellipse(cr, 500, 170, 44, 44);
    fillRadial(cr, 500, 170, 44, rgb(0xfff6a0), rgb(0xffc93a));
    cairo_new_path(cr);
    for (double x : {250.0, 380.0}) {
        ellipse(cr, x, 300, 60, 24);
        ellipse(cr, x + 40, 285, 46, 26);
        fillSolid(cr, kWhite);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 384, 90);
    cairo_line_to(cr, 384, 420);
    cairo_move_to(cr, 174, 255);
    cairo_line_to(cr, 594, 255);
    outline(cr, rgb(0xb07a45), 10);
    // The curtains.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 594 : 174, dir = side ? -1 : 1;
        cairo_move_to(cr, x - dir * 40, 70);
        cairo_curve_to(cr, x + dir * 60, 200, x + dir * 10, 330, x + dir * 70, 450);
        cairo_line_to(cr, x - dir * 40, 450);
        cairo_close_path(cr);
        fillVertical(cr, 70, 450, rgb(0xff8fa8), rgb(0xe8587a));
        outline(cr, rgb(0xb83a5c), 4);
    }
    // The table with its checked cloth, reaching the bottom.
    woodTable(cr, Box{-20, 470, canvas.width + 40, canvas.height - 430}, canvas.height - 40);
    const double top = 520, step = 64;
    cairo_rectangle(cr, 0, top, canvas.width, canvas.height - top - 60);
    fillSolid(cr, rgb(0xfff8f0));
    cairo_new_path(cr);
    for (int row = 0; top + row * step < canvas.height - 60; ++row) {
        for (int column = 0; column * step < canvas.width; ++column) {
            if ((row + column) % 2)
                continue;
            cairo_rectangle(cr, column * step, top + row * step, step, step);
            fillSolid(cr, rgb(0xf2605e, 0.75));
            cairo_new_path(cr);
        }
    }
}

// Back to the decoration: a blue round button with an arrow pointing left.
PICTURE(kEatUi + "btn_pre.png", 120, 120) {
    roundButton(canvas, rgb(0x4fa8f0), [](cairo_t* cr, double cx, double cy, double r) {
        cairo_move_to(cr, cx + r * 0.42, cy - r * 0.18);
        cairo_line_to(cr, cx - r * 0.02, cy - r * 0.18);
        cairo_line_to(cr, cx - r * 0.02, cy - r * 0.45);
        cairo_line_to(cr, cx - r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.02, cy + r * 0.45);
        cairo_line_to(cr, cx - r * 0.02, cy + r * 0.18);
        cairo_line_to(cr, cx + r * 0.42, cy + r * 0.18);
        cairo_close_path(cr);
        whiteSymbol(cr, rgb(0x1f5f99));
    });
}

// The camera: a purple round button with a white camera on it.
PICTURE(kEatUi + "btn_camer.png", 120, 120) {
    roundButton(canvas, rgb(0xa56cf0), [](cairo_t* cr, double cx, double cy, double r) {
        roundedRect(cr, cx - r * 0.5, cy - r * 0.22, r, r * 0.66, 8);
        roundedRect(cr, cx - r * 0.2, cy - r * 0.36, r * 0.4, r * 0.2, 4);
        whiteSymbol(cr, rgb(0x5b2a9e));
        ellipse(cr, cx, cy + r * 0.1, r * 0.22, r * 0.22);
        fillSolid(cr, rgb(0xa56cf0));
        outline(cr, rgb(0x5b2a9e), 4);
        ellipse(cr, cx + r * 0.33, cy - r * 0.1, r * 0.06, r * 0.06);
        fillSolid(cr, rgb(0xffd84a));
        cairo_new_path(cr);
    });
}

// Eat it again: a cookie in the middle of an orange button, a curved arrow round it.
PICTURE(kEatUi + "eat_again.png", 150, 150) {
    roundButton(canvas, rgb(0xffa83a), [](cairo_t* cr, double cx, double cy, double r) {
        chipCookie(cr, cx, cy, r * 0.38, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, cx, cy, r * 0.62, kPi * 0.15, kPi * 1.75);
        outline(cr, rgb(0xb0600a), 14);
        cairo_arc(cr, cx, cy, r * 0.62, kPi * 0.15, kPi * 1.75);
        outline(cr, kWhite, 8);
        const double tipX = cx + r * 0.62 * std::cos(kPi * 1.75);
        const double tipY = cy + r * 0.62 * std::sin(kPi * 1.75);
        cairo_move_to(cr, tipX + r * 0.22, tipY + r * 0.04);
        cairo_line_to(cr, tipX - r * 0.12, tipY - r * 0.2);
        cairo_line_to(cr, tipX - r * 0.04, tipY + r * 0.22);
        cairo_close_path(cr);
        whiteSymbol(cr, rgb(0xb0600a));
    });
}

// The hint: a finger tapping a bitten cookie, with a banner saying what to do.
PICTURE("kelvra/png/eat/tap_eat.png", 240, 240) {
    cairo_t* cr = canvas.cr;
    bittenCookie(cr, 110, 110, 70);
    for (int ray = 0; ray < 3; ++ray) {
        const double angle = kPi * (1.05 + 0.2 * ray);
        cairo_move_to(cr, 110 + 80 * std::cos(angle), 110 + 80 * std::sin(angle));
        cairo_line_to(cr, 110 + 100 * std::cos(angle), 110 + 100 * std::sin(angle));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, rgb(0xffb01f), 6);
    cairo_save(cr);
    cairo_translate(cr, 110 - 43 * 0.8, 110);
    cairo_scale(cr, 0.8, 0.8);
    pointingHand(cr);
    cairo_restore(cr);
    textBanner(cr, "Tap to eat!", 120, 212, 220, 50, rgb(0xf2605e));
}

// The photo's frame: a white instant-photo card with a wide lower edge and a piece of tape.
PICTURE(kAlbumUi + "frame.png", 520, 760) {
    cairo_t* cr = canvas.cr;
    auto card = [](cairo_t* c) { roundedRect(c, 10, 10, 500, 740, 18); };
    softShadow(cr, card, 0, 8, 10, rgb(0x000000, 0.35));
    card(cr);
    fillVertical(cr, 10, 750, kWhite, rgb(0xf3ece2));
    outline(cr, rgb(0xc9b8a0), 4);
    cairo_save(cr);
    cairo_translate(cr, 260, 22);
    cairo_rotate(cr, -0.08);
    cairo_rectangle(cr, -60, -18, 120, 36);
    fillSolid(cr, rgb(0xffe27a, 0.8));
    cairo_new_path(cr);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        heart(cr, 60 + i * 100, 110 + 600 + 20, 22);
        fillSolid(cr, rgb(0xff8fa8));
        cairo_new_path(cr);
    }
}

// Keep the photo: a pink button with a heart and an arrow pointing down.
PICTURE(kAlbumUi + "btn_ablum.png", 130, 130) {
    roundButton(canvas, rgb(0xff6f9a), [](cairo_t* cr, double cx, double cy, double r) {
        heart(cr, cx, cy - r * 0.12, r * 0.62);
        whiteSymbol(cr, rgb(0xb0305a));
        cairo_move_to(cr, cx - r * 0.2, cy + r * 0.18);
        cairo_line_to(cr, cx + r * 0.2, cy + r * 0.18);
        cairo_line_to(cr, cx, cy + r * 0.52);
        cairo_close_path(cr);
        fillSolid(cr, rgb(0xb0305a));
        cairo_new_path(cr);
    });
}

// Send the photo: a green button with an envelope.
PICTURE(kAlbumUi + "btn_share.png", 130, 130) {
    roundButton(canvas, rgb(0x5cc95a), [](cairo_t* cr, double cx, double cy, double r) {
        roundedRect(cr, cx - r * 0.5, cy - r * 0.32, r, r * 0.64, 6);
        whiteSymbol(cr, rgb(0x2e7d32));
        cairo_move_to(cr, cx - r * 0.46, cy - r * 0.26);
        cairo_line_to(cr, cx, cy + r * 0.08);
        cairo_line_to(cr, cx + r * 0.46, cy - r * 0.26);
        outline(cr, rgb(0x2e7d32), 4);
    });
}

// Close the page: a red round button with a white X.
PICTURE(kAlbumUi + "btn_close.png", 90, 90) {
    roundButton(canvas, rgb(0xf0604d), [](cairo_t* cr, double cx, double cy, double r) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double d = r * 0.34;
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        cairo_move_to(cr, cx + d, cy - d);
        cairo_line_to(cr, cx - d, cy + d);
        outline(cr, rgb(0x9e2a1e), 16);
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        cairo_move_to(cr, cx + d, cy - d);
        cairo_line_to(cr, cx - d, cy + d);
        outline(cr, kWhite, 9);
    });
}
