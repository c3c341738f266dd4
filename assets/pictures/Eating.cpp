// The eating screens' pictures: the bite shape and the crumbs that fly from each bite.
#include <cmath>

#include "Registry.h"
#include "pictures/Toolkit.h"

using namespace art;

namespace {

// A round bite whose edge is a ring of tooth marks: the radius swings between `inner` at the
// gaps between teeth and `outer` at the middle of each tooth.
void toothRim(cairo_t* cr, double cx, double cy, double inner, double outer, int teeth) {
    const int steps = 720;
    for (int step = 0; step < steps; ++step) {
        double angle = 2.0 * kPi * step / steps;
        double radius = inner + (outer - inner) * std::fabs(std::sin(teeth * angle / 2.0));
        double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (step == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

// Only ever a stencil: its opaque shape is the hole a bite leaves. Cream with a darker rim,
// so that it reads as a bite when looked at by itself.
PICTURE("kelvra/eat.png", 140, 140) {
    cairo_t* cr = canvas.cr;
    toothRim(cr, 70, 70, 61, 70, 14);
    fillRadial(cr, 70, 70, 70, rgb(0xfff3dc), rgb(0xe9c99a));
    cairo_new_path(cr);
}

// One crumb, pale so that the particle colours tint it golden brown or leave it sugar white.
PICTURE("kelvra/biting_crumb.png", 24, 24) {
    cairo_t* cr = canvas.cr;
    cairo_move_to(cr, 5, 9);
    cairo_line_to(cr, 12, 3);
    cairo_line_to(cr, 20, 7);
    cairo_line_to(cr, 21, 16);
    cairo_line_to(cr, 13, 21);
    cairo_line_to(cr, 4, 17);
    cairo_close_path(cr);
    fillRadial(cr, 10, 9, 14, kWhite, rgb(0xd8c8b0));
    outline(cr, rgb(0xa89070), 1.5);
    ellipse(cr, 10, 9, 2.5, 1.8);
    fillSolid(cr, kWhite);
    cairo_new_path(cr);
}
