// What every cookie screen draws alike: the eight flavours with their doughs and bits, lumpy
// outlines, and the ten cookie shapes.
#pragma once

#include <cairo.h>

#include "pictures/Toolkit.h"

namespace art {

// One flavour's look: the dough, the colour of its bits and what the bits look like.
enum class Bits { Sugar, Chips, Berries, Beans, Zest };
struct Flavour {
    const char* doughBase;  // the food record's picture base
    Colour dough;
    Colour bits;
    Bits kind;
    Colour extract;  // what its bottle holds
};

inline constexpr int kFlavourCount = 8;
// Flavour f (0 … 7). A function, so that recipes may use it while they register.
const Flavour& flavourOf(int f);

// The cookie shapes, in the order the cutters are numbered: every picture numbered by shape
// (the cutters, the baked cookies, the icings per shape) follows it.
enum class CookieShape { Star, Heart, Circle, Flower, Moon, Bear, Fish, House, Tree, Butterfly };
inline constexpr int kCookieShapeCount = 10;

// Same numbers on every build.
class Scatter {
  public:
    explicit Scatter(unsigned seed) : m_state(seed * 2654435761u + 7) {}
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1 << 24);
    }

  private:
    unsigned m_state;
};

// A lumpy round outline; `lumpiness` 0 is a circle.
void blob(cairo_t* cr, double cx, double cy, double radius, double lumpiness, unsigned seed);
// One bit of a flavour (a sugar grain, a chip, a berry, a bean, a strip of zest), painted.
void oneBit(cairo_t* cr, Bits kind, Colour colour, double x, double y, double size, double turn);
// `count` bits of the flavour scattered over a disc.
void scatterBits(cairo_t* cr, const Flavour& flavour, double cx, double cy, double radius,
                 int count, double size, unsigned seed);
// A baked cookie of the flavour, seen from above.
void flavourCookie(cairo_t* cr, const Flavour& flavour, double cx, double cy, double radius,
                   unsigned seed);
// Adds the outline of a cookie shape that fills a square of side `size` centred on (cx, cy).
void cookieShapePath(cairo_t* cr, CookieShape shape, double cx, double cy, double size);

}  // namespace art
