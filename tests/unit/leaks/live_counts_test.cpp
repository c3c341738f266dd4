// The engine's counts of live nodes and textures follow every creation and destruction.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "tests/support/SharedGLContext.h"

namespace {

// Counts are compared with the value at the start, since other nodes may be alive in the process.
// Clearing the pool drops the references create() left there: the parent survives by the retain,
// the sprite by its parent. The count then falls from 2 to 1 to 0 above the start.
TEST(LiveCountsTest, NodesOfEveryKindAreCountedUntilTheyAreFreed) {
    const size_t before = engine::Node::getLiveCount();
    engine::Node* parent = engine::Node::create();
    parent->addChild(engine::Sprite::create());
    parent->retain();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(engine::Node::getLiveCount(), before + 2);
    parent->removeAllChildren();
    EXPECT_EQ(engine::Node::getLiveCount(), before + 1);
    parent->release();
    EXPECT_EQ(engine::Node::getLiveCount(), before);
}

TEST(LiveCountsTest, TexturesAreCountedWithTheirBytesInOrOutOfTheCache) {
    ASSERT_NE(test_support::sharedGLContext(), nullptr);
    const size_t textures = engine::Texture2D::getLiveCount();
    const size_t bytes = engine::Texture2D::getLiveBytes();
    engine::Texture2D* small = engine::Texture2D::createEmpty(4, 2);
    engine::Texture2D* large = engine::Texture2D::createEmpty(16, 8);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(engine::Texture2D::getLiveCount(), textures + 2);
    // Four bytes a pixel: (8 + 128) * 4 = 544.
    EXPECT_EQ(engine::Texture2D::getLiveBytes(), bytes + (4 * 2 + 16 * 8) * 4);
    // Only the large texture outlives the clearing of the pool, so 512 bytes remain, and the last
    // release brings both totals back.
    large->retain();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(engine::Texture2D::getLiveCount(), textures + 1);
    EXPECT_EQ(engine::Texture2D::getLiveBytes(), bytes + 16 * 8 * 4);
    large->release();
    EXPECT_EQ(engine::Texture2D::getLiveCount(), textures);
    EXPECT_EQ(engine::Texture2D::getLiveBytes(), bytes);
}

}  // namespace
