// The cake batter screen: the pink mixing bowl, the ten ingredients with the open boxes and
// bottles that pour them, what each leaves in the bowl, the whisk and its stirring frames, and
// the batter of every flavour from lumpy to smooth.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kMake = "kelvra/png/cake/make/";

// The bowl's opening, in the bowl picture's frame (y down). What lies in the bowl shows inside
// it, between the back (make_bowl) and the front wall (make_bowl1).
constexpr double kBowlW = 330;
constexpr double kBowlH = 260;
constexpr double kRimX = kBowlW / 2;
constexpr double kRimY = 95;
constexpr double kRimRx = 155;
constexpr double kRimRy = 62;
const Colour kBowlPink = rgb(0xff9fc4);

const BowlShape kBowl = {kRimX, kRimY, kRimRx, kRimRy, kBowlH - 10, 130, 90};

// Hearts round the belly.
void bowlOf(cairo_t* cr, bool inside) {
    mixingBowl(cr, kBowl, kBowlPink, inside, [](cairo_t* c) {
        for (int heart = -2; heart <= 2; ++heart) {
            art::heart(c, kRimX + heart * 50, 200 - std::abs(heart) * 8, 22);
            fillSolid(c, rgb(0xffffff, 0.85));
            cairo_new_path(c);
        }
    });
}

// A picture placed in the bowl with its lower left corner at (x, y) of the bowl (y up) is
// drawn in the bowl's own frame, clipped to the opening, so it lands where the bowl shows it.
void bowlFrame(const Canvas& canvas, double x, double y) {
    cairo_translate(canvas.cr, -x, canvas.height + y - kBowlH);
    ellipse(canvas.cr, kRimX, kRimY, kRimRx - 4, kRimRy - 4);
    cairo_clip(canvas.cr);
}

// A heap or pool of something lying in the bowl, centred on (cx, cy) of the bowl's frame.
void pile(cairo_t* cr, double cx, double cy, double rx, double ry, Colour colour) {
    auto shape = [=](cairo_t* c) { ellipse(c, cx, cy, rx, ry); };
    cartoonShape(cr, shape, colour, 3);
}

void grains(cairo_t* cr, double cx, double cy, double rx, double ry, int count) {
    for (int grain = 0; grain < count; ++grain) {
        const double angle = grain * 2.4;
        const double r = 0.2 + 0.75 * ((grain * 37) % 10) / 10.0;
        sparkle(cr, cx + std::cos(angle) * rx * r, cy + std::sin(angle) * ry * r, 3.5);
    }
}

// --- Boxes, bags and bottles --------------------------------------------------------------

// The sugar box: a white box with a blue band and a sugar cube; its spout is on its left
// side, about 49 up from its bottom, where the sugar runs out as it tips.
void sugarBox(cairo_t* cr) {
    auto box = [](cairo_t* c) { roundedRect(c, 14, 16, 86, 80, 10); };
    cartoonShape(cr, box, rgb(0xf6fbff), 4);
    roundedRect(cr, 16, 44, 82, 28, 4);
    fillShaded(cr, rgb(0x4f9cf0));
    cairo_new_path(cr);
    auto cube = [](cairo_t* c) { roundedRect(c, 44, 48, 22, 20, 4); };
    cartoonShape(cr, cube, kWhite, 2);
    auto spout = [](cairo_t* c) { polygon(c, {{16, 42}, {2, 48}, {2, 58}, {16, 60}}); };
    cartoonShape(cr, spout, rgb(0xdbe9f8), 3);
}

void flourBag(cairo_t* cr, bool open) {
    const Colour paper = rgb(0xf3dfb8);
    auto bag = [open](cairo_t* c) {
        cairo_move_to(c, 20, open ? 24 : 30);
        cairo_curve_to(c, 8, 60, 8, 100, 16, 114);
        cairo_line_to(c, 94, 114);
        cairo_curve_to(c, 102, 100, 102, 60, 90, open ? 24 : 30);
        if (!open) {
            for (int fold = 0; fold < 4; ++fold)
                cairo_line_to(c, 90 - fold * 23 - 11, fold % 2 ? 30 : 20);
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, bag, paper, 4);
    if (open) {
        ellipse(cr, 55, 24, 35, 10);
        fillSolid(cr, kWhite);
        outline(cr, darker(paper, 0.5), 3);
    }
    // A wheat ear on the front.
    cairo_move_to(cr, 55, 100);
    cairo_line_to(cr, 55, 56);
    outline(cr, rgb(0xc08a2a), 3);
    for (int grain = 0; grain < 3; ++grain) {
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 55 + side * 7, 62 + grain * 11, 6, 4);
            fillShaded(cr, rgb(0xe8b840));
            outline(cr, rgb(0xa06a1a), 1.5);
        }
    }
}

void oneEgg(cairo_t* cr, double cx, double cy, double size) {
    auto shell = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, size / 60, size / 60);
        cairo_move_to(c, 0, -30);
        cairo_curve_to(c, 20, -30, 26, 6, 24, 12);
        cairo_curve_to(c, 22, 26, 12, 32, 0, 32);
        cairo_curve_to(c, -12, 32, -22, 26, -24, 12);
        cairo_curve_to(c, -26, 6, -20, -30, 0, -30);
        cairo_close_path(c);
        cairo_restore(c);
    };
    cartoonShape(cr, shell, rgb(0xfbe6cc), 3);
}

// A carton with `eggs` of its two eggs left.
void eggCarton(cairo_t* cr, int eggs) {
    for (int egg = 0; egg < eggs; ++egg)
        oneEgg(cr, 42 + egg * 46, 34, 44);
    auto tray = [](cairo_t* c) {
        cairo_move_to(c, 8, 40);
        for (int cup = 0; cup < 2; ++cup) {
            const double x = 8 + cup * 57;
            cairo_curve_to(c, x + 10, 76, x + 47, 76, x + 57, 40);
        }
        cairo_line_to(c, 122, 40);
        cairo_line_to(c, 114, 74);
        cairo_line_to(c, 16, 74);
        cairo_close_path(c);
    };
    cartoonShape(cr, tray, rgb(0xd9b48a), 3.5);
}

// A basket of the fruit, or a handful of it.
void berryBasket(cairo_t* cr, bool strawberries) {
    for (int berry = 0; berry < 5; ++berry) {
        const double x = 28 + berry * 14;
        const double y = 34 - (berry % 2) * 10;
        if (strawberries)
            strawberry(cr, x, y, 30, -0.3 + berry * 0.15);
        else
            blueberry(cr, x, y, 12);
    }
    auto basket = [](cairo_t* c) { polygon(c, {{8, 36}, {102, 36}, {92, 84}, {18, 84}}); };
    cartoonShape(cr, basket, strawberries ? rgb(0x8fd66a) : rgb(0x9ec9ff), 3.5);
    for (int slat = 1; slat < 4; ++slat) {
        cairo_move_to(cr, 10 + slat * 2, 36 + slat * 12);
        cairo_line_to(cr, 100 - slat * 2, 36 + slat * 12);
    }
    outline(cr, rgb(0xffffff, 0.7), 2.5);
}

void handful(const Canvas& canvas, bool strawberries) {
    cairo_t* cr = canvas.cr;
    for (int berry = 0; berry < 4; ++berry) {
        const double x = 22 + (berry % 2) * 30 + (berry / 2) * 8;
        const double y = 22 + (berry / 2) * 22;
        if (strawberries)
            strawberry(cr, x, y, 30, -0.4 + berry * 0.3);
        else
            blueberry(cr, x, y, 13);
    }
}

void chocolateBar(cairo_t* cr, double width, double height, bool wrapped) {
    auto bar = [=](cairo_t* c) { roundedRect(c, 6, 6, width - 12, height - 12, 8); };
    cartoonShape(cr, bar, rgb(0x7a4424), 4);
    const int columns = int((width - 20) / 36);
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < 2; ++row) {
            roundedRect(cr, 14 + col * 36, 12 + row * (height - 24) / 2, 30, (height - 24) / 2 - 6,
                        5);
            fillShaded(cr, rgb(0x8e5330));
            outline(cr, rgb(0x4a2410), 2);
        }
    }
    if (wrapped) {
        roundedRect(cr, width * 0.45, 4, width * 0.55 - 4, height - 8, 6);
        fillShaded(cr, rgb(0xe8403a));
        outline(cr, rgb(0x8e1c18), 3);
        star(cr, width * 0.72, height / 2, 12, 5, 5);
        fillSolid(cr, rgb(0xffd23f));
        cairo_new_path(cr);
    }
}

// The green tea tin: round, with a leaf on its label; `open` without its lid.
void teaTin(cairo_t* cr, double cx, double top, double width, double height, bool open) {
    const Colour tin = rgb(0x5fb86a);
    auto body = [=](cairo_t* c) { roundedRect(c, cx - width / 2, top, width, height, 10); };
    cartoonShape(cr, body, tin, 4);
    teaLeaf(cr, cx, top + height * 0.55, width * 0.45, -kPi / 4);
    if (open) {
        ellipse(cr, cx, top, width / 2, 8);
        fillSolid(cr, rgb(0x9bd77a));
        outline(cr, darker(tin, 0.5), 3);
    } else {
        auto lid = [=](cairo_t* c) {
            roundedRect(c, cx - width / 2 - 4, top - 6, width + 8, 18, 6);
        };
        cartoonShape(cr, lid, rgb(0xf3c94b), 3);
    }
}

// The vanilla bottle, its neck up; `open` without its cork.
void vanillaBottle(cairo_t* cr, double cx, double top, double width, double height, bool open) {
    auto glass = [=](cairo_t* c) {
        roundedRect(c, cx - width * 0.16, top, width * 0.32, height * 0.3, 5);
        cairo_new_sub_path(c);
        roundedRect(c, cx - width / 2, top + height * 0.26, width, height * 0.74, 18);
    };
    cartoonShape(cr, glass, rgb(0xd8f0ff, 0.9), 4);
    roundedRect(cr, cx - width / 2 + 5, top + height * 0.45, width - 10, height * 0.52, 14);
    fillShaded(cr, rgb(0xc9853a));
    cairo_new_path(cr);
    vanillaFlower(cr, cx, top + height * 0.68, width * 0.26, 0);
    if (!open) {
        auto cork = [=](cairo_t* c) {
            roundedRect(c, cx - width * 0.2, top - 10, width * 0.4, 20, 5);
        };
        cartoonShape(cr, cork, rgb(0xc08a50), 3);
    }
    glossHighlight(cr, cx - width * 0.28, top + height * 0.5, 5, 18, 0.7);
}

void milkCarton(cairo_t* cr, double x, double y, bool open) {
    auto body = [=](cairo_t* c) { roundedRect(c, x, y + 36, 76, 90, 8); };
    cartoonShape(cr, body, rgb(0xf6faff), 4);
    auto roof = [=](cairo_t* c) {
        polygon(c, {{x, y + 38}, {x + 16, y + 8}, {x + 60, y + 8}, {x + 76, y + 38}});
    };
    cartoonShape(cr, roof, rgb(0xff7fae), 4);
    auto spout = [=](cairo_t* c) { roundedRect(c, x + 4, y, 26, 12, 4); };
    cartoonShape(cr, spout, open ? kWhite : rgb(0xff7fae), 3);
    roundedRect(cr, x + 10, y + 66, 56, 40, 10);
    fillShaded(cr, rgb(0xff7fae));
    cairo_new_path(cr);
    art::heart(cr, x + 38, y + 86, 22);
    fillSolid(cr, kWhite);
    cairo_new_path(cr);
}

// --- The whisk ------------------------------------------------------------------------------

// Drawn along its axis from the head at the lower left (0.14, 0.18 of the picture from its
// lower left) to the handle's end at the upper right; `batter` coats the wires while it stirs.
void whisk(const Canvas& canvas, double turn, bool batter) {
    cairo_t* cr = canvas.cr;
    const double headX = canvas.width * 0.14;
    const double headY = canvas.height * 0.82;
    cairo_translate(cr, headX, headY);
    cairo_rotate(cr, std::atan2(-0.80 * canvas.height, 0.76 * canvas.width) + turn);
    const Colour wire = rgb(0xb8c4d4);
    for (int loop = 0; loop < 4; ++loop) {
        const double width = 14 + loop * 10;
        cairo_move_to(cr, 170, -6);
        cairo_curve_to(cr, 110, -width, 0, -width * 1.2, -4, 0);
        cairo_curve_to(cr, 0, width * 1.2, 110, width, 170, 6);
        outline(cr, darker(wire, 0.45), 5);
        cairo_move_to(cr, 170, -6);
        cairo_curve_to(cr, 110, -width, 0, -width * 1.2, -4, 0);
        cairo_curve_to(cr, 0, width * 1.2, 110, width, 170, 6);
        outline(cr, wire, 2.5);
    }
    if (batter) {
        ellipse(cr, 18, 0, 26, 24);
        fillSolid(cr, rgb(0xfff0c8, 0.9));
        cairo_new_path(cr);
    }
    auto handle = [](cairo_t* c) { roundedRect(c, 160, -14, 110, 28, 14); };
    cartoonShape(cr, handle, rgb(0xff8fb8), 4);
    ellipse(cr, 256, 0, 5, 5);
    fillSolid(cr, kWhite);
    cairo_new_path(cr);
}

// --- The batter -----------------------------------------------------------------------------

struct BatterFlavour {
    const char* name;
    Colour colour;
    CakeTopping bits;
};

const BatterFlavour kBatterFlavours[] = {
    {"chocolate", rgb(0x8a4f2c), CakeTopping::ChocolateCurls},
    {"vanilla", rgb(0xf7e3a6), CakeTopping::VanillaFlowers},
    {"strawberry", rgb(0xff9cbc), CakeTopping::Strawberries},
    {"greentea", rgb(0x9fd27a), CakeTopping::TeaLeaves},
    {"blueberry", rgb(0x9a8ae0), CakeTopping::Blueberries},
};

void flavourBit(cairo_t* cr, CakeTopping bits, double x, double y, double size) {
    switch (bits) {
        case CakeTopping::ChocolateCurls:
            chocolateCurl(cr, x, y, size, 0.4);
            break;
        case CakeTopping::VanillaFlowers:
            vanillaFlower(cr, x, y, size * 0.4, 0.3);
            break;
        case CakeTopping::Strawberries:
            strawberry(cr, x, y, size, 0.3);
            break;
        case CakeTopping::TeaLeaves:
            teaLeaf(cr, x, y, size, 0.5);
            break;
        case CakeTopping::Blueberries:
            blueberry(cr, x, y, size * 0.4);
            break;
    }
}

// Stage 0 is lumpy, with flour, yolk and the flavour apart; stage 3 is smooth and glossy in
// the flavour's colour.
void batter(const Canvas& canvas, const BatterFlavour& flavour, int stage) {
    cairo_t* cr = canvas.cr;
    bowlFrame(canvas, kRimX - canvas.width / 2, 130 - canvas.height / 2);
    const double blend = stage / 3.0;
    const Colour base = mix(rgb(0xfff1c8), flavour.colour, 0.35 + 0.65 * blend);
    pile(cr, kRimX, kRimY + 12, kRimRx - 6, kRimRy - 10, base);
    const int lumps = 9 - stage * 3;
    for (int lump = 0; lump < lumps; ++lump) {
        const double x = kRimX - 100 + (lump * 53) % 200;
        const double y = kRimY - 10 + (lump * 29) % 40;
        if (lump % 3 == 0)
            pile(cr, x, y, 16, 9, kWhite);
        else if (lump % 3 == 1)
            pile(cr, x, y, 10, 9, rgb(0xffc21e));
        else
            flavourBit(cr, flavour.bits, x, y, 24);
    }
    // The whisk's swirl, and more shine as it gets smooth.
    cairo_save(cr);
    cairo_translate(cr, kRimX, kRimY + 12);
    cairo_scale(cr, 1.0, 0.35);
    cairo_arc(cr, 0, 0, 40 + stage * 12, 0.3, 1.6 * kPi);
    cairo_restore(cr);
    outline(cr, withAlpha(lighter(base, 0.5), 0.8), 5);
    glossHighlight(cr, kRimX - 60, kRimY - 8, 30 + stage * 8, 8, 0.2 + 0.2 * stage);
}

}  // namespace

// --- The bowl -------------------------------------------------------------------------------

PICTURE(kMake + "make_bowl.png", 330, 260) {
    tableShadow(canvas.cr, kRimX, kBowlH - 12, 120);
    bowlOf(canvas.cr, true);
}

// The front wall alone, over what lies in the bowl.
PICTURE(kMake + "make_bowl1.png", 330, 260) {
    bowlOf(canvas.cr, false);
}

// --- The ingredients at rest ----------------------------------------------------------------

PICTURE(kMake + "make_sugar0.png", 110, 100) {
    sugarBox(canvas.cr);
}
PICTURE(kMake + "sugar_shadow.png", 110, 100) {
    tableShadow(canvas.cr, 57, 94, 46);
}
PICTURE(kMake + "make_flour0.png", 110, 120) {
    flourBag(canvas.cr, false);
}
PICTURE(kMake + "flour_shadow.png", 110, 120) {
    tableShadow(canvas.cr, 55, 114, 46);
}
ASSET_FAMILY {
    for (int eggs = 0; eggs <= 2; ++eggs) {
        assetgen::addPicture(kMake + "make_egg" + std::to_string(2 - eggs) + ".png", 130, 80,
                             [eggs](const Canvas& canvas) { eggCarton(canvas.cr, eggs); });
    }
    for (int frame = 1; frame <= 3; ++frame) {
        assetgen::addPicture(kMake + "egg" + std::to_string(frame) + ".png", 100, 130,
                             [frame](const Canvas& canvas) { crackingEgg(canvas.cr, frame); });
    }
    return true;
}
PICTURE(kMake + "egg0.png", 60, 76) {
    oneEgg(canvas.cr, 30, 38, 56);
}
PICTURE(kMake + "make_blueberry0.png", 110, 90) {
    berryBasket(canvas.cr, false);
}
PICTURE(kMake + "make_blueberry1.png", 80, 70) {
    handful(canvas, false);
}
PICTURE(kMake + "make_strawberry0.png", 110, 90) {
    berryBasket(canvas.cr, true);
}
PICTURE(kMake + "make_strawberry1.png", 80, 70) {
    handful(canvas, true);
}
PICTURE(kMake + "make_chocolate0.png", 110, 80) {
    cairo_translate(canvas.cr, 0, 10);
    chocolateBar(canvas.cr, 110, 60, true);
}
PICTURE(kMake + "make_greentea0.png", 90, 110) {
    teaTin(canvas.cr, 45, 14, 70, 90, false);
}
PICTURE(kMake + "make_vanilla0.png", 70, 120) {
    vanillaBottle(canvas.cr, 35, 14, 56, 102, false);
}
PICTURE(kMake + "make_milk0.png", 90, 130) {
    milkCarton(canvas.cr, 7, 0, false);
}
PICTURE(kMake + "milk_shadow.png", 90, 130) {
    tableShadow(canvas.cr, 45, 124, 40);
}
PICTURE(kMake + "make_butter0.png", 130, 70) {
    cairo_t* cr = canvas.cr;
    tableShadow(cr, 65, 60, 58);
    auto rim = [](cairo_t* c) { ellipse(c, 65, 42, 60, 20); };
    cartoonShape(cr, rim, rgb(0xf4f7fb), 4);
    ellipse(cr, 65, 40, 42, 12);
    fillSolid(cr, rgb(0xdde6f0));
    cairo_new_path(cr);
}
// The piece lies on the plate from the plate's lower left corner.
PICTURE(kMake + "butter.png", 80, 50) {
    butterBlock(canvas.cr, 4, 4, 72, 42);
}
PICTURE(kMake + "butter_shadow.png", 80, 50) {
    tableShadow(canvas.cr, 36, 46, 32);
}

// --- Pouring ----------------------------------------------------------------------------------

// The open bag's mouth at its upper left, (w - 170, h - 25) from its lower left.
PICTURE(kMake + "make_flour1.png", 200, 160) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 0, 2);
    cairo_scale(cr, 1.1, 1.2);
    flourBag(cr, true);
}
// The bar drops its chips from under its right end, at (241, -5).
PICTURE(kMake + "make_chocolate1.png", 260, 90) {
    chocolateBar(canvas.cr, 260, 90, false);
}
PICTURE(kMake + "chocolate.png", 26, 20) {
    auto chip = [](cairo_t* c) {
        cairo_move_to(c, 4, 18);
        cairo_curve_to(c, 6, 6, 10, 2, 13, 2);
        cairo_curve_to(c, 16, 2, 20, 6, 22, 18);
        cairo_close_path(c);
    };
    cartoonShape(canvas.cr, chip, rgb(0x6a3a1e), 2);
}
// Turned over the bowl; its opening near (160, 183) from its lower left.
PICTURE(kMake + "make_greentea1.png", 200, 200) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 160, 17);
    cairo_rotate(cr, kPi / 2);
    teaTin(cr, 60, 0, 80, 110, true);
}
// Its neck near (100, 286) from its lower left.
PICTURE(kMake + "make_vanilla1.png", 200, 300) {
    vanillaBottle(canvas.cr, 100, 14, 90, 190, true);
}
PICTURE(kMake + "oil drop.png", 24, 32) {
    auto drop = [](cairo_t* c) {
        cairo_move_to(c, 12, 2);
        cairo_curve_to(c, 22, 14, 22, 30, 12, 30);
        cairo_curve_to(c, 2, 30, 2, 14, 12, 2);
        cairo_close_path(c);
    };
    cartoonShape(canvas.cr, drop, rgb(0xc9853a), 2);
}
// The spout at its upper left, (w - 172, h - 10) from its lower left.
PICTURE(kMake + "make_milk1.png", 200, 200) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 24, 4);
    cairo_scale(cr, 1.4, 1.4);
    milkCarton(cr, 0, 0, true);
}

// --- What lies in the bowl, each drawn where the screen puts it -------------------------------

PICTURE(kMake + "bowl_sugar.png", 300, 200) {
    bowlFrame(canvas, 15 - 150, 80 - 100);
    pile(canvas.cr, 105, 112, 52, 18, rgb(0xfbfdff));
    grains(canvas.cr, 105, 110, 45, 12, 12);
}
PICTURE(kMake + "bowl_flour.png", 330, 240) {
    bowlFrame(canvas, 0, 10);
    pile(canvas.cr, 195, 114, 70, 24, rgb(0xfffaf0));
    grains(canvas.cr, 195, 110, 60, 16, 8);
}
PICTURE(kMake + "egg.png", 80, 56) {
    cairo_t* cr = canvas.cr;
    pile(cr, 40, 30, 34, 20, rgb(0xffffff, 0.95));
    pile(cr, 40, 28, 15, 13, rgb(0xffc21e));
    glossHighlight(cr, 35, 23, 5, 3, 0.8);
}
// The berries and the strawberries fall into the bowl from 100 above where they first show:
// each picture is drawn where it comes to rest.
PICTURE(kMake + "bowl_blueberry.png", 230, 160) {
    bowlFrame(canvas, 50, 125 + 100 - 200);
    for (int berry = 0; berry < 7; ++berry)
        blueberry(canvas.cr, 110 + berry * 16, 126 + (berry % 3) * 6, 10);
}
PICTURE(kMake + "bowl_chocolate.png", 250, 150) {
    bowlFrame(canvas, 40, 35);
    pile(canvas.cr, 175, 122, 70, 20, rgb(0x6a3a1e));
    glossHighlight(canvas.cr, 160, 116, 30, 5, 0.4);
}
PICTURE(kMake + "bowl_greentea.png", 230, 140) {
    bowlFrame(canvas, 50, 45);
    pile(canvas.cr, 170, 114, 60, 18, rgb(0x8fce6f));
    grains(canvas.cr, 170, 112, 50, 12, 6);
}
PICTURE(kMake + "bowl_strawberry.png", 150, 90) {
    bowlFrame(canvas, 100, 130 + 100 - 160);
    for (int berry = 0; berry < 4; ++berry)
        strawberry(canvas.cr, 135 + berry * 22, 128 + (berry % 2) * 8, 26, -0.5 + berry * 0.3);
}
PICTURE(kMake + "bowl_vanilla.png", 130, 60) {
    bowlFrame(canvas, 103, 130);
    pile(canvas.cr, 168, 116, 42, 10, rgb(0xc9853a, 0.85));
    vanillaFlower(canvas.cr, 168, 112, 9, 0.2);
}
// Behind the bowl: only the milk that peeks over the back rim shows.
PICTURE(kMake + "bowl_milk.png", 330, 270) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 0, canvas.height - kBowlH);
    ellipse(cr, kRimX, kRimY - 26, kRimRx - 20, 30);
    fillVertical(cr, kRimY - 56, kRimY, kWhite, rgb(0xf0f4fa));
    cairo_new_path(cr);
}
PICTURE(kMake + "bowl_milk1.png", 330, 270) {
    bowlFrame(canvas, 0, 0);
    // Thin enough for what is already in the bowl to show through.
    pile(canvas.cr, kRimX, kRimY + 14, kRimRx - 20, kRimRy - 18, rgb(0xfbfdff, 0.6));
    glossHighlight(canvas.cr, kRimX - 40, kRimY + 4, 50, 8, 0.5);
}

// --- The whisk and the batter ---------------------------------------------------------------

PICTURE(kMake + "make_whisk0.png", 200, 300) {
    whisk(canvas, 0, false);
}
PICTURE(kMake + "make_whisk1.png", 200, 300) {
    whisk(canvas, 0, true);
}
PICTURE(kMake + "make_whisk1_1.png", 200, 300) {
    whisk(canvas, 0.08, true);
}
PICTURE(kMake + "make_whisk1_2.png", 200, 300) {
    whisk(canvas, -0.08, true);
}

ASSET_FAMILY {
    for (const BatterFlavour& flavour : kBatterFlavours) {
        for (int stage = 0; stage < 4; ++stage) {
            assetgen::addPicture(
                kMake + "mix_" + flavour.name + std::to_string(stage) + ".png", 300, 200,
                [&flavour, stage](const Canvas& canvas) { batter(canvas, flavour, stage); });
        }
    }
    return true;
}
