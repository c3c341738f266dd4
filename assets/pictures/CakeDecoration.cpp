// The cake decoration screen: the bakery counter, the white stand and the five frosted cakes
// that sit on it, the two shelves, the sign, the category badges, and the pieces that go on
// the cake (small bakes, frosting, toppers, sweets) with their thumbnails.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kCream = "kelvra/png/cake/cream/";
const std::string kDec = "kelvra/png/cake/dec/";
// Every piece is drawn on a square of this side, with its centre at 80. Thumbnails and badges
// scale that same drawing down, so coordinates in the drawing functions below refer to this square
// and not to the final picture.
constexpr int kItemSize = 160;
constexpr int kIconWidth = 140;
constexpr int kIconHeight = 120;

// The candy box of colours the pieces cycle through.
const Colour kPalette[] = {rgb(0xff6fa8), rgb(0xffb347), rgb(0x7ad0ff), rgb(0x9be07a),
                           rgb(0xc69bff), rgb(0xff8a7a), rgb(0xffe066), rgb(0x5cd6c0)};
// Must equal the number of entries in kPalette, since paletteColour() wraps by it.
constexpr int kPaletteSize = 8;

// Wraps round the palette, so callers can pass a running number: 11 gives entry 3. The index must
// not be negative, because the remainder would be negative too.
Colour paletteColour(int i) {
    return kPalette[i % kPaletteSize];
}

// --- The counter, the stand and the cakes ----------------------------------------------------

// A bright bakery by a window: shelves of jars, a little bunting and the counter top in the
// lower middle. The top and bottom 320 rows are one plain colour each: on tall phones the
// screen's scaled copy of this picture shows there around the unscaled one, without a seam.
PICTURE("kelvra/png/Fruit Tart/4/bg.jpg", 768, 1136) {
    cairo_t* cr = canvas.cr;
    const double w = canvas.width;
    cairo_rectangle(cr, 0, 0, w, 700);
    fillSolid(cr, rgb(0xfff1dc));
    // A fill leaves the path in place, which is why other shapes here can be filled and then
    // outlined in one go. Without this the next shape would be added to the wall.
    cairo_new_path(cr);
    // The window with sky and a cloud.
    auto window = [](cairo_t* c) { roundedRect(c, 444, 400, 250, 250, 24); };
    cartoonShape(cr, window, rgb(0xffffff), 6);
    roundedRect(cr, 460, 416, 218, 218, 16);
    fillVertical(cr, 416, 634, rgb(0x8fd8ff), rgb(0xd6f2ff));
    cairo_new_path(cr);
    ellipse(cr, 560, 490, 50, 22);
    fillSolid(cr, rgb(0xffffff, 0.9));
    cairo_new_path(cr);
    // The glazing bars cross at the middle of the pane: 564 to 574 centres on 569, which is 460 +
    // 109, and 520 to 530 centres on 525, which is 416 + 109. They come after the cloud so that
    // they pass in front of it.
    cairo_rectangle(cr, 564, 416, 10, 218);
    cairo_rectangle(cr, 460, 520, 218, 10);
    fillSolid(cr, rgb(0xffffff));
    cairo_new_path(cr);
    // Bunting across the wall.
    for (int flag = 0; flag < 12; ++flag) {
        // Twelve flags, 62 apart and 52 wide, run from 20 to 754 and so stay inside the 768 width.
        // They begin at 340, below the plain top 320 rows.
        const double x = 20 + flag * 62;
        auto pennant = [=](cairo_t* c) {
            cairo_move_to(c, x, 340);
            cairo_line_to(c, x + 52, 340);
            cairo_line_to(c, x + 26, 380);
            cairo_close_path(c);
        };
        cartoonShape(cr, pennant, paletteColour(flag), 2.5);
    }
    // Drawn after the flags so that the string lies over their upper edges.
    cairo_move_to(cr, 0, 338);
    cairo_line_to(cr, w, 338);
    outline(cr, rgb(0xb07a50), 3);
    // Shelves of jars on the left.
    for (int shelf = 0; shelf < 2; ++shelf) {
        // The boards lie at 510 and 650. The lower one ends at 668, clear of the counter at 700,
        // and the upper jars' lids begin at 406.
        const double y = 510 + shelf * 140;
        auto board = [=](cairo_t* c) { roundedRect(c, 40, y, 340, 18, 6); };
        cartoonShape(cr, board, rgb(0xc8844a), 3);
        for (int jar = 0; jar < 4; ++jar) {
            const double x = 62 + jar * 80;
            auto glass = [=](cairo_t* c) { roundedRect(c, x, y - 92, 60, 90, 14); };
            // The second shelf starts three colours further on, so the upper jars take entries 0
            // to 3 and the lower ones 3 to 6.
            cartoonShape(cr, glass, withAlpha(paletteColour(jar + shelf * 3), 0.85), 3);
            auto lid = [=](cairo_t* c) { roundedRect(c, x - 4, y - 104, 68, 16, 6); };
            cartoonShape(cr, lid, rgb(0xff8fb8), 2.5);
        }
    }
    // The counter: its top from 700 to 780, then its plain front down to the bottom.
    cairo_rectangle(cr, 0, 700, w, 80);
    fillVertical(cr, 700, 780, rgb(0xffd7a8), rgb(0xf0b77e));
    cairo_new_path(cr);
    // 780 + 356 reaches the bottom edge at 1136. The last detail on the front is the line at 800,
    // which ends above row 816, where the plain bottom 320 rows begin. Anything added lower would
    // break the seamless join.
    cairo_rectangle(cr, 0, 780, w, 356);
    fillSolid(cr, rgb(0xe39560));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 780);
    cairo_line_to(cr, w, 780);
    outline(cr, rgb(0xa8613a), 4);
    cairo_move_to(cr, 0, 800);
    cairo_line_to(cr, w, 800);
    outline(cr, withAlpha(rgb(0xa8613a), 0.5), 3);
}

// The white porcelain stand: a scalloped plate about 400 wide with its top 250 above the
// picture's bottom, its foot down to the bottom edge.
PICTURE(kCream + "stands.png", 488, 440) {
    // The box ends at 150 + 290 = 440, the bottom edge, and 44 on both sides of 400 fills the 488
    // width. 190 is the plate's top counted from above: 440 - 250.
    cakeStand(canvas.cr, Box{44, 150, 400, 290}, 190);
}

// The flavour becomes part of the picture's file name, so changing it renames the asset.
struct CreamCake {
    const char* flavour;
    CakeLook look;
};

// The order matters to the sign, which takes its cake by index: entry 2, the strawberry one.
const CreamCake kCakes[] = {
    {"chocolate",
     {rgb(0x9a5a34), rgb(0x6e3b1f), rgb(0xf3d2a8), CakeTopping::ChocolateCurls, CakeBase::Plate}},
    {"vanilla",
     {rgb(0xf6dd9c), rgb(0xfff1cf), rgb(0xffb0c8), CakeTopping::VanillaFlowers, CakeBase::Plate}},
    {"strawberry",
     {rgb(0xffd6dd), rgb(0xff7fae), rgb(0xe8335a), CakeTopping::Strawberries, CakeBase::Plate}},
    {"greentea",
     {rgb(0xd8e8a8), rgb(0x8fce6f), rgb(0xfff6dc), CakeTopping::TeaLeaves, CakeBase::Plate}},
    {"blueberry",
     {rgb(0xe8ddf6), rgb(0x7469d6), rgb(0x4a3fa8), CakeTopping::Blueberries, CakeBase::Plate}},
};

ASSET_FAMILY {
    for (const CreamCake& cake : kCakes) {
        // Copied into the callback, so the drawing does not depend on the loop's variables when it
        // runs.
        const CakeLook look = cake.look;
        assetgen::addPicture(kCream + "cream_" + cake.flavour + ".png", 340, 300,
                             [look](const Canvas& canvas) {
                                 frostedCake(canvas.cr, Box{24, 8, 292, 262}, look);
                             });
    }
    return true;
}

// --- Shelves, sign, highlight ----------------------------------------------------------------

// A pastel shelf with a rounded top edge along the bottom of the screen.
PICTURE(kDec + "dec_bg1.png", 640, 272) {
    cairo_t* cr = canvas.cr;
    auto shelf = [](cairo_t* c) {
        cairo_move_to(c, 0, 272);
        cairo_line_to(c, 0, 40);
        cairo_curve_to(c, 0, 14, 14, 6, 40, 6);
        cairo_line_to(c, 600, 6);
        cairo_curve_to(c, 626, 6, 640, 14, 640, 40);
        cairo_line_to(c, 640, 272);
        cairo_close_path(c);
    };
    cartoonShape(cr, shelf, rgb(0xffc8dc), 5);
    roundedRect(cr, 18, 26, 604, 236, 26);
    fillVertical(cr, 26, 262, rgb(0xfff4f8), rgb(0xffe0ec));
    outline(cr, withAlpha(rgb(0xff8fb8), 0.7), 3);
    // Fifteen dots, from 40 to 600. Their centres at 16 lie midway between the shelf's top edge at
    // 6 and the inner panel at 26.
    for (double x = 40; x < 620; x += 40) {
        ellipse(cr, x, 16, 5, 5);
        fillSolid(cr, rgb(0xffffff, 0.8));
        cairo_new_path(cr);
    }
}

// A tall rounded panel with a candy-striped rim.
PICTURE(kDec + "dec_bg2.png", 150, 530) {
    cairo_t* cr = canvas.cr;
    roundedRect(cr, 3, 3, 144, 524, 30);
    cairo_save(cr);
    // The clip keeps the slanted stripes inside the rounded panel, and preserving the path lets
    // the white fill that follows use the same shape.
    cairo_clip_preserve(cr);
    fillSolid(cr, rgb(0xffffff));
    cairo_new_path(cr);
    // Stripes are 15 high, repeat every 30 and drop 60 across the width. Because of that slant
    // they must begin above the panel: stripe -2 starts at -60 on the left but reaches 0 on the
    // right. The range runs well past both ends, and the clip cuts off the rest.
    for (int stripe = -10; stripe < 30; ++stripe) {
        cairo_move_to(cr, 0, stripe * 30.0);
        cairo_line_to(cr, 150, stripe * 30.0 + 60);
        cairo_line_to(cr, 150, stripe * 30.0 + 75);
        cairo_line_to(cr, 0, stripe * 30.0 + 15);
        cairo_close_path(cr);
    }
    // All the stripes were collected in one path, so a single fill paints them.
    fillSolid(cr, rgb(0xff7fae));
    cairo_new_path(cr);
    // The clip has to go before the rim is outlined, or the outer half of that 4 wide line would
    // be cut away.
    cairo_restore(cr);
    roundedRect(cr, 3, 3, 144, 524, 30);
    outline(cr, rgb(0xc2406e), 4);
    // Covers the middle of the stripes and leaves them showing as a rim, 7 wide at the sides and
    // 11 at the top and bottom.
    roundedRect(cr, 10, 14, 130, 502, 22);
    fillVertical(cr, 14, 516, rgb(0xfffaf0), rgb(0xfff0f6));
    outline(cr, rgb(0xffb6cf), 3);
}

// A glowing rounded frame drawn over the tapped thumbnail, clear inside.
PICTURE(kDec + "dec_bg2_xuanzhong.png", 140, 120) {
    cairo_t* cr = canvas.cr;
    // The glow is a wide translucent line under a narrow solid one on the same shape. The inset of
    // 5 is half the wide line's 10, so the glow just reaches the picture's edges. The path is
    // built twice because outlining uses it up.
    roundedRect(cr, 5, 5, 130, 110, 22);
    outline(cr, rgb(0xffe066, 0.45), 10);
    roundedRect(cr, 5, 5, 130, 110, 22);
    outline(cr, rgb(0xffb000), 4);
    sparkle(cr, 122, 16, 12);
    sparkle(cr, 18, 104, 9);
}

// Two ribbons hanging from above the screen and a sign with a cake, a piping bag and stars.
PICTURE(kDec + "text_cake.png", 360, 200) {
    cairo_t* cr = canvas.cr;
    // The ribbons run down to 70 while the sign starts at 56, so the sign, drawn next, hides their
    // cut ends.
    for (double x : {90.0, 270.0}) {
        cairo_rectangle(cr, x - 6, 0, 12, 70);
        fillSolid(cr, rgb(0xff6fa8));
        cairo_new_path(cr);
    }
    auto sign = [](cairo_t* c) { roundedRect(c, 14, 56, 332, 136, 34); };
    cartoonShape(cr, sign, rgb(0xfff3c4), 5);
    roundedRect(cr, 26, 68, 308, 112, 26);
    outline(cr, withAlpha(rgb(0xff8fb8), 0.8), 3);
    // Entry 2 is the strawberry cake; reordering kCakes would change the sign.
    CakeLook look = kCakes[2].look;
    frostedCake(cr, Box{40, 80, 110, 100}, look);
    auto bag = [](cairo_t* c) {
        cairo_move_to(c, 300, 86);
        cairo_line_to(c, 336, 112);
        cairo_line_to(c, 262, 166);
        cairo_close_path(c);
    };
    cartoonShape(cr, bag, rgb(0x7ad0ff), 3);
    text(cr, "Decorate!", 220, 132, 34, rgb(0xff5c93), kWhite, 6);
    sparkle(cr, 166, 78, 12, rgb(0xffd23c));
    sparkle(cr, 322, 172, 10, rgb(0xffd23c));
}

// The quiet box draws nothing: the pieces are drawn into the cake's eating picture with it.
PICTURE("kelvra/ui/dec/zoombox/box1.png", 200, 200) {
    (void)canvas;
}

// --- The pieces ------------------------------------------------------------------------------

void macaron(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    // The lower shell comes first, as y grows downwards, and the upper one overlaps it. The
    // overlap reaches 0.07 r either side of the middle and the filling 0.12 r, so the filling
    // drawn last hides the seam: about 4 against 7 for r = 56.
    for (double dy : {r * 0.35, -r * 0.35}) {
        auto shell = [=](cairo_t* c) { ellipse(c, cx, cy + dy, r, r * 0.42); };
        cartoonShape(cr, shell, colour, 3);
    }
    auto filling = [=](cairo_t* c) {
        roundedRect(c, cx - r * 0.9, cy - r * 0.12, r * 1.8, r * 0.24, r * 0.1);
    };
    cartoonShape(cr, filling, rgb(0xfff6e6), 2);
}

void creamPuff(cairo_t* cr, double cx, double cy, double r, Colour cream) {
    auto puff = [=](cairo_t* c) { ellipse(c, cx, cy + r * 0.2, r, r * 0.7); };
    cartoonShape(cr, puff, rgb(0xe8a85a), 3);
    auto top = [=](cairo_t* c) { ellipse(c, cx, cy - r * 0.2, r * 0.75, r * 0.35); };
    cartoonShape(cr, top, cream, 2.5);
    ellipse(cr, cx, cy + r * 0.6, r * 0.5, r * 0.08);
    fillSolid(cr, rgb(0xffffff, 0.9));
    cairo_new_path(cr);
}

void waferRoll(cairo_t* cr, double cx, double cy, double r, double angle) {
    // The roll and its stripes are drawn level about the origin and turned together. The restore
    // keeps the turn from affecting a second roll.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    auto roll = [=](cairo_t* c) { roundedRect(c, -r, -r * 0.2, 2 * r, r * 0.4, r * 0.18); };
    cartoonShape(cr, roll, rgb(0xf0c078), 3);
    // Six stripes, from -0.8 r to 0.8 r in steps of 0.32 r. The last one leans to 0.95 r, still
    // inside the roll's end at r.
    for (double x = -r * 0.8; x < r; x += r * 0.32) {
        cairo_move_to(cr, x, -r * 0.2);
        cairo_line_to(cr, x + r * 0.15, r * 0.2);
        outline(cr, rgb(0x8a4f2c), 2.5);
    }
    cairo_restore(cr);
}

void citrusSlice(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    auto rind = [=](cairo_t* c) { ellipse(c, cx, cy, r, r); };
    cartoonShape(cr, rind, colour, 3);
    // The paler flesh stops at 0.82 r, leaving a ring of the full colour as rind. The spokes end
    // at 0.8 r so that they stay within the flesh.
    ellipse(cr, cx, cy, r * 0.82, r * 0.82);
    fillSolid(cr, lighter(colour, 0.55));
    cairo_new_path(cr);
    // Each spoke starts again from the centre, so all eight, 45 degrees apart, share one path and
    // one stroke.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.8 * std::cos(a), cy + r * 0.8 * std::sin(a));
    }
    outline(cr, rgb(0xffffff), 3);
}

// "cake": small bakes and fruit for the top, eight kinds in changing colours.
void smallBake(cairo_t* cr, int i) {
    const double c = kItemSize / 2.0;
    // The i / 8 term shifts the colour on each round of the eight kinds. Without it item 8 would
    // get 24 % 8 = 0, the same as item 0; with it, it gets 25 % 8 = 1.
    const Colour colour = paletteColour(i * 3 + i / 8);
    switch (i % 8) {
        case 0:
            macaron(cr, c, c, 56, colour);
            break;
        case 1:
            creamPuff(cr, c, c, 60, lighter(colour, 0.6));
            break;
        case 2:
            cupcake(cr, Box{20, 14, 120, 132}, colour);
            break;
        case 3:
            // The tilt changes with each round: item 3 leans -0.3, item 11 stands straight and
            // item 19 leans 0.3.
            strawberry(cr, c, c, 100, 0.3 * ((i / 8) % 3 - 1));
            break;
        case 4:
            cherry(cr, c - 22, c + 14, 28);
            cherry(cr, c + 24, c + 20, 26);
            break;
        case 5:
            chocolateCurl(cr, c - 18, c, 110, 0.7 + i * 0.1);
            chocolateCurl(cr, c + 18, c, 110, 2.2 + i * 0.1);
            break;
        case 6:
            // The upper roll levels out round by round: -0.3 for item 6, -0.2 for item 14 and 0
            // for item 30.
            waferRoll(cr, c, c - 18, 62, -0.3 + 0.1 * (i / 8));
            waferRoll(cr, c, c + 20, 62, 0.3);
            break;
        default:
            citrusSlice(cr, c, c, 62, colour);
            break;
    }
}

// A piped rosette seen from above and the side: stacked rings of cream narrowing to a tip.
void rosette(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    // Rings go from the bottom up so that each overlaps the one below. Their radii are 1, 0.78,
    // 0.56 and 0.34 of r, their centres rise by 0.3 r, and each is a little lighter than the last.
    for (int ring = 0; ring < 4; ++ring) {
        const double rr = r * (1.0 - ring * 0.22);
        const double y = cy + r * 0.45 - ring * r * 0.3;
        auto band = [=](cairo_t* c) { ellipse(c, cx, y, rr, rr * 0.45); };
        cartoonShape(cr, band, lighter(colour, 0.1 * ring), 3);
    }
    // The tip's base at 0.3 r above the centre lies within the top ring, which is centred at 0.45
    // r above, so no gap shows between them.
    auto tip = [=](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.25, cy - r * 0.3);
        cairo_curve_to(c, cx - r * 0.1, cy - r * 0.8, cx + r * 0.2, cy - r * 0.7, cx + r * 0.05,
                       cy - r * 0.95);
        cairo_curve_to(c, cx + r * 0.35, cy - r * 0.6, cx + r * 0.3, cy - r * 0.4, cx + r * 0.25,
                       cy - r * 0.3);
        cairo_close_path(c);
    };
    cartoonShape(cr, tip, lighter(colour, 0.35), 2.5);
}

void dripBand(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    auto drips = [=](cairo_t* c) {
        cairo_move_to(c, cx - r, cy - r * 0.3);
        cairo_line_to(c, cx + r, cy - r * 0.3);
        // The top edge was drawn left to right, so the drips come back from right to left and
        // closing the path completes the band.
        for (int d = 0; d <= 5; ++d) {
            const double x = cx + r - d * (2 * r / 5);
            // A fixed scramble gives uneven drips that come out the same on every run: (d * 37) %
            // 5 yields 0, 2, 4, 1, 3, 0, so depths vary between 0.35 r and 0.7 r.
            const double depth = r * (0.35 + 0.35 * ((d * 37) % 5) / 4.0);
            cairo_line_to(c, x, cy + depth - r * 0.15);
            // With y growing downwards, an arc from 0 to pi passes through the lowest point, which
            // rounds the drip's end.
            cairo_arc(c, x - r * 0.1, cy + depth - r * 0.15, r * 0.1, 0, kPi);
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, drips, colour, 3);
}

// "icing": frosting swirls, rosettes, drips, piped hearts and stars, dollops and borders.
void frosting(cairo_t* cr, int i) {
    const double c = kItemSize / 2.0;
    // There are six kinds but eight colours, and i / 6 keeps a kind from meeting the same colour
    // again among its 38 pieces. Rosettes 0, 6, 12, 18 and 24 take entries 0, 7, 6, 5 and 4; with
    // i alone, item 24 would return to entry 0.
    const Colour colour = paletteColour(i + i / 6);
    switch (i % 6) {
        case 0:
            rosette(cr, c, c + 8, 62, colour);
            break;
        case 1:
            dripBand(cr, c, c, 68, colour);
            break;
        case 2:
            // The lambda calls its context p because c is the centre here.
            cartoonShape(
                cr, [=](cairo_t* p) { heart(p, c, c + 6, 112); }, colour, 3);
            heart(cr, c, c + 6, 70);
            outline(cr, withAlpha(kWhite, 0.7), 3);
            break;
        case 3:
            cartoonShape(
                cr, [=](cairo_t* p) { star(p, c, c, 66, 36, 5); }, colour, 3);
            star(cr, c, c, 40, 22, 5);
            outline(cr, withAlpha(kWhite, 0.7), 3);
            break;
        case 4:
            cartoonShape(
                cr, [=](cairo_t* p) { ellipse(p, c, c + 20, 58, 34); }, colour, 3);
            rosette(cr, c, c - 4, 40, lighter(colour, 0.2));
            break;
        default:
            // Beads 29 apart with a half width of 17 overlap into a continuous border that spans 5
            // to 155 of the 160 square.
            for (int bead = 0; bead < 5; ++bead)
                cartoonShape(
                    cr, [=](cairo_t* p) { ellipse(p, 22 + bead * 29, c, 17, 15); }, colour, 2.5);
            break;
    }
}

// A topper's stick from its bottom up to (cx, top).
void stick(cairo_t* cr, double cx, double top) {
    // The stick ends at 154 whatever its top, so a top of 58 makes it 96 long. Callers draw it
    // before the head, which then hides its upper end.
    cartoonShape(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 4, top, 8, kItemSize - 6 - top, 3); },
        rgb(0xf4e0c0), 2);
}

void crown(cairo_t* cr, double cx, double cy, double r) {
    auto shape = [=](cairo_t* c) {
        cairo_move_to(c, cx - r, cy + r * 0.5);
        cairo_line_to(c, cx - r, cy - r * 0.4);
        cairo_line_to(c, cx - r * 0.5, cy);
        cairo_line_to(c, cx, cy - r * 0.7);
        cairo_line_to(c, cx + r * 0.5, cy);
        cairo_line_to(c, cx + r, cy - r * 0.4);
        cairo_line_to(c, cx + r, cy + r * 0.5);
        cairo_close_path(c);
    };
    cartoonShape(cr, shape, rgb(0xffd23c), 3);
    for (double x : {-0.5, 0.0, 0.5}) {
        ellipse(cr, cx + x * r, cy + r * 0.2, r * 0.1, r * 0.1);
        fillSolid(cr, rgb(0xff5c93));
        cairo_new_path(cr);
    }
}

void animalFace(cairo_t* cr, double cx, double cy, double r, Colour fur) {
    // The ears come before the head so that it covers their inner parts.
    for (double side : {-1.0, 1.0})
        cartoonShape(
            cr,
            [=](cairo_t* c) { ellipse(c, cx + side * r * 0.7, cy - r * 0.7, r * 0.35, r * 0.35); },
            fur, 2.5);
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, r, r * 0.9); }, fur, 3);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, cx + side * r * 0.35, cy - r * 0.1, r * 0.1, r * 0.13);
        fillSolid(cr, kInk);
        cairo_new_path(cr);
    }
    ellipse(cr, cx, cy + r * 0.3, r * 0.16, r * 0.11);
    fillSolid(cr, rgb(0xff7f9a));
    cairo_new_path(cr);
}

void rainbow(cairo_t* cr, double cx, double cy, double r) {
    const Colour bands[] = {rgb(0xff5c5c), rgb(0xffb347), rgb(0xffe066), rgb(0x7ad07a),
                            rgb(0x7ab8ff)};
    for (int b = 0; b < 5; ++b) {
        // Starts the arc afresh; otherwise cairo would join it by a line to the current point, if
        // there is one.
        cairo_new_sub_path(cr);
        // Line width and spacing are both 0.14 r, so the bands touch without gaps. From pi to 2 pi
        // is the upper half, as y grows downwards.
        cairo_arc(cr, cx, cy, r - b * r * 0.14, kPi, 2 * kPi);
        outline(cr, bands[b], r * 0.14);
    }
    // The clouds sit over the feet of the arch: they span 0.35 r to 1.05 r on each side, and the
    // bands are centred between 0.44 r and r.
    for (double side : {-1.0, 1.0})
        cartoonShape(
            cr, [=](cairo_t* c) { ellipse(c, cx + side * r * 0.7, cy, r * 0.35, r * 0.2); },
            rgb(0xffffff), 2);
}

void flower(cairo_t* cr, double cx, double cy, double r, Colour petal) {
    // Six petals centred 0.55 r out, each 0.42 r in radius, overlap their neighbours and reach to
    // 0.97 r. The yellow middle is drawn last to cover the point where they meet.
    for (int p = 0; p < 6; ++p) {
        const double a = 2 * kPi * p / 6;
        cartoonShape(
            cr,
            [=](cairo_t* c) {
                ellipse(c, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.42,
                        r * 0.42);
            },
            petal, 2.5);
    }
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, r * 0.4, r * 0.4); }, rgb(0xffd23c), 2.5);
}

void flag(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    cartoonShape(
        cr,
        [=](cairo_t* c) {
            // The cloth begins at cx + 4, the right edge of an 8 wide stick centred on cx, so
            // flag() and stick() must be given the same cx.
            cairo_move_to(c, cx + 4, cy - r * 0.6);
            cairo_curve_to(c, cx + r * 0.6, cy - r * 0.9, cx + r, cy - r * 0.3, cx + r * 1.3,
                           cy - r * 0.5);
            cairo_line_to(c, cx + r * 1.3, cy + r * 0.3);
            cairo_curve_to(c, cx + r, cy + r * 0.5, cx + r * 0.6, cy - r * 0.1, cx + 4,
                           cy + r * 0.2);
            cairo_close_path(c);
        },
        colour, 3);
}

// "caketopper": toppers on sticks, eight kinds, the number candles counting up.
void topper(cairo_t* cr, int i) {
    const double c = kItemSize / 2.0;
    // Adding 8 to i adds 40, five whole turns of the palette, so each kind keeps one colour:
    // hearts 1 and 9 both get entry 6.
    const Colour colour = paletteColour(i * 5 + 1);
    // The height of the head's centre, and also where the stick starts, so the stick's end is
    // hidden behind the head.
    const double head = 58;
    switch (i % 8) {
        case 0:
            stick(cr, c, head);
            cartoonShape(
                cr, [=](cairo_t* p) { star(p, c, head, 50, 24, 5); }, rgb(0xffd23c), 3);
            break;
        case 1:
            stick(cr, c, head);
            cartoonShape(
                cr, [=](cairo_t* p) { heart(p, c, head, 90); }, colour, 3);
            break;
        case 2:
            stick(cr, c, head);
            crown(cr, c, head, 48);
            break;
        case 3: {
            // Items 3, 11, 19 and 27 show 1, 2, 3 and 4. The remainder keeps it to a single digit
            // if the count grows: item 75 would show 0 and not 10.
            const std::string digit = std::to_string((i / 8 + 1) % 10);
            cartoonShape(
                cr, [=](cairo_t* p) { roundedRect(p, c - 36, 56, 72, 96, 14); }, colour, 3);
            cartoonShape(
                cr, [=](cairo_t* p) { ellipse(p, c, 30, 10, 18); }, rgb(0xffb000), 2);
            text(cr, digit, c, 106, 62, kWhite, darker(colour, 0.4), 5);
            break;
        }
        case 4:
            stick(cr, c, head);
            // Alternates the fur by round: items 4 and 20 are brown, 12 and 28 nearly white.
            animalFace(cr, c, head, 40, i % 16 < 8 ? rgb(0xd9a066) : rgb(0xf4f4f4));
            break;
        case 5:
            // The stick tops at 68 end behind the rainbow's clouds, which are centred at 74 and
            // stand around x = 37 and 123.
            stick(cr, c + 30, head + 10);
            stick(cr, c - 30, head + 10);
            rainbow(cr, c, head + 16, 62);
            break;
        case 6:
            stick(cr, c, head);
            flower(cr, c, head, 44, colour);
            break;
        default:
            stick(cr, c - 30, 20);
            flag(cr, c - 30, 48, 50, colour);
            break;
    }
}

void gummyBear(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    const Colour jelly = withAlpha(colour, 0.92);
    // The body, head and ears share one path, so they take one fill and one outline as a single
    // figure.
    auto bear = [=](cairo_t* c) {
        ellipse(c, cx, cy + r * 0.35, r * 0.62, r * 0.7);
        ellipse(c, cx, cy - r * 0.55, r * 0.48, r * 0.42);
        ellipse(c, cx - r * 0.38, cy - r * 0.9, r * 0.17, r * 0.17);
        ellipse(c, cx + r * 0.38, cy - r * 0.9, r * 0.17, r * 0.17);
    };
    cartoonShape(cr, bear, jelly, 3);
}

void lollipop(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    cartoonShape(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 5, cy, 10, kItemSize - 8 - cy, 4); },
        rgb(0xfafafa), 2);
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, r, r); }, colour, 3);
    // With no current point, the first line_to of the spiral acts as a move, so no stray line
    // leads into it.
    cairo_new_sub_path(cr);
    // Sixty points, 0.35 radians apart, wind a little over three turns. The radius grows evenly
    // from 0 to about 0.84 r, which keeps the 6 wide line on the disc.
    for (int t = 0; t < 60; ++t) {
        const double a = t * 0.35;
        const double rr = r * 0.85 * t / 60.0;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    outline(cr, rgb(0xffffff, 0.9), 6);
}

void candyCane(cairo_t* cr, double cx, double cy, double r) {
    // The same hook is stroked three times, as outlining uses up the path: 24 wide in dark red, 18
    // in white, then 18 in dashed red. The difference in width leaves a 3 wide border on both
    // sides, and the dashes make the stripes. Changes to the hook must be made in all three.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + r * 0.4, cy + r);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
    // The negative direction takes the arc from the right over the top to the left; cairo_arc with
    // the same angles would pass underneath.
    cairo_arc_negative(cr, cx, cy - r * 0.3, r * 0.4, 0, kPi);
    outline(cr, rgb(0x9a1030), 24);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + r * 0.4, cy + r);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
    cairo_arc_negative(cr, cx, cy - r * 0.3, r * 0.4, 0, kPi);
    outline(cr, rgb(0xffffff), 18);
    const double dashes[] = {12, 12};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + r * 0.4, cy + r);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
    cairo_arc_negative(cr, cx, cy - r * 0.3, r * 0.4, 0, kPi);
    outline(cr, rgb(0xe8335a), 18);
    // The dash pattern is part of the cairo state, so it is cleared or later outlines on this
    // context would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void wrappedSweet(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    // The wrapper ends start at 0.5 r, inside the sweet's 0.65 r half width, and are drawn first
    // so that the sweet covers their points.
    for (double side : {-1.0, 1.0}) {
        cartoonShape(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + side * r * 0.5, cy);
                cairo_line_to(c, cx + side * r * 1.2, cy - r * 0.5);
                cairo_line_to(c, cx + side * r * 1.2, cy + r * 0.5);
                cairo_close_path(c);
            },
            lighter(colour, 0.3), 2.5);
    }
    cartoonShape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, r * 0.65, r * 0.5); }, colour, 3);
}

// "candy": gummy bears, lollipops, jelly beans, candy canes, wrapped sweets, sugar pearls.
void sweet(cairo_t* cr, int i) {
    const double c = kItemSize / 2.0;
    // Each round of six kinds moves the colour on by 18, that is by two entries: bears 0, 6 and 12
    // take entries 2, 4 and 6.
    const Colour colour = paletteColour(i * 3 + 2);
    switch (i % 6) {
        case 0:
            gummyBear(cr, c, c + 8, 62, colour);
            break;
        case 1:
            lollipop(cr, c, 62, 50, colour);
            break;
        case 2:
            for (int bean = 0; bean < 4; ++bean) {
                // A two by two grid: the remainder picks the column and the quotient the row, so
                // the beans centre on 45 or 115 across and 55 or 115 down.
                const double x = 40 + (bean % 2) * 70, y = 50 + (bean / 2) * 60;
                cartoonShape(
                    cr, [=](cairo_t* p) { ellipse(p, x + 5, y + 5, 30, 18); },
                    paletteColour(i + bean * 2), 2.5);
            }
            break;
        case 3:
            candyCane(cr, c - 10, c, 64);
            break;
        case 4:
            wrappedSweet(cr, c, c, 60, colour);
            break;
        default:
            for (int pearl = 0; pearl < 9; ++pearl) {
                const double x = 40 + (pearl % 3) * 40, y = 40 + (pearl / 3) * 40;
                cartoonShape(
                    cr, [=](cairo_t* p) { ellipse(p, x, y, 16, 16); },
                    lighter(paletteColour(i + pearl), 0.3), 2);
            }
            break;
    }
}

// The name serves as folder and as file name prefix, and `draw` is called with 0 up to count - 1.
// The drawing functions cycle through their kinds, so raising a count needs no new drawing code.
struct Category {
    const char* name;
    int count;
    void (*draw)(cairo_t*, int);
    Colour tile;
};

const Category kCategories[] = {
    {"cake", 34, smallBake, rgb(0xffe6c8)},
    {"icing", 38, frosting, rgb(0xffdcec)},
    {"caketopper", 30, topper, rgb(0xdff1ff)},
    {"candy", 15, sweet, rgb(0xe8ffd8)},
};

// The piece as a thumbnail on a light rounded tile.
void thumbnail(const Canvas& canvas, const Category& category, int i) {
    cairo_t* cr = canvas.cr;
    auto tile = [](cairo_t* c) { roundedRect(c, 6, 6, kIconWidth - 12, kIconHeight - 12, 22); };
    cartoonShape(cr, tile, category.tile, 3);
    cairo_save(cr);
    // 96 / 160 is 0.6, so the piece takes a 96 square, centred by offsets of (140 - 96) / 2 = 22
    // and (120 - 96) / 2 = 12. The shift precedes the scaling so that those offsets stay in
    // thumbnail units.
    const double scale = 96.0 / kItemSize;
    cairo_translate(cr, (kIconWidth - kItemSize * scale) / 2,
                    (kIconHeight - kItemSize * scale) / 2);
    cairo_scale(cr, scale, scale);
    category.draw(cr, i);
    cairo_restore(cr);
}

ASSET_FAMILY {
    for (const Category& category : kCategories) {
        for (int i = 0; i < category.count; ++i) {
            // Piece and thumbnail share this name and differ in folder: item 0 of cake gives
            // cake/cake0.png and icon/icon_cake/cake0.png.
            const std::string name = std::string(category.name) + std::to_string(i) + ".png";
            // The category can be held by reference because it is an element of kCategories, which
            // lasts as long as the program. The index changes with the loop and so is copied.
            assetgen::addPicture(
                kDec + category.name + "/" + name, kItemSize, kItemSize,
                [&category, i](const Canvas& canvas) { category.draw(canvas.cr, i); });
            assetgen::addPicture(
                kDec + "icon/icon_" + category.name + "/" + name, kIconWidth, kIconHeight,
                [&category, i](const Canvas& canvas) { thumbnail(canvas, category, i); });
        }
    }
    return true;
}

// --- Category badges -------------------------------------------------------------------------

void badge(const Canvas& canvas, Colour colour, void (*symbol)(cairo_t*, int), int item) {
    // `symbol` has the same signature as Category::draw, so a badge can show a real piece, picked
    // by `item`, or one of the symbols below, which ignore the number.
    cairo_t* cr = canvas.cr;
    cartoonShape(
        cr, [](cairo_t* c) { ellipse(c, 40, 40, 36, 36); }, colour, 3);
    ellipse(cr, 40, 40, 29, 29);
    fillSolid(cr, rgb(0xffffff, 0.85));
    cairo_new_path(cr);
    cairo_save(cr);
    // The symbol's 160 square shrinks to 56 and starts at 12, so its centre falls on 12 + 28 = 40,
    // the centre of the badge.
    cairo_translate(cr, 12, 12);
    cairo_scale(cr, 56.0 / kItemSize, 56.0 / kItemSize);
    symbol(cr, item);
    cairo_restore(cr);
}

void cakeSlice(cairo_t* cr, int) {
    auto slice = [](cairo_t* c) {
        cairo_move_to(c, 20, 70);
        cairo_line_to(c, 140, 40);
        cairo_line_to(c, 140, 120);
        cairo_line_to(c, 20, 140);
        cairo_close_path(c);
    };
    cartoonShape(cr, slice, rgb(0xf6dd9c), 4);
    cairo_move_to(cr, 20, 100);
    cairo_line_to(cr, 140, 82);
    outline(cr, rgb(0xff7fae), 10);
    cherry(cr, 90, 40, 16);
}

void pipingBag(cairo_t* cr, int) {
    // The rosette goes first so that the bag's point at (96, 90) lies over the cream.
    rosette(cr, 110, 110, 38, rgb(0xff7fae));
    cartoonShape(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 20, 30);
            cairo_line_to(c, 70, 14);
            cairo_line_to(c, 96, 90);
            cairo_close_path(c);
        },
        rgb(0x7ad0ff), 4);
}

void plateSymbol(cairo_t* cr, int) {
    cartoonShape(
        cr, [](cairo_t* c) { ellipse(c, 80, 90, 72, 34); }, rgb(0xf4f7fb), 4);
    ellipse(cr, 80, 86, 50, 20);
    outline(cr, rgb(0x3cb4f0), 5);
}

PICTURE(kDec + "dec_icon_cake.png", 80, 80) {
    badge(canvas, rgb(0xffb347), cakeSlice, 0);
}
PICTURE(kDec + "dec_icon_icing.png", 80, 80) {
    badge(canvas, rgb(0xff6fa8), pipingBag, 0);
}
PICTURE(kDec + "dec_icon_caketopper.png", 80, 80) {
    // Item 0 of the toppers is the gold star on a stick.
    badge(canvas, rgb(0xffd23c), topper, 0);
}
PICTURE(kDec + "dec_icon_candy.png", 80, 80) {
    // Item 4 is the wrapped sweet, in palette entry 14 % 8 = 6. Reordering the cases in sweet()
    // would change this badge.
    badge(canvas, rgb(0x9be07a), sweet, 4);
}
PICTURE(kDec + "dec_icon_plates.png", 80, 80) {
    badge(canvas, rgb(0x3cb4f0), plateSymbol, 0);
}

}  // namespace
