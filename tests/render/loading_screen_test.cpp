// The loading screen as the real game draws it, headless at a phone and a tablet frame: the
// "加载中" text sits in the middle of the screen and blinks. The shots stay in the build's
// output folder for a look by eye.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// The text fades out over 0.75 s and back in over 0.5 s, from the first frame on.
constexpr const char* kFadedSeconds = "0.75";
constexpr const char* kVisibleSeconds = "1.25";
// A pixel this much brighter than the background in some channel belongs to the text's box.
constexpr int kInkThreshold = 64;
// The glyphs' side bearings put their ink up to about 2.5 px off the label's centre.
constexpr int kCentreTolerance = 4;

struct Frame {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.name();
}

// Where the text's ink lies, and how much of it there is: the sum over every pixel of its
// largest channel difference from the background.
struct Ink {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    long amount = 0;
    float centreX() const { return (left + right + 1) * 0.5f; }
    float centreY() const { return (top + bottom + 1) * 0.5f; }
};

// The last frame of a headless run of `seconds` of game time, saved as
// loading_<frame>_<seconds>s.png in the output folder (the caller releases).
engine::Image* shootLoadingScreen(const Frame& frame, const std::string& seconds) {
    const fs::path folders =
        fs::temp_directory_path() / ("pelmora_loading_" + std::to_string(getpid()));
    // Named after the test too: tests of one frame size run at the same time.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    const std::string shot = render_test::outputDir() + "/loading_" + frame.name() + "_" + seconds +
                             "s_" + test + ".png";
    fs::remove(shot);
    bool ran = test_support::runProgram(
        PELMORA_BINARY,
        {"--headless", "--frame-size", frame.name(), "--seconds", seconds, "--screenshot", shot,
         "--writable", folders / "writable", "--storage", folders / "storage"});
    fs::remove_all(folders);
    auto* image = new engine::Image();
    if (!ran || !image->initWithImageFile(shot)) {
        image->release();
        return nullptr;
    }
    return image;
}

Ink findInk(const engine::Image& shot) {
    const engine::Color4B background = render_test::pixelAt(shot, 0, 0);
    Ink ink;
    ink.left = shot.getWidth();
    ink.top = shot.getHeight();
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x) {
            const engine::Color4B pixel = render_test::pixelAt(shot, x, y);
            const int difference =
                std::max({std::abs(pixel.r - background.r), std::abs(pixel.g - background.g),
                          std::abs(pixel.b - background.b)});
            ink.amount += difference;
            if (difference < kInkThreshold)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class LoadingScreenTest : public ::testing::TestWithParam<Frame> {};

TEST_P(LoadingScreenTest, TextSitsInTheMiddle) {
    const Frame frame = GetParam();
    engine::Image* shot = shootLoadingScreen(frame, kVisibleSeconds);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), frame.width);
    ASSERT_EQ(shot->getHeight(), frame.height);
    const Ink ink = findInk(*shot);
    shot->release();
    // Three characters side by side: a box clearly wider than high.
    ASSERT_GT(ink.right - ink.left, 2 * (ink.bottom - ink.top));
    EXPECT_NEAR(ink.centreX(), frame.width * 0.5f, kCentreTolerance);
    EXPECT_NEAR(ink.centreY(), frame.height * 0.5f, kCentreTolerance);
}

TEST_P(LoadingScreenTest, TextBlinks) {
    const Frame frame = GetParam();
    engine::Image* faded = shootLoadingScreen(frame, kFadedSeconds);
    engine::Image* visible = shootLoadingScreen(frame, kVisibleSeconds);
    ASSERT_NE(faded, nullptr);
    ASSERT_NE(visible, nullptr);
    const Ink fadedInk = findInk(*faded);
    const Ink visibleInk = findInk(*visible);
    faded->release();
    visible->release();
    EXPECT_GT(visibleInk.right, visibleInk.left);
    EXPECT_LT(fadedInk.amount * 10, visibleInk.amount);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, LoadingScreenTest,
                         ::testing::Values(Frame{1080, 1920}, Frame{1536, 2048}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return "Frame" + info.param.name();
                         });

}  // namespace
