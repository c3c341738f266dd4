// Finger painting, drawn: what each blending and switch leaves on a known canvas, the alpha
// tests, the brush's orientation, and paint that stays inside the food's outline.
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/ScribbleWithCallBack.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

const Color4B CLEAR(0, 0, 0, 0);

// A picture file under the output folder. Tests run as parallel processes and some share a
// picture: each writes its own copy and moves it into place, so no test reads a half-written
// file.
std::string pictureFile(const std::string& name, int width, int height,
                        const PixelFunction& pixel) {
    const std::string folder = outputDir() + "/scribble/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + name + ".png";
    const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
    makeImage(width, height, pixel)->savePng(partial, true);
    std::filesystem::rename(partial, path);
    return path;
}

std::string plainPicture(const std::string& name, int width, int height, Color4B colour) {
    return pictureFile(name, width, height, [colour](int, int) { return colour; });
}

// A node whose canvas's lower-left corner is the world origin, so world points are canvas
// points.
ScribbleNode* canvasAtOrigin(int width, int height) {
    ScribbleNode* node = ScribbleNode::create(Size(float(width), float(height)));
    node->setPosition(float(width) / 2, float(height) / 2);
    return node;
}

// The canvas read back; the caller releases it.
Image* canvasImage(ScribbleNode* node) {
    return node->getCanvas()->newImage();
}

// The premultiplied colour at canvas point (x, y), y up from the bottom row.
Color4B premultipliedAt(const Image& image, int x, int y) {
    Color4B c = pixelAt(image, x, image.getHeight() - 1 - y);
    return premultipliedColor(Color3B(c.r, c.g, c.b), c.a);
}

::testing::AssertionResult premultipliedNear(const Image& image, int x, int y, Color4B expected,
                                             int tolerance = 1) {
    Color4B actual = premultipliedAt(image, x, y);
    int difference = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                               std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (difference <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "premultiplied (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ", " << int(actual.a) << ") at (" << x << ", " << y << "), expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
           << int(expected.a) << ")";
}

// One row of a stamp table: how the brush is set up and what it leaves (premultiplied) under
// its opaque, half-transparent and clear columns.
struct StampRow {
    const char* name;
    Scribble::BrushType type;
    bool antiAliasing;
    bool antiAliasingAfterType;  // switched on after the type was set
    bool solid;
    float rate;
    Color4B underOpaque, underHalf, underClear;
};

// Canvas (0, 0, 128, 128) premultiplied, i.e. half-transparent blue; target half-transparent
// red, (128, 0, 0, 128) premultiplied; a 12 x 6 brush whose columns are opaque, half (alpha
// 128) and clear, four pixels each. Row k is stamped at y = 4 + 8k.
const Color4B CANVAS(0, 0, 128, 128);

Image* paintRows(const std::vector<StampRow>& rows) {
    ScribbleNode* node = canvasAtOrigin(64, 64);
    node->getCanvas()->clear(0, 0, 1, 128 / 255.0f);
    const std::string brush = pictureFile("columns_brush", 12, 6, [](int x, int) {
        return Color4B(255, 255, 255, x < 4 ? 255 : x < 8 ? 128 : 0);
    });
    node->useTarget(plainPicture("half_red", 64, 64, Color4B(255, 0, 0, 128)));
    for (size_t k = 0; k < rows.size(); ++k) {
        const StampRow& row = rows[k];
        node->setAntiAliasingBrush(row.antiAliasing && !row.antiAliasingAfterType);
        EXPECT_TRUE(node->useBrush(brush, row.type, 1.0f));
        if (row.antiAliasingAfterType)
            node->setAntiAliasingBrush(true);
        node->setBrushSolid(row.solid, row.rate);
        node->paint(Vec2(8, 4 + 8 * float(k)));
    }
    return canvasImage(node);
}

void expectRows(const Image& image, const std::vector<StampRow>& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const int y = 4 + 8 * int(k);
        SCOPED_TRACE(rows[k].name);
        EXPECT_TRUE(premultipliedNear(image, 3, y, rows[k].underOpaque));
        EXPECT_TRUE(premultipliedNear(image, 7, y, rows[k].underHalf));
        EXPECT_TRUE(premultipliedNear(image, 11, y, rows[k].underClear));
        EXPECT_TRUE(premultipliedNear(image, 20, y, CANVAS));  // beside the stamp
    }
}

}  // namespace

TEST(Scribble, EachBrushTypeBlendsItsWayIntoTheCanvas) {
    const std::vector<StampRow> rows = {
        {"Replace",
         Scribble::kBrushPaint,
         false,
         false,
         true,
         1,
         {128, 0, 0, 128},
         {128, 0, 0, 128},
         CANVAS},
        {"ReplaceWithAntiAliasingIsOver",
         Scribble::kBrushPaint,
         true,
         false,
         true,
         1,
         {128, 0, 64, 192},
         {64, 0, 96, 160},
         CANVAS},
        {"AntiAliasingAfterTheTypeStillReplaces",
         Scribble::kBrushPaint,
         true,
         true,
         true,
         1,
         {128, 0, 0, 128},
         {64, 0, 0, 64},
         CANVAS},
        {"Over",
         Scribble::kBrushOver,
         false,
         false,
         true,
         1,
         {128, 0, 64, 192},
         {128, 0, 64, 192},
         CANVAS},
        {"AlphaOver",
         Scribble::kBrushAlphaOver,
         false,
         false,
         true,
         1,
         {64, 0, 64, 128},
         {64, 0, 64, 128},
         CANVAS},
        {"Mask",
         Scribble::kBrushMask,
         false,
         false,
         true,
         1,
         {0, 0, 64, 64},
         {0, 0, 64, 64},
         CANVAS},
        {"MaskWithAntiAliasing",
         Scribble::kBrushMask,
         true,
         false,
         true,
         1,
         {0, 0, 64, 64},
         {0, 0, 32, 32},
         CANVAS},
        {"Clear", Scribble::kBrushClear, false, false, true, 1, CLEAR, CLEAR, CANVAS},
    };
    Image* image = paintRows(rows);
    expectRows(*image, rows);
    EXPECT_TRUE(matchesReference(*image, "scribble_blend_types"));
    image->release();
}

TEST(Scribble, ANonSolidBrushFadesOrErasesTheCanvas) {
    const std::vector<StampRow> rows = {
        {"MaskAtRateAQuarterKeepsThreeQuarters",
         Scribble::kBrushMask,
         false,
         false,
         false,
         0.25f,
         {0, 0, 96, 96},
         {0, 0, 96, 96},
         CANVAS},
        {"ReplaceAtRateOneErases", Scribble::kBrushPaint, false, false, false, 1, CLEAR, CLEAR,
         CANVAS},
        {"ReplaceAtRateAHalfLeavesHalfBlack",
         Scribble::kBrushPaint,
         false,
         false,
         false,
         0.5f,
         {0, 0, 0, 128},
         {0, 0, 0, 128},
         CANVAS},
        {"SolidAgain",
         Scribble::kBrushPaint,
         false,
         false,
         true,
         0.25f,
         {128, 0, 0, 128},
         {128, 0, 0, 128},
         CANVAS},
    };
    Image* image = paintRows(rows);
    expectRows(*image, rows);
    EXPECT_TRUE(matchesReference(*image, "scribble_solid_switch"));
    image->release();
}

// Table rows print as their names.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c)
    -> decltype(static_cast<const char*>(c.name), out) {
    return out << c.name;
}

struct AlphaTestCase {
    const char* name;
    uint8_t brushAlpha, targetAlpha;
    float brushThreshold, targetThreshold;
    Scribble::BrushType type;
    Color4B expected;  // premultiplied, on an opaque blue canvas
};

class ScribbleAlphaTest : public ::testing::TestWithParam<AlphaTestCase> {};

// Brush texels at or below their threshold are left out, target texels only below theirs.
TEST_P(ScribbleAlphaTest, LeavesOutTexelsAtOrBelowTheBrushValueAndBelowTheTargetValue) {
    const AlphaTestCase& c = GetParam();
    ScribbleNode* node = canvasAtOrigin(16, 16);
    node->getCanvas()->clear(0, 0, 1, 1);
    const std::string alphas = std::to_string(c.brushAlpha) + "_" + std::to_string(c.targetAlpha);
    ASSERT_TRUE(node->useBrush(
        plainPicture("brush_" + alphas, 8, 8, Color4B(255, 255, 255, c.brushAlpha)), c.type));
    node->useTarget(plainPicture("target_" + alphas, 16, 16, Color4B(255, 0, 0, c.targetAlpha)));
    node->setBrushAlphaTestValue(c.brushThreshold);
    node->setTargetAlphaTestValue(c.targetThreshold);
    node->paint(Vec2(8, 8));
    Image* image = canvasImage(node);
    EXPECT_TRUE(premultipliedNear(*image, 8, 8, c.expected));
    image->release();
}

const Color4B OPAQUE_BLUE(0, 0, 255, 255), OPAQUE_RED(255, 0, 0, 255);

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScribbleAlphaTest,
    ::testing::Values(
        AlphaTestCase{"OpaqueBrushPaints", 255, 255, 0, 0, Scribble::kBrushPaint, OPAQUE_RED},
        AlphaTestCase{"ClearBrushAtZeroIsLeftOut", 0, 255, 0, 0, Scribble::kBrushPaint,
                      OPAQUE_BLUE},
        AlphaTestCase{"OpaqueBrushAtOneIsLeftOut", 255, 255, 1, 0, Scribble::kBrushPaint,
                      OPAQUE_BLUE},
        AlphaTestCase{"BrushBelowAHalfIsLeftOutEvenWhenClearing", 127, 255, 0.5f, 0,
                      Scribble::kBrushClear, OPAQUE_BLUE},
        AlphaTestCase{"BrushAboveAHalfClears", 128, 255, 0.5f, 0, Scribble::kBrushClear, CLEAR},
        AlphaTestCase{"ClearTargetAtZeroIsKept", 255, 0, 0, 0, Scribble::kBrushPaint, CLEAR},
        AlphaTestCase{"OpaqueTargetAtOneIsKept", 255, 255, 0, 1, Scribble::kBrushPaint, OPAQUE_RED},
        AlphaTestCase{"TargetBelowOneIsLeftOut", 255, 254, 0, 1, Scribble::kBrushPaint,
                      OPAQUE_BLUE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scribble, NothingIsDrawnBeyondTheTargetPicture) {
    // An 8 x 8 red target over canvas (12..20, 12..20); a 16 x 16 stamp over (2..18, 2..18).
    ScribbleNode* node = canvasAtOrigin(32, 32);
    node->getCanvas()->clear(0, 0, 1, 1);
    ASSERT_TRUE(
        node->useBrush(plainPicture("white16", 16, 16, Color4B::WHITE), Scribble::kBrushPaint));
    node->useTarget(plainPicture("red8", 8, 8, OPAQUE_RED));
    node->paint(Vec2(10, 10));
    Image* image = canvasImage(node);
    EXPECT_TRUE(premultipliedNear(*image, 14, 14, OPAQUE_RED));
    EXPECT_TRUE(premultipliedNear(*image, 17, 17, OPAQUE_RED));
    for (auto [x, y] : {std::pair{5, 5}, {14, 5}, {5, 14}, {17, 11}, {11, 17}})
        EXPECT_TRUE(premultipliedNear(*image, x, y, OPAQUE_BLUE));
    image->release();
}

TEST(Scribble, WholePicturesGoOnTheCanvasAsTheyAreAndResetClearsIt) {
    ScribbleNode* node = canvasAtOrigin(16, 16);
    // A canvas-sized picture by path covers the canvas exactly: lower-left corner at its origin.
    node->paint(
        pictureFile("quarters16", 16, 16, [](int x, int y) { return quarters(x, y, 16, 16); }));
    // A sprite at its own place, blended over.
    Sprite* dot = Sprite::createWithTexture(
        makeTexture(2, 2, [](int, int) { return Color4B(0, 0, 0, 128); }));
    dot->setPosition(12, 4);  // over (11..13, 3..5), in the white quarter
    node->paint(dot);
    Image* image = canvasImage(node);
    EXPECT_TRUE(pixelNear(*image, 0, 0, Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(pixelNear(*image, 15, 0, Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(pixelNear(*image, 0, 15, Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(premultipliedNear(*image, 12, 4, Color4B(127, 127, 127, 255)));
    EXPECT_TRUE(premultipliedNear(*image, 14, 4, Color4B(255, 255, 255, 255), 0));
    image->release();

    node->resetCanvas();
    image = canvasImage(node);
    EXPECT_EQ(countVisiblePixels(*image), 0u);
    image->release();
}

// The quarters target (red top-left) under a stamp at its centre, with a brush whose
// bottom-left quarter is clear: a brush standing on its head would swap top and bottom.
TEST(Scribble, TheBrushAndTheTargetStandUprightAtEveryScale) {
    const std::string target =
        pictureFile("quarters64", 64, 64, [](int x, int y) { return quarters(x, y, 64, 64); });
    const std::string brush = pictureFile("notched_brush", 8, 8, [](int x, int y) {
        return x < 4 && y >= 4 ? CLEAR : Color4B::WHITE;
    });
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScribbleNode* node = canvasAtOrigin(64, 64);
        ASSERT_TRUE(node->useBrush(brush, Scribble::kBrushPaint, float(scale)));
        node->useTarget(target);
        node->paint(Vec2(32, 32));
        Image* image = canvasImage(node);
        const int q = 2 * scale;  // the middle of each quarter of the stamp
        EXPECT_TRUE(premultipliedNear(*image, 32 - q, 32 + q, Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(premultipliedNear(*image, 32 + q, 32 + q, Color4B(0, 255, 0, 255)));
        EXPECT_TRUE(premultipliedNear(*image, 32 - q, 32 - q, CLEAR));
        EXPECT_TRUE(premultipliedNear(*image, 32 + q, 32 - q, Color4B(255, 255, 255, 255)));
        EXPECT_TRUE(premultipliedNear(*image, 32 + 5 * scale, 32, CLEAR));
        image->release();
    }
}

// Icing as the food screens paint it: the target is the food's outline, anti-aliased brush,
// type 0. However the finger goes, nothing lands where the target is clear, and where it is
// opaque the canvas is exactly the target; its soft rim only gathers alpha under many stamps.
TEST(Scribble, PaintingThroughATargetNeverLeavesItsOutline) {
    auto icingAt = [](int x, int y) { return Color4B(255, 0, 0, disc(x, y, 64, 3.0f).a); };
    ScribbleNode* node = canvasAtOrigin(80, 80);
    node->setAntiAliasingBrush(true);
    ASSERT_TRUE(
        node->useBrush(plainPicture("white12", 12, 12, Color4B::WHITE), Scribble::kBrushPaint));
    node->useTarget(pictureFile("red_disc", 64, 64, icingAt));
    for (float y = -10; y <= 90; y += 6)
        node->paint(Vec2(-20, y), Vec2(100, y));
    Image* image = canvasImage(node);
    size_t wrong = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool onTarget = x >= 8 && y >= 8 && x < 72 && y < 72;
            const uint8_t targetAlpha = onTarget ? icingAt(x - 8, y - 8).a : 0;
            const Color4B painted = pixelAt(*image, x, y);
            if (targetAlpha == 0)
                wrong += !(painted == CLEAR);
            else if (targetAlpha == 255)
                wrong += !(painted == Color4B(255, 0, 0, 255));
            else
                wrong += painted.r != 255 || painted.g != 0 || painted.a + 1 < targetAlpha;
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(pixelNear(*image, 2, 2, CLEAR, 0));
    EXPECT_TRUE(pixelNear(*image, 40, 40, Color4B(255, 0, 0, 255), 0));
    image->release();
}

// The decoration screen's set-up: the finger's canvas inside a clip of the food's outline.
TEST(Scribble, AFingerPaintingInsideAClipShowsOnlyInsideIt) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Sprite* outline = Sprite::createWithTexture(
        makeTexture(64, 64, [](int x, int y) { return disc(x, y, 64, 1.0f); }));
    outline->setPosition(80, 120);
    ClippingNode* clip = ClippingNode::create(outline);
    clip->setAlphaThreshold(0.01f);
    scene->addChild(clip);
    ScribbleWithCallBack* node = ScribbleWithCallBack::create(Size(100, 100));
    node->setPosition(80, 120);  // canvas (30..130, 70..170)
    clip->addChild(node);
    node->setAntiAliasingBrush(true);
    ASSERT_TRUE(
        node->useBrush(plainPicture("white12", 12, 12, Color4B::WHITE), Scribble::kBrushPaint));
    node->useTarget(pictureFile("quarters100", 100, 100,
                                [](int x, int y) { return quarters(x, y, 100, 100); }));
    node->m_bTouchEnabled = true;
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    for (float y = 66; y <= 174; y += 8) {
        input::touchBegan(Vec2(0, y));
        input::touchMoved(Vec2(160, y));
        input::touchEnded(Vec2(160, y));
    }
    // World (x, y) in a 160 x 240 picture read top down.
    auto expectAt = [](const Image& image, int x, int y, Color4B colour) {
        EXPECT_TRUE(pixelNear(image, x, 239 - y, colour, 0));
    };
    // Every pixel that shows lies within the outline's disc of radius 32 around (80, 120).
    auto shownOnlyInside = [](const Image& image, Color4B background) {
        size_t outside = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 160; ++x)
                outside += !(pixelAt(image, x, y) == background) &&
                           std::hypot(x + 0.5f - 80, 239.5f - y - 120) > 32.5f;
        return outside;
    };

    Image* canvas = canvasImage(node);
    EXPECT_TRUE(pixelNear(*canvas, 5, 94, Color4B(0, 0, 255, 255), 0));  // world (35, 75)
    canvas->release();

    Image* screen = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*screen, "scribble_clip_outline"));
    expectAt(*screen, 70, 130, Color4B(255, 0, 0, 255));
    expectAt(*screen, 90, 110, Color4B(255, 255, 255, 255));
    expectAt(*screen, 35, 75, Color4B(0, 0, 0, 255));
    expectAt(*screen, 80, 155, Color4B(0, 0, 0, 255));
    EXPECT_EQ(shownOnlyInside(*screen, Color4B(0, 0, 0, 255)), 0u);

    RenderTexture* target = RenderTexture::create(160, 240);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(clip);
    target->end();
    Image* drawn = target->newImage();
    expectAt(*drawn, 70, 130, Color4B(255, 0, 0, 255));
    expectAt(*drawn, 35, 75, CLEAR);
    expectAt(*drawn, 80, 155, CLEAR);
    EXPECT_EQ(shownOnlyInside(*drawn, CLEAR), 0u);
    EXPECT_GT(countVisiblePixels(*drawn), 3000u);  // the disc is about 3200 pixels
    drawn->release();
    director->reset();
}
