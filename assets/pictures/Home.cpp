// The home screen: a kitchen wall, the table with the three foods, the button bar with the
// play button, and the title logo.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

// Paints the pictures of two screens, home and food choice, as separate layers: backdrops, foods,
// button, titles and stand. Each PICTURE body draws on its own canvas from back to front, so the
// order of calls decides what covers what. Small helpers hold the longer drawings, and
// plateOfCookies serves both screens at different sizes. A fill leaves its path current, so a new
// path is started before the next shape unless the old one is still wanted for a clip or an
// outline.
const std::string kFolder = "kelvra/png/Home page/";

// Builds the window from the frame inwards: frame, sky, clouds, then the bars on top. With the box
// {170, 150, 300, 250} the 18 wide border leaves glass of 264 by 214 starting at (188, 168).
void window(cairo_t* cr, Box box) {
    auto frame = [&](cairo_t* c) { roundedRect(c, box.x, box.y, box.width, box.height, 24); };
    cartoonShape(cr, frame, rgb(0x9ee6c8), 6);
    const double pane = 18;
    roundedRect(cr, box.x + pane, box.y + pane, box.width - 2 * pane, box.height - 2 * pane, 12);
    fillVertical(cr, box.y, box.y + box.height, rgb(0x7fd0ff), rgb(0xd8f3ff));
    cairo_save(cr);
    // The clip takes over the sky's path and keeps the clouds inside the glass. It also clears
    // that path, which is why the same rectangle is built again after the restore.
    cairo_clip(cr);
    // A cloud is given as its centre in fractions of the box, then its scale. The first lands at
    // (170 + 300 * 0.3, 150 + 250 * 0.35) = (260, 237.5) with r = 26.
    const double clouds[][3] = {{0.3, 0.35, 1.0}, {0.72, 0.6, 0.8}};
    for (const auto& [fx, fy, scale] : clouds) {
        const double x = box.x + box.width * fx;
        const double y = box.y + box.height * fy;
        const double r = 26 * scale;
        ellipse(cr, x - r, y, r, r * 0.75);
        ellipse(cr, x, y - r * 0.5, r * 1.1, r);
        ellipse(cr, x + r, y, r, r * 0.75);
        // One fill covers the three puffs together, so their overlaps don't turn denser than the
        // rest of the slightly clear white.
        fillSolid(cr, rgb(0xffffff, 0.95));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    roundedRect(cr, box.x + pane, box.y + pane, box.width - 2 * pane, box.height - 2 * pane, 12);
    outline(cr, rgb(0xb9a48c), 4);
    cairo_move_to(cr, box.x + box.width / 2, box.y + pane);
    cairo_line_to(cr, box.x + box.width / 2, box.y + box.height - pane);
    cairo_move_to(cr, box.x + pane, box.y + box.height / 2);
    cairo_line_to(cr, box.x + box.width - pane, box.y + box.height / 2);
    outline(cr, rgb(0xffffff), 12);
}

// The height is the y where the rows stop, not the depth of the tiled area. From top 556.8 to 960
// this gives seven rows, the last one running off the canvas, and a width of 640 gives ten
// columns.
void tiles(cairo_t* cr, double top, double width, double height) {
    constexpr double kTile = 64;
    for (int row = 0; top + row * kTile < height; ++row) {
        for (int column = 0; column * kTile < width; ++column) {
            const bool blue = (row + column) % 2 == 0;
            // Insetting by 2 on all sides leaves a gap of 4 between neighbouring 64 wide cells.
            roundedRect(cr, column * kTile + 2, top + row * kTile + 2, kTile - 4, kTile - 4, 8);
            fillShaded(cr, blue ? rgb(0x9ad7f0) : rgb(0xf7fbff));
            cairo_new_path(cr);
        }
    }
}

// A blue dish with three chocolate-chip cookies, two in front and one leaning behind.
void plateOfCookies(cairo_t* cr, double width, double height) {
    // Sizes are laid out for a width of 210 and scale with the width alone; the height just sets
    // the bottom edge they are measured from. A width of 260 gives a unit of about 1.24.
    const double unit = width / 210;
    auto dish = [&](cairo_t* c) {
        ellipse(c, width / 2, height - 32 * unit, 96 * unit, 24 * unit);
    };
    cartoonShape(cr, dish, rgb(0xb9e4ff), 3);
    chipCookie(cr, width / 2, height - 88 * unit, 48 * unit, 3);
    chipCookie(cr, width / 2 - 43 * unit, height - 50 * unit, 46 * unit, 1);
    chipCookie(cr, width / 2 + 43 * unit, height - 50 * unit, 46 * unit, 2);
}

}  // namespace

// Wall, hearts, window and tiles are layered in that order, so the window hides the hearts behind
// it. The tiles start at 960 * 0.58 = 556.8.
PICTURE(kFolder + "bg.jpg", 640, 960) {
    cairo_t* cr = canvas.cr;
    const double tileTop = canvas.height * 0.58;
    cairo_rectangle(cr, 0, 0, canvas.width, tileTop);
    fillVertical(cr, 0, tileTop, rgb(0xfff0c9), rgb(0xffe2a8));
    cairo_new_path(cr);
    for (double x = 20; x < canvas.width; x += 80) {
        cairo_rectangle(cr, x, 0, 40, tileTop);
    }
    fillSolid(cr, rgb(0xffffff, 0.35));
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Eight hearts to a row, centred on the 40 wide stripes, with odd columns 70 lower. For i
        // = 9 that is column 1 of row 1, at (120, 270).
        heart(cr, 40 + 80 * (i % 8), 60 + 140 * (i / 8) + 70 * (i % 2), 16);
        fillSolid(cr, rgb(0xff9fb8, 0.55));
        cairo_new_path(cr);
    }
    window(cr, {170, 150, 300, 250});
    tiles(cr, tileTop, canvas.width, canvas.height);
    // The ledge spans 542.8 to 560.8 and is painted last to cover the seam between wall and tiles.
    cairo_rectangle(cr, 0, tileTop - 14, canvas.width, 18);
    fillShaded(cr, rgb(0xff8fb0));
    outline(cr, rgb(0xb5546f), 3);
}

PICTURE(kFolder + "table.png", 720, 300) {
    woodTable(canvas.cr, {0, 30, canvas.width, canvas.height - 30}, 140);
}

PICTURE(kFolder + "cake.png", 200, 230) {
    // A Box takes a width and height, not a far corner, so a margin of 8 comes off twice.
    layerCake(canvas.cr, {8, 8, canvas.width - 16, canvas.height - 16});
}

PICTURE(kFolder + "cookies.png", 210, 150) {
    plateOfCookies(canvas.cr, canvas.width, canvas.height);
}

PICTURE(kFolder + "fruit-tart.png", 230, 140) {
    fruitTart(canvas.cr, {4, 4, canvas.width - 8, canvas.height - 8});
}

// The bar the play button rests on: a candy-pink board with stitched edges.
PICTURE(kFolder + "home_bg.png", 600, 190) {
    cairo_t* cr = canvas.cr;
    auto board = [&](cairo_t* c) { roundedRect(c, 12, 30, canvas.width - 24, 140, 60); };
    cartoonShape(cr, board, rgb(0xff8fb8), 6);
    // The stitch line sits 20 inside the board at the sides and 18 at top and bottom.
    roundedRect(cr, 32, 48, canvas.width - 64, 104, 46);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    outline(cr, rgb(0xffffff, 0.9), 4);
    // The dash pattern stays set on the context, so it is cleared before anything else is stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Both list entries must have the same type, hence 70.0 rather than 70 beside the double
    // canvas.width - 70.
    for (double x : {70.0, canvas.width - 70}) {
        sparkle(cr, x, 100, 18, rgb(0xfff6c2));
    }
}

PICTURE(kFolder + "home_btn_play.png", 200, 200) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    auto ring = [&](cairo_t* k) { ellipse(k, c, c, 90, 90); };
    cartoonShape(cr, ring, rgb(0xffd23f), 6);
    auto button = [&](cairo_t* k) { ellipse(k, c, c, 72, 72); };
    cartoonShape(cr, button, rgb(0x4cc94f), 5);
    // The corners (78, 64), (138, 100) and (78, 136) put the triangle's centre of mass at x = 98,
    // so it looks centred in the button.
    auto arrow = [&](cairo_t* k) {
        cairo_move_to(k, c - 22, c - 36);
        cairo_line_to(k, c + 38, c);
        cairo_line_to(k, c - 22, c + 36);
        cairo_close_path(k);
    };
    softShadow(cr, arrow, 0, 4, 6, rgb(0x1d5e1f, 0.5));
    arrow(cr);
    fillSolid(cr, rgb(0xffffff));
    // Stroking the white arrow in white, 14 wide with round joins, grows it by 7 all round and
    // softens its corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(cr, rgb(0xffffff), 14);
}

PICTURE(kFolder + "home_logo.png", 560, 300) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    const std::string title = "Pelmora";
    const double size = fitTextSize(cr, title, 96, canvas.width - 60);
    // The wide white lettering goes down first and the pink one over it, leaving a white rim. Both
    // need the same position and size, or the rim turns uneven.
    text(cr, title, c, 100, size, rgb(0xffffff), rgb(0xffffff), 14);
    text(cr, title, c, 100, size, rgb(0xff5d8f), rgb(0x8a1e45), 6);
    textBanner(cr, "Food Maker", c, 215, 470, 74, rgb(0x4fb6f0));
    sparkle(cr, 40, 50, 22, rgb(0xffe27a));
    sparkle(cr, canvas.width - 36, 140, 18, rgb(0xffe27a));
    sparkle(cr, canvas.width - 70, 28, 12, rgb(0xffe27a));
}

// The food choice screen: a party wall, the title ribbon, the three foods on cake stands.
namespace {

// Strings in one source file are initialised in order of definition, so kFolder has to stay above
// this one.
const std::string kChooseFolder = kFolder + "choose/";

void bunting(cairo_t* cr, double width, double top) {
    const Colour flags[] = {rgb(0xff6f91), rgb(0xffc145), rgb(0x5ec8f2), rgb(0x8ee07a)};
    cairo_move_to(cr, 0, top);
    cairo_curve_to(cr, width * 0.3, top + 40, width * 0.7, top + 40, width, top);
    outline(cr, rgb(0xb5546f), 3);
    for (int i = 0; i < 12; ++i) {
        const double x = width * (i + 0.5) / 12;
        // Follows the cord's curve closely: control points 40 down pull the middle of a cubic down
        // by 40 * 0.75 = 30. At width 768 the first flag, x = 32, hangs about 4.8 lower than the
        // ends, and the sixth, x = 352, about 29.8.
        const double sag = 40 * 0.75 * (1 - std::pow(2 * x / width - 1, 2));
        auto flag = [&](cairo_t* c) {
            cairo_move_to(c, x - 22, top + sag);
            cairo_line_to(c, x + 22, top + sag);
            cairo_line_to(c, x, top + sag + 48);
            cairo_close_path(c);
        };
        cartoonShape(cr, flag, flags[i % 4], 3);
    }
}

}  // namespace

PICTURE(kChooseFolder + "bg.jpg", 768, 1152) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xfff3d6), rgb(0xffd9e4));
    cairo_new_path(cr);
    for (double x = 24; x < canvas.width; x += 96) {
        cairo_rectangle(cr, x, 0, 48, canvas.height);
    }
    fillSolid(cr, rgb(0xffffff, 0.3));
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        // Columns are 96 apart like the stripes, which puts the shapes on the stripes' centres.
        const double x = 48 + 96 * (i % 8);
        const double y = 330 + 240 * (i / 8) + 120 * (i % 2);
        // Rows hold eight shapes, not a multiple of three, so the hearts shift a column per row:
        // 0, 3, 6, then 1, 4, 7, then 2, 5.
        if (i % 3 == 0) {
            heart(cr, x, y, 14);
            fillSolid(cr, rgb(0xff9fb8, 0.5));
        } else {
            star(cr, x, y, 14, 6, 5);
            fillSolid(cr, rgb(0xffd66b, 0.55));
        }
        cairo_new_path(cr);
    }
    // The strings are 70 apart and the flags 48 long, so the upper flags end above the lower cord.
    bunting(cr, canvas.width, 120);
    bunting(cr, canvas.width, 190);
}

PICTURE(kChooseFolder + "title.png", 520, 150) {
    cairo_t* cr = canvas.cr;
    textBanner(cr, "Pick a Treat!", canvas.width / 2, 78, 480, 100, rgb(0xff6f91));
    sparkle(cr, 30, 30, 20, rgb(0xffe27a));
    sparkle(cr, canvas.width - 30, 40, 16, rgb(0xffe27a));
    sparkle(cr, canvas.width - 60, 130, 12, rgb(0xffe27a));
}

PICTURE(kChooseFolder + "cake.png", 230, 260) {
    layerCake(canvas.cr, {6, 6, canvas.width - 12, canvas.height - 12});
}

PICTURE(kChooseFolder + "cookies.png", 260, 190) {
    // The larger canvas scales the whole plate up by 260 / 210.
    plateOfCookies(canvas.cr, canvas.width, canvas.height);
}

PICTURE(kChooseFolder + "fruit-tart.png", 280, 180) {
    fruitTart(canvas.cr, {6, 6, canvas.width - 12, canvas.height - 12});
}

// A round cake stand each food rests on.
PICTURE(kChooseFolder + "stand.png", 260, 90) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    // Drawn before the top, whose ellipse reaches down to y = 52 and so hides the foot's upper
    // edge at 34.
    auto foot = [&](cairo_t* k) {
        cairo_move_to(k, c - 26, 34);
        cairo_line_to(k, c + 26, 34);
        cairo_line_to(k, c + 50, 78);
        cairo_line_to(k, c - 50, 78);
        cairo_close_path(k);
    };
    cartoonShape(cr, foot, rgb(0xffb3c7), 4);
    auto top = [&](cairo_t* k) { ellipse(k, c, 30, 120, 22); };
    cartoonShape(cr, top, rgb(0xfff7fb), 4);
    ellipse(cr, c, 30, 104, 14);
    const double dash[] = {6, 8};
    cairo_set_dash(cr, dash, 2, 0);
    outline(cr, rgb(0xff8fb0), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
}
