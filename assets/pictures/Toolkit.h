// Drawing helpers shared by every picture recipe. The house style is a cartoon look:
// a soft shadow under each object, a vertical gradient from a lighter to a darker shade of
// its colour, a dark outline in the same hue, and a white gloss highlight.
//
// Path helpers add to the current path. fill* helpers paint the current path and keep it, so
// that outline() can stroke it afterwards; outline() clears it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

namespace art {

inline constexpr double kPi = std::numbers::pi;

struct Colour {
    double r;
    double g;
    double b;
    double a = 1.0;
};

Colour rgb(uint32_t hex, double alpha = 1.0);
Colour mix(Colour from, Colour to, double amount);
Colour lighter(Colour colour, double amount);
Colour darker(Colour colour, double amount);
Colour withAlpha(Colour colour, double alpha);
void setColour(cairo_t* cr, Colour colour);

inline const Colour kWhite = rgb(0xffffff);
inline const Colour kInk = rgb(0x4a2c1d);  // warm dark brown, softer than black for outlines

using PathFunction = std::function<void(cairo_t*)>;

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = -kPi / 2);
void heart(cairo_t* cr, double cx, double cy, double size);
// A closed path through the corners, in order.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> corners);

// Painting the current path.
void fillSolid(cairo_t* cr, Colour colour);
void fillVertical(cairo_t* cr, double top, double bottom, Colour topColour, Colour bottomColour);
void fillHorizontal(cairo_t* cr, double left, double right, Colour leftColour, Colour rightColour);
void fillRadial(cairo_t* cr, double cx, double cy, double radius, Colour centre, Colour edge);
// A vertical gradient from a lighter to a darker shade of base over the path's extent.
void fillShaded(cairo_t* cr, Colour base);
void outline(cairo_t* cr, Colour colour, double width);

// The whole cartoon treatment for one object: shadow, shaded fill, outline in a dark shade of
// base, and a gloss highlight in the upper left of the path's extent.
void cartoonShape(cairo_t* cr, const PathFunction& path, Colour base, double outlineWidth);

// A blurred copy of the path's fill, offset by (dx, dy), painted under what comes next.
void softShadow(cairo_t* cr, const PathFunction& path, double dx, double dy, double blur,
                Colour colour = rgb(0x000000, 0.3));
// A white glossy oval fading out towards its edge.
void glossHighlight(cairo_t* cr, double cx, double cy, double rx, double ry,
                    double strength = 0.75);
// A four-pointed twinkle with a soft glow.
void sparkle(cairo_t* cr, double cx, double cy, double size, Colour colour = kWhite);

// Text in the rounded title font, centred on (cx, cy), with an outline behind the fill.
void text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Colour fill,
          Colour outlineColour, double outlineWidth);
// The largest size up to size at which the text fits in maxWidth.
double fitTextSize(cairo_t* cr, const std::string& utf8, double size, double maxWidth);
// A ribbon banner with folded tails and the text on it, centred on (cx, cy).
void textBanner(cairo_t* cr, const std::string& utf8, double cx, double cy, double width,
                double height, Colour ribbon, Colour textColour = kWhite);

// The white symbol path of a round button, filled and edged in `edge`.
void whiteSymbol(cairo_t* cr, Colour edge);

// A round candy-coloured button; `symbol` draws on it in white, centred on (cx, cy).
template <typename Canvas, typename Symbol>
void roundButton(const Canvas& canvas, Colour base, const Symbol& symbol) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2.0;
    const double cy = canvas.height / 2.0;
    const double radius = canvas.width / 2.0 - 8;
    cartoonShape(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, radius, radius); }, base, 5);
    ellipse(cr, cx, cy, radius * 0.78, radius * 0.78);
    outline(cr, withAlpha(kWhite, 0.5), 3);
    symbol(cr, cx, cy, radius);
}

}  // namespace art
