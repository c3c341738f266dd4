// The cutting table: the ten cookie cutters as the bar shows them (bright cutters seen from
// above, one colour each), the same ten shapes pressed into the dough, the wooden tray that
// holds the cutters, and the banner.
//
// Cutter s has the shape s of the shared shape order (0 star, 1 heart, 2 circle, 3 flower,
// 4 moon, 5 bear, 6 fish, 7 house, 8 tree, 9 butterfly); the baked cookies follow the same
// order, so the cookie that comes out of the oven has the outline of its cutter.
#include <string>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kCutterFolder = "kelvra/png/cookies/4/cutter_big/";
constexpr int kCutterSide = 120;
// The outline fills this much of the picture, leaving room for the rim and its shadow.
constexpr double kShapeSide = 96;

const Colour kCutterColours[kCookieShapeCount] = {
    rgb(0xffc233), rgb(0xff5d7a), rgb(0x4fc3f7), rgb(0xba7cf0), rgb(0x5c7cfa),
    rgb(0xc98a4b), rgb(0x2ec4b6), rgb(0xff8a3d), rgb(0x6cc24a), rgb(0xf06bd0),
};

PathFunction shapeOf(int shape, double side) {
    return [shape, side](cairo_t* cr) {
        cookieShapePath(cr, static_cast<CookieShape>(shape), kCutterSide / 2.0, kCutterSide / 2.0,
                        side);
    };
}

// A cutter seen from above: a thick coloured rim along the shape with a paler floor inside,
// so a child sees at once which cookie it cuts.
void cutterIcon(const Canvas& canvas, int shape) {
    cairo_t* cr = canvas.cr;
    const Colour colour = kCutterColours[shape];
    const PathFunction outer = shapeOf(shape, kShapeSide);
    softShadow(cr, outer, 3, 5, 5);
    outer(cr);
    fillSolid(cr, withAlpha(lighter(colour, 0.75), 0.9));
    cairo_new_path(cr);
    outer(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 14);
    setColour(cr, darker(colour, 0.45));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    setColour(cr, colour);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, withAlpha(lighter(colour, 0.6), 0.9));
    cairo_stroke(cr);
    glossHighlight(cr, kCutterSide * 0.38, kCutterSide * 0.32, 16, 9, 0.6);
}

// The shape pressed into the dough: a dark groove with a soft shadow on its inner side and a
// light rim on the outer, transparent elsewhere, so that every flavour's dough shows through.
void pressedCutter(const Canvas& canvas, int shape) {
    cairo_t* cr = canvas.cr;
    const PathFunction outline = shapeOf(shape, kShapeSide + 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(cr);
    cairo_set_line_width(cr, 12);
    setColour(cr, rgb(0xfff8ea, 0.55));
    cairo_stroke(cr);
    // The inner shadow: the groove's darkness fading into the cut cookie.
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    for (int ring = 0; ring < 4; ++ring) {
        outline(cr);
        cairo_set_line_width(cr, 18 - ring * 4);
        setColour(cr, rgb(0x5a3418, 0.08 + ring * 0.05));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outline(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, rgb(0x4a2a12, 0.75));
    cairo_stroke(cr);
}

// A wooden tray the width of a tablet, with a raised edge and a groove where the cutters lie.
void cutterTray(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const double width = canvas.width, height = canvas.height;
    const Colour wood = rgb(0xc98a4b);
    auto tray = [&](cairo_t* c) { roundedRect(c, 6, 10, width - 12, height - 16, 26); };
    softShadow(cr, tray, 0, 6, 8);
    tray(cr);
    fillVertical(cr, 10, height - 6, lighter(wood, 0.25), darker(wood, 0.1));
    outline(cr, darker(wood, 0.5), 5);
    // Wood grain.
    Scatter scatter(41);
    for (int line = 0; line < 9; ++line) {
        const double y = 22 + line * (height - 40) / 8;
        cairo_move_to(cr, 20, y);
        for (double x = 20; x < width - 20; x += 48)
            cairo_curve_to(cr, x + 16, y - 3 + 6 * scatter.next(), x + 32,
                           y - 3 + 6 * scatter.next(), x + 48, y);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, withAlpha(darker(wood, 0.3), 0.35));
        cairo_stroke(cr);
    }
    // The groove the cutters rest in.
    roundedRect(cr, 24, height / 2 - 66, width - 48, 132, 20);
    fillVertical(cr, height / 2 - 66, height / 2 + 66, darker(wood, 0.28), darker(wood, 0.12));
    outline(cr, darker(wood, 0.55), 3);
    roundedRect(cr, 30, height / 2 - 62, width - 60, 10, 5);
    fillSolid(cr, withAlpha(kWhite, 0.18));
    cairo_new_path(cr);
}

}  // namespace

ASSET_FAMILY {
    for (int shape = 0; shape < kCookieShapeCount; ++shape) {
        const std::string number = std::to_string(shape);
        assetgen::addPicture(kCutterFolder + "cutter_small/cutter_small" + number + ".png",
                             kCutterSide, kCutterSide,
                             [shape](const Canvas& canvas) { cutterIcon(canvas, shape); });
        assetgen::addPicture(kCutterFolder + "cutter_big" + number + ".png", kCutterSide,
                             kCutterSide,
                             [shape](const Canvas& canvas) { pressedCutter(canvas, shape); });
    }
    return true;
}

PICTURE("kelvra/png/cookies/4/tool_bg.png", 768, 170) {
    cutterTray(canvas);
}

PICTURE("kelvra/png/cookies/4/text.png", 460, 110) {
    textBanner(canvas.cr, "Cut six cookies!", canvas.width / 2, canvas.height / 2,
               canvas.width - 10, canvas.height - 10, rgb(0xff7aa2));
}
