#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

namespace engine {

// Conversions between the straight RGBA of pictures and the premultiplied RGBA that GL holds.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);
void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount);
// Both at once, in place and in one pass: GL's bottom-up premultiplied rows to straight rows
// top to bottom.
void unpremultiplyAndFlipRows(uint8_t* rgba, int width, int height);
void forceOpaque(uint8_t* rgba, size_t pixelCount);
void flipRows(uint8_t* rgba, int width, int height);

// RGBA rows of the bound-or-given framebuffer as GL stores them (bottom row first).
std::vector<uint8_t> readFramebufferPixels(GLuint framebuffer, int width, int height);

}  // namespace engine
