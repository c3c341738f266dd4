/*
 * Turns vector paths into shaded, outlined cartoon objects on a cairo context. Path helpers append
 * closed shapes, the fills paint them without consuming them, and a final stroke clears them, so
 * the usual order is path, fill, outline. cartoonShape runs that sequence from a path function,
 * which it calls several times, so such a function must add the same path on each call. Shadows
 * leave cairo for a while: the shape is rendered into an 8-bit mask, blurred byte by byte, then
 * painted back through the mask. Text shares one font face, and a single lock covers both
 * measuring and drawing it.
 */
#include "Toolkit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace art {

// Each channel is shifted down, masked to 8 bits and divided by 255, so 0xffd2ad gives about 1.0,
// 0.82 and 0.68. Bits above the lowest 24 are ignored; opacity comes from alpha alone.
Colour rgb(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// Amount 0 returns from and 1 returns to. It is not clamped, so values outside that range
// extrapolate. Alpha is blended as well, which is why lighter and darker give their target the
// colour's own alpha.
Colour mix(Colour from, Colour to, double amount) {
    auto lerp = [amount](double a, double b) { return a + (b - a) * amount; };
    return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

Colour lighter(Colour colour, double amount) {
    return mix(colour, withAlpha(kWhite, colour.a), amount);
}

Colour darker(Colour colour, double amount) {
    return mix(colour, rgb(0x000000, colour.a), amount);
}

Colour withAlpha(Colour colour, double alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Capping the radius at half the shorter side keeps the corner arcs from overlapping: a 28 by
    // 44 box asked for radius 20 gets 14.
    radius = std::min({radius, width / 2, height / 2});
    // Without a new sub-path, cairo would join the previous current point to the first arc with a
    // line. The straight sides need no calls of their own, because each arc is linked to the end
    // of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a scaled matrix. The matrix is restored before anything is stroked, so
// a later outline has even width all round; the path itself survives the restore. Neither radius
// may be zero, since cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    // Corners alternate between outer and inner radius, half a point apart: five points give ten
    // corners 36 degrees apart. With no current point after the new sub-path, the first line_to
    // acts as a move.
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = rotation + i * kPi / points;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> corners) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : corners)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    // Two mirrored curves run from the bottom tip to the notch and back. For size 20, s is 10, so
    // the tip lies 10 below cy and the notch 4.5 above it.
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.1, cx - s * 0.9, cy - s * 1.3, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s);
    cairo_close_path(cr);
}

void fillSolid(cairo_t* cr, Colour colour) {
    setColour(cr, colour);
    cairo_fill_preserve(cr);
}

// Takes over the caller's reference to the pattern. The context holds its own reference once the
// pattern is the source, so dropping this one after the fill is right and callers must not use the
// pattern again.
static void fillWithPattern(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

static void addStop(cairo_pattern_t* pattern, double offset, Colour colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

void fillVertical(cairo_t* cr, double top, double bottom, Colour topColour, Colour bottomColour) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(pattern, 0, topColour);
    addStop(pattern, 1, bottomColour);
    fillWithPattern(cr, pattern);
}

void fillHorizontal(cairo_t* cr, double left, double right, Colour leftColour, Colour rightColour) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(left, 0, right, 0);
    addStop(pattern, 0, leftColour);
    addStop(pattern, 1, rightColour);
    fillWithPattern(cr, pattern);
}

void fillRadial(cairo_t* cr, double cx, double cy, double radius, Colour centre, Colour edge) {
    // The inner circle has radius zero, so the blend starts at the exact centre. Past the radius
    // cairo continues the edge colour, so a transparent edge leaves the rest of the path
    // unpainted.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(pattern, 0, centre);
    addStop(pattern, 1, edge);
    fillWithPattern(cr, pattern);
}

void fillShaded(cairo_t* cr, Colour base) {
    double x0, y0, x1, y1;
    // The gradient is fitted to the path's own bounds, so the path must be complete before this
    // call. Several sub-paths share one gradient across their joint height.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    fillVertical(cr, y0, y1, lighter(base, 0.3), darker(base, 0.12));
}

void outline(cairo_t* cr, Colour colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void cartoonShape(cairo_t* cr, const PathFunction& path, Colour base, double outlineWidth) {
    // The shadow scales with the outline: width 5 drops it by 7.5 and blurs it by 15. Start with
    // an empty current path, because softShadow leaves it alone and anything left over would join
    // the fill below.
    softShadow(cr, path, 0, outlineWidth * 1.5, outlineWidth * 3);
    path(cr);
    fillShaded(cr, base);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    // Clipping keeps the gloss inside the shape but also consumes the path, so the extents are
    // read first and the path is built again afterwards. The clip is lifted before the outline, or
    // the outer half of the stroke would be cut off.
    cairo_clip(cr);
    const double width = x1 - x0;
    const double height = y1 - y0;
    glossHighlight(cr, x0 + width * 0.33, y0 + height * 0.24, width * 0.22, height * 0.12);
    cairo_restore(cr);
    path(cr);
    outline(cr, darker(base, 0.55), outlineWidth);
}

namespace {

// Three box blurs in a row come close to a Gaussian; only the given region is touched.
void boxBlurRows(unsigned char* data, int stride, int x0, int x1, int y0, int y1, int radius) {
    // Results go to a separate buffer because the sliding sum still has to subtract original
    // values from pixels already passed.
    std::vector<unsigned char> row(size_t(x1 - x0));
    const int window = 2 * radius + 1;
    for (int y = y0; y < y1; ++y) {
        unsigned char* line = data + size_t(y) * stride;
        // Pixels beyond the region count as zero, which also keeps the window from reading outside
        // the surface.
        auto at = [&](int x) { return x < x0 || x >= x1 ? 0 : int(line[x]); };
        int sum = 0;
        for (int x = x0 - radius; x <= x0 + radius; ++x) {
            sum += at(x);
        }
        for (int x = x0; x < x1; ++x) {
            row[size_t(x - x0)] = (unsigned char)(sum / window);
            // Moving the window adds one pixel and drops one, so the cost does not grow with the
            // radius. With radius 1, the row 0 0 90 0 0 becomes 0 30 30 30 0.
            sum += at(x + radius + 1) - at(x - radius);
        }
        std::copy(row.begin(), row.end(), line + x0);
    }
}

// The same sliding window as boxBlurRows, run down each column by stepping a whole stride. Rows
// followed by columns make a square blur.
void boxBlurColumns(unsigned char* data, int stride, int x0, int x1, int y0, int y1, int radius) {
    std::vector<unsigned char> column(size_t(y1 - y0));
    const int window = 2 * radius + 1;
    for (int x = x0; x < x1; ++x) {
        auto at = [&](int y) { return y < y0 || y >= y1 ? 0 : int(data[size_t(y) * stride + x]); };
        int sum = 0;
        for (int y = y0 - radius; y <= y0 + radius; ++y) {
            sum += at(y);
        }
        for (int y = y0; y < y1; ++y) {
            column[size_t(y - y0)] = (unsigned char)(sum / window);
            sum += at(y + radius + 1) - at(y - radius);
        }
        for (int y = y0; y < y1; ++y) {
            data[size_t(y) * stride + x] = column[size_t(y - y0)];
        }
    }
}

void blurMask(cairo_surface_t* mask, double x0, double y0, double x1, double y1, double blur) {
    // Pending drawing must reach the pixels before they are edited directly; the matching
    // mark_dirty call at the end tells cairo that they changed.
    cairo_surface_flush(mask);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    // The margin leaves room for the blur to spread. Blur 15 gives a radius of 7, so three passes
    // reach 21 pixels, within the margin of 24. Clamping to the surface yields an empty region for
    // a shape wholly outside it.
    const int margin = int(std::ceil(blur * 1.5)) + 1;
    const int left = std::clamp(int(x0) - margin, 0, width);
    const int right = std::clamp(int(std::ceil(x1)) + margin, 0, width);
    const int top = std::clamp(int(y0) - margin, 0, height);
    const int bottom = std::clamp(int(std::ceil(y1)) + margin, 0, height);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int radius = std::max(1, int(blur / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(data, stride, left, right, top, bottom, radius);
        boxBlurColumns(data, stride, left, right, top, bottom, radius);
    }
    cairo_surface_mark_dirty(mask);
}

}  // namespace

// Works on the canvas surface itself (not inside cairo_push_group), which is how recipes draw.
void softShadow(cairo_t* cr, const PathFunction& path, double dx, double dy, double blur,
                Colour colour) {
    // The target must be an image surface, since its size is read here. An equally large mask lets
    // both share device pixels, and A8 stores one byte per pixel, as the blur's indexing expects.
    cairo_surface_t* target = cairo_get_target(cr);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* maskCr = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Changing the matrix's translation directly moves the shadow in device pixels, so its offset
    // is neither scaled nor rotated with the drawing.
    matrix.x0 += dx;
    matrix.y0 += dy;
    cairo_set_matrix(maskCr, &matrix);
    path(maskCr);
    // cairo already holds the path in device space, so resetting the matrix does not move it; it
    // only makes the extents come back in pixels for blurMask.
    cairo_identity_matrix(maskCr);
    double x0, y0, x1, y1;
    cairo_fill_extents(maskCr, &x0, &y0, &x1, &y1);
    cairo_fill(maskCr);
    cairo_destroy(maskCr);
    blurMask(mask, x0, y0, x1, y1, blur);

    cairo_save(cr);
    // With the identity matrix the mask lands pixel for pixel on the target. The caller's clip
    // still applies.
    cairo_identity_matrix(cr);
    setColour(cr, colour);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// Unlike ellipse, this fills while the scale is active, so the round gradient is stretched into an
// oval too. It discards the caller's current path.
void glossHighlight(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    fillRadial(cr, 0, 0, 1, withAlpha(kWhite, strength), withAlpha(kWhite, 0));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Colour colour) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, size * 0.6, 0, 2 * kPi);
    fillRadial(cr, cx, cy, size * 0.6, withAlpha(colour, 0.55 * colour.a), withAlpha(colour, 0));
    cairo_new_path(cr);
    const double pinch = size * 0.12;
    cairo_move_to(cr, cx, cy - size);
    // Both control points of each curve sit at the same spot near the centre, which draws the
    // sides inwards between the tips. For size 16 that spot is 1.92 from the centre on each axis.
    cairo_curve_to(cr, cx + pinch, cy - pinch, cx + pinch, cy - pinch, cx + size, cy);
    cairo_curve_to(cr, cx + pinch, cy + pinch, cx + pinch, cy + pinch, cx, cy + size);
    cairo_curve_to(cr, cx - pinch, cy + pinch, cx - pinch, cy + pinch, cx - size, cy);
    cairo_curve_to(cr, cx - pinch, cy - pinch, cx - pinch, cy - pinch, cx, cy - size);
    cairo_close_path(cr);
    fillSolid(cr, colour);
    cairo_new_path(cr);
}

namespace {

// cairo may share an FT face between threads only under its own lock, and the recipe
// programs draw on several threads, so text drawing is serialised here.
std::mutex& textLock() {
    static std::mutex lock;
    return lock;
}

// Opens the font on first use and keeps it for the rest of the run, because the cairo face goes on
// using the FreeType face. If opening throws, the static stays unset and the next call tries
// again. Callers hold textLock.
cairo_font_face_t* titleFont() {
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, PELMORA_TITLE_FONT, 0, &ftFace) != 0) {
            throw std::runtime_error("cannot open the title font " PELMORA_TITLE_FONT);
        }
        return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }();
    return face;
}

// Puts the text's outline on the path, its ink box centred on (cx, cy).
void centredTextPath(cairo_t* cr, const std::string& utf8, double cx, double cy, double size) {
    cairo_set_font_face(cr, titleFont());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_new_path(cr);
    // Bearings run from the text origin to the ink box, so subtracting them centres the visible
    // letters, not the baseline. With y_bearing -30, height 30 and cy 50, the baseline is 65 and
    // the ink spans 35 to 65.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, utf8.c_str());
}

double textWidth(cairo_t* cr, const std::string& utf8, double size) {
    cairo_set_font_face(cr, titleFont());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.width;
}

}  // namespace

void text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Colour fill,
          Colour outlineColour, double outlineWidth) {
    // This lock is not recursive, and fitTextSize takes it too, so neither function may call the
    // other. The helpers above do not lock for themselves.
    std::lock_guard lock(textLock());
    cairo_save(cr);
    centredTextPath(cr, utf8, cx, cy, size);
    setColour(cr, outlineColour);
    // A stroke straddles the path and the fill then covers its inner half, so doubling the width
    // leaves outlineWidth visible outside the letters.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    fillVertical(cr, y0, y1, lighter(fill, 0.25), fill);
    cairo_new_path(cr);
    cairo_restore(cr);
}

double fitTextSize(cairo_t* cr, const std::string& utf8, double size, double maxWidth) {
    std::lock_guard lock(textLock());
    cairo_save(cr);
    const double width = textWidth(cr, utf8, size);
    cairo_restore(cr);
    // Width is taken as proportional to size, so one measurement is enough: size 40 measuring 200
    // against a limit of 150 gives 30. Text that already fits, including empty text, keeps its
    // size.
    return width > maxWidth ? size * maxWidth / width : size;
}

void textBanner(cairo_t* cr, const std::string& utf8, double cx, double cy, double width,
                double height, Colour ribbon, Colour textColour) {
    // Painted back to front: tails, folds, band, then words. For width 300, height 50 and cx 150,
    // each tail measures 45, the band runs from 36 to 264, and the tails hang 15 lower.
    const double tail = height * 0.9;
    const double drop = height * 0.3;
    const double bandLeft = cx - width / 2 + tail * 0.8;
    const double bandRight = cx + width / 2 - tail * 0.8;
    const double top = cy - height / 2;
    const double bottom = cy + height / 2;
    const Colour ink = darker(ribbon, 0.55);
    const double line = std::max(2.0, height * 0.06);

    for (int side : {-1, 1}) {
        // The inner end lies half a tail length beneath the band, so the band painted later hides
        // the join.
        const double inner = side < 0 ? bandLeft + tail * 0.5 : bandRight - tail * 0.5;
        const double outer = cx + side * width / 2;
        auto tailPath = [=](cairo_t* c) {
            cairo_move_to(c, inner, top + drop);
            cairo_line_to(c, outer, top + drop);
            cairo_line_to(c, outer - side * tail * 0.45, (top + bottom) / 2 + drop);
            cairo_line_to(c, outer, bottom + drop);
            cairo_line_to(c, inner, bottom + drop);
            cairo_close_path(c);
        };
        softShadow(cr, tailPath, 0, line * 1.5, line * 3);
        tailPath(cr);
        fillShaded(cr, darker(ribbon, 0.15));
        outline(cr, ink, line);
        const double edge = side < 0 ? bandLeft : bandRight;
        // This dark triangle links the band's lower corner to the lowered tail, so the ribbon
        // seems to fold behind itself.
        cairo_move_to(cr, edge, bottom);
        cairo_line_to(cr, inner, bottom + drop);
        cairo_line_to(cr, inner, bottom);
        cairo_close_path(cr);
        fillSolid(cr, darker(ribbon, 0.45));
        outline(cr, ink, line);
    }

    auto bandPath = [=](cairo_t* c) {
        // Both long edges are lifted by the same bow, so the band curves without changing
        // thickness. The text is raised slightly to suit.
        const double bow = height * 0.12;
        cairo_move_to(c, bandLeft, top);
        cairo_curve_to(c, cx - width * 0.2, top - bow, cx + width * 0.2, top - bow, bandRight, top);
        cairo_line_to(c, bandRight, bottom);
        cairo_curve_to(c, cx + width * 0.2, bottom - bow, cx - width * 0.2, bottom - bow, bandLeft,
                       bottom);
        cairo_close_path(c);
    };
    cartoonShape(cr, bandPath, ribbon, line);

    // The size is settled before text is called, so the lock has been released by the time text
    // takes it.
    const double size = fitTextSize(cr, utf8, height * 0.56, (bandRight - bandLeft) * 0.86);
    text(cr, utf8, cx, cy - height * 0.05, size, textColour, ink, line * 1.2);
}

void whiteSymbol(cairo_t* cr, Colour edge) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite);
    // The fill keeps the path for the edge stroke, which then clears it, so a symbol can add
    // further details from an empty path.
    cairo_fill_preserve(cr);
    outline(cr, edge, 4);
}

}  // namespace art
