#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <GLES2/gl2.h>

namespace engine {

// Conversions between the straight RGBA of pictures and the premultiplied RGBA that GL holds.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);
void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount);
// Both at once: appends GL's `rows` (premultiplied, bottom row first, `width` pixels each) to
// `straight` as straight rows top to bottom.
void appendStraightRowsTopDown(const uint8_t* glRows, int width, int rows,
                               std::vector<uint8_t>& straight);
void forceOpaque(uint8_t* rgba, size_t pixelCount);
void flipRows(uint8_t* rgba, int width, int height);

// RGBA rows of the bound-or-given framebuffer as GL stores them (bottom row first).
std::vector<uint8_t> readFramebufferPixels(GLuint framebuffer, int width, int height);
// A rectangle of a framebuffer's pixels (x, y of its lower-left corner, GL's way up).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
};
// Hands the rectangle's rows over in bands as GL returns them: premultiplied, each band bottom
// row first, the top band first. A band is small enough to stay in a core's cache.
using PixelBand = std::function<void(const uint8_t* rows, int width, int rowCount)>;
void readFramebufferBands(GLuint framebuffer, const PixelRect& rect, const PixelBand& band);
// The rectangle's pixels as straight RGBA rows top to bottom, converted band by band.
std::vector<uint8_t> readStraightPixels(GLuint framebuffer, const PixelRect& rect);
// The visible pixels of the rectangle (the rule of countVisiblePixels), counted on GL's rows
// without converting or reordering them: a premultiplied colour is all zero exactly when its
// straight read-back is, and a count does not depend on the row order.
size_t countVisibleFramebufferPixels(GLuint framebuffer, const PixelRect& rect);

}  // namespace engine
