#include "engine/render/Pixels.h"

#include <algorithm>
#include <array>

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

void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    const auto& reciprocal = reciprocalTable();
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned alpha = rgba[3];
        if (alpha == 255 || alpha == 0)
            continue;
        uint32_t scale = reciprocal[alpha];
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (rgba[c] * scale + 32768) >> 16));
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
