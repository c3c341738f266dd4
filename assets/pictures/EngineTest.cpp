// Sprites for the engine's demo scene and the frontend tests.
#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;

// Paints three separate sprites, a star, a ball and a cupcake, each on its own canvas. The star
// and the ball are placed by fractions of the canvas size, while the cupcake goes to a shared
// helper with a box set 8 in from the edges.
PICTURE("enginetest/star.png", 128, 128) {
    auto shape = [&](cairo_t* cr) {
        star(cr, canvas.width / 2, canvas.height * 0.54, canvas.width * 0.44, canvas.width * 0.2,
             5);
    };
    cartoonShape(canvas.cr, shape, rgb(0xffc928), 5);
    sparkle(canvas.cr, canvas.width * 0.78, canvas.height * 0.2, 12);
}

// A shiny rubber ball: the sphere's shading comes from an off-centre radial gradient.
PICTURE("enginetest/ball.png", 128, 128) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    const double radius = canvas.width * 0.42;
    auto ball = [=](cairo_t* c) { ellipse(c, cx, cy, radius, radius); };
    softShadow(cr, ball, 0, 5, 8);
    ball(cr);
    fillRadial(cr, cx - radius * 0.35, cy - radius * 0.35, radius * 1.5, rgb(0xff8a7a),
               rgb(0xc8182d));
    // The fill leaves the ball's path current, so it can serve as the clip that keeps the pale
    // stripe inside the ball.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_move_to(cr, cx - radius, cy + radius * 0.1);
    cairo_curve_to(cr, cx - radius * 0.3, cy - radius * 0.35, cx + radius * 0.3, cy - radius * 0.35,
                   cx + radius, cy + radius * 0.1);
    outline(cr, rgb(0xfff2c2), radius * 0.28);
    cairo_restore(cr);
    glossHighlight(cr, cx - radius * 0.35, cy - radius * 0.45, radius * 0.35, radius * 0.22, 0.9);
    // cairo_clip used up the earlier path, so the ball is traced again for its rim, now unclipped
    // and at full width.
    ball(cr);
    outline(cr, rgb(0x6e0a16), 5);
}

PICTURE("enginetest/cupcake.png", 160, 192) {
    cupcake(canvas.cr, {8, 8, canvas.width - 16, canvas.height - 16}, rgb(0xff9ec4));
}
