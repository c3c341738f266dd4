// The decoration table: the background, the item column and its selection frame, the tabs, the
// finger-painting brush, the icings (four per cookie shape that follow its outline, thirteen
// patterns for every shape), candies, creams, fruit pieces, nuts, toppings, forks, the twenty
// plates shared with the cake, the fruit tart's tray and rim, and the box of a placed piece.
//
// Every item has a picture that goes on the food and an icon for the column: the same drawing
// on a rounded tile.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Registry.h"
#include "pictures/CookieLooks.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kIcons = "kelvra/icon_category/";
const std::string kPictures = "kelvra/category/";
const std::string kUi = "kelvra/ui/dec/";
const std::string kTart = "kelvra/png/Fruit Tart/4/";
constexpr int kIconSize = 120;
// Wider than kIconSize because a plate is drawn wider than it is high.
constexpr int kPlateIconWidth = 140;
// Matches the six entries of the candy and cream colour tables, so items of one category don't
// repeat a colour taken straight from their index.
constexpr int kItemsPerCategory = 6;
constexpr int kPlates = 20;
constexpr int kTartFruits = 8;
constexpr int kIcingsPerShape = 4;
// Numbers below this belong to cookie shapes, four to a shape, which leaves room for ten shapes
// before the two ranges would collide.
constexpr int kSharedIcingFirst = 40;
constexpr int kSharedIcingLast = 52;
// The baked cookie's picture size, which the icings must match.
constexpr int kCookieSize = 360;

// Draws one item centred on (cx, cy) within a square of side `size`.
using ItemDrawing = std::function<void(cairo_t*, double cx, double cy, double size, int variant)>;

// Six entries; a caller must reduce its index modulo 6.
const Colour kCandyColours[] = {rgb(0xff5c8a), rgb(0xffc23c), rgb(0x5cc8ff),
                                rgb(0x7ed957), rgb(0xb07cff), rgb(0xff8c42)};

// The body draws around the origin and is run before the function returns, so it may capture
// locals by reference. Cairo's save and restore cover the transform, colour, line width and clip
// but not the path, so a body should finish its path or clear it.
void withTransform(cairo_t* cr, double cx, double cy, double turn,
                   const std::function<void()>& body) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    body();
    cairo_restore(cr);
}

// --- Candies -------------------------------------------------------------------------------

void gummyBear(cairo_t* cr, double s, Colour colour) {
    auto body = [s](cairo_t* c) {
        // The parts are subpaths of one path, and cairo_new_sub_path stops a connecting line from
        // being drawn between one ellipse and the next. From ears to feet the bear spans -0.43 to
        // 0.46 of s, just inside the item's square.
        ellipse(c, 0, s * 0.12, s * 0.24, s * 0.28);
        cairo_new_sub_path(c);
        ellipse(c, 0, -s * 0.22, s * 0.2, s * 0.17);
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(c);
            ellipse(c, side * s * 0.15, -s * 0.36, s * 0.07, s * 0.07);
            cairo_new_sub_path(c);
            ellipse(c, side * s * 0.24, s * 0.02, s * 0.08, s * 0.12);
            cairo_new_sub_path(c);
            ellipse(c, side * s * 0.15, s * 0.38, s * 0.1, s * 0.08);
        }
    };
    cartoonShape(cr, body, withAlpha(colour, 0.92), s * 0.03);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * s * 0.07, -s * 0.24, s * 0.025, s * 0.03);
        fillSolid(cr, kInk);
        // The fill helpers leave the path in place, which is what lets an outline follow a fill. A
        // shape that is only filled therefore has to be cleared, or the next fill would paint it
        // again.
        cairo_new_path(cr);
    }
}

void lollipop(cairo_t* cr, double s, Colour colour) {
    // The stick goes first and starts at the origin, so the disc, which reaches down to 0.2 of s,
    // hides its upper end.
    cairo_rectangle(cr, -s * 0.03, 0, s * 0.06, s * 0.46);
    fillSolid(cr, rgb(0xfff4e0));
    outline(cr, rgb(0xc9a27a), s * 0.015);
    auto disc = [s](cairo_t* c) { ellipse(c, 0, -s * 0.1, s * 0.3, s * 0.3); };
    cartoonShape(cr, disc, colour, s * 0.03);
    cairo_set_line_width(cr, s * 0.05);
    setColour(cr, kWhite);
    // Two full turns whose radius grows evenly from 0 to 0.26 of s, which stays inside the disc's
    // 0.3. Halfway, at 2 * kPi, the radius is 0.13.
    for (double t = 0; t < 4 * kPi; t += 0.1) {
        const double r = s * 0.26 * t / (4 * kPi);
        const double x = r * std::cos(t), y = -s * 0.1 + r * std::sin(t);
        t == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
}

void jellyBean(cairo_t* cr, double s, Colour colour) {
    auto bean = [s](cairo_t* c) {
        cairo_move_to(c, -s * 0.36, 0);
        cairo_curve_to(c, -s * 0.38, -s * 0.3, s * 0.38, -s * 0.3, s * 0.36, 0);
        // The two lower curves meet at the dent in the middle. Their control points at (0.1, 0.1)
        // and (-0.1, 0.14) lie on one line through (0, 0.12), so the join is smooth rather than a
        // corner.
        cairo_curve_to(c, s * 0.34, s * 0.22, s * 0.1, s * 0.1, 0, s * 0.12);
        cairo_curve_to(c, -s * 0.1, s * 0.14, -s * 0.34, s * 0.22, -s * 0.36, 0);
        cairo_close_path(c);
    };
    cartoonShape(cr, bean, colour, s * 0.03);
    glossHighlight(cr, -s * 0.1, -s * 0.1, s * 0.12, s * 0.05);
}

void sugarButtons(cairo_t* cr, double s, int variant) {
    const double places[][2] = {{-0.18, -0.14}, {0.18, -0.1}, {0.0, 0.18}};
    for (int i = 0; i < 3; ++i) {
        const double x = places[i][0] * s, y = places[i][1] * s;
        auto button = [=](cairo_t* c) { ellipse(c, x, y, s * 0.18, s * 0.15); };
        // Steps of two through six colours give three different buttons: variant 3 takes entries
        // 3, 5 and 1.
        cartoonShape(cr, button, kCandyColours[(variant + i * 2) % 6], s * 0.025);
    }
}

void gumdrop(cairo_t* cr, double s, Colour colour) {
    auto drop = [s](cairo_t* c) {
        cairo_move_to(c, -s * 0.34, s * 0.26);
        cairo_curve_to(c, -s * 0.36, -s * 0.36, s * 0.36, -s * 0.36, s * 0.34, s * 0.26);
        cairo_close_path(c);
    };
    cartoonShape(cr, drop, colour, s * 0.03);
    // The seed is a constant, so the grains don't depend on the colour or on the size; their
    // places scale with s.
    Scatter scatter(17);
    for (int i = 0; i < 14; ++i) {
        ellipse(cr, (scatter.next() - 0.5) * s * 0.5, (scatter.next() - 0.6) * s * 0.45, s * 0.02,
                s * 0.02);
        fillSolid(cr, rgb(0xffffff, 0.85));
        cairo_new_path(cr);
    }
}

void wrappedSweet(cairo_t* cr, double s, Colour colour) {
    for (double side : {-1.0, 1.0}) {
        // The wrapper ends have their points at 0.2 of s, and the middle drawn over them reaches
        // 0.24, so the joins are hidden.
        cairo_move_to(cr, side * s * 0.2, 0);
        cairo_line_to(cr, side * s * 0.44, -s * 0.18);
        cairo_line_to(cr, side * s * 0.44, s * 0.18);
        cairo_close_path(cr);
        fillSolid(cr, lighter(colour, 0.3));
        outline(cr, darker(colour, 0.4), s * 0.02);
    }
    auto middle = [s](cairo_t* c) { ellipse(c, 0, 0, s * 0.24, s * 0.2); };
    cartoonShape(cr, middle, colour, s * 0.03);
    cairo_set_line_width(cr, s * 0.04);
    setColour(cr, rgb(0xffffff, 0.8));
    cairo_move_to(cr, -s * 0.1, -s * 0.16);
    cairo_line_to(cr, s * 0.02, s * 0.18);
    cairo_stroke(cr);
}

// The variant picks the shape as well as the colour. Anything from 5 up falls to the wrapped
// sweet, while the colour index still wraps, so a larger number draws a valid item.
void candy(cairo_t* cr, double cx, double cy, double size, int variant) {
    const Colour colour = kCandyColours[variant % 6];
    withTransform(cr, cx, cy, 0, [&] {
        switch (variant) {
            case 0:
                gummyBear(cr, size, colour);
                break;
            case 1:
                lollipop(cr, size, colour);
                break;
            case 2:
                jellyBean(cr, size, colour);
                break;
            case 3:
                // Takes the variant instead of the colour because each button picks its own.
                sugarButtons(cr, size, variant);
                break;
            case 4:
                gumdrop(cr, size, colour);
                break;
            default:
                wrappedSweet(cr, size, colour);
                break;
        }
    });
}

// --- Creams --------------------------------------------------------------------------------

const Colour kCreamColours[] = {rgb(0xffb3cf), rgb(0xfffaf0), rgb(0x9a5b3a),
                                rgb(0xa8eac4), rgb(0xfff09a), rgb(0xb8d8ff)};

// A piped rosette: petals around a swirl, seen from above.
void rosette(cairo_t* cr, double cx, double cy, double size, Colour colour, int petals) {
    const double r = size * 0.42;
    auto outlinePath = [=](cairo_t* c) {
        // Eight points per petal: six petals make 48 steps of 7.5 degrees. The cosine completes
        // one wave per petal and moves the radius by 12 percent either way, so the furthest point
        // is 0.42 * 1.12, about 0.47 of size, and still inside the square.
        for (int i = 0; i <= petals * 8; ++i) {
            const double a = 2 * kPi * i / (petals * 8);
            const double bump = 1 + 0.12 * std::cos(a * petals);
            const double x = cx + r * bump * std::cos(a), y = cy + r * bump * std::sin(a);
            i == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, outlinePath, colour, size * 0.025);
    cairo_set_line_width(cr, size * 0.035);
    setColour(cr, darker(colour, 0.18));
    // The swirl winds inwards for nearly two and a half turns. It starts at about 0.83 of r,
    // inside the petals' valleys at 0.88, and shrinks towards zero at 5 * kPi.
    for (double t = 0.4; t < 5 * kPi; t += 0.08) {
        const double rr = r * 0.85 * (1 - t / (5 * kPi));
        const double x = cx + rr * std::cos(t), y = cy + rr * std::sin(t);
        // The comparison is exact because t starts from the same literal; it is true on the first
        // step only.
        t == 0.4 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    glossHighlight(cr, cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.14, 0.6);
}

void cookieCream(cairo_t* cr, double cx, double cy, double size, int variant) {
    // Petal counts run 6, 7, 8 and repeat, so variants 0 and 3 share an outline and differ in
    // colour.
    rosette(cr, cx, cy, size, kCreamColours[variant % 6], 6 + variant % 3);
}

// A whipped dollop from the side: three rising tiers and a curl on top.
void creamDollop(cairo_t* cr, double cx, double cy, double size, int variant) {
    // Shifted by one entry against cookieCream, so the same number gives a different colour in the
    // two cream categories.
    const Colour colour = kCreamColours[(variant + 1) % 6];
    const double s = size;
    // Tiers are drawn from the bottom up, each over the one below. Their centres are 0.17 of s
    // apart but each is 0.26 high, so they overlap and no gap opens between them.
    for (int tier = 0; tier < 3; ++tier) {
        const double w = s * (0.44 - tier * 0.11), y = cy + s * (0.22 - tier * 0.17);
        auto puff = [=](cairo_t* c) { ellipse(c, cx, y, w, s * 0.13); };
        cartoonShape(cr, puff, colour, s * 0.025);
    }
    auto curl = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.08, cy - s * 0.24);
        cairo_curve_to(c, cx - s * 0.06, cy - s * 0.46, cx + s * 0.12, cy - s * 0.42, cx + s * 0.04,
                       cy - s * 0.3);
        cairo_close_path(c);
    };
    cartoonShape(cr, curl, colour, s * 0.025);
    // Odd variants get a cherry, drawn last so that it sits in front of the curl.
    if (variant % 2) {
        cherry(cr, cx + s * 0.02, cy - s * 0.32, s * 0.08);
    }
}

// --- Fruit ---------------------------------------------------------------------------------

void strawberrySlice(cairo_t* cr, double s) {
    auto slice = [s](cairo_t* c) {
        cairo_move_to(c, 0, s * 0.42);
        cairo_curve_to(c, -s * 0.5, s * 0.05, -s * 0.35, -s * 0.4, 0, -s * 0.34);
        cairo_curve_to(c, s * 0.35, -s * 0.4, s * 0.5, s * 0.05, 0, s * 0.42);
        cairo_close_path(c);
    };
    cartoonShape(cr, slice, rgb(0xf0304a), s * 0.03);
    // The paler core repeats the outer outline at a smaller scale, which leaves an even-looking
    // red border around it.
    cairo_move_to(cr, 0, s * 0.3);
    cairo_curve_to(cr, -s * 0.3, s * 0.02, -s * 0.2, -s * 0.26, 0, -s * 0.2);
    cairo_curve_to(cr, s * 0.2, -s * 0.26, s * 0.3, s * 0.02, 0, s * 0.3);
    fillSolid(cr, rgb(0xff9aa8));
    cairo_new_path(cr);
    Scatter scatter(5);
    for (int i = 0; i < 10; ++i) {
        ellipse(cr, (scatter.next() - 0.5) * s * 0.4, (scatter.next() - 0.5) * s * 0.4, s * 0.018,
                s * 0.03);
        fillSolid(cr, rgb(0xfff2b0));
        cairo_new_path(cr);
    }
}

void blueberries(cairo_t* cr, double s) {
    const double places[][2] = {{-0.17, 0.1}, {0.17, 0.12}, {0.0, -0.16}};
    // The upper berry comes last in the list and so lies over the two lower ones.
    for (const auto& p : places) {
        auto berry = [&](cairo_t* c) { ellipse(c, p[0] * s, p[1] * s, s * 0.2, s * 0.2); };
        cartoonShape(cr, berry, rgb(0x4a5fc8), s * 0.025);
        star(cr, p[0] * s, p[1] * s - s * 0.05, s * 0.05, s * 0.02, 5);
        fillSolid(cr, rgb(0x2a2f6a));
        cairo_new_path(cr);
    }
}

void kiwiSlice(cairo_t* cr, double s) {
    auto ring = [s](cairo_t* c) { ellipse(c, 0, 0, s * 0.44, s * 0.44); };
    cartoonShape(cr, ring, rgb(0x8a6a3a), s * 0.02);
    // The flesh is 0.05 of s smaller than the disc beneath it, and that difference is what shows
    // as the brown skin.
    ellipse(cr, 0, 0, s * 0.39, s * 0.39);
    fillRadial(cr, 0, 0, s * 0.39, rgb(0xd8f06a), rgb(0x6cc23a));
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.11, s * 0.11);
    fillSolid(cr, rgb(0xfaffd8));
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
        // Fourteen seeds evenly round a circle of 0.19 of s, between the core's edge at 0.11 and
        // the skin.
        const double a = 2 * kPi * i / 14;
        ellipse(cr, std::cos(a) * s * 0.19, std::sin(a) * s * 0.19, s * 0.022, s * 0.022);
        fillSolid(cr, rgb(0x2a2010));
        cairo_new_path(cr);
    }
}

void raspberry(cairo_t* cr, double s) {
    for (int row = 0; row < 4; ++row) {
        // The last row has three drupes instead of four, because the comparison counts as 1 there.
        // With the half step that odd rows get, they land at -0.16, 0 and 0.16 of s, centred under
        // the berry. Neighbours are 0.16 apart with a radius of 0.1, so they overlap.
        for (int i = 0; i < 4 - (row == 3); ++i) {
            const double x = (i - 1.5 + (row % 2) * 0.5) * s * 0.16, y = (row - 1.5) * s * 0.16;
            auto drupe = [=](cairo_t* c) { ellipse(c, x, y, s * 0.1, s * 0.1); };
            cartoonShape(cr, drupe, rgb(0xe0306a), s * 0.015);
        }
    }
}

void orangeSegment(cairo_t* cr, double s) {
    auto segment = [s](cairo_t* c) {
        cairo_move_to(c, -s * 0.42, s * 0.1);
        cairo_curve_to(c, -s * 0.3, -s * 0.42, s * 0.3, -s * 0.42, s * 0.42, s * 0.1);
        cairo_curve_to(c, s * 0.2, s * 0.24, -s * 0.2, s * 0.24, -s * 0.42, s * 0.1);
        cairo_close_path(c);
    };
    cartoonShape(cr, segment, rgb(0xff9a1a), s * 0.03);
    cairo_set_line_width(cr, s * 0.02);
    setColour(cr, rgb(0xffe0a0));
    // Five membranes spread from one point near the lower edge, with ends 0.13 of s apart. They
    // are collected in one path and stroked together after the loop.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, 0, s * 0.12);
        cairo_line_to(cr, i * s * 0.13, -s * 0.2);
    }
    cairo_stroke(cr);
}

void cookieFruit(cairo_t* cr, double cx, double cy, double size, int variant) {
    withTransform(cr, cx, cy, 0, [&] {
        switch (variant) {
            case 0:
                strawberrySlice(cr, size);
                break;
            case 1:
                blueberries(cr, size);
                break;
            case 2:
                kiwiSlice(cr, size);
                break;
            case 3:
                // The cherry is moved down by 0.12 of the size, since its position here is not the
                // middle of the item's square.
                cherry(cr, 0, size * 0.12, size * 0.26);
                break;
            case 4:
                raspberry(cr, size);
                break;
            default:
                orangeSegment(cr, size);
                break;
        }
    });
}

// The fruit tart's eight fruits: strawberry, kiwi slice, blueberries, raspberry, orange
// segment, grape, mango cube and cherry.
void grapes(cairo_t* cr, double s) {
    const double places[][2] = {{-0.16, -0.08}, {0.16, -0.08}, {0.0, 0.18}};
    for (const auto& p : places) {
        auto grape = [&](cairo_t* c) { ellipse(c, p[0] * s, p[1] * s, s * 0.19, s * 0.22); };
        cartoonShape(cr, grape, rgb(0x9a4fd0), s * 0.025);
    }
    cairo_move_to(cr, 0, -s * 0.26);
    cairo_curve_to(cr, s * 0.02, -s * 0.36, s * 0.1, -s * 0.42, s * 0.16, -s * 0.44);
    outline(cr, rgb(0x6a8a2a), s * 0.05);
}

void mangoCube(cairo_t* cr, double s) {
    // The three faces share corners: the front runs from -0.36 to 0.22 across, and the top and
    // side both lean out to (0.38, -0.4). Moving one corner means moving it in each lambda that
    // uses it.
    auto front = [s](cairo_t* c) {
        roundedRect(c, -s * 0.36, -s * 0.22, s * 0.58, s * 0.58, s * 0.08);
    };
    auto top = [s](cairo_t* c) {
        cairo_move_to(c, -s * 0.36, -s * 0.22);
        cairo_line_to(c, -s * 0.2, -s * 0.4);
        cairo_line_to(c, s * 0.38, -s * 0.4);
        cairo_line_to(c, s * 0.22, -s * 0.22);
        cairo_close_path(c);
    };
    auto side = [s](cairo_t* c) {
        cairo_move_to(c, s * 0.22, -s * 0.22);
        cairo_line_to(c, s * 0.38, -s * 0.4);
        cairo_line_to(c, s * 0.38, s * 0.2);
        cairo_line_to(c, s * 0.22, s * 0.36);
        cairo_close_path(c);
    };
    cartoonShape(cr, side, rgb(0xf08a1a), s * 0.025);
    cartoonShape(cr, top, rgb(0xffd23c), s * 0.025);
    // The front is drawn last, so its outline covers the edges it shares with the top and the
    // side.
    cartoonShape(cr, front, rgb(0xffaa28), s * 0.025);
}

// The order of the cases is the numbering of the fruit files, and several cases reuse the cookie
// fruits' drawings under other numbers: the kiwi is 2 there and 1 here. The cherry as default
// takes number 7.
void tartFruit(cairo_t* cr, double cx, double cy, double size, int variant) {
    withTransform(cr, cx, cy, 0, [&] {
        switch (variant) {
            case 0:
                strawberry(cr, 0, 0, size * 0.8, 0);
                break;
            case 1:
                kiwiSlice(cr, size);
                break;
            case 2:
                blueberries(cr, size);
                break;
            case 3:
                raspberry(cr, size);
                break;
            case 4:
                orangeSegment(cr, size);
                break;
            case 5:
                grapes(cr, size);
                break;
            case 6:
                mangoCube(cr, size);
                break;
            default:
                cherry(cr, 0, size * 0.12, size * 0.26);
                break;
        }
    });
}

// --- Nuts ----------------------------------------------------------------------------------

void nut(cairo_t* cr, double cx, double cy, double size, int variant) {
    const double s = size;
    const Colour shells[] = {rgb(0xd8a064), rgb(0xa8642e), rgb(0xb8844a),
                             rgb(0x9acb5a), rgb(0xe2b87a), rgb(0xf0d6a6)};
    // The switch only chooses an outline; the fill, the ink line and the shell colour are then
    // common to the whole category, and the details that some nuts have come last, on top of the
    // shell. The outlines capture s by value.
    withTransform(cr, cx, cy, 0, [&] {
        PathFunction path;
        switch (variant) {
            case 0:  // almond
                path = [s](cairo_t* c) {
                    cairo_move_to(c, 0, -s * 0.42);
                    cairo_curve_to(c, s * 0.34, -s * 0.1, s * 0.26, s * 0.4, 0, s * 0.4);
                    cairo_curve_to(c, -s * 0.26, s * 0.4, -s * 0.34, -s * 0.1, 0, -s * 0.42);
                };
                break;
            case 1:  // hazelnut
                path = [s](cairo_t* c) { ellipse(c, 0, s * 0.06, s * 0.34, s * 0.32); };
                break;
            case 2:  // walnut half
                path = [s](cairo_t* c) { ellipse(c, 0, 0, s * 0.3, s * 0.4); };
                break;
            case 3:  // pistachio
                path = [s](cairo_t* c) { ellipse(c, 0, 0, s * 0.22, s * 0.38); };
                break;
            case 4:  // peanut
                path = [s](cairo_t* c) {
                    ellipse(c, 0, -s * 0.18, s * 0.22, s * 0.2);
                    // Without the new subpath a line would join the peanut's two halves.
                    cairo_new_sub_path(c);
                    ellipse(c, 0, s * 0.18, s * 0.24, s * 0.22);
                };
                break;
            default:  // cashew
                path = [s](cairo_t* c) {
                    // The outer arc sweeps 252 degrees over the top, since cairo's angles grow
                    // clockwise on screen, and leaves the gap at the bottom. The inner arc runs
                    // back the other way with a smaller radius, and closing the path joins the
                    // ends into a crescent.
                    cairo_arc(c, 0, 0, s * 0.36, kPi * 0.8, kPi * 2.2);
                    cairo_arc_negative(c, s * 0.02, -s * 0.05, s * 0.14, kPi * 2.2, kPi * 0.8);
                    cairo_close_path(c);
                };
                break;
        }
        cartoonShape(cr, path, shells[variant % 6], s * 0.03);
        // Width and colour are set for the walnut's lines, the one case below that strokes with
        // them; the others fill with colours of their own.
        cairo_set_line_width(cr, s * 0.025);
        setColour(cr, darker(shells[variant % 6], 0.35));
        if (variant == 2) {
            cairo_move_to(cr, 0, -s * 0.36);
            cairo_line_to(cr, 0, s * 0.36);
            // Three creases, each an S: the first control point lies above the line and the second
            // below it by the same amount.
            for (double y : {-0.18, 0.0, 0.18}) {
                cairo_move_to(cr, -s * 0.22, y * s);
                cairo_curve_to(cr, -s * 0.1, y * s - s * 0.08, s * 0.1, y * s + s * 0.08, s * 0.22,
                               y * s);
            }
            cairo_stroke(cr);
        } else if (variant == 3) {
            ellipse(cr, 0, 0, s * 0.12, s * 0.28);
            fillSolid(cr, rgb(0x6cc23a));
            cairo_new_path(cr);
        } else if (variant == 1) {
            ellipse(cr, 0, -s * 0.2, s * 0.22, s * 0.1);
            fillSolid(cr, rgb(0x7a4a20));
            cairo_new_path(cr);
        }
    });
}

// --- Toppings ------------------------------------------------------------------------------

void topping(cairo_t* cr, double cx, double cy, double size, int variant) {
    // Adding the variant to the seed gives each topping its own seed, while a topping's picture
    // and its icon start from the same one.
    Scatter scatter(31 + variant);
    const int count = variant == 5 ? 9 : 14;
    for (int i = 0; i < count; ++i) {
        // The square root spreads the pieces evenly over the disc's area; without it they would
        // crowd the middle. A draw of 0.25 gives half the full radius, 0.19 of size.
        const double a = scatter.next() * 2 * kPi, r = std::sqrt(scatter.next()) * size * 0.38;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // Each piece takes three numbers in a fixed order, angle, distance and turn, even where
        // the turn can't be seen, as on a pearl. One more draw here would shift the pieces that
        // follow.
        const double turn = scatter.next() * kPi;
        const Colour colour = kCandyColours[i % 6];
        withTransform(cr, x, y, turn, [&] {
            switch (variant) {
                case 0:  // rainbow sprinkles
                    roundedRect(cr, -size * 0.06, -size * 0.018, size * 0.12, size * 0.036,
                                size * 0.018);
                    fillSolid(cr, colour);
                    break;
                case 1:  // chocolate chips
                    cairo_move_to(cr, 0, -size * 0.06);
                    cairo_curve_to(cr, size * 0.06, size * 0.02, size * 0.05, size * 0.05, 0,
                                   size * 0.05);
                    cairo_curve_to(cr, -size * 0.05, size * 0.05, -size * 0.06, size * 0.02, 0,
                                   -size * 0.06);
                    fillSolid(cr, rgb(0x5a3018));
                    break;
                case 2:  // sugar pearls
                    ellipse(cr, 0, 0, size * 0.04, size * 0.04);
                    // The gradient's centre sits a little up and left of the pearl's, which puts
                    // the bright spot off centre and makes it look round.
                    fillRadial(cr, -size * 0.01, -size * 0.01, size * 0.05, kWhite,
                               i % 2 ? rgb(0xffd0e0) : rgb(0xe8e0ff));
                    break;
                case 3:  // stars
                    star(cr, 0, 0, size * 0.07, size * 0.03, 5);
                    fillSolid(cr, i % 2 ? rgb(0xffd23c) : rgb(0xff7ab0));
                    break;
                case 4:  // hearts
                    heart(cr, 0, 0, size * 0.12);
                    fillSolid(cr, i % 2 ? rgb(0xff4f7a) : rgb(0xff9ac0));
                    break;
                default:  // coconut flakes
                    ellipse(cr, 0, 0, size * 0.07, size * 0.025);
                    fillSolid(cr, rgb(0xfffaf0));
                    outline(cr, rgb(0xd8c8a8), size * 0.008);
                    break;
            }
            cairo_new_path(cr);
        });
    }
}

// --- Forks and plates ----------------------------------------------------------------------

void fork(cairo_t* cr, double cx, double cy, double size, int variant) {
    const double s = size;
    withTransform(cr, cx, cy, 0, [&] {
        auto metal = [s](cairo_t* c) {
            for (int t = -1; t <= 2; ++t)
                cairo_rectangle(c, -s * 0.075 + (t - 0.5) * s * 0.05, -s * 0.47, s * 0.03,
                                s * 0.16);
            // The metal parts overlap along the fork's length: the tines end at -0.31 of s and
            // this bridge starts at -0.33, and the neck starts at -0.25, above the bridge's end at
            // -0.23.
            roundedRect(c, -s * 0.09, -s * 0.33, s * 0.18, s * 0.1, s * 0.04);
            cairo_rectangle(c, -s * 0.025, -s * 0.25, s * 0.05, s * 0.2);
        };
        cartoonShape(cr, metal, rgb(0xdfe6ee), s * 0.012);
        auto handle = [s](cairo_t* c) {
            // Starts at -0.07 of s, over the end of the neck at -0.05, so the handle hides where
            // the metal stops.
            roundedRect(c, -s * 0.06, -s * 0.07, s * 0.12, s * 0.54, s * 0.06);
        };
        cartoonShape(cr, handle, kCandyColours[variant % 6], s * 0.015);
        heart(cr, 0, s * 0.3, s * 0.07);
        fillSolid(cr, kWhite);
        cairo_new_path(cr);
    });
}

// The variant sets rim colour, outline and pattern through different divisors, which is how twenty
// plates come from a few parts. Plates ten apart share a rim colour but not a pattern: plate 0 has
// dots and plate 10 has ovals.
void plate(cairo_t* cr, double cx, double cy, double width, double height, int variant) {
    const Colour rims[] = {rgb(0xff9ac0), rgb(0x8fd0ff), rgb(0xffd36a), rgb(0xa8e88a),
                           rgb(0xc8a8ff), rgb(0xff9a6a), rgb(0x7ee0d0), rgb(0xffb0b0),
                           rgb(0xb0c8ff), rgb(0xf0e070)};
    const Colour rim = rims[variant % 10];
    const bool scalloped = variant % 3 == 1;
    const bool square = variant % 5 == 4;
    auto outer = [=](cairo_t* c) {
        // The square test comes first and wins where both apply: 4 % 5 is 4 and 4 % 3 is 1, so
        // plate 4 is square and not scalloped.
        if (square) {
            roundedRect(c, cx - width / 2, cy - height / 2, width, height, height * 0.2);
        } else if (scalloped) {
            const int bumps = 18;
            for (int i = 0; i <= bumps * 6; ++i) {
                const double a = 2 * kPi * i / (bumps * 6);
                // The bumps swing the radius by 4 percent. Together with the factor 0.96 below,
                // the widest point is 0.96 * 1.04, about 0.998 of half the width, so the plate
                // stays within the size asked for.
                const double b = 1 + 0.04 * std::cos(a * bumps);
                const double x = cx + width / 2 * 0.96 * b * std::cos(a);
                const double y = cy + height / 2 * 0.96 * b * std::sin(a);
                i == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
            }
            cairo_close_path(c);
        } else {
            ellipse(c, cx, cy, width / 2, height / 2);
        }
    };
    cartoonShape(cr, outer, rim, width * 0.01);
    ellipse(cr, cx, cy, width * 0.36, height * 0.36);
    fillRadial(cr, cx, cy, width * 0.4, kWhite, rgb(0xf4f0ea));
    cairo_new_path(cr);
    // The pattern on the rim.
    const int marks = 16;
    for (int i = 0; i < marks; ++i) {
        // The half step keeps marks off the horizontal and vertical axes. At 0.43 of the size they
        // lie between the well's edge at 0.36 and the round rim at 0.5.
        const double a = 2 * kPi * (i + 0.5) / marks;
        const double x = cx + width * 0.43 * std::cos(a), y = cy + height * 0.43 * std::sin(a);
        // The number of marks is even, so the two colours still alternate where the ring closes.
        const Colour mark = i % 2 ? kWhite : lighter(rim, 0.45);
        // The sum runs from 0 to 4, and the default takes both 3 and 4. Plate 11 gives 1 + 3 = 4,
        // plate 12 gives 1 + 0 = 1.
        switch (variant / 10 + variant % 4) {
            case 0:
                // Marks are sized from the width in both directions, so they keep their shape on a
                // plate that is drawn flattened.
                ellipse(cr, x, y, width * 0.02, width * 0.02);
                break;
            case 1:
                star(cr, x, y, width * 0.03, width * 0.012, 5);
                break;
            case 2:
                heart(cr, x, y, width * 0.045);
                break;
            default:
                ellipse(cr, x, y, width * 0.028, width * 0.014);
                break;
        }
        fillSolid(cr, mark);
        cairo_new_path(cr);
    }
}

// --- Icings --------------------------------------------------------------------------------

const Colour kIcingColours[] = {rgb(0xff8cc0), rgb(0x8a4a2a), rgb(0x8fe0c0), rgb(0xfff07a)};

// An icing that follows the shape's cookie, a little inside its edge.
void shapedIcing(cairo_t* cr, double c, double size, CookieShape shape, int k) {
    // Not reduced by a modulo, so k has to be 0 to 3; icing passes a remainder that fits.
    const Colour colour = kIcingColours[k];
    auto path = [=](cairo_t* ctx) { cookieShapePath(ctx, shape, c, c - 4, size * 0.8); };
    path(cr);
    fillVertical(cr, c - size / 2, c + size / 2, lighter(colour, 0.25), colour);
    // Outlined before the clip is set, so the line keeps its full width.
    outline(cr, darker(colour, 0.15), size * 0.012);
    cairo_save(cr);
    // The path is built again for the clip. What follows may reach past the icing, and the clip
    // trims it to the cookie's outline.
    path(cr);
    cairo_clip(cr);
    Scatter scatter(unsigned(k * 13 + int(shape)));
    // Look 2 gets sprinkles, 3 wavy lines and 1 white dots; 0 stays plain with just the highlight.
    if (k == 2) {
        for (int i = 0; i < 26; ++i) {
            withTransform(cr, c + (scatter.next() - 0.5) * size * 0.7,
                          c + (scatter.next() - 0.5) * size * 0.7, scatter.next() * kPi, [&] {
                              // One sprinkle, drawn around the origin at the place and turn handed
                              // to withTransform, whose own save and restore nest inside the clip.
                              roundedRect(cr, -size * 0.02, -size * 0.006, size * 0.04,
                                          size * 0.012, size * 0.006);
                              fillSolid(cr, kCandyColours[i % 6]);
                              cairo_new_path(cr);
                          });
        }
    } else if (k == 3) {
        cairo_set_line_width(cr, size * 0.02);
        setColour(cr, rgb(0xffffff, 0.85));
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, c - size / 2, c + i * size * 0.12);
            for (double x = -0.5; x <= 0.5; x += 0.05)
                cairo_line_to(cr, c + x * size,
                              c + i * size * 0.12 + std::sin(x * 18) * size * 0.02);
        }
        cairo_stroke(cr);
    } else if (k == 1) {
        for (int i = 0; i < 12; ++i) {
            ellipse(cr, c + (scatter.next() - 0.5) * size * 0.6,
                    c + (scatter.next() - 0.5) * size * 0.6, size * 0.018, size * 0.018);
            fillSolid(cr, rgb(0xffffff, 0.9));
            cairo_new_path(cr);
        }
    }
    glossHighlight(cr, c - size * 0.16, c - size * 0.2, size * 0.18, size * 0.07, 0.55);
    // Lifts the clip again, so whatever the caller draws next is not cut to the icing.
    cairo_restore(cr);
}

// One of the patterns that cover the whole square; the food's outline cuts them.
void patternIcing(cairo_t* cr, double w, int pattern) {
    const Colour bases[] = {rgb(0xffb3d1), rgb(0xb8e0ff), rgb(0xc8f0b0), rgb(0xfff0a0),
                            rgb(0xe0c8ff), rgb(0xffc8a0), rgb(0xa8f0e8)};
    // Seven bases against six motifs and six accents: pattern 6 repeats the motif of 0 on another
    // base, and 12 does so on a third.
    const Colour base = bases[pattern % 7];
    cairo_rectangle(cr, 0, 0, w, w);
    fillVertical(cr, 0, w, lighter(base, 0.2), base);
    cairo_new_path(cr);
    const double step = w / 8;
    const Colour accent = kCandyColours[pattern % 6];
    // Nine rows and columns at an eighth of the width, so the last ones sit on the far edges and
    // the pattern doesn't stop short. Odd rows move right by half a step; x includes that shift,
    // while the squares use the plain column position.
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const double x = column * step + (row % 2) * step / 2, y = row * step;
            switch (pattern % 6) {
                case 0:
                    ellipse(cr, x, y, step * 0.18, step * 0.18);
                    break;
                case 1:
                    star(cr, x, y, step * 0.26, step * 0.11, 5);
                    break;
                case 2:
                    heart(cr, x, y, step * 0.4);
                    break;
                case 3:
                    cairo_rectangle(cr, column * step, 0, step / 2, w);
                    break;
                case 4:
                    // On the other cells the path stays empty and the fill below paints nothing,
                    // which leaves the base showing as the second colour of the check.
                    if ((row + column) % 2)
                        cairo_rectangle(cr, column * step, row * step, step, step);
                    break;
                default:
                    roundedRect(cr, x - step * 0.2, y - step * 0.05, step * 0.4, step * 0.1,
                                step * 0.05);
                    break;
            }
            // Patterns 0 to 5 use a single accent. From 6 up the colour follows row plus column,
            // so cells along a diagonal match: row 0, column 2 and row 1, column 1 both take entry
            // 2.
            fillSolid(cr, withAlpha(pattern >= 6 ? kCandyColours[(row + column) % 6] : accent,
                                    pattern % 6 >= 3 ? 0.45 : 0.9));
            cairo_new_path(cr);
        }
    }
    glossHighlight(cr, w * 0.35, w * 0.3, w * 0.22, w * 0.08, 0.4);
}

// The icing numbered `n`, drawn into a square of side w.
void icing(cairo_t* cr, double w, int n) {
    if (n >= kSharedIcingFirst) {
        patternIcing(cr, w, n - kSharedIcingFirst);
        return;
    }
    shapedIcing(cr, w / 2, w, CookieShape(n / kIcingsPerShape), n % kIcingsPerShape);
}

// --- Tiles, tabs and the table -------------------------------------------------------------

void iconTile(cairo_t* cr, double width, double height, Colour colour) {
    auto tile = [width, height](cairo_t* c) {
        // The corner follows the shorter side, so the 140 by 120 plate icon and the 120 by 120 one
        // both get a radius of 24. The inset of 6 leaves room for the outline and the shadow.
        roundedRect(c, 6, 6, width - 12, height - 12, std::min(width, height) * 0.2);
    };
    softShadow(cr, tile, 0, 3, 4, rgb(0x6a3a20, 0.25));
    tile(cr);
    fillVertical(cr, 6, height - 6, kWhite, lighter(colour, 0.7));
    outline(cr, colour, 4);
}

// Registers the picture and the icon under one file name in two folders; candy with index 3 gives
// candy/candy3.png under both kPictures and kIcons. The index is also the variant handed to the
// drawing, so the file number decides which item is shown.
void addItem(const std::string& category, int index, int pictureSize, const ItemDrawing& draw,
             Colour tile) {
    const std::string name = category + std::to_string(index) + ".png";
    // The lambda copies the drawing and the index, so it holds no reference to this function's
    // parameters. The item gets 0.92 of the width, which leaves a margin of 4 percent on each side
    // for its outline.
    assetgen::addPicture(kPictures + category + "/" + name, pictureSize, pictureSize,
                         [draw, index](const Canvas& canvas) {
                             draw(canvas.cr, canvas.width / 2, canvas.height / 2,
                                  canvas.width * 0.92, index);
                         });
    assetgen::addPicture(kIcons + category + "/" + name, kIconSize, kIconSize,
                         [draw, index, tile](const Canvas& canvas) {
                             // The tile has to be painted before the item. The item then takes 0.7
                             // of the width, 84 of 120 units, and stays clear of the tile's
                             // border.
                             iconTile(canvas.cr, canvas.width, canvas.height, tile);
                             draw(canvas.cr, canvas.width / 2, canvas.height / 2,
                                  canvas.width * 0.7, index);
                         });
}

void tabButton(const Canvas& canvas, Colour colour, const ItemDrawing& draw, int variant) {
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    auto disc = [c](cairo_t* k) { ellipse(k, c, c, c - 6, c - 6); };
    cartoonShape(cr, disc, colour, 4);
    // On a 110 wide tab the white disc has a radius of 39 inside the coloured one of 49, which
    // leaves a ring of 10 in the tab's colour.
    ellipse(cr, c, c, c - 16, c - 16);
    fillSolid(cr, rgb(0xffffff, 0.85));
    cairo_new_path(cr);
    draw(cr, c, c, canvas.width * 0.62, variant);
}

// The unnamed last parameter is there to fit ItemDrawing; this drawing has a single look.
void pipingBag(cairo_t* cr, double cx, double cy, double s, int) {
    auto bag = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.36, cy - s * 0.3);
        cairo_line_to(c, cx + s * 0.36, cy - s * 0.3);
        cairo_line_to(c, cx + s * 0.04, cy + s * 0.32);
        cairo_line_to(c, cx - s * 0.04, cy + s * 0.32);
        cairo_close_path(c);
    };
    cartoonShape(cr, bag, rgb(0x8fd0ff), s * 0.03);
    auto tip = [=](cairo_t* c) {
        // The tip starts at 0.3 of s, slightly above the bag's end at 0.32, and is drawn over it
        // to hide the join.
        cairo_move_to(c, cx - s * 0.06, cy + s * 0.3);
        cairo_line_to(c, cx + s * 0.06, cy + s * 0.3);
        cairo_line_to(c, cx, cy + s * 0.44);
        cairo_close_path(c);
    };
    cartoonShape(cr, tip, rgb(0xdfe6ee), s * 0.02);
    ellipse(cr, cx, cy - s * 0.3, s * 0.36, s * 0.1);
    fillSolid(cr, rgb(0xff8cc0));
    cairo_new_path(cr);
}

// Adapts plate, which takes a width and a height, to ItemDrawing's single size. It passes plate 0
// whatever the variant.
void plateTab(cairo_t* cr, double cx, double cy, double s, int) {
    plate(cr, cx, cy, s * 0.9, s * 0.7, 0);
}

}  // namespace

// The table the food is decorated on, in the warm colours of the bakery.
PICTURE("kelvra/png/cookies/6/bg.jpg", 768, 1136) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    fillVertical(cr, 0, canvas.height, rgb(0xffe6f0), rgb(0xffd0e0));
    cairo_new_path(cr);
    Scatter scatter(3);
    for (int i = 0; i < 30; ++i) {
        // The hearts are placed for the top 300 units, and the table painted afterwards from 260
        // down covers the lowest of them.
        heart(cr, scatter.next() * canvas.width, scatter.next() * 300, 30);
        fillSolid(cr, rgb(0xffffff, 0.35));
        cairo_new_path(cr);
    }
    // The box is wider than the canvas by 20 on each side and ends 60 below it, so the table's
    // sides and bottom edge stay out of the picture.
    woodTable(cr, Box{-20, 260, canvas.width + 40, canvas.height - 200}, canvas.height - 60);
    // A checked cloth on the table.
    const double top = 320, step = 64;
    // Stops 120 units above the bottom at the latest: 1136 - 320 - 120 is 696, so rows 0 to 10 are
    // drawn and the cloth ends at 1024. Twelve columns of 64 fill the 768 width exactly.
    for (int row = 0; row * step < canvas.height - top - 120; ++row) {
        for (int column = 0; column * step < canvas.width; ++column) {
            if ((row + column) % 2)
                continue;
            cairo_rectangle(cr, column * step, top + row * step, step, step);
            fillSolid(cr, rgb(0xffffff, 0.35));
            cairo_new_path(cr);
        }
    }
}

PICTURE(kUi + "dec_bg.png", 170, 540) {
    cairo_t* cr = canvas.cr;
    auto panel = [&](cairo_t* c) {
        roundedRect(c, 6, 6, canvas.width - 12, canvas.height - 12, 40);
    };
    softShadow(cr, panel, 0, 6, 8, rgb(0x6a3a20, 0.3));
    panel(cr);
    fillVertical(cr, 0, canvas.height, rgb(0xfff6fa), rgb(0xffe0ec));
    outline(cr, rgb(0xff8cc0), 6);
    for (int i = 0; i < 8; ++i) {
        // Eight dots 19 apart run from x = 20 to 153, inside the panel's sides. The colours wrap
        // after six, so the last two repeat the first two.
        ellipse(cr, 20 + i * 19, 18, 6, 6);
        fillSolid(cr, kCandyColours[i % 6]);
        cairo_new_path(cr);
    }
}

PICTURE(kUi + "dec_bg2_xuanzhong.png", 136, 136) {
    cairo_t* cr = canvas.cr;
    roundedRect(cr, 4, 4, canvas.width - 8, canvas.height - 8, 30);
    fillRadial(cr, canvas.width / 2, canvas.height / 2, canvas.width * 0.7, rgb(0xfff7a0, 0.9),
               rgb(0xffb000, 0.9));
    outline(cr, rgb(0xff8a00), 5);
    for (int i = 0; i < 4; ++i)
        sparkle(cr, i % 2 ? canvas.width - 14 : 14, i / 2 ? canvas.height - 14 : 14, 14);
}

PICTURE("kelvra/png/cookies/6/hole_stencilsamll.png", 60, 60) {
    cairo_t* cr = canvas.cr;
    cairo_pattern_t* soft = cairo_pattern_create_radial(30, 30, 0, 30, 30, 30);
    cairo_pattern_add_color_stop_rgba(soft, 0.0, 1, 1, 1, 1);
    // Full alpha holds to 0.7 of the radius, 21 units, and then falls to zero at 30, which gives a
    // soft edge. Beyond the last stop a radial gradient keeps its colour, so painting the whole
    // canvas leaves the corners transparent.
    cairo_pattern_add_color_stop_rgba(soft, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(soft, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, soft);
    cairo_paint(cr);
    // The context holds its own reference to the source; this releases the one that came from
    // creating the pattern.
    cairo_pattern_destroy(soft);
}

PICTURE(kUi + "text_cookie.png", 340, 100) {
    textBanner(canvas.cr, "Decorate it!", 170, 50, 330, 90, rgb(0xff6fa8));
}
PICTURE(kUi + "text_addfruit.png", 340, 100) {
    textBanner(canvas.cr, "Add fruit!", 170, 50, 330, 90, rgb(0x5cbf3c));
}
PICTURE(kUi + "text_fruittart.png", 340, 100) {
    textBanner(canvas.cr, "Top your tart!", 170, 50, 330, 90, rgb(0xff9a3c));
}

// The box of a placed piece: a dashed frame, a red close button and a turn-and-grow handle.
PICTURE(kUi + "zoombox/box.png", 200, 200) {
    cairo_t* cr = canvas.cr;
    roundedRect(cr, 5, 5, canvas.width - 10, canvas.height - 10, 24);
    const double dashes[] = {14, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    outline(cr, rgb(0xffffff, 0.95), 5);
    roundedRect(cr, 5, 5, canvas.width - 10, canvas.height - 10, 24);
    // The offset skips the first 14 units of the pattern, so pink begins with the gap. White
    // covers 0 to 14 of each 23 units and pink 9 to 23, so pink fills the white line's gaps and
    // covers 5 units of each white dash. The path is built anew for this second pass.
    cairo_set_dash(cr, dashes, 2, 14);
    outline(cr, rgb(0xff6fa8), 5);
}
PICTURE(kUi + "zoombox/x.png", 60, 60) {
    cairo_t* cr = canvas.cr;
    auto disc = [](cairo_t* c) { ellipse(c, 30, 30, 26, 26); };
    cartoonShape(cr, disc, rgb(0xf04040), 3);
    cairo_set_line_width(cr, 7);
    // Round caps soften the ends of the cross, which has two strokes from 20 to 40 centred on the
    // disc.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 40, 40);
    cairo_move_to(cr, 40, 20);
    cairo_line_to(cr, 20, 40);
    cairo_stroke(cr);
}
PICTURE(kUi + "zoombox/Y.png", 60, 60) {
    cairo_t* cr = canvas.cr;
    auto disc = [](cairo_t* c) { ellipse(c, 30, 30, 26, 26); };
    cartoonShape(cr, disc, rgb(0x3cb4f0), 3);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite);
    // Two arcs half a turn apart, each 126 degrees long: one from 27 to 153 and the other from 207
    // to 333. The gaps of 54 degrees between them leave room for the arrowheads.
    for (double start : {0.15 * kPi, 1.15 * kPi}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 30, 30, 14, start, start + 0.7 * kPi);
        cairo_stroke(cr);
        const double end = start + 0.7 * kPi;
        const double x = 30 + 14 * std::cos(end), y = 30 + 14 * std::sin(end);
        cairo_move_to(cr, x - 6 * std::cos(end - 0.6), y - 6 * std::sin(end - 0.6));
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x - 6 * std::cos(end + 1.4), y - 6 * std::sin(end + 1.4));
        cairo_stroke(cr);
    }
}

// The fruit tart's tray; the baked tart the fruit goes on; the crust rim alone, drawn over the
// fruit; and the stencil that hides what lands outside the filling. All three share one box,
// so the rim and the hole line up with the tart in both screens and in the saved picture.
namespace {

// Leaves 12 units free on both sides of the 444 wide picture. The rim and the stencil are computed
// from it, so a change here moves them together with the tart.
const Box kToppedTartBox{12, 78, 420, 303};

// The filling's outline inside the tart's rim (tartInside's ellipse), grown by `grow` units.
void fillingOutline(cairo_t* cr, double grow) {
    const double cx = kToppedTartBox.x + kToppedTartBox.width / 2;
    const double rx = kToppedTartBox.width * 0.47, ry = kToppedTartBox.height * 0.3;
    const double top = kToppedTartBox.y + kToppedTartBox.height * 0.38;
    ellipse(cr, cx, top + ry * 0.04, rx * 0.84 + grow, ry * 0.8 + grow);
}

// Shell first, then the top, which lies over it. The whole tart and the rim both come from here,
// so they can't differ in their drawing.
void bakedTart(cairo_t* cr) {
    tartShell(cr, kToppedTartBox);
    bakedTartTop(cr, kToppedTartBox);
}

}  // namespace

PICTURE(kTart + "tray.png", 600, 520) {
    // Plate 3 meets neither the square nor the scalloped test, so the tray is a plain oval, 5
    // units inside the canvas all round.
    plate(canvas.cr, 300, 260, 590, 510, 3);
}
PICTURE(kTart + "send.png", 444, 482) {
    bakedTart(canvas.cr);
}
// The same pixels as the tart everywhere but over the filling, where fruit lies under it; its
// inner edge overlaps the stencil's hole a little, so a piece's cut edge never shows.
PICTURE(kTart + "send2.png", 444, 482) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    // Keeps the rectangle and the ellipse apart, without a line running from one to the other.
    cairo_new_sub_path(cr);
    // Six units smaller than the stencil's hole, which gives the rim its overlap on the fruit.
    fillingOutline(cr, -6);
    // Must be set before the clip. Under this rule a point inside both outlines counts as outside,
    // so the clip keeps everything but the ellipse, whichever way the two outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    bakedTart(cr);
}
PICTURE(kTart + "send3.png", 444, 482) {
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
    cairo_new_sub_path(cr);
    // Same construction as the rim but at the filling's own size, and filled instead of clipped:
    // opaque around the filling and empty over it.
    fillingOutline(cr, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillSolid(cr, rgb(0xd8964a));
    cairo_new_path(cr);
}

ASSET_FAMILY {
    for (int i = 0; i < kItemsPerCategory; ++i) {
        // The category string is both the folder and the start of the file name, and the number is
        // the picture's size in units; the icons keep one size. Renaming a category therefore
        // renames its files.
        addItem("candy", i, 100, candy, rgb(0xff8cc0));
        addItem("cookie_cream", i, 100, cookieCream, rgb(0xffb3cf));
        addItem("cookie_fruit", i, 110, cookieFruit, rgb(0xff6a6a));
        addItem("nuts", i, 80, nut, rgb(0xd8a064));
        addItem("cream", i, 100, creamDollop, rgb(0x8fd0ff));
        addItem("topping", i, 100, topping, rgb(0xb07cff));
        addItem("forks", i, 200, fork, rgb(0x7ed957));
    }
    for (int i = 0; i < kTartFruits; ++i)
        addItem("fruit", i, 84, tartFruit, rgb(0xffd23c));
    return true;
}

ASSET_FAMILY {
    std::vector<int> icings;
    for (int n = 0; n < kCookieShapeCount * kIcingsPerShape; ++n)
        icings.push_back(n);
    for (int n = kSharedIcingFirst; n <= kSharedIcingLast; ++n)
        icings.push_back(n);
    for (int n : icings) {
        // The number goes into the name unchanged, so names jump from the last cookie shape's
        // icing to icing40. The list above skips the numbers between, which icing can't draw.
        const std::string name = "icing" + std::to_string(n) + ".png";
        assetgen::addPicture(kPictures + "icing/" + name, kCookieSize, kCookieSize,
                             [n](const Canvas& canvas) { icing(canvas.cr, canvas.width, n); });
        // Instead of asking for a smaller icing, the icon shrinks the full-size drawing, so fixed
        // distances such as the 4 unit shift in shapedIcing shrink with it.
        assetgen::addPicture(kIcons + "icing/" + name, kIconSize, kIconSize,
                             [n](const Canvas& canvas) {
                                 cairo_t* cr = canvas.cr;
                                 iconTile(cr, canvas.width, canvas.height, rgb(0xff8cc0));
                                 cairo_save(cr);
                                 roundedRect(cr, 14, 14, canvas.width - 28, canvas.height - 28, 18);
                                 cairo_clip(cr);
                                 // Clip and move come before the scale because they are measured
                                 // in the icon's units. The scale is then 92 / 360, about 0.256,
                                 // which fits the whole icing square into the clipped one.
                                 cairo_translate(cr, 14, 14);
                                 cairo_scale(cr, (canvas.width - 28) / kCookieSize,
                                             (canvas.height - 28) / kCookieSize);
                                 icing(cr, kCookieSize, n);
                                 cairo_restore(cr);
                             });
    }
    return true;
}

ASSET_FAMILY {
    for (int i = 0; i < kPlates; ++i) {
        const std::string name = "plates" + std::to_string(i) + ".png";
        // The picture and the icon take the same i, so the icon always shows its own plate, with
        // its rim, outline and pattern. At 460 by 200 around y = 190 the plate covers 90 to 290
        // and leaves the lower part of the picture empty.
        assetgen::addPicture(
            "kelvra/png/cake/dec/plates/" + name, 488, 440,
            // The cake stand's size, its top surface where the stand's is (250 above the
            // bottom): the cake stays on it when a plate takes the stand's place.
            [i](const Canvas& canvas) { plate(canvas.cr, 244, 190, 460, 200, i); });
        // As wide as the cake column's other icons, which the cookie's and the tart's column
        // (148 wide) holds as well.
        assetgen::addPicture("kelvra/png/cake/dec/icon/icon_plates/" + name, kPlateIconWidth,
                             kIconSize, [i](const Canvas& canvas) {
                                 iconTile(canvas.cr, canvas.width, canvas.height, rgb(0x8fd0ff));
                                 // The plate, 108 by 80, is centred on the 140 by 120 tile, which
                                 // leaves 16 units at the sides and 20 above and below.
                                 plate(canvas.cr, canvas.width / 2, 60, 108, 80, i);
                             });
    }
    return true;
}

ASSET_FAMILY {
    struct Tab {
        // Becomes part of the file name, as in tab_candy.png. The entries are string literals,
        // which last as long as the program, so a copied Tab can keep the pointer.
        const char* category;
        Colour colour;
        ItemDrawing draw;
        // Which item of the category stands for it on the tab: 1 for candy is the lollipop, and 1
        // for cream is a dollop with a cherry. pipingBag and plateTab ignore it.
        int variant;
    };
    const Tab tabs[] = {{"icing", rgb(0xff6fa8), pipingBag, 0},
                        {"candy", rgb(0xffb000), candy, 1},
                        {"cookie_cream", rgb(0xff8cc0), cookieCream, 0},
                        {"cookie_fruit", rgb(0xf0304a), cookieFruit, 0},
                        {"nuts", rgb(0xc8843a), nut, 1},
                        {"cream", rgb(0x5cc8ff), creamDollop, 1},
                        {"topping", rgb(0xb07cff), topping, 0},
                        {"plates", rgb(0x3cb4f0), plateTab, 0},
                        {"forks", rgb(0x7ed957), fork, 2}};
    for (const Tab& tab : tabs) {
        // The tab is captured by value because the table is local to this block and is gone once
        // it ends.
        assetgen::addPicture(
            kUi + "tab_" + tab.category + ".png", 110, 110,
            [tab](const Canvas& canvas) { tabButton(canvas, tab.colour, tab.draw, tab.variant); });
    }
    return true;
}
