// The hints of the cake screens: the finger that shows where to drag, and the bouncy arrow
// that points into the bowl.
#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;

// The fingertip lies at (0.11, 0.8) of the picture counted from its lower left, where the
// screens anchor it, so the tip is what travels along the hint's path.
PICTURE("kelvra/ui/tips/finger_1.png", 110, 140) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 12, 28);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 0.82, 0.82);
    cairo_translate(cr, -43, -6);
    pointingHand(cr);
}

// A fat arrow pointing down and to the left, into the bowl; its tip at (0.08, 0.15) of the
// picture from its lower left.
PICTURE("kelvra/ui/tips/down_3.png", 100, 120) {
    cairo_t* cr = canvas.cr;
    cairo_translate(cr, 8, 102);
    cairo_rotate(cr, kPi / 5);
    auto arrow = [](cairo_t* c) {
        polygon(c, {{0, 0}, {-34, -40}, {-14, -40}, {-14, -100}, {14, -100}, {14, -40}, {34, -40}});
    };
    cartoonShape(cr, arrow, rgb(0xff7a3d), 4);
    sparkle(cr, 0, -84, 7, rgb(0xfff3a0));
}
