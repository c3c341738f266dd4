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
// A two-tier strawberry cake on a plate, with icing drips and a cherry.
void layerCake(cairo_t* cr, Box box);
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

}  // namespace art
