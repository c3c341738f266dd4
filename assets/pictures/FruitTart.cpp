// The fruit tart's making screens: the kitchen, the filling in the bowl from lumpy to smooth
// custard, the tart shell with its filling raw and baked, and the custard stream of the pour.
// The bowl, the spoon, the containers and the oven are the cookie table's and oven's.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kMakeFolder = "kelvra/png/Fruit Tart/1/";
const std::string kPourFolder = "kelvra/png/Fruit Tart/2/";
constexpr int kFillingStages = 4;
const Colour kCustard = rgb(0xfbe29a);
// The tart pictures share one box, so the shell, its filling and the baked top line up.
constexpr double kTartWidth = 360;
constexpr double kTartHeight = 260;

// A sunny kitchen wall with tiles and the wooden table in front.
void kitchen(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xffe9f0), rgb(0xffd6e2));
    cairo_new_path(cr);
    for (int row = 0; row * 56 < canvas.height * 0.45; ++row) {
        for (int column = 0; column * 56 < canvas.width; ++column) {
            roundedRect(cr, column * 56 + 4, row * 56 + 4, 48, 48, 8);
            fillSolid(cr, (row + column) % 2 ? rgb(0xffffff, 0.55) : rgb(0xfff6c8, 0.5));
            cairo_new_path(cr);
        }
    }
    woodTable(cr, Box{-20, canvas.height * 0.24, canvas.width + 40, canvas.height * 0.8},
              canvas.height * 0.98);
}

// The filling in the bowl seen from above: at first milk with flour heaps, yolk and sugar
// apart; stage by stage one smooth pale custard with a glossy swirl.
void fillingStage(const Canvas& canvas, int stage) {
    cairo_t* cr = canvas.cr;
    const double t = stage / double(kFillingStages - 1);
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    const double radius = canvas.width * 0.44;
    const Colour base = mix(rgb(0xfdfaf0), kCustard, 0.3 + 0.7 * t);
    auto mass = [&](cairo_t* c) { blob(c, cx, cy, radius, 0.06 * (1 - t) + 0.01, 20 + stage); };
    cartoonShape(cr, mass, base, 4);
    Scatter scatter(unsigned(stage + 11));
    const Colour lumps[] = {rgb(0xffffff), rgb(0xffc21e), rgb(0xf4ecd8)};
    const int lumpCount = int(12 * (1 - t));
    for (int i = 0; i < lumpCount; ++i) {
        const double angle = 2 * kPi * scatter.next();
        const double distance = radius * 0.7 * std::sqrt(scatter.next());
        blob(cr, cx + distance * std::cos(angle), cy + distance * std::sin(angle),
             radius * (0.1 + 0.1 * scatter.next()), 0.12, unsigned(i + 30));
        fillShaded(cr, lumps[i % 3]);
        cairo_new_path(cr);
    }
    // Yolk streaks, then the stirring's swirl.
    for (int ring = 1; ring <= 3; ++ring) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius * 0.22 * ring, ring * 1.1, ring * 1.1 + kPi * (0.5 + t));
        outline(cr, withAlpha(t < 0.5 ? rgb(0xffc21e) : darker(base, 0.15), 0.5), 3 + ring);
    }
    glossHighlight(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.35, radius * 0.18,
                   0.25 + 0.45 * t);
}

// A wavy ribbon of custard falling from the bowl's lip.
void custardStream(const Canvas& canvas, double phase) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2;
    auto ribbon = [&](cairo_t* c) {
        cairo_move_to(c, cx - 16, 0);
        for (int y = 0; y <= canvas.height; y += 10) {
            const double wave = 5 * std::sin(y * 0.06 + phase);
            const double width = 16 - 6.0 * y / canvas.height;
            cairo_line_to(c, cx + wave - width, y);
        }
        for (int y = canvas.height; y >= 0; y -= 10) {
            const double wave = 5 * std::sin(y * 0.06 + phase);
            const double width = 16 - 6.0 * y / canvas.height;
            cairo_line_to(c, cx + wave + width, y);
        }
        cairo_close_path(c);
    };
    ribbon(cr);
    fillHorizontal(cr, cx - 20, cx + 20, kCustard, darker(kCustard, 0.12));
    outline(cr, darker(kCustard, 0.4), 2.5);
    for (int drop = 0; drop < 3; ++drop) {
        const double y = canvas.height * (0.25 + 0.25 * drop) + 20 * std::sin(phase + drop);
        ellipse(cr, cx + 3 * std::sin(y * 0.06 + phase) - 4, y, 3, 8);
        fillSolid(cr, rgb(0xffffff, 0.6));
        cairo_new_path(cr);
    }
}

const Box kTartBox{0, 0, kTartWidth, kTartHeight};

}  // namespace

PICTURE(kMakeFolder + "bg.jpg", 768, 1152) {
    kitchen(canvas);
}

ASSET_FAMILY {
    for (int stage = 0; stage < kFillingStages; ++stage) {
        assetgen::addPicture(kMakeFolder + "mix_" + std::to_string(stage) + ".png", 200, 200,
                             [stage](const Canvas& canvas) { fillingStage(canvas, stage); });
    }
    for (int frame = 0; frame < 2; ++frame) {
        assetgen::addPicture("kelvra/png/cookies/2/pour" + std::to_string(frame) + ".png", 60, 200,
                             [frame](const Canvas& canvas) { custardStream(canvas, frame * 2.2); });
    }
    return true;
}

PICTURE(kPourFolder + "shell.png", kTartWidth, kTartHeight) {
    tartShell(canvas.cr, kTartBox);
}
PICTURE(kPourFolder + "filling.png", kTartWidth, kTartHeight) {
    tartInside(canvas.cr, kTartBox, rgb(0xfff6d8), rgb(0xf7df9e));
}
PICTURE("kelvra/png/Fruit Tart/3/baked.png", kTartWidth, kTartHeight) {
    bakedTartTop(canvas.cr, kTartBox);
}
