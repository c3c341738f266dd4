// The curtain transition between food lines: a stage backdrop, the stage curtain opening over
// six frames, a string of beads that drops in, and the table the mascot stands at.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kFolder = "kelvra/png/cake/loadingAnimation/";
constexpr int kCurtainFrames = 6;
const Colour kVelvet = rgb(0xc4162f);
const Colour kGold = rgb(0xf5c542);

// Nothing is clamped: amount 0 gives from, 1 gives to, and a value outside that range runs past
// the ends.
double lerp(double from, double to, double amount) {
    return from + (to - from) * amount;
}
double easeInOut(double t) {
    return t * t * (3 - 2 * t);
}

// Where the left drape's inner edge runs; the right drape is its mirror image.
struct DrapeEdge {
    double top;
    double tieX;
    double tieY;
    double bottom;
};

// On the 640 by 960 frame the closed edge lies at 326, six units past the middle, so the mirrored
// drape overlaps this one by twelve and no gap shows. Fully open, top, tie and bottom move to 128,
// 51.2 and 96; the tie travels furthest, which gives the gathered waist. The tie's height stays at
// 595.2.
DrapeEdge drapeEdge(const Canvas& canvas, double opening) {
    const double closed = canvas.width / 2 + 6;
    const double t = easeInOut(opening);
    return {lerp(closed, canvas.width * 0.2, t), lerp(closed, canvas.width * 0.08, t),
            canvas.height * 0.62, lerp(closed, canvas.width * 0.15, t)};
}

// A curve from the top of the drape down through the tie-back to the floor, squeezed
// horizontally by share so that the folds follow the inner edge. It continues the current
// path when there is one.
void drapeCurve(cairo_t* cr, const DrapeEdge& edge, double height, double share) {
    // With no current point cairo treats this line as a move, so the same function can start a
    // lone fold or extend drapePath's outline. Two separate folds need an empty path between them,
    // or a straight line would join them.
    cairo_line_to(cr, edge.top * share, -4);
    cairo_curve_to(cr, edge.top * share, edge.tieY * 0.5, edge.tieX * share * 1.1, edge.tieY * 0.85,
                   edge.tieX * share, edge.tieY);
    // Only x is scaled by share, so each fold bends at the same heights as the edge. The curve
    // ends 4 units below the canvas, as it starts 4 above, to keep the ends of the stroke out of
    // view.
    cairo_curve_to(cr, edge.tieX * share, lerp(edge.tieY, height, 0.45), edge.bottom * share,
                   height * 0.9, edge.bottom * share, height + 4);
}

void drapePath(cairo_t* cr, const DrapeEdge& edge, double height) {
    // The outer corner comes first so that drapeCurve's opening line becomes the top of the shape.
    cairo_move_to(cr, -4, -4);
    drapeCurve(cr, edge, height, 1.0);
    cairo_line_to(cr, -4, height + 4);
    cairo_close_path(cr);
}

void tieBack(cairo_t* cr, const DrapeEdge& edge) {
    const double y = edge.tieY;
    // The band starts at -10 with corners of radius 10, so its rounded left end falls outside the
    // picture and it seems to come from the wall. It reaches 12 units past the drape's edge, to
    // 63.2 when fully open.
    auto band = [&](cairo_t* c) { roundedRect(c, -10, y - 10, edge.tieX + 22, 20, 10); };
    cartoonShape(cr, band, kGold, 3);
    auto tassel = [&](cairo_t* c) {
        cairo_move_to(c, edge.tieX + 2, y + 6);
        cairo_curve_to(c, edge.tieX - 14, y + 40, edge.tieX - 12, y + 70, edge.tieX + 2, y + 70);
        cairo_curve_to(c, edge.tieX + 16, y + 70, edge.tieX + 18, y + 40, edge.tieX + 2, y + 6);
        cairo_close_path(c);
    };
    cartoonShape(cr, tassel, kGold, 3);
}

void drape(const Canvas& canvas, double opening) {
    cairo_t* cr = canvas.cr;
    const DrapeEdge edge = drapeEdge(canvas, opening);
    auto shape = [&](cairo_t* c) { drapePath(c, edge, canvas.height); };
    softShadow(cr, shape, 10, 0, 24, rgb(0x000000, 0.45));
    // The shape is laid down again for the fill, and the same path then serves as the clip, so
    // nothing may clear it in between.
    shape(cr);
    fillHorizontal(cr, 0, edge.top, darker(kVelvet, 0.25), kVelvet);
    cairo_save(cr);
    cairo_clip(cr);
    constexpr int kFolds = 7;
    // Folds narrow with the drape: 326 / 7 is about 46.6 units closed and 128 / 7 about 18.3 open.
    // The stroke widths are shares of this, so the shading keeps its proportions while the curtain
    // gathers.
    const double foldWidth = edge.top / kFolds;
    // Folds 0 and 7 are left out because they would fall on the canvas side and on the inner edge,
    // which gets its own line below.
    for (int fold = 1; fold < kFolds; ++fold) {
        const double share = double(fold) / kFolds;
        drapeCurve(cr, edge, canvas.height, share);
        outline(cr, withAlpha(darker(kVelvet, 0.6), 0.45), foldWidth * 0.45);
        // The highlight runs 0.35 of a fold beside the dark line, a share of 0.05 further towards
        // the inner edge.
        drapeCurve(cr, edge, canvas.height, share + 0.35 / kFolds);
        outline(cr, withAlpha(lighter(kVelvet, 0.35), 0.35), foldWidth * 0.25);
    }
    // The clip ends here so that the edge line shows at its full width instead of losing its outer
    // half.
    cairo_restore(cr);
    drapeCurve(cr, edge, canvas.height, 1.0);
    outline(cr, darker(kVelvet, 0.6), 5);
    // A closed drape hangs free. The first frame's opening is exactly 0, so the comparison needs
    // no tolerance.
    if (opening > 0) {
        tieBack(cr, edge);
    }
}

// The pelmet across the top with a scalloped gold-trimmed hem and little tassels.
void valance(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    constexpr int kScallops = 5;
    const double depth = canvas.height * 0.12;
    const double scallop = canvas.width / kScallops;
    // Has no starting point of its own: the path must already stand at (0, depth). On a 640 wide
    // canvas each scallop spans 128 units, and its control points 44.8 below the hem pull the
    // curve down by three quarters of that, 33.6.
    auto hem = [&](cairo_t* c) {
        for (int i = 0; i < kScallops; ++i) {
            const double x = i * scallop;
            cairo_curve_to(c, x + scallop * 0.1, depth + scallop * 0.35, x + scallop * 0.9,
                           depth + scallop * 0.35, x + scallop, depth);
        }
    };
    auto shape = [&](cairo_t* c) {
        cairo_move_to(c, -4, -4);
        cairo_line_to(c, -4, depth);
        cairo_line_to(c, 0, depth);
        hem(c);
        cairo_line_to(c, canvas.width + 4, depth);
        cairo_line_to(c, canvas.width + 4, -4);
        cairo_close_path(c);
    };
    softShadow(cr, shape, 0, 12, 20, rgb(0x000000, 0.5));
    shape(cr);
    fillVertical(cr, 0, depth + scallop * 0.3, darker(kVelvet, 0.2), lighter(kVelvet, 0.1));
    // The filled outline has to go, or its top and sides would get the gold trim too.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, depth);
    hem(cr);
    // The dark line is 14 wide and the gold one over it 8, which leaves a 3 unit border on both
    // sides.
    outline(cr, darker(kGold, 0.3), 14);
    cairo_move_to(cr, 0, depth);
    hem(cr);
    outline(cr, kGold, 8);
    roundedRect(cr, -10, depth * 0.3, canvas.width + 20, 14, 7);
    fillShaded(cr, kGold);
    outline(cr, darker(kGold, 0.4), 3);
    // Bobbles hang where scallops meet, so there is one more than there are scallops, and the
    // first and last are half cut off by the canvas.
    for (int i = 0; i <= kScallops; ++i) {
        auto bobble = [&](cairo_t* c) { ellipse(c, i * scallop, depth + 18, 11, 15); };
        cartoonShape(cr, bobble, kGold, 3);
    }
}

void curtainFrame(const Canvas& canvas, double opening) {
    drape(canvas, opening);
    cairo_save(canvas.cr);
    // Moving to the right side and flipping x sends x to width - x, so the closed edge at 326
    // lands on 314. The restore undoes this before the valance, which goes last to cover the tops
    // of both drapes.
    cairo_translate(canvas.cr, canvas.width, 0);
    cairo_scale(canvas.cr, -1, 1);
    drape(canvas, opening);
    cairo_restore(canvas.cr);
    valance(canvas);
}

}  // namespace

// curtain0 is closed, curtain5 fully open: the animation ends on the open stage.
ASSET_FAMILY {
    for (int frame = 0; frame < kCurtainFrames; ++frame) {
        // Dividing by one less than the frame count makes the last frame exactly 1; the steps are
        // 0, 0.2, 0.4 and so on.
        const double opening = double(frame) / (kCurtainFrames - 1);
        assetgen::addPicture(kFolder + "curtain" + std::to_string(frame) + ".png", 640, 960,
                             [opening](const Canvas& canvas) { curtainFrame(canvas, opening); });
    }
    return true;
}

// The stage behind the curtain: a spotlit backdrop with twinkling lights and a wooden floor.
PICTURE(kFolder + "bg.jpg", 640, 960) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0x3b1f6b), rgb(0x8a3f9e));
    // The glow fills the same rectangle again and fades to zero alpha, so it blends into the
    // purple without a visible rim.
    fillRadial(cr, canvas.width / 2, canvas.height * 0.45, canvas.height * 0.5, rgb(0xffe9a8, 0.75),
               rgb(0xffe9a8, 0));
    cairo_new_path(cr);
    const double lights[][3] = {{80, 200, 14},  {560, 170, 12}, {150, 420, 9},
                                {500, 380, 11}, {320, 120, 10}, {60, 600, 10},
                                {590, 560, 9},  {250, 260, 7},  {420, 250, 8}};
    for (const auto& [x, y, size] : lights) {
        sparkle(cr, x, y, size * 1.6, rgb(0xfff4c8));
    }
    const double floorTop = canvas.height * 0.78;
    cairo_rectangle(cr, 0, floorTop, canvas.width, canvas.height - floorTop);
    fillVertical(cr, floorTop, canvas.height, rgb(0xb8743f), rgb(0x7a4522));
    cairo_new_path(cr);
    for (int board = 1; board < 8; ++board) {
        const double x = canvas.width * board / 8.0;
        // The seams fan out from the middle to suggest depth. Board 1 has x = 80, 240 left of
        // centre: it starts at 176 on the back edge and ends at 8 at the front. Board 4 stays
        // upright.
        cairo_move_to(cr, canvas.width / 2 + (x - canvas.width / 2) * 0.6, floorTop);
        cairo_line_to(cr, canvas.width / 2 + (x - canvas.width / 2) * 1.3, canvas.height);
        outline(cr, withAlpha(rgb(0x4a2812), 0.6), 3);
    }
    cairo_move_to(cr, 0, floorTop);
    cairo_line_to(cr, canvas.width, floorTop);
    outline(cr, rgb(0x4a2812), 6);
}

// Strands of coloured beads hanging in swags, dropped in from above once the curtain is open.
PICTURE(kFolder + "beads.png", 720, 200) {
    cairo_t* cr = canvas.cr;
    const Colour colours[] = {rgb(0xff5d8f), rgb(0xffd23f), rgb(0x4fc3f7), rgb(0x7ed957),
                              rgb(0xb388ff)};
    constexpr int kSwags = 3;
    const double swag = canvas.width / kSwags;
    for (int strand = 0; strand < 2; ++strand) {
        const double top = 18 + strand * 14;
        const double sag = strand == 0 ? 110 : 70;
        const double radius = strand == 0 ? 13 : 9;
        const int beadsPerSwag = strand == 0 ? 11 : 13;
        // The remainder restarts the half sine at each swag, so the strand returns to top where
        // swags meet. For the first strand x = 120 gives 18 + 110 = 128, and x = 240 gives 18
        // again.
        auto sagAt = [=](double x) {
            return top + sag * std::sin(kPi * std::fmod(x, swag) / swag);
        };
        for (double x = 0; x <= canvas.width; x += 4) {
            cairo_line_to(cr, x, sagAt(x));
        }
        outline(cr, rgb(0xb8892a), 3);
        for (int i = 0; i <= kSwags * beadsPerSwag; ++i) {
            // The second strand is shifted by half a bead, about 9.2 units, so its beads don't
            // line up with the knots. Its last bead falls beyond the right edge.
            const double x = i * swag / beadsPerSwag + (strand == 0 ? 0 : swag / beadsPerSwag / 2);
            auto bead = [=](cairo_t* c) { ellipse(c, x, sagAt(x), radius, radius); };
            cartoonShape(cr, bead, colours[(i + strand * 2) % 5], 2.5);
        }
    }
    for (int i = 0; i <= kSwags; ++i) {
        auto knot = [=](cairo_t* c) { star(c, i * swag, 22, 20, 9, 5); };
        cartoonShape(cr, knot, kGold, 3);
    }
}

// The table the mascot stands at, under a pink gingham cloth with a scalloped hem.
PICTURE(kFolder + "table.png", 720, 420) {
    cairo_t* cr = canvas.cr;
    woodTable(cr, {20, 40, canvas.width - 40, canvas.height - 40}, 110);
    const Colour cloth = rgb(0xff9fc0);
    constexpr int kScallops = 9;
    const double hem = 330;
    auto clothPath = [&](cairo_t* c) {
        cairo_move_to(c, 44, 36);
        cairo_line_to(c, canvas.width - 44, 36);
        cairo_line_to(c, canvas.width - 8, 120);
        cairo_line_to(c, canvas.width - 8, hem);
        const double scallop = (canvas.width - 16) / kScallops;
        // The path arrives at the right end of the hem, so the scallops are laid from right to
        // left to continue it without crossing.
        for (int i = kScallops - 1; i >= 0; --i) {
            const double x = 8 + i * scallop;
            cairo_curve_to(c, x + scallop * 0.9, hem + 34, x + scallop * 0.1, hem + 34, x, hem);
        }
        cairo_line_to(c, 8, 120);
        cairo_close_path(c);
    };
    cartoonShape(cr, clothPath, cloth, 4);
    cairo_save(cr);
    clothPath(cr);
    cairo_clip(cr);
    for (double x = 8; x < canvas.width; x += 48) {
        cairo_rectangle(cr, x, 0, 24, canvas.height);
    }
    // Both sets of stripes are filled separately so that crossings get two white layers, 1 - 0.65
    // * 0.65 or about 0.58, as gingham needs. In one path they would come out no lighter than a
    // single stripe.
    fillSolid(cr, rgb(0xffffff, 0.35));
    cairo_new_path(cr);
    // Cross stripes begin at the table's front edge, so the top shows only the long ones.
    for (double y = 120; y < canvas.height; y += 48) {
        cairo_rectangle(cr, 0, y, canvas.width, 24);
    }
    fillSolid(cr, rgb(0xffffff, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 120);
    cairo_line_to(cr, canvas.width - 8, 120);
    outline(cr, darker(cloth, 0.45), 4);
    cairo_restore(cr);
    // The outline is repeated after the clip is lifted, because the stripes were painted over its
    // inner half.
    clothPath(cr);
    outline(cr, darker(cloth, 0.55), 4);
}
