/*
 * Builds a small RGBA picture in memory, uploads it as a texture on the first softDotTexture()
 * call and hands out that same pointer afterwards.
 */
#include "engine/fx/SoftDotTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr int DOT_SIZE = 32;

Texture2D* makeSoftDot() {
    std::vector<uint8_t> rgba(size_t(DOT_SIZE) * DOT_SIZE * 4, 255);
    const float radius = DOT_SIZE * 0.5f;
    for (int y = 0; y < DOT_SIZE; ++y) {
        for (int x = 0; x < DOT_SIZE; ++x) {
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            const float alpha = std::clamp(1.0f - distance, 0.0f, 1.0f);
            // Squaring softens the rim: halfway out alpha is 0.5, stored as 64 rather than 128.
            // Corners lie beyond the radius and clamp to 0.
            rgba[(size_t(y) * DOT_SIZE + x) * 4 + 3] = uint8_t(std::lround(alpha * alpha * 255));
        }
    }
    Image image;
    image.initWithRawData(std::move(rgba), DOT_SIZE, DOT_SIZE);
    return Texture2D::createWithImage(&image);
}

}  // namespace

Texture2D* softDotTexture() {
    // Kept for the whole process, like the texture cache's pictures.
    static Texture2D* dot = [] {
        Texture2D* texture = makeSoftDot();
        // This reference keeps the texture alive between callers.
        if (texture)
            texture->retain();
        return texture;
    }();
    return dot;
}

}  // namespace engine
