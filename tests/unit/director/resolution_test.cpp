/*
 * Checks how the director fits a design resolution into a frame. A table pairs a frame, a design
 * size and a policy with the scales, visible area and one mapped pixel they must give, and a
 * parameterised test runs each row through the director and reads the results back. A separate
 * test covers sizes that are refused. The director is a singleton, so both tests put back a
 * 640x960 frame and design when they finish.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"

using namespace engine;

namespace {

// The pixel counts y down from the top while the design point counts y up from the bottom, so
// pixel (0, 0) in the "same size" row lands on (0, 960).
struct ResolutionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size visibleSize;
    Vec2 visibleOrigin;
    float scaleX, scaleY;
    // A frame pixel (top-left origin) and the design point it lands on.
    Vec2 pixel;
    Vec2 designPoint;
};

// Worked by hand for a 640x960 design: the 768x1024 frame is wider than the design, so
// NoBorder scales by 1.2 and crops 53.33 units off the top and the bottom, ShowAll scales by
// 1.0667 and leaves 42.67-pixel bars left and right, ExactFit stretches 1.2 by 1.0667.
const ResolutionCase kCases[] = {
    {"same size",
     {640, 960},
     {640, 960},
     ResolutionPolicy::NoBorder,
     {640, 960},
     {0, 0},
     1,
     1,
     {0, 0},
     {0, 960}},
    {"doubled",
     {1280, 1920},
     {640, 960},
     ResolutionPolicy::NoBorder,
     {640, 960},
     {0, 0},
     2,
     2,
     {640, 960},
     {320, 480}},
    {"no border crops",
     {768, 1024},
     {640, 960},
     ResolutionPolicy::NoBorder,
     {640, 853.3333f},
     {0, 53.3333f},
     1.2f,
     1.2f,
     {0, 0},
     {0, 906.6667f}},
    {"show all bars",
     {768, 1024},
     {640, 960},
     ResolutionPolicy::ShowAll,
     {640, 960},
     {0, 0},
     1.0666667f,
     1.0666667f,
     {42.6667f, 1024},
     {0, 0}},
    {"exact fit stretches",
     {768, 1024},
     {640, 960},
     ResolutionPolicy::ExactFit,
     {640, 960},
     {0, 0},
     1.2f,
     1.0666667f,
     {768, 0},
     {640, 960}},
    {"no border, taller frame",
     {640, 1136},
     {640, 960},
     ResolutionPolicy::NoBorder,
     {540.8451f, 960},
     {49.5775f, 0},
     1.1833333f,
     1.1833333f,
     {320, 568},
     {320, 480}},
};

class ResolutionTest : public ::testing::TestWithParam<ResolutionCase> {
  protected:
    void TearDown() override {
        director()->setFrameSize(Size(640, 960));
        director()->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    }
    static Director* director() { return Director::getInstance(); }
};

// The table holds rounded values, such as 853.3333 for 1024 / 1.2, so computed results are
// compared within a thousandth.
constexpr float kTolerance = 1e-3f;

TEST_P(ResolutionTest, VisibleAreaAndPixelMapping) {
    const ResolutionCase& c = GetParam();
    director()->setFrameSize(c.frame);
    director()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);

    // The window size is the design size as given, with nothing computed, so it is compared
    // exactly. Cropping shows only in the visible size and origin.
    EXPECT_EQ(director()->getWinSize(), c.design);
    EXPECT_NEAR(director()->getScaleX(), c.scaleX, kTolerance);
    EXPECT_NEAR(director()->getScaleY(), c.scaleY, kTolerance);
    Size visible = director()->getVisibleSize();
    EXPECT_NEAR(visible.width, c.visibleSize.width, kTolerance);
    EXPECT_NEAR(visible.height, c.visibleSize.height, kTolerance);
    Vec2 origin = director()->getVisibleOrigin();
    EXPECT_NEAR(origin.x, c.visibleOrigin.x, kTolerance);
    EXPECT_NEAR(origin.y, c.visibleOrigin.y, kTolerance);
    // In the "no border crops" row pixel (0, 0) is the top left of the visible area, so its y is
    // 53.3333 + 853.3333 = 906.6667.
    Vec2 mapped = director()->convertFrameToDesign(c.pixel);
    EXPECT_NEAR(mapped.x, c.designPoint.x, kTolerance);
    EXPECT_NEAR(mapped.y, c.designPoint.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Policies, ResolutionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "no border, taller frame" becomes
                             // "no_border__taller_frame".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ResolutionInputTest, EmptySizesAreRefusedAndTheOldOnesKept) {
    Director* director = Director::getInstance();
    director->setFrameSize(Size(1280, 1920));
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::NoBorder);
    // One zero or negative side is enough to refuse the whole call. The second call also asks for
    // ShowAll, so a policy still at NoBorder shows that nothing of it was taken, and the scale
    // stays 1280 / 640 = 2.
    director->setFrameSize(Size(0, 1920));
    director->setDesignResolutionSize(640, -1, ResolutionPolicy::ShowAll);
    EXPECT_EQ(director->getFrameSize(), Size(1280, 1920));
    EXPECT_EQ(director->getDesignResolutionSize(), Size(640, 960));
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(director->getScaleX(), 2.0f);
    director->setFrameSize(Size(640, 960));
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
}

}  // namespace
