// Premultiplication, its inverse, row order, and the opaque screenshot.
#include "RenderTestSupport.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

TEST(PixelConversion, PremultiplyAndBackKeepsStraightColoursWithinRounding) {
    struct Case {
        Color4B straight, premultiplied;
    };
    const Case cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{255, 255, 255, 1}, {1, 1, 1, 1}},
        {{90, 180, 30, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        uint8_t pixel[4] = {c.straight.r, c.straight.g, c.straight.b, c.straight.a};
        premultiplyAlpha(pixel, 1);
        EXPECT_EQ(Color4B(pixel[0], pixel[1], pixel[2], pixel[3]), c.premultiplied);
        unpremultiplyAlpha(pixel, 1);
        if (c.straight.a >= 128) {
            EXPECT_NEAR(pixel[0], c.straight.r, 1);
            EXPECT_NEAR(pixel[1], c.straight.g, 1);
            EXPECT_NEAR(pixel[2], c.straight.b, 1);
        }
        EXPECT_EQ(pixel[3], c.straight.a);
    }
}

TEST(PixelConversion, ReadBackRowsAreUnpremultipliedAndReversed) {
    struct Case {
        int height;
        std::vector<uint8_t> gl, expected;
    };
    // One pixel a row, GL order (bottom first): half-transparent red, opaque blue, clear.
    const Case cases[] = {
        {1, {100, 0, 0, 128}, {199, 0, 0, 128}},
        {2, {100, 0, 0, 128, 0, 0, 255, 255}, {0, 0, 255, 255, 199, 0, 0, 128}},
        {3,
         {100, 0, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 255, 255, 199, 0, 0, 128}},
    };
    for (Case c : cases) {
        unpremultiplyAndFlipRows(c.gl.data(), 1, c.height);
        EXPECT_EQ(c.gl, c.expected) << c.height << " rows";
    }
}

TEST(PixelConversion, ScreenshotsAreOpaqueWhateverTheFramebufferHolds) {
    renderer()->setClearColor(Color4F(0, 0, 0, 0));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 0), 10, 10));
    Image* frame = renderToScreen(scene);
    renderer()->setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_TRUE(pixelNear(*frame, 5, 235, Color4B(0, 0, 0, 255), 0));
    EXPECT_TRUE(pixelNear(*frame, 100, 100, Color4B(0, 0, 0, 255), 0));
}
