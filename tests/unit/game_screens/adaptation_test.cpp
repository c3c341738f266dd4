/*
 * Checks how a device frame maps onto the 640 x 960 design frame and where nodes then land. One
 * table lists frames and another lists placements; each feeds a parameterised test, and a plain
 * test covers point conversion and node centres. Each test sets its frame first, because the
 * scale, offsets and edges it reads from the director and the AdapterScreen singleton depend on
 * it.
 */
#include "AdapterScreen.h"
#include "ScreensTest.h"
#include "engine/scene/Node.h"

using screens_test::ScreensTest;

namespace {

struct FrameCase {
    float frameWidth, frameHeight;
    // The smaller of width / 640 and height / 960: 1080 x 1920 gives 1.6875 and 2.0, so 1.6875 is
    // expected.
    float scale;  // frame pixels per design unit
    float designWidth, designHeight;
    // Half of what the design gains on each axis: (1137.78 - 960) / 2 = 88.89 and (720 - 640) / 2
    // = 40.
    float offsetX, offsetY;
    // The larger axis ratio over the smaller, 2.0 / 1.6875 = 1.1852. The last frame gives 3.3333 /
    // 2.25 = 1.4815, past 1.3, and the value expected there is that times 1.25, 1.8519.
    float realDesignScale;
};

// Exact 2:3, a tall phone, a tablet, and a very tall phone past the 1.3 ratio.
const FrameCase kFrames[] = {
    {640, 960, 1.0f, 640, 960, 0, 0, 1.0f},
    {1080, 1920, 1.6875f, 640, 1920 / 1.6875f, 0, 88.889f, 1.1852f},
    {1536, 2048, 2.1333f, 720, 960, 40, 0, 1.125f},
    {1440, 3200, 2.25f, 640, 3200 / 2.25f, 0, 231.11f, 1.8519f},
};

class AdaptationTest : public ScreensTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AdaptationTest, FillsTheFrameWithoutBordersAndScalesLongScreensFurther) {
    const FrameCase& c = GetParam();
    useFrame(c.frameWidth, c.frameHeight);
    EXPECT_NEAR(director()->getScaleX(), c.scale, 1e-3);
    EXPECT_NEAR(director()->getScaleY(), c.scale, 1e-3);
    EXPECT_NEAR(director()->getDesignResolutionSize().width, c.designWidth, 0.01);
    EXPECT_NEAR(director()->getDesignResolutionSize().height, c.designHeight, 0.01);
    EXPECT_NEAR(AdapterScreen::getInstance()->getOffsetX(), c.offsetX, 0.01);
    EXPECT_NEAR(AdapterScreen::getInstance()->getOffsetY(), c.offsetY, 0.01);
    // The whole design frame stays visible.
    EXPECT_NEAR(director()->getVisibleSize().width, c.designWidth, 0.01);
    EXPECT_NEAR(director()->getVisibleSize().height, c.designHeight, 0.01);
    EXPECT_NEAR(AdapterScreen::getRealDesignScale(), c.realDesignScale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, AdaptationTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) {
                             return std::to_string(int(info.param.frameWidth)) + "x" +
                                    std::to_string(int(info.param.frameHeight));
                         });

struct PlacementCase {
    const char* what;
    float frameWidth, frameHeight;
    int horizontal, vertical;
    // Centred adds the offset (100 + 40 = 140), left and bottom keep the value, right and top
    // count back from the far edge (720 - 100 = 620, 1137.78 - 100 = 1037.78).
    float expectedX, expectedY;
};

// x = 100 and y = 100 throughout. On 1536x2048 the visible area is 720 x 960 (offset x 40);
// on 1080x1920 it is 640 x 1137.8 (offset y 88.9).
const PlacementCase kPlacements[] = {
    {"centred wins over every edge", 1536, 2048, Centered | Left | Right, Centered | Top | Bottom,
     140, 100},
    {"left before right", 1536, 2048, Left | Right, 0, 100, 100},
    {"right edge", 1536, 2048, Right, 0, 620, 100},
    {"centred y", 1080, 1920, 0, Centered | Bottom, 100, 188.89f},
    {"bottom before top", 1080, 1920, 0, Bottom | Top, 100, 100},
    {"top edge", 1080, 1920, 0, Top, 100, 1037.78f},
    {"flags outside the table leave the coordinate alone", 1080, 1920, 32, 64, 100, 100},
};

class PlacementTest : public ScreensTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, FirstFlagInTableOrderWins) {
    const PlacementCase& c = GetParam();
    useFrame(c.frameWidth, c.frameHeight);
    engine::Node* node = engine::Node::create();
    AdapterScreen::getInstance()->setExactPosition(node, 100, 100, engine::Vec2(0.25f, 1.0f),
                                                   BorderType(c.horizontal),
                                                   BorderType(c.vertical));
    EXPECT_NEAR(node->getPositionX(), c.expectedX, 0.01) << c.what;
    EXPECT_NEAR(node->getPositionY(), c.expectedY, 0.01) << c.what;
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.25f, 1.0f)) << c.what;
}

// Cases are named by index because gtest does not accept the spaces of the descriptions in a
// parameter name.
INSTANTIATE_TEST_SUITE_P(Flags, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ScreensTest, DesignPointsMoveByTheOffsetsAndNodeCentresAddHalfTheSize) {
    useFrame(1536, 2048);
    const engine::Vec2 centre =
        AdapterScreen::getInstance()->getExactPostion(engine::Vec2(320, 480));
    EXPECT_NEAR(centre.x, 360, 0.01);
    EXPECT_NEAR(centre.y, 480, 0.01);
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(50, 30));
    // Half of 50 x 30 is added to (10, 20); the 40 unit offset of this frame does not enter.
    EXPECT_EQ(AdapterScreen::getCenterFromNode(node, 10, 20), engine::Vec2(35, 35));
}

}  // namespace
