// Objects that appear on several screens, drawn in the toolkit's house style and fitted into
// the given box (x, y is the top-left corner, y pointing down).
#pragma once

#include <cairo.h>

#include "pictures/Toolkit.h"

namespace art {

struct Box {
    double x;
    double y;
    double width;
    double height;
};

// A wooden table seen slightly from above: the top surface fills the upper part of the box down
// to surfaceBottom, then the front edge and two legs.
void woodTable(cairo_t* cr, Box box, double surfaceBottom);
// What tells one layered cake from another: its sponge, the icing of each tier, what decorates
// the lower tier's rim and the top, and what it stands on.
enum class CakeTopping { Strawberries, ChocolateCurls, VanillaFlowers, TeaLeaves, Blueberries };
enum class CakeBase { Plate, Stand };
struct CakeLook {
    Colour sponge;
    Colour icing;     // the lower tier's
    Colour topIcing;  // the upper tier's
    CakeTopping topping;
    CakeBase base;
};
// A round white plate seen from above at a slant, centred on (cx, cy).
void plate(cairo_t* cr, double cx, double cy, double rx, double ry);
// A cake stand on a round foot filling the lower part of the box: the stem and foot below, the
// wide plate whose top, at `seat`, is where the cake sits.
void cakeStand(cairo_t* cr, Box box, double seat);
// A two-tier strawberry cake on a plate, with icing drips and a cherry.
void layerCake(cairo_t* cr, Box box);
// A two-tier cake of the given look, filling the box with its base.
void layerCake(cairo_t* cr, Box box, const CakeLook& look);
// A round two-layer cake of the look's colours with a smooth top, without plate or stand,
// filling the box.
void frostedCake(cairo_t* cr, Box box, const CakeLook& look);
// One round cookie with chocolate chips; seed varies the chips.
void chipCookie(cairo_t* cr, double cx, double cy, double radius, int seed);
// A fruit tart seen from the front and above: fluted crust, cream, strawberries, kiwi, berries.
void fruitTart(cairo_t* cr, Box box);
// The same tart's fluted crust, empty: the pastry shows inside the rim.
void tartShell(cairo_t* cr, Box box);
// What lies inside the rim of a tart in the same box, shaded from the far side to the near.
void tartInside(cairo_t* cr, Box box, Colour far, Colour near);
// The inside of a baked tart: golden filling with browned spots.
void bakedTartTop(cairo_t* cr, Box box);
// A cupcake in a striped wrapper with swirled frosting, sprinkles and a cherry.
void cupcake(cairo_t* cr, Box box, Colour frosting);
void strawberry(cairo_t* cr, double cx, double cy, double size, double angle);
void cherry(cairo_t* cr, double cx, double cy, double radius);
void blueberry(cairo_t* cr, double cx, double cy, double radius);
// A rolled chocolate curl `length` long, turned by angle.
void chocolateCurl(cairo_t* cr, double cx, double cy, double length, double angle);
// A cocoa bean, ridged, `size` long.
void cocoaBean(cairo_t* cr, double cx, double cy, double size, double angle);
// A five-petalled cream vanilla flower of the given radius.
void vanillaFlower(cairo_t* cr, double cx, double cy, double radius, double angle);
// A green tea leaf with its vein, `size` long, its tip pointing along angle.
void teaLeaf(cairo_t* cr, double cx, double cy, double size, double angle);
// A round smiling face of the given skin: eyes with a glint, rosy cheeks and a smile, outlined
// `line` wide.
void cartoonFace(cairo_t* cr, double cx, double cy, double radius, Colour skin, double line);
// A child's hand pointing up with its index finger, drawn in a 110 x 140 frame with the
// fingertip at about (43, 6).
void pointingHand(cairo_t* cr);

// A round mixing bowl seen a little from above: its opening (an ellipse round the rim's
// centre), and its body curving down from the rim to its foot at `bottom`.
struct BowlShape {
    double cx;
    double rimY;
    double rimRx;
    double rimRy;
    double bottom;
    double bellyDepth;  // how far below the rim the sides start to curve in
    double footRx;      // how wide the curve of the foot is
};
// The body's outline, the opening's near half as its top.
void mixingBowlBody(cairo_t* cr, const BowlShape& bowl);
// The bowl shaded in `colour`, with a gloss and a light front lip; `inside` paints the far wall
// seen through the opening first (leave it out for a front wall drawn over what is inside);
// `pattern` decorates the belly.
void mixingBowl(cairo_t* cr, const BowlShape& bowl, Colour colour, bool inside,
                const PathFunction& pattern);
// The shadow a thing casts on the table under it, centred at (cx, y), rx wide each way.
void tableShadow(cairo_t* cr, double cx, double y, double rx);
// An egg cracking open over a bowl, frame 1 to 3 (a crack, the halves opening, the yolk
// falling out), drawn in a 100 x 130 frame.
void crackingEgg(cairo_t* cr, int frame);
// A block of butter with its top seen from above, filling the given box.
void butterBlock(cairo_t* cr, double x, double y, double width, double height);

}  // namespace art
