// Premultiplication, its inverse, row order, the opaque screenshot and the visible-pixel count.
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
    // Colour is scaled by alpha / 255 and rounded: 200 * 128 / 255 = 100.4 gives 100, and alpha 0
    // leaves no colour at all.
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
        // At alpha a one stored step is worth 255 / a of straight colour, and rounding loses up to
        // half of it: about 1 at 128, but more than 100 at alpha 1, so fainter colours are not
        // compared.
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
    // One pixel a row, GL order (bottom first): half-transparent red, opaque blue, clear with
    // colour left in it by additive drawing (kept as it is).
    const Case cases[] = {
        {1, {100, 0, 0, 128}, {199, 0, 0, 128}},
        {2, {100, 0, 0, 128, 0, 0, 255, 255}, {0, 0, 255, 255, 199, 0, 0, 128}},
        {3,
         {100, 0, 0, 128, 0, 0, 255, 255, 7, 0, 0, 0},
         {7, 0, 0, 0, 0, 0, 255, 255, 199, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> straight = {1, 2, 3, 4};  // rows already read stay in front
        // Rows come out in reverse order and are added behind what the vector already holds. Red
        // 100 at alpha 128 turns into 100 * 255 / 128 = 199.
        appendStraightRowsTopDown(c.gl.data(), 1, c.height, straight);
        std::vector<uint8_t> expected = {1, 2, 3, 4};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(straight, expected) << c.height << " rows";
    }
}

TEST(PixelConversion, ScreenshotsAreOpaqueWhateverTheFramebufferHolds) {
    // A clear colour without alpha leaves the framebuffer transparent, so an opaque result can
    // only come from the read-back.
    renderer()->setClearColor(Color4F(0, 0, 0, 0));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 0), 10, 10));
    Image* frame = renderToScreen(scene);
    // The renderer serves the whole test process, so the opaque black clear is put back for the
    // tests after this one.
    renderer()->setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_TRUE(pixelNear(*frame, 5, 235, Color4B(0, 0, 0, 255), 0));
    EXPECT_TRUE(pixelNear(*frame, 100, 100, Color4B(0, 0, 0, 255), 0));
}

TEST(PixelConversion, VisiblePixelsHaveAlphaAbove10AndSomeColour) {
    struct Case {
        Color4B pixel;
        bool visible;
    };
    const Case cases[] = {
        {{255, 255, 255, 10}, false}, {{255, 255, 255, 11}, true}, {{0, 0, 0, 11}, false},
        {{1, 0, 0, 11}, true},        {{0, 1, 0, 11}, true},       {{0, 0, 1, 11}, true},
        {{0, 0, 0, 255}, false},      {{9, 9, 9, 0}, false},       {{1, 1, 1, 255}, true},
    };
    // 35 pixels: counted in whole blocks and one by one at the end, so the odd pixel goes to
    // both ends of each.
    const int width = 7, height = 5;
    for (const Case& c : cases) {
        for (int at : {0, 15, 16, 31, 32, 34}) {
            // With rows of 7, pixel 16 is x 2, y 2. The others are white at alpha 10, just too
            // faint to count, so a wrong comparison would count them and not just miss the odd
            // one.
            Image* image = makeImage(width, height, [&](int x, int y) {
                return y * width + x == at ? c.pixel : Color4B(255, 255, 255, 10);
            });
            EXPECT_EQ(countVisiblePixels(*image), c.visible ? 1u : 0u)
                << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << ","
                << int(c.pixel.a) << " at " << at;
        }
    }
    // The faintest blue at the lowest alpha that counts. The total has to be 35, so no pixel is
    // skipped or counted twice where the blocks end.
    Image* allVisible = makeImage(width, height, [](int, int) { return Color4B(0, 0, 1, 11); });
    EXPECT_EQ(countVisiblePixels(*allVisible), size_t(width * height));
    EXPECT_EQ(countVisiblePixels(Image()), 0u);
}
