#pragma once

#include <cstddef>
#include <cstdint>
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
// The framebuffer's pixels as straight RGBA rows top to bottom, converted band by band as GL
// hands them over.
std::vector<uint8_t> readStraightPixels(GLuint framebuffer, int width, int height);

}  // namespace engine
