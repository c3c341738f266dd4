// The rolling table: the floured board, the dough of every flavour as it is rolled from a ball
// to a sheet (stages 1, 3, 7 and 8), the rolling pin, the two direction arrows, the banner and
// the stars of the finished sheet.
//
// The four stage pictures of one flavour share their middle, so the dough grows about its
// centre while they cross-fade. Every flavour's stage has the same canvas: the first (a ball
// on a dusting of flour, 460 x 330) is the area the pin rolls in; the last (540 x 420) is the
// sheet the cutting screen shows at the same place.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kFolder = "kelvra/png/cookies/3/";
const Colour kWood = rgb(0xd9a066);
const Colour kFlour = rgb(0xfffdf6);

// A dusting of flour: many faint specks in an oval.
void flourDust(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
    ellipse(cr, cx, cy, rx, ry);
    fillRadial(cr, cx, cy, std::max(rx, ry), withAlpha(kFlour, 0.55), withAlpha(kFlour, 0));
    cairo_new_path(cr);
    Scatter scatter(seed);
    for (int speck = 0; speck < 140; ++speck) {
        const double angle = 2 * kPi * scatter.next();
        const double distance = std::sqrt(scatter.next());
        ellipse(cr, cx + rx * distance * std::cos(angle), cy + ry * distance * std::sin(angle),
                1.5 + 2.5 * scatter.next(), 1.5 + 2 * scatter.next());
        fillSolid(cr, withAlpha(kFlour, 0.5 + 0.4 * scatter.next()));
        cairo_new_path(cr);
    }
}

// The dough lying on the board, seen from a little above: its top in the flavour's colour with
// its bits, and a darker side `thickness` high below it.
void rolledDough(const Canvas& canvas, const Flavour& flavour, const PathFunction& top,
                 double thickness, int bits, double bitSize, unsigned seed) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    cairo_save(cr);
    cairo_translate(cr, 0, thickness);
    top(cr);
    cairo_restore(cr);
    fillSolid(cr, darker(flavour.dough, 0.22));
    outline(cr, darker(flavour.dough, 0.5), 4);
    cartoonShape(cr, top, flavour.dough, 4);
    cairo_save(cr);
    top(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    double x1, y1, x2, y2;
    top(cr);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    scatterBits(cr, flavour, cx, cy, std::min(x2 - x1, y2 - y1) * 0.46, bits, bitSize, seed);
    glossHighlight(cr, x1 + (x2 - x1) * 0.28, y1 + (y2 - y1) * 0.25, (x2 - x1) * 0.16,
                   (y2 - y1) * 0.08, 0.35);
    cairo_restore(cr);
}

void doughBall(const Canvas& canvas, const Flavour& flavour, unsigned seed) {
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    flourDust(canvas.cr, cx, cy, canvas.width * 0.48, canvas.height * 0.46, seed);
    auto top = [=](cairo_t* c) { blob(c, cx, cy - 6, 104, 0.03, seed); };
    rolledDough(canvas, flavour, top, 16, 9, 20, seed + 3);
}

void doughDisc(const Canvas& canvas, const Flavour& flavour, double thickness, unsigned seed) {
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    const double rx = canvas.width / 2 - 14;
    const double ry = canvas.height / 2 - 14 - thickness / 2;
    auto top = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, cy - thickness / 2);
        cairo_scale(c, rx / ry, 1.0);
        blob(c, 0, 0, ry, 0.025, seed);
        cairo_restore(c);
    };
    rolledDough(canvas, flavour, top, thickness, 16, 18, seed + 5);
}

// The sheet: a wide rounded slab, flat enough for six cookies.
void doughSheet(const Canvas& canvas, const Flavour& flavour, unsigned seed) {
    auto top = [&canvas](cairo_t* c) {
        roundedRect(c, 8, 6, canvas.width - 16, canvas.height - 20, 70);
    };
    rolledDough(canvas, flavour, top, 6, 26, 16, seed + 7);
}

// A wooden pin across the picture, with a handle at each end.
void rollingPin(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double cy = canvas.height / 2;
    for (double x : {8.0, canvas.width - 62.0}) {
        auto handle = [=](cairo_t* c) { roundedRect(c, x, cy - 15, 54, 30, 15); };
        cartoonShape(cr, handle, darker(kWood, 0.15), 4);
    }
    auto body = [=](cairo_t* c) { roundedRect(c, 56, cy - 32, canvas.width - 112, 64, 22); };
    softShadow(cr, body, 0, 5, 6);
    body(cr);
    fillVertical(cr, cy - 32, cy + 32, lighter(kWood, 0.35), darker(kWood, 0.2));
    outline(cr, darker(kWood, 0.55), 4);
    for (int grain = 0; grain < 3; ++grain) {
        const double y = cy - 14 + grain * 14;
        cairo_move_to(cr, 80, y);
        cairo_curve_to(cr, 140, y - 4, 220, y + 4, canvas.width - 80, y);
        outline(cr, withAlpha(darker(kWood, 0.35), 0.45), 2);
    }
    glossHighlight(cr, canvas.width / 2, cy - 18, canvas.width * 0.3, 6, 0.6);
}

// A double-headed arrow along the picture's long side.
void doubleArrow(const Canvas& canvas, bool vertical) {
    cairo_t* cr = canvas.cr;
    const double length = vertical ? canvas.height : canvas.width;
    const double across = vertical ? canvas.width : canvas.height;
    auto arrow = [=](cairo_t* c) {
        const double mid = across / 2;
        const double head = across * 0.5;
        const double shaft = across * 0.18;
        auto point = [&](double along, double side) {
            if (vertical)
                cairo_line_to(c, mid + side, along);
            else
                cairo_line_to(c, along, mid + side);
        };
        cairo_new_sub_path(c);
        point(6, 0);
        point(6 + head, mid - 6);
        point(6 + head, shaft);
        point(length - 6 - head, shaft);
        point(length - 6 - head, mid - 6);
        point(length - 6, 0);
        point(length - 6 - head, -mid + 6);
        point(length - 6 - head, -shaft);
        point(6 + head, -shaft);
        point(6 + head, -mid + 6);
        cairo_close_path(c);
    };
    cartoonShape(cr, arrow, rgb(0xffa62b), 4);
}

// The table seen from above: broad planks with grain, dusted with flour.
void flouredTable(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double plank = canvas.width / 5;
    for (int i = 0; i < 5; ++i) {
        const Colour shade = i % 2 ? kWood : lighter(kWood, 0.08);
        cairo_rectangle(cr, i * plank, 0, plank, canvas.height);
        fillHorizontal(cr, i * plank, (i + 1) * plank, lighter(shade, 0.1), darker(shade, 0.08));
        cairo_new_path(cr);
        Scatter scatter(unsigned(i + 1));
        for (int grain = 0; grain < 9; ++grain) {
            const double x = i * plank + plank * (0.15 + 0.7 * scatter.next());
            const double y = canvas.height * scatter.next();
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 8, y + 60, x - 8, y + 120, x + 2, y + 200);
            outline(cr, withAlpha(darker(kWood, 0.3), 0.35), 2.5);
        }
        cairo_move_to(cr, i * plank, 0);
        cairo_line_to(cr, i * plank, canvas.height);
        outline(cr, withAlpha(darker(kWood, 0.45), 0.8), 4);
    }
    flourDust(cr, canvas.width * 0.5, canvas.height * 0.5, canvas.width * 0.46,
              canvas.height * 0.32, 77);
    flourDust(cr, canvas.width * 0.2, canvas.height * 0.85, 90, 50, 78);
    flourDust(cr, canvas.width * 0.82, canvas.height * 0.15, 80, 44, 79);
}

}  // namespace

PICTURE(kFolder + "bg.jpg", 768, 1136) {
    flouredTable(canvas);
}

PICTURE(kFolder + "pin.png", 360, 80) {
    rollingPin(canvas);
}

PICTURE(kFolder + "arrow_v.png", 80, 240) {
    doubleArrow(canvas, true);
}

PICTURE(kFolder + "arrow_h.png", 240, 80) {
    doubleArrow(canvas, false);
}

PICTURE(kFolder + "text.png", 460, 110) {
    textBanner(canvas.cr, "Roll the dough!", 230, 55, 440, 96, rgb(0x4fb3e8));
}

// The stars of the finished sheet.
PICTURE("kelvra/particle/start_star.png", 64, 64) {
    cairo_t* cr = canvas.cr;
    ellipse(cr, 32, 32, 30, 30);
    fillRadial(cr, 32, 32, 30, rgb(0xfff6c0, 0.7), rgb(0xfff6c0, 0));
    cairo_new_path(cr);
    star(cr, 32, 33, 24, 10, 5);
    fillSolid(cr, kWhite);
    outline(cr, rgb(0xffd84a), 2);
}

ASSET_FAMILY {
    for (int f = 0; f < kFlavourCount; ++f) {
        const Flavour& flavour = flavourOf(f);
        const std::string base = kFolder + "cookies" + std::to_string(f) + "_";
        const unsigned seed = unsigned(f * 10);
        assetgen::addPicture(base + "1.png", 460, 330, [&flavour, seed](const Canvas& canvas) {
            doughBall(canvas, flavour, seed);
        });
        assetgen::addPicture(base + "3.png", 440, 320, [&flavour, seed](const Canvas& canvas) {
            doughDisc(canvas, flavour, 14, seed + 1);
        });
        assetgen::addPicture(base + "7.png", 500, 380, [&flavour, seed](const Canvas& canvas) {
            doughDisc(canvas, flavour, 9, seed + 2);
        });
        assetgen::addPicture(base + "8.png", 540, 420, [&flavour, seed](const Canvas& canvas) {
            doughSheet(canvas, flavour, seed + 3);
        });
    }
    return true;
}
