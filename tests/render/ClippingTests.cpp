// Stencil and scissor clipping, on screen and inside render textures.
#include "RenderTestSupport.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

namespace {

const Color4B GREEN(0, 255, 0, 255);
const Color4B BLACK(0, 0, 0, 255);

// A 64-pixel disc whose alpha falls off over its outer 16 pixels.
Sprite* discSprite(float x, float y) {
    static Texture2D* texture = nullptr;
    if (!texture) {
        texture = makeTexture(64, 64, [](int px, int py) { return disc(px, py, 64, 16.0f); });
        // The extra reference keeps the static pointer valid when the sprites that use the texture
        // are gone, so later tests can share it.
        texture->retain();
    }
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    return sprite;
}

// `threshold` is the alpha above which a stencil pixel counts. `inverted` shows the content where
// the stencil does not count.
ClippingNode* clipOf(Node* stencil, float threshold, bool inverted, Node* content) {
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    clip->addChild(content);
    return clip;
}

}  // namespace

// One row of the table; the name also ends the test's name and picks the reference picture.
struct ClipCase {
    const char* name;
    bool inverted;
    float threshold;
    // The disc has a radius of 32 and fades over 16, so a straight fade gives (32 - 26) / 16 =
    // 0.375 at the edge point: above a threshold of 0.01 but below 0.5.
    Color4B centre, edge, outside;  // at the disc centre, 26 px out (alpha ~0.4), far away
};

class StencilClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(StencilClip, ShowsContentWhereTheStencilIsSolidEnough) {
    const ClipCase& c = GetParam();
    Scene* scene = Scene::create();
    scene->addChild(
        clipOf(discSprite(80, 120), c.threshold, c.inverted, LayerColor::create(GREEN)));
    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, std::string("clip_") + c.name));
    EXPECT_TRUE(pixelNear(*frame, 80, 120, c.centre));
    EXPECT_TRUE(pixelNear(*frame, 80 + 26, 120, c.edge));
    EXPECT_TRUE(pixelNear(*frame, 10, 10, c.outside));
}

// The edge pixel is what tells "normal" from "threshold". In "inverted" it passes 0.01 and so is
// cut away like the centre, leaving only the outside green.
INSTANTIATE_TEST_SUITE_P(Table, StencilClip,
                         ::testing::Values(ClipCase{"normal", false, 0.01f, GREEN, GREEN, BLACK},
                                           ClipCase{"threshold", false, 0.5f, GREEN, BLACK, BLACK},
                                           ClipCase{"inverted", true, 0.01f, BLACK, BLACK, GREEN}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a new scene on each call, so the screen and the render texture each get their own nodes.
Node* nestedClips() {
    Scene* scene = Scene::create();
    // Outer: inside a disc on the left; inner: outside a disc slightly to the right.
    ClippingNode* outer = ClippingNode::create(discSprite(70, 120));
    ClippingNode* inner = clipOf(discSprite(100, 120), 0.01f, true, LayerColor::create(GREEN));
    outer->addChild(inner);
    scene->addChild(outer);
    // Unclipped after both: the stencil state must be gone.
    LayerColor* strip = LayerColor::create(Color4B(0, 0, 255, 255), 160, 10);
    scene->addChild(strip);
    return scene;
}

TEST(Clipping, NestedClipsIntersect) {
    Image* frame = renderToScreen(nestedClips());
    EXPECT_TRUE(matchesReference(*frame, "clip_nested"));
    // x = 50 is 20 from the outer centre at 70 and 50 from the inner one at 100, with a radius of
    // 32 for both. x = 85 is 15 from each, and x = 125 is 55 from the outer centre.
    EXPECT_TRUE(pixelNear(*frame, 50, 120, GREEN));   // in outer, outside inner's disc
    EXPECT_TRUE(pixelNear(*frame, 85, 120, BLACK));   // in both discs: cut by the inverted one
    EXPECT_TRUE(pixelNear(*frame, 125, 120, BLACK));  // outside the outer disc
    // The strip covers the lowest 10 design units, which are rows 230 to 240 counted from the top.
    EXPECT_TRUE(pixelNear(*frame, 150, 235, Color4B(0, 0, 255, 255)));
}

TEST(Clipping, InsideARenderTextureMatchesTheScreen) {
    Image* onScreen = renderToScreen(nestedClips());
    RenderTexture* target = RenderTexture::create(FRAME_WIDTH, FRAME_HEIGHT);
    ASSERT_NE(target, nullptr);
    // Clears to opaque black, the background that the screen pictures have, since the comparison
    // below allows no differing pixel.
    target->beginWithClear(0, 0, 0, 1);
    target->drawNode(nestedClips());
    target->end();
    Image* drawn = target->newImage();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(countDifferingPixels(*onScreen, *drawn, 0), 0u);
    // The image from newImage belongs to the caller, who has to release it.
    drawn->release();
}

// Draws one scene three times, with the stencil empty, with two discs and empty again, so a
// stencil kept from an earlier frame would show.
TEST(Clipping, StencilChildrenChangeAtRunTime) {
    Scene* scene = Scene::create();
    Node* bites = Node::create();  // grows one disc per bite, as the eating screen does
    ClippingNode* clip = clipOf(bites, 0.05f, true, LayerColor::create(GREEN));
    scene->addChild(clip);

    Image* whole = renderToScreen(scene);
    EXPECT_TRUE(pixelNear(*whole, 40, 120, GREEN));  // an empty stencil cuts nothing away
    bites->addChild(discSprite(40, 120));
    bites->addChild(discSprite(120, 120));
    Image* bitten = renderToScreen(scene);
    EXPECT_TRUE(pixelNear(*bitten, 40, 120, BLACK));
    EXPECT_TRUE(pixelNear(*bitten, 120, 120, BLACK));
    // This point is about 89 px from both disc centres, well beyond their radius of 32.
    EXPECT_TRUE(pixelNear(*bitten, 80, 40, GREEN));
    bites->removeAllChildren();
    Image* reset = renderToScreen(scene);
    EXPECT_TRUE(pixelNear(*reset, 40, 120, GREEN));
}

TEST(Clipping, RectangleClipLimitsChildrenAndNests) {
    Scene* scene = Scene::create();
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    outer->setPosition(20, 20);
    outer->addChild(LayerColor::create(GREEN));
    // The rectangle is in the outer node's space, which is moved by 20, so it starts at 70 and
    // would reach 170. The outer one ends at 120, which leaves 70 to 120 on both axes.
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    outer->addChild(inner);
    scene->addChild(outer);

    Image* frame = renderToScreen(scene);
    // Outer covers design x 20..120, y 20..120 (screen rows 120..220); the inner one its
    // upper-right 50 x 50.
    EXPECT_TRUE(pixelNear(*frame, 21, 218, GREEN));
    EXPECT_TRUE(pixelNear(*frame, 118, 122, Color4B(255, 0, 0, 255)));
    // This point and the next lie two pixels to either side of the inner corner, at x 70 and row
    // 170.
    EXPECT_TRUE(pixelNear(*frame, 72, 168, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 68, 172, GREEN));
    EXPECT_TRUE(pixelNear(*frame, 18, 200, BLACK));
    EXPECT_TRUE(pixelNear(*frame, 122, 150, BLACK));
    EXPECT_TRUE(pixelNear(*frame, 60, 118, BLACK));

    // With both clips off, the red layer reaches x = 150, which was outside both the outer
    // rectangle and the visible part of the inner one.
    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    Image* unclipped = renderToScreen(scene);
    EXPECT_TRUE(pixelNear(*unclipped, 150, 20, Color4B(255, 0, 0, 255)));
}

TEST(Clipping, RectangleClipInsideARenderTextureUsesTargetPixels) {
    // The target is much smaller than the screen, so a scissor box worked out from the screen's
    // size would land in the wrong place.
    RenderTexture* target = RenderTexture::create(40, 30);
    ASSERT_NE(target, nullptr);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    clip->addChild(LayerColor::create(GREEN));
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(clip);
    target->end();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    // The clip covers y 0 to 10 from the bottom, which is rows 20 to 30 of the 30: row 25 is
    // inside and row 15 is above it.
    EXPECT_TRUE(pixelNear(*image, 5, 25, GREEN));  // bottom-left corner, rows top-down
    EXPECT_TRUE(pixelNear(*image, 15, 25, Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(pixelNear(*image, 5, 15, Color4B(0, 0, 0, 0)));
    image->release();
}
