#pragma once

// The picture the cake decoration's next leaves in the writable folder: transparent, of the
// visible size in whole pixels, with the cake where it stood on the screen, 51 left of and 40
// below the screen's middle. The cake is a plain 340 x 300 block of one colour, so tests can
// count its pixels and find its middle.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace test_support {

constexpr int kSavedCakeWidth = 340;
constexpr int kSavedCakeHeight = 300;
constexpr const char* kSavedCakeFile = "eatFood0.png";

// The cake's middle in the picture, from its lower-left corner: (269, 440) on a 640 x 960
// screen, moved by half the extra room of a taller or wider one.
inline engine::Vec2 savedCakeMiddle(int width, int height) {
    return engine::Vec2(269.0f + (width - 640) / 2.0f, 440.0f + (height - 960) / 2.0f);
}

// Writes the picture for the current frame shape and returns its full path.
inline std::string writeSavedCake() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const int width = static_cast<int>(visible.width);
    const int height = static_cast<int>(visible.height);
    const engine::Vec2 middle = savedCakeMiddle(width, height);
    const int left = static_cast<int>(std::lround(middle.x)) - kSavedCakeWidth / 2;
    const int bottom = static_cast<int>(std::lround(middle.y)) - kSavedCakeHeight / 2;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    for (int row = 0; row < kSavedCakeHeight; ++row) {
        // Rows of the picture run from its top.
        const int y = height - 1 - (bottom + row);
        for (int x = left; x < left + kSavedCakeWidth; ++x) {
            uint8_t* pixel = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            pixel[0] = 246;
            pixel[1] = 214;
            pixel[2] = 160;
            pixel[3] = 255;
        }
    }
    engine::Image picture;
    picture.initWithRawData(std::move(rgba), width, height);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kSavedCakeFile;
    picture.savePng(path, true);
    return path;
}

}  // namespace test_support
