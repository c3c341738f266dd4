#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

namespace engine {

// Conversions between the straight RGBA of pictures and the premultiplied RGBA that GL holds.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);
void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount);
// Straight RGBA from premultiplied GL rows in one pass, optionally reversing the row order.
std::vector<uint8_t> unpremultipliedCopy(const std::vector<uint8_t>& premultiplied, int width,
                                         int height, bool reverseRows);
void forceOpaque(uint8_t* rgba, size_t pixelCount);
void flipRows(uint8_t* rgba, int width, int height);

// RGBA rows of the bound-or-given framebuffer as GL stores them (bottom row first).
std::vector<uint8_t> readFramebufferPixels(GLuint framebuffer, int width, int height);

}  // namespace engine
