// Render targets: orientation, alpha, read-back, saving and what the sprite shows.
#include <algorithm>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pixels.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

namespace {

// Nodes are drawn into an offscreen target, read back as an Image whose rows run from the top, and
// compared with known pixels or a reference picture. Drawing happens between beginWithClear and
// end, and the read-back or save comes after end. The saving tests also change two process-wide
// settings, the writable path and the trace sink. Their sinks hold references to local vectors, so
// each has to be cleared before its vector goes. Images from newImage belong to the test, which
// releases them.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255),
    WHITE(255, 255, 255, 255), CLEAR(0, 0, 0, 0);

// A target holding the quarters picture (red top-left) over its whole 40 x 60 pixels.
RenderTexture* quartersTarget() {
    RenderTexture* target = RenderTexture::create(40.9f, 60.2f);  // truncated to 40 x 60
    Sprite* picture = Sprite::createWithTexture(
        makeTexture(40, 60, [](int x, int y) { return quarters(x, y, 40, 60); }));
    // With a zero anchor and no position set, the sprite's lower-left corner sits on the target's,
    // so the picture covers it pixel for pixel.
    picture->setAnchorPoint(Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(picture);
    target->end();
    return target;
}

}  // namespace

TEST(RenderTexture, SizesAreTruncatedAndReadBackRunsTopDown) {
    RenderTexture* target = quartersTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPixelsWide(), 40);
    EXPECT_EQ(target->getPixelsHigh(), 60);
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(matchesReference(*image, "render_target_readback", 0));
    // The corners fix the orientation: GL keeps the bottom row first, so a read-back without the
    // row reversal would show blue at (0, 0) and red at (0, 59).
    EXPECT_TRUE(pixelNear(*image, 0, 0, RED, 0));
    EXPECT_TRUE(pixelNear(*image, 39, 0, GREEN, 0));
    EXPECT_TRUE(pixelNear(*image, 0, 59, BLUE, 0));
    EXPECT_TRUE(pixelNear(*image, 39, 59, WHITE, 0));
    image->release();
}

TEST(RenderTexture, ItsSpriteShowsThePictureUpright) {
    RenderTexture* target = quartersTarget();
    Scene* scene = Scene::create();
    target->setPosition(80, 120);  // centred, like a sprite
    scene->addChild(target);
    // A plain sprite with the target's texture shows GL's bottom-up rows: flip it to stand.
    Sprite* plain = Sprite::createWithTexture(target->getTexture());
    // Covers world x 10..50 and y 10..70, which is image rows 170..230, so (11, 171) lies in its
    // top-left corner, where an upright picture would be red.
    plain->setPosition(30, 40);
    scene->addChild(plain);
    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "render_target_sprite"));
    EXPECT_TRUE(pixelNear(*frame, 61, 91, RED));
    EXPECT_TRUE(pixelNear(*frame, 98, 148, WHITE));
    EXPECT_TRUE(pixelNear(*frame, 11, 171, BLUE));  // plain: blue top-left
}

TEST(RenderTexture, NodesDrawWithTheirOwnTransformFromTheLowerLeftCorner) {
    RenderTexture* target = RenderTexture::create(40, 40);
    Node* parent = Node::create();
    parent->setPosition(500, 500);  // ignored: the target stands in for the parent
    LayerColor* square = LayerColor::create(GREEN, 10, 10);
    // Covers x 5..14 and rows 20..29 from the bottom; in a 40-high image that is rows 10..19 from
    // the top. With the parent's 500 added it would miss the target altogether.
    square->setPosition(5, 20);
    parent->addChild(square);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(square);
    target->end();
    Image* image = target->newImage();
    EXPECT_TRUE(pixelNear(*image, 6, 19 - 10 + 1, GREEN, 0));  // rows 10..19 from the top
    EXPECT_TRUE(pixelNear(*image, 14, 19, GREEN, 0));
    EXPECT_TRUE(pixelNear(*image, 4, 15, CLEAR, 0));
    EXPECT_TRUE(pixelNear(*image, 6, 21, CLEAR, 0));
    image->release();
}

TEST(RenderTexture, OpaqueSpritesScaledAndRotatedKeepFullAlpha) {
    RenderTexture* target = RenderTexture::create(120, 120);
    Sprite* sprite = Sprite::createWithTexture(
        makeTexture(40, 40, [](int, int) { return Color4B(200, 100, 50, 255); }));
    sprite->setPosition(60, 60);
    // The side becomes 40 * 1.7 = 68, so the edges lie 34 from the centre at any angle. The
    // farthest pixel checked is about 28 away, clear of the blended edge.
    sprite->setScale(1.7f);
    sprite->setRotation(33.0f);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(sprite);
    target->end();
    Image* image = target->newImage();
    // Everything well inside the rotated square: opaque and exactly the picture's colour.
    for (int y = 40; y < 80; ++y)
        for (int x = 40; x < 80; ++x)
            ASSERT_TRUE(pixelNear(*image, x, y, Color4B(200, 100, 50, 255), 0));
    image->release();
}

TEST(RenderTexture, StraightAlphaSurvivesTheRoundTrip) {
    RenderTexture* target = RenderTexture::create(8, 8);
    Sprite* sprite = Sprite::createWithTexture(
        makeTexture(8, 8, [](int, int) { return Color4B(200, 100, 40, 128); }));
    sprite->setAnchorPoint(Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(sprite);
    target->end();
    Image* image = target->newImage();
    // Premultiplying loses a little: 200 * 128 / 255 is stored as 100, and 100 * 255 / 128 comes
    // back as 199, hence the tolerance.
    EXPECT_TRUE(pixelNear(*image, 4, 4, Color4B(200, 100, 40, 128), 2));
    image->release();
}

struct SaveCase {
    const char* name;
    RenderTexture::Format format;
    bool withAlpha;
    int tolerance;
    // The quarters picture is opaque, so 255 is right with or without an alpha channel;
    // TransparencyIsKeptInPngWithAlphaOnly covers pixels where the two differ.
    uint8_t expectedAlpha;
};

class RenderTextureSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(RenderTextureSave, SavedPicturesDecodeBackToThePixels) {
    const SaveCase& c = GetParam();
    // The trailing slash matters, because the file name is later appended to the writable path
    // with no separator.
    std::string folder = outputDir() + "/writable/";
    std::filesystem::create_directories(folder);
    FileUtils::getInstance()->setWritablePath(folder);
    std::vector<std::string> saved;
    // Keeps the first field of "saved" events, which must be the full path of the written file;
    // other events are ignored.
    setTraceSink([&saved](const std::string& event, const TraceFields& fields) {
        if (event == "saved")
            saved.push_back(fields.at(0).second);
    });
    RenderTexture* target = quartersTarget();
    EXPECT_TRUE(target->saveToFile(c.name, c.format, c.withAlpha));
    // Cleared before the ASSERTs, which return from the test on failure and would leave the sink
    // referring to a vector that no longer exists.
    setTraceSink(nullptr);
    std::string fullPath = FileUtils::getInstance()->getWritablePath() + c.name;
    ASSERT_EQ(saved, std::vector<std::string>{fullPath});

    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(fullPath));
    ASSERT_EQ(decoded.getWidth(), 40);
    ASSERT_EQ(decoded.getHeight(), 60);
    // Away from the quarter borders, where JPEG blurs.
    auto expect = [&](int x, int y, Color4B colour) {
        // The colour is passed by value, so replacing its alpha leaves the shared constants alone.
        colour.a = c.expectedAlpha;
        EXPECT_TRUE(pixelNear(decoded, x, y, colour, c.tolerance));
    };
    // The quarters meet at x = 20 and y = 30, so these four points are at least 14 pixels from a
    // border.
    expect(5, 5, RED);
    expect(34, 5, GREEN);
    expect(5, 54, BLUE);
    expect(34, 54, WHITE);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderTextureSave,
    ::testing::Values(SaveCase{"withAlpha.png", RenderTexture::Format::PNG, true, 0, 255},
                      SaveCase{"opaque.png", RenderTexture::Format::PNG, false, 0, 255},
                      SaveCase{"album.jpg", RenderTexture::Format::JPEG, false, 12, 255}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "album.jpg" becomes "album_jpg".
        std::string name = info.param.name;
        return name.substr(0, name.find('.')) + "_" + name.substr(name.find('.') + 1);
    });

TEST(RenderTexture, TransparencyIsKeptInPngWithAlphaOnly) {
    RenderTexture* target = RenderTexture::create(4, 4);
    target->clear(0, 0, 0, 0);
    Image* image = target->newImage();
    std::string withAlpha = outputDir() + "/clear_alpha.png";
    std::string opaque = outputDir() + "/clear_rgb.png";
    ASSERT_TRUE(image->savePng(withAlpha, true));
    ASSERT_TRUE(image->savePng(opaque, false));
    image->release();
    Image a, b;
    ASSERT_TRUE(a.initWithImageFile(withAlpha));
    ASSERT_TRUE(b.initWithImageFile(opaque));
    EXPECT_TRUE(pixelNear(a, 1, 1, CLEAR, 0));
    // Dropping the alpha channel turns clear black into opaque black, since a picture without one
    // loads with alpha 255.
    EXPECT_TRUE(pixelNear(b, 1, 1, Color4B(0, 0, 0, 255), 0));
}

TEST(RenderTexture, SavingIntoAnUnwritableFolderFails) {
    FileUtils::getInstance()->setWritablePath(outputDir() + "/writable/");
    RenderTexture* target = quartersTarget();
    // The capture has to exist before the saves, or their error messages would be missed.
    LogCapture log;
    std::vector<std::string> saved;
    setTraceSink(
        [&saved](const std::string& event, const TraceFields&) { saved.push_back(event); });
    EXPECT_FALSE(target->saveToFile("no/such/folder/food.png", RenderTexture::Format::PNG));
    EXPECT_FALSE(target->saveToFile("no/such/folder/food.jpg", RenderTexture::Format::JPEG));
    Image* image = target->newImage();
    // Linux lets no ordinary file be created in /proc, not even by root, so this fails whatever
    // rights the tests run with.
    EXPECT_FALSE(image->saveToFile("/proc/forbidden.png"));
    image->release();
    setTraceSink(nullptr);
    // The sink above records events of any name, so a failed save must not emit even one.
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(log.has({"cannot"}));
}

TEST(RenderTexture, EmptySizesGiveNoTarget) {
    // Each pair has a side without a whole pixel: 0, 0.5 truncated to 0, and -4. A fresh
    // LogCapture per pair keeps an earlier message from satisfying a later check.
    for (auto [width, height] : {std::pair{0.0f, 10.0f}, {10.0f, 0.5f}, {-4.0f, 4.0f}}) {
        LogCapture log;
        EXPECT_EQ(RenderTexture::create(width, height), nullptr) << width << "x" << height;
        EXPECT_TRUE(log.has({"no pixels"}));
    }
}

namespace {

// The texture's rows exactly as GL holds them: premultiplied, bottom row first.
std::vector<uint8_t> glRowsOf(Texture2D* texture, int width, int height) {
    // A temporary framebuffer is wrapped around the texture so that its pixels can be read. The
    // current binding is remembered first, as the read needs another one.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(),
                           0);
    std::vector<uint8_t> rows = readFramebufferPixels(framebuffer, width, height);
    // Rebinding comes before the delete: deleting the bound framebuffer would leave framebuffer 0
    // bound instead of the caller's.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return rows;
}

}  // namespace

TEST(RenderTexture, SemiTransparentReadBackIsUnpremultipliedInEveryRow) {
    // Taller than one read band and not a whole number of them; alpha runs 0..255 along a row
    // and the colour changes from row to row.
    const int width = 256, height = 700;
    RenderTexture* target = RenderTexture::create(width, height);
    // The casts wrap modulo 256, so the pattern goes on past row 255: at y = 37 red is 259 - 256 =
    // 3.
    Sprite* picture = Sprite::createWithTexture(makeTexture(width, height, [](int x, int y) {
        return Color4B(uint8_t(y * 7), uint8_t(255 - y), uint8_t(x ^ y), uint8_t(x));
    }));
    picture->setAnchorPoint(Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(picture);
    target->end();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    std::vector<uint8_t> gl = glRowsOf(target->getTexture(), width, height);
    // Equal sizes, 256 * 700 * 4 = 716800 bytes, keep the indexing below within the rows.
    ASSERT_EQ(image->getDataLen(), gl.size());
    int partial = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Image row 0 is the last GL row: for y = 0 and x = 0 the offset is 699 * 256 * 4 =
            // 715776.
            const uint8_t* held = &gl[(size_t(height - 1 - y) * width + x) * 4];
            uint8_t alpha = held[3];
            Color4B expected(held[0], held[1], held[2], alpha);  // opaque and clear: as held
            if (alpha != 0 && alpha != 255) {
                ++partial;
                // Divides with rounding: 50 held at alpha 100 gives (12750 + 50) / 100 = 128,
                // where plain division gives 127. The limit of 255 keeps the cast from wrapping,
                // and alpha 0 must stay out as it would divide by zero.
                auto divided = [alpha](uint8_t v) {
                    return uint8_t(std::min(255, (v * 255 + alpha / 2) / alpha));
                };
                expected = Color4B(divided(held[0]), divided(held[1]), divided(held[2]), alpha);
            }
            ASSERT_TRUE(pixelNear(*image, x, y, expected, 1)) << x << "," << y;
        }
    }
    // Guards the test itself: 254 of the 256 columns should be partial, and if alpha were lost in
    // drawing, the division would go unchecked.
    EXPECT_GT(partial, width * height / 2);
    image->release();
}
