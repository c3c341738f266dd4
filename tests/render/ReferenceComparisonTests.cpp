// The picture comparison itself must notice a disturbed reference.
#include <filesystem>

#include "RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

// Shifts green in a 3 x 3 block by amount, toward the middle of the range so that small amounts
// cannot wrap: for 9, 250 becomes 241 and 120 becomes 129. The block has to lie inside the image.
void disturb(Image& image, int x0, int y0, int amount) {
    for (int y = y0; y < y0 + 3; ++y) {
        for (int x = x0; x < x0 + 3; ++x) {
            uint8_t* p = image.getData() + (size_t(y) * size_t(image.getWidth()) + size_t(x)) * 4;
            p[1] = static_cast<uint8_t>(p[1] > 127 ? p[1] - amount : p[1] + amount);
        }
    }
}

}  // namespace

TEST(ReferenceComparison, ADisturbedReferenceFailsAndLeavesActualAndDifferencePictures) {
    Image reference;
    ASSERT_TRUE(
        reference.initWithImageFile(std::string(RENDER_REFERENCE_DIR) + "/clip_normal.png"));
    Image disturbed;
    std::vector<uint8_t> copy(reference.getData(), reference.getData() + reference.getDataLen());
    ASSERT_TRUE(disturbed.initWithRawData(copy, reference.getWidth(), reference.getHeight()));
    disturb(disturbed, 10, 10, 9);
    EXPECT_EQ(countDifferingPixels(disturbed, reference, 2), 9u);
    // Calls compareWithReference() and not matchesReference(), which in update mode would
    // overwrite the reference with the disturbed picture and pass.
    EXPECT_FALSE(compareWithReference(disturbed, "clip_normal", 2));
    EXPECT_TRUE(std::filesystem::exists(outputDir() + "/clip_normal.diff.png"));
    EXPECT_TRUE(std::filesystem::exists(outputDir() + "/clip_normal.actual.png"));
}

TEST(ReferenceComparison, DifferencesWithinTheToleranceStillMatch) {
    Image reference;
    ASSERT_TRUE(
        reference.initWithImageFile(std::string(RENDER_REFERENCE_DIR) + "/clip_normal.png"));
    std::vector<uint8_t> copy(reference.getData(), reference.getData() + reference.getDataLen());
    Image nudged;
    ASSERT_TRUE(nudged.initWithRawData(copy, reference.getWidth(), reference.getHeight()));
    disturb(nudged, 80, 120, 2);
    // A difference equal to the tolerance still matches: 2 is not above 2, but it is above 1, so
    // all 9 pixels of the block then count.
    EXPECT_EQ(countDifferingPixels(nudged, reference, 2), 0u);
    EXPECT_EQ(countDifferingPixels(nudged, reference, 1), 9u);
}
