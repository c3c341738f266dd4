#include "engine/render/Pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

uint8_t multiply(unsigned value, unsigned alpha) {
    return static_cast<uint8_t>((value * alpha + 127) / 255);
}

// 255 * 65536 / alpha, rounded; divides by alpha with one multiply and a shift.
const std::array<uint32_t, 256>& reciprocalTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (unsigned a = 1; a < 256; ++a)
            t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

}  // namespace

void premultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned alpha = rgba[3];
        if (alpha == 255)
            continue;
        rgba[0] = multiply(rgba[0], alpha);
        rgba[1] = multiply(rgba[1], alpha);
        rgba[2] = multiply(rgba[2], alpha);
    }
}

namespace {

// Pictures are mostly runs of opaque and clear pixels, which pass through unchanged.
void unpremultiplyPixels(const uint8_t* from, uint8_t* to, size_t pixelCount) {
    const auto& reciprocal = reciprocalTable();
    for (size_t i = 0; i < pixelCount; ++i, from += 4, to += 4) {
        uint8_t alpha = from[3];
        if (alpha == 255 || alpha == 0) {
            std::memmove(to, from, 4);  // may be in place
            continue;
        }
        uint32_t scale = reciprocal[alpha];
        for (int c = 0; c < 3; ++c)
            to[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (from[c] * scale + 32768) >> 16));
        to[3] = alpha;
    }
}

}  // namespace

void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    unpremultiplyPixels(rgba, rgba, pixelCount);
}

void unpremultiplyAndFlipRows(uint8_t* rgba, int width, int height) {
    size_t stride = size_t(width) * 4;
    std::vector<uint8_t> topRow(stride);
    for (int top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        uint8_t* upper = rgba + stride * size_t(top);
        uint8_t* lower = rgba + stride * size_t(bottom);
        unpremultiplyPixels(upper, topRow.data(), size_t(width));
        unpremultiplyPixels(lower, upper, size_t(width));
        if (top != bottom)
            std::memcpy(lower, topRow.data(), stride);
    }
}

void forceOpaque(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i)
        rgba[i * 4 + 3] = 255;
}

void flipRows(uint8_t* rgba, int width, int height) {
    size_t stride = size_t(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba + stride * size_t(top), rgba + stride * size_t(top + 1),
                         rgba + stride * size_t(bottom));
}

std::vector<uint8_t> readFramebufferPixels(GLuint framebuffer, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace engine
