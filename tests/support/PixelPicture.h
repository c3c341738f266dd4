#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace test_support {

// The colour of the picture's pixel (x right, y down from the top-left).
using PixelFunction = std::function<engine::Color4B(int x, int y)>;

// A new picture in memory of `width` x `height`, each pixel from `pixel` (caller releases).
inline engine::Image* newPixelImage(int width, int height, const PixelFunction& pixel) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = pixel(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(std::move(rgba), width, height);
    return image;
}

}  // namespace test_support
