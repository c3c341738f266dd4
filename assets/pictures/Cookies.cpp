// The first two cookie screens: the flavour row, and the kitchen table where the dough is
// made (bowl, spoon, the six ingredients with their in-bowl looks, the eight vanilla bottles
// and the dough of every flavour at each of its five stages).
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

// Both strings have to stand above the recipes that build picture names from them, because objects
// at this level are initialised from top to bottom.
const std::string kChooseFolder = "kelvra/png/cookies/1/";
const std::string kMakeFolder = "kelvra/png/cookies/2/";
// Stages run from 0 to 4, and the number ends each dough picture's file name. There must be at
// least two, since doughStage divides by the count less one.
constexpr int kDoughStages = 5;

// The dough in the bowl, seen from above: at stage 0 white flour, yellow yolk, butter and
// streaks of the flavour lie apart; stage by stage they blend into one smooth ball in the
// flavour's colour with its bits folded in.
void doughStage(const Canvas& canvas, const Flavour& flavour, int stage) {
    cairo_t* cr = canvas.cr;
    // Progress of the mixing: 0, 0.25, 0.5, 0.75 and 1 for the five stages. Every size, colour and
    // count below that changes with the stage is steered by it or by stage itself.
    const double t = stage / double(kDoughStages - 1);
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    // The loose mass draws together as it is kneaded: on the 200-wide canvas the radius falls from
    // 88 to 72.
    const double radius = canvas.width * (0.44 - 0.08 * t);
    // The flavour's weight rises from 0.35 at stage 0 to 1 at stage 4, so even the first picture
    // is tinted.
    const Colour base = mix(rgb(0xf3ead8), flavour.dough, 0.35 + 0.65 * t);
    // Lumpiness falls from 0.11 to 0.02. At stage 0 the outline reaches at most 88 * 1.11 = 97.7
    // from the centre, just inside the 100 to the canvas edge, so raising either number would clip
    // it. The seed leaves out the flavour, so all flavours share their outlines stage for stage.
    auto mass = [&](cairo_t* c) { blob(c, cx, cy, radius, 0.09 * (1 - t) + 0.02, 40 + stage); };
    cartoonShape(cr, mass, base, 4);
    // Unmixed lumps, fewer and smaller at each stage.
    Scatter scatter(unsigned(stage + 3));
    const Colour lumps[] = {rgb(0xffffff), rgb(0xffd23c), rgb(0xfff2a8), flavour.dough};
    // Truncation gives 14, 10, 7, 3 and 0 lumps, so the finished dough has none.
    const int lumpCount = int(14 * (1 - t));
    for (int i = 0; i < lumpCount; ++i) {
        const double angle = 2 * kPi * scatter.next();
        const double distance = radius * 0.7 * std::sqrt(scatter.next());
        // A lump is 0.12 to 0.24 of the radius, times a factor that falls from 1.2 to 0.6. At
        // stage 0 that makes lumps of about 13 to 25 pixels.
        const double size = radius * (0.12 + 0.12 * scatter.next()) * (1.2 - 0.6 * t);
        blob(cr, cx + distance * std::cos(angle), cy + distance * std::sin(angle), size, 0.1,
             unsigned(i + 70));
        // The colours go round in turn, so four lumps in a row show flour, yolk, butter and
        // flavour. The last stage with lumps has three and therefore lacks the flavour's own.
        fillShaded(cr, lumps[i % 4]);
        cairo_new_path(cr);
    }
    // Swirls of stirring, strongest in the middle stages.
    const double swirl = std::sin(t * kPi);
    for (int ring = 1; ring <= 3; ++ring) {
        cairo_new_sub_path(cr);
        // Each ring starts 1.3 radians after the one inside it, so the openings do not line up.
        // The sweep is 108 degrees at the first and last stages and 288 at stage 2, where swirl is
        // 1.
        cairo_arc(cr, cx, cy, radius * 0.22 * ring, ring * 1.3, ring * 1.3 + kPi * (0.6 + swirl));
        outline(cr, withAlpha(darker(base, 0.25), 0.3 + 0.4 * swirl), 3 + ring);
    }
    if (stage >= 2)
        scatterBits(cr, flavour, cx, cy, radius * 0.72, 3 + 2 * stage, radius * 0.13, 90);
    // The shine grows from 0.3 to 0.7 as the dough becomes smooth. It comes after the bits so that
    // it lies over them.
    glossHighlight(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.35, radius * 0.18,
                   0.3 + 0.4 * t);
}

// A wide mixing bowl seen from a little above. `front` draws only the part in front of the
// contents; `shadow` puts it on the table.
constexpr double kBowlWidth = 340;
constexpr double kBowlHeight = 240;
constexpr double kRimY = 80;
// The rim is centred on the 340-wide picture and runs from x 10 to 330, which leaves 10 pixels on
// each side for its outline.
constexpr double kRimRx = 160;
constexpr double kRimRy = 62;
const Colour kBowlBlue = rgb(0x7ec8f0);

const BowlShape kBowl = {kBowlWidth / 2, kRimY, kRimRx, kRimRy, 225, 120, 80};

// The two flags give three pictures on one canvas size with the same coordinates. That lets the
// front picture lie exactly over the full one, with the dough between them, and lets the shadow
// come and go without moving the bowl.
void bowl(const Canvas& canvas, bool shadow, bool front) {
    cairo_t* cr = canvas.cr;
    const double cx = kBowlWidth / 2;
    if (shadow) {
        ellipse(cr, cx, 222, 120, 16);
        fillSolid(cr, rgb(0x000000, 0.22));
        cairo_new_path(cr);
    }
    // The inside is the far wall, darker, seen through the opening; a band of dots round the
    // belly.
    mixingBowl(cr, kBowl, kBowlBlue, !front, [cx](cairo_t* c) {
        // Seven dots, 36 apart. Each step from the middle lifts a dot by 5, from y 170 in the
        // centre to 155 at the ends, so the row bends with the round belly.
        for (int dot = -3; dot <= 3; ++dot) {
            ellipse(c, cx + dot * 36, 170 - std::abs(dot) * 5, 8, 6);
            fillSolid(c, rgb(0xffffff, 0.85));
            cairo_new_path(c);
        }
    });
}

// A wooden spoon standing on its head; the head sits at the lower left of the picture, where
// the finger holds it while stirring.
void spoon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    const Colour wood = rgb(0xd89a5a);
    auto handle = [](cairo_t* c) { roundedRect(c, 34, 8, 22, 170, 11); };
    cartoonShape(cr, handle, wood, 4);
    // The head starts at y 157 and the handle ends at 178. Drawn second, the head covers the
    // handle's rounded end and its outline.
    auto head = [](cairo_t* c) { ellipse(c, 45, 205, 36, 48); };
    cartoonShape(cr, head, wood, 4);
    ellipse(cr, 45, 208, 22, 32);
    fillSolid(cr, withAlpha(darker(wood, 0.2), 0.6));
    cairo_new_path(cr);
}

// Containers. `shadow` adds the table shadow the picture has while it stands still.
// `open`: the spout is open and milk wells up in it, for the carton as it pours.
void milkCarton(const Canvas& canvas, bool shadow, bool open) {
    cairo_t* cr = canvas.cr;
    if (shadow)
        tableShadow(cr, 65, 170, 52);
    auto body = [](cairo_t* c) { roundedRect(c, 20, 52, 90, 118, 8); };
    cartoonShape(cr, body, rgb(0xf4f8ff), 4);
    auto roof = [](cairo_t* c) {
        cairo_move_to(c, 20, 54);
        cairo_line_to(c, 40, 18);
        cairo_line_to(c, 90, 18);
        cairo_line_to(c, 110, 54);
        cairo_close_path(c);
    };
    // The roof comes after the body and reaches 2 pixels below its top edge, so no gap shows
    // between them.
    cartoonShape(cr, roof, rgb(0x4aa8f0), 4);
    roundedRect(cr, 48, 6, 34, 14, 4);  // the spout
    fillShaded(cr, open ? kWhite : rgb(0x4aa8f0));
    outline(cr, darker(rgb(0x4aa8f0), 0.5), 3);
    if (open) {
        // The milk spans y 0 to 12 and so touches the top of the picture; anything higher would be
        // cut off.
        ellipse(cr, 65, 6, 12, 6);
        fillSolid(cr, kWhite);
        outline(cr, rgb(0xc8d8e8), 2);
    }
    roundedRect(cr, 30, 88, 70, 48, 10);
    fillShaded(cr, rgb(0x4aa8f0));
    cairo_new_path(cr);
    // A drop of milk on the label.
    cairo_move_to(cr, 65, 96);
    // The second curve mirrors the first about x = 65 and ends at the starting point, so the drop
    // is symmetrical and closed without a close call.
    cairo_curve_to(cr, 80, 114, 78, 128, 65, 128);
    cairo_curve_to(cr, 52, 128, 50, 114, 65, 96);
    fillSolid(cr, kWhite);
    cairo_new_path(cr);
}

void glassBowlOf(const Canvas& canvas, bool shadow, Colour contents, bool withContents) {
    cairo_t* cr = canvas.cr;
    if (shadow)
        tableShadow(cr, 75, 130, 62);
    auto glass = [](cairo_t* c) {
        cairo_move_to(c, 10, 60);
        cairo_curve_to(c, 10, 120, 40, 130, 75, 130);
        cairo_curve_to(c, 110, 130, 140, 120, 140, 60);
        cairo_close_path(c);
    };
    cartoonShape(cr, glass, rgb(0xe88aa0), 4);
    // The opening runs from x 10 to 140, just as wide as the glass at y 60. Drawn afterwards, it
    // hides the straight upper edge of the glass.
    ellipse(cr, 75, 60, 65, 16);
    fillSolid(cr, lighter(rgb(0xe88aa0), 0.5));
    outline(cr, darker(rgb(0xe88aa0), 0.5), 4);
    if (withContents) {
        auto heap = [](cairo_t* c) {
            cairo_move_to(c, 22, 62);
            cairo_curve_to(c, 40, 20, 110, 20, 128, 62);
            cairo_close_path(c);
        };
        cartoonShape(cr, heap, contents, 3);
    }
}

// The heap alone, for the "inner" child that sinks as the bowl empties (anchor at its foot).
void heap(const Canvas& canvas, Colour contents) {
    // The heap is sized from its canvas, so one function serves both the small inner pictures and
    // the larger ones in the bowl. The curve does not reach its control points at y 2: on a canvas
    // 44 high the top lies at 42 / 4 + 2 * 3 / 4 = 12.
    auto shape = [&](cairo_t* c) {
        cairo_move_to(c, 4, canvas.height - 2);
        cairo_curve_to(c, 22, 2, canvas.width - 22, 2, canvas.width - 4, canvas.height - 2);
        cairo_close_path(c);
    };
    cartoonShape(canvas.cr, shape, contents, 3);
    for (int grain = 0; grain < 12; ++grain) {
        // Fixed multipliers scatter the grains the same way on each run. On a canvas 110 wide the
        // remainder is taken by 70, so the first three stand at x 20, 57 and 24. The canvas has to
        // be at least 41 wide, or the remainder would be taken by zero; the narrowest used here is
        // 90.
        sparkle(canvas.cr, 20 + (grain * 37) % int(canvas.width - 40),
                canvas.height * 0.4 + (grain * 13) % 20, 3);
    }
}

void flourBag(const Canvas& canvas, bool shadow) {
    cairo_t* cr = canvas.cr;
    if (shadow)
        tableShadow(cr, 70, 172, 58);
    auto bag = [](cairo_t* c) {
        cairo_move_to(c, 24, 40);
        cairo_curve_to(c, 10, 90, 10, 150, 22, 170);
        cairo_line_to(c, 118, 170);
        cairo_curve_to(c, 130, 150, 130, 90, 116, 40);
        cairo_close_path(c);
    };
    cartoonShape(cr, bag, rgb(0xf2e2c4), 4);
    // The open top with flour showing.
    ellipse(cr, 70, 40, 46, 14);
    // The opening is 92 wide, from x 24 to 116, and meets the two upper corners of the bag.
    fillSolid(cr, kWhite);
    outline(cr, darker(rgb(0xf2e2c4), 0.5), 4);
    // A wheat ear on the front.
    cairo_move_to(cr, 70, 150);
    cairo_line_to(cr, 70, 88);
    outline(cr, rgb(0xc08a2a), 4);
    // Four pairs of grains, 13 apart from y 98 to 137, lie along the stalk. The stalk is drawn
    // first so that they overlap it.
    for (int grain = 0; grain < 4; ++grain) {
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 70 + side * 9, 98 + grain * 13, 8, 5);
            fillShaded(cr, rgb(0xe8b840));
            outline(cr, rgb(0xa06a1a), 2);
        }
    }
}

void egg(const Canvas& canvas, bool shadow) {
    cairo_t* cr = canvas.cr;
    if (shadow)
        tableShadow(cr, 50, 124, 36);
    // The right and left curves mirror each other about x = 50. The widest place lies low, near y
    // 92, which puts the blunt end down.
    auto shell = [](cairo_t* c) {
        cairo_move_to(c, 50, 12);
        cairo_curve_to(c, 86, 12, 94, 80, 92, 92);
        cairo_curve_to(c, 90, 112, 72, 124, 50, 124);
        cairo_curve_to(c, 28, 124, 10, 112, 8, 92);
        cairo_curve_to(c, 6, 80, 14, 12, 50, 12);
        cairo_close_path(c);
    };
    cartoonShape(cr, shell, rgb(0xfbe9d2), 4);
}

void butter(const Canvas& canvas, bool shadow) {
    if (shadow)
        tableShadow(canvas.cr, 60, 84, 50);
    butterBlock(canvas.cr, 10, 20, 110, 64);
}

void butterPlate(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    tableShadow(cr, 90, 66, 80);
    auto rim = [](cairo_t* c) { ellipse(c, 90, 40, 84, 26); };
    cartoonShape(cr, rim, rgb(0xf4f7fb), 4);
    // The hollow sits 2 higher than the plate and is flatter, so the near rim is 12 deep and the
    // far one 8, as seen from slightly above.
    ellipse(cr, 90, 38, 60, 16);
    fillSolid(cr, rgb(0xdde6f0));
    cairo_new_path(cr);
}

// A small bottle of flavouring with a cork and a label drop in its colour.
// `open`: the cork is out and a drop hangs at the neck, for the bottle as it pours.
void flavourBottle(const Canvas& canvas, const Flavour& flavour, bool shadow, bool open) {
    cairo_t* cr = canvas.cr;
    if (shadow)
        tableShadow(cr, 45, 150, 34);
    auto glass = [](cairo_t* c) {
        roundedRect(c, 34, 24, 22, 30, 5);
        // Begins the body as a separate outline. It overlaps the neck by 4 pixels, from y 50 to
        // 54, and the two are painted as one shape.
        cairo_new_sub_path(c);
        roundedRect(c, 12, 50, 66, 100, 18);
    };
    cartoonShape(cr, glass, rgb(0xd8f0ff, 0.9), 4);
    // The liquid keeps 4 pixels clear of the glass at the sides and the bottom, so the wall shows
    // round it.
    roundedRect(cr, 16, 80, 58, 66, 14);
    fillShaded(cr, flavour.extract);
    cairo_new_path(cr);
    // The drop takes the cork's place at the neck, so a bottle shows one or the other.
    if (open) {
        auto drop = [](cairo_t* c) { ellipse(c, 45, 20, 8, 9); };
        cartoonShape(cr, drop, flavour.extract, 2);
    } else {
        auto cork = [](cairo_t* c) { roundedRect(c, 32, 6, 26, 22, 5); };
        cartoonShape(cr, cork, rgb(0xc08a50), 3);
    }
    // A bean stands in for sugar, because oneBit gives sugar only a sparkle without the usual fill
    // and outline. The turn of 0.6 tilts the lemon's zest and leaves the other kinds as they are.
    oneBit(cr, flavour.kind == Bits::Sugar ? Bits::Beans : flavour.kind, flavour.bits, 45, 110, 18,
           0.6);
    glossHighlight(cr, 28, 90, 6, 20, 0.7);
}

// What lies in the bowl after each pour.
void puddle(const Canvas& canvas, Colour colour) {
    auto shape = [&](cairo_t* c) {
        // The radii are fractions of the canvas, so a margin remains at any size: the milk at 200
        // x 110 keeps 12 and 11 pixels, a flavour at 70 x 50 keeps 4.2 and 5.
        ellipse(c, canvas.width / 2, canvas.height / 2, canvas.width * 0.44, canvas.height * 0.4);
    };
    cartoonShape(canvas.cr, shape, colour, 3);
}

}  // namespace

// --- The flavour choice -----------------------------------------------------------------------

PICTURE(kChooseFolder + "bg.jpg", 768, 1136) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xffe3ef), rgb(0xffc6dc));
    cairo_new_path(cr);
    // Twelve stripes at a spacing of 64 fill the width of 768 exactly. They run down to 0.62 of
    // the height while the table begins at 0.6, so their lower ends are hidden under it.
    for (int stripe = 0; stripe < 12; ++stripe) {
        cairo_rectangle(cr, stripe * 64, 0, 32, canvas.height * 0.62);
        fillSolid(cr, rgb(0xffffff, 0.35));
        cairo_new_path(cr);
    }
    // The table sticks out 20 pixels on each side and a little at the bottom, which keeps its
    // borders out of the picture.
    woodTable(cr, Box{-20, canvas.height * 0.6, canvas.width + 40, canvas.height * 0.42},
              canvas.height * 0.98);
}

PICTURE(kChooseFolder + "text.png", 520, 120) {
    textBanner(canvas.cr, "Pick a flavour!", 260, 60, 500, 100, rgb(0xff6f9c));
}

ASSET_FAMILY {
    for (int f = 0; f < kFlavourCount; ++f) {
        // The reference points into flavourOf's lasting table, so the drawing functions may
        // capture it and still use it after this loop has ended. The loop's own f is copied
        // instead, as it is gone by then.
        const Flavour& flavour = flavourOf(f);
        // The stand's name is the cookie's with a 1 added: cookie_0.png goes with cookie_01.png.
        // The names stay distinct up to flavour 10; a flavour 11 would claim cookie_11.png, which
        // is the stand of flavour 1.
        assetgen::addPicture(kChooseFolder + "cookie_" + std::to_string(f) + ".png", 150, 150,
                             [&flavour, f](const Canvas& canvas) {
                                 flavourCookie(canvas.cr, flavour, 75, 75, 66, unsigned(f));
                             });
        // The flavour's stand: a plate with a ribbon in the flavour's colour.
        assetgen::addPicture(kChooseFolder + "cookie_" + std::to_string(f) + "1.png", 160, 60,
                             [&flavour](const Canvas& canvas) {
                                 cairo_t* cr = canvas.cr;
                                 auto rim = [](cairo_t* c) { ellipse(c, 80, 30, 74, 22); };
                                 cartoonShape(cr, rim, rgb(0xf4f7fb), 3);
                                 ellipse(cr, 80, 30, 52, 13);
                                 fillSolid(cr, withAlpha(flavour.dough, 0.8));
                                 outline(cr, darker(flavour.dough, 0.35), 3);
                             });
    }
    return true;
}

// --- The dough table --------------------------------------------------------------------------

PICTURE(kMakeFolder + "bg.jpg", 768, 1136) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xfff4d6), rgb(0xffe2a8));
    cairo_new_path(cr);
    // Twelve rows of sixteen squares are laid out, and those with an odd row and column sum are
    // skipped to make a chequered wall. Each tile is 42 in a cell of 48. The table is painted
    // last, from about y 250 down, over the lower rows.
    for (int row = 0; row * 48 < canvas.height * 0.5; ++row) {
        for (int column = 0; column * 48 < canvas.width; ++column) {
            if ((row + column) % 2)
                continue;
            roundedRect(cr, column * 48 + 3, row * 48 + 3, 42, 42, 6);
            fillSolid(cr, rgb(0xffffff, 0.45));
            cairo_new_path(cr);
        }
    }
    woodTable(cr, Box{-20, canvas.height * 0.22, canvas.width + 40, canvas.height * 0.8},
              canvas.height * 0.98);
}

PICTURE(kMakeFolder + "bowl.png", 340, 240) {
    bowl(canvas, true, false);
}
PICTURE(kMakeFolder + "bowl_noshade.png", 340, 240) {
    bowl(canvas, false, false);
}
PICTURE(kMakeFolder + "bowl_up.png", 340, 240) {
    bowl(canvas, false, true);
}
PICTURE(kMakeFolder + "spoon.png", 90, 260) {
    spoon(canvas);
}

// Two round arrows: stir!
PICTURE(kMakeFolder + "mix_prompt.png", 120, 120) {
    cairo_t* cr = canvas.cr;
    for (int arrow = 0; arrow < 2; ++arrow) {
        // The second arrow starts half a turn after the first. Each arc covers pi - 0.7 radians,
        // about 140 degrees, which leaves room for the heads.
        const double start = arrow * kPi + 0.3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 60, 60, 44, start, start + kPi - 0.7);
        outline(cr, rgb(0xff7a3c), 10);
        // The head's base crosses the ring 0.1 radians past the arc's end, 14 to either side, and
        // its point lies 16 further along the tangent. That is still about 0.25 radians short of
        // the next arrow's start.
        const double tip = start + kPi - 0.6;
        const double x = 60 + 44 * std::cos(tip);
        const double y = 60 + 44 * std::sin(tip);
        cairo_move_to(cr, x + 14 * std::cos(tip), y + 14 * std::sin(tip));
        cairo_line_to(cr, x - 14 * std::cos(tip), y - 14 * std::sin(tip));
        cairo_line_to(cr, x + 16 * std::cos(tip + kPi / 2), y + 16 * std::sin(tip + kPi / 2));
        cairo_close_path(cr);
        fillSolid(cr, rgb(0xff7a3c));
        outline(cr, darker(rgb(0xff7a3c), 0.4), 2);
    }
}

// The drop marker of the drag hint: an arrow pointing down into the bowl.
PICTURE(kMakeFolder + "down.png", 70, 90) {
    auto arrow = [](cairo_t* c) {
        cairo_move_to(c, 22, 6);
        cairo_line_to(c, 48, 6);
        cairo_line_to(c, 48, 46);
        cairo_line_to(c, 64, 46);
        cairo_line_to(c, 35, 84);
        cairo_line_to(c, 6, 46);
        cairo_line_to(c, 22, 46);
        cairo_close_path(c);
    };
    cartoonShape(canvas.cr, arrow, rgb(0x5cd65c), 4);
}

PICTURE(kMakeFolder + "milk.png", 130, 180) {
    milkCarton(canvas, true, false);
}
// Same canvas and coordinates as the picture with the shadow, so exchanging the two when the
// carton is lifted does not make it jump. The other ingredients follow the same rule.
PICTURE(kMakeFolder + "milk_noshade.png", 130, 180) {
    milkCarton(canvas, false, false);
}
PICTURE(kMakeFolder + "milk_pouring.png", 130, 180) {
    milkCarton(canvas, false, true);
}
// The bowl is drawn empty. Its sugar is sugar_inner.png, made by heap, so that it can sink on its
// own.
PICTURE(kMakeFolder + "sugar.png", 150, 140) {
    glassBowlOf(canvas, true, kWhite, false);
}
PICTURE(kMakeFolder + "sugar_noshade.png", 150, 140) {
    glassBowlOf(canvas, false, kWhite, false);
}
PICTURE(kMakeFolder + "sugar_inner.png", 110, 44) {
    heap(canvas, rgb(0xffffff));
}
PICTURE(kMakeFolder + "flour.png", 140, 180) {
    flourBag(canvas, true);
}
PICTURE(kMakeFolder + "flour_noshade.png", 140, 180) {
    flourBag(canvas, false);
}
PICTURE(kMakeFolder + "flour_inner.png", 90, 30) {
    heap(canvas, rgb(0xfbf7ee));
}
PICTURE(kMakeFolder + "egg.png", 100, 130) {
    egg(canvas, true);
}
PICTURE(kMakeFolder + "egg_noshade.png", 100, 130) {
    egg(canvas, false);
}
PICTURE(kMakeFolder + "butter.png", 130, 90) {
    butter(canvas, true);
}
PICTURE(kMakeFolder + "butter_noshade.png", 130, 90) {
    butter(canvas, false);
}
PICTURE(kMakeFolder + "butter_plate.png", 180, 80) {
    butterPlate(canvas);
}

ASSET_FAMILY {
    for (int frame = 0; frame < 4; ++frame) {
        // The frame number is copied into the function, since the loop variable no longer exists
        // when the picture is drawn later.
        assetgen::addPicture(kMakeFolder + "bowl_egg" + std::to_string(frame) + ".png", 100, 180,
                             [frame](const Canvas& canvas) { crackingEgg(canvas.cr, frame); });
    }
    return true;
}

PICTURE(kMakeFolder + "milk_inbowl.png", 200, 110) {
    puddle(canvas, rgb(0xfdfdff));
}
PICTURE(kMakeFolder + "flour_inbowl.png", 150, 90) {
    heap(canvas, rgb(0xfbf7ee));
}
PICTURE(kMakeFolder + "sugar_inbowl.png", 110, 60) {
    heap(canvas, rgb(0xffffff));
}
PICTURE(kMakeFolder + "egg_inbowl.png", 90, 70) {
    cairo_t* cr = canvas.cr;
    // With lumpiness 0.08 the white reaches at most 32.4 from its centre, inside the 35 available
    // above and below.
    auto white = [](cairo_t* c) { blob(c, 45, 35, 30, 0.08, 9); };
    cartoonShape(cr, white, rgb(0xfffdf6), 2);
    auto yolk = [](cairo_t* c) { ellipse(c, 45, 35, 15, 14); };
    cartoonShape(cr, yolk, rgb(0xffc21e), 3);
}
PICTURE(kMakeFolder + "butter_inbowl.png", 80, 60) {
    butterBlock(canvas.cr, 6, 6, 70, 50);
}

ASSET_FAMILY {
    for (int f = 0; f < kFlavourCount; ++f) {
        const Flavour& flavour = flavourOf(f);
        const std::string number = std::to_string(f);
        assetgen::addPicture(
            kMakeFolder + "vanilla_" + number + ".png", 90, 160,
            [&flavour](const Canvas& canvas) { flavourBottle(canvas, flavour, true, false); });
        assetgen::addPicture(
            kMakeFolder + "vanilla_" + number + "_noshade.png", 90, 160,
            [&flavour](const Canvas& canvas) { flavourBottle(canvas, flavour, false, false); });
        assetgen::addPicture(
            kMakeFolder + "vanilla_" + number + "_pouring.png", 90, 160,
            [&flavour](const Canvas& canvas) { flavourBottle(canvas, flavour, false, true); });
        // Uses the same colour as the liquid in the bottle, so what is poured matches what lands
        // in the bowl.
        assetgen::addPicture(kMakeFolder + "vanilla_inbowl_" + number + ".png", 70, 50,
                             [&flavour](const Canvas& canvas) { puddle(canvas, flavour.extract); });
        for (int stage = 0; stage < kDoughStages; ++stage) {
            assetgen::addPicture(
                kMakeFolder + flavour.doughBase + std::to_string(stage) + ".png", 200, 200,
                [&flavour, stage](const Canvas& canvas) { doughStage(canvas, flavour, stage); });
        }
    }
    return true;
}
