#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelPicture.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

namespace render_test {

constexpr int FRAME_WIDTH = 160;
constexpr int FRAME_HEIGHT = 240;

engine::GLRenderer* renderer();

// Straight RGBA picture from a per-pixel function (x right, y down from the top-left).
using test_support::PixelFunction;
engine::Image* makeImage(int width, int height, const PixelFunction& pixel);
engine::Texture2D* makeTexture(int width, int height, const PixelFunction& pixel);
// Red top-left, green top-right, blue bottom-left, white bottom-right quarters.
engine::Color4B quarters(int x, int y, int width, int height);
// A white disc filling the square, alpha falling from 255 to 0 over the outer `soft` pixels.
engine::Color4B disc(int x, int y, int size, float soft);

// Draws one frame of `root` to the 160x240 screen and reads it back (caller releases).
engine::Image* renderToScreen(engine::Node* root);

engine::Color4B pixelAt(const engine::Image& image, int x, int y);
::testing::AssertionResult pixelNear(const engine::Image& image, int x, int y,
                                     engine::Color4B expected, int tolerance = 1);

// Compares with references/<name>.png: every channel within `tolerance`. On a mismatch the
// actual picture and a difference picture are written to the build's output folder. With
// RENDER_UPDATE_REFERENCES=1 in the environment the reference is (re)written instead.
::testing::AssertionResult matchesReference(const engine::Image& image, const std::string& name,
                                            int tolerance = 2);
// The comparison without the update switch.
::testing::AssertionResult compareWithReference(const engine::Image& image, const std::string& name,
                                                int tolerance);
// The number of pixels differing by more than `tolerance`.
size_t countDifferingPixels(const engine::Image& a, const engine::Image& b, int tolerance,
                            engine::Image* difference = nullptr);

using test_support::LogCapture;

std::string outputDir();

}  // namespace render_test
