// Sprites, tint, opacity, z order and the screen mapping, checked as pictures.
#include <memory>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

namespace {

// Small generated textures become sprites in a scene, which is rendered and checked against
// colours worked out by hand, in several tests also against a reference picture. Positions have y
// running up while image rows run down from the top, so at the usual 160 x 240 design size world y
// is image row 240 - y. The director's design size and the renderer's screen are shared by the
// tests, so a test that changes one puts it back after rendering. Two tests leave the usual route:
// one reads the framebuffer directly and one draws into a RenderTexture.
Texture2D* quartersTexture() {
    return makeTexture(32, 32, [](int x, int y) { return quarters(x, y, 32, 32); });
}

// White leaves tint and opacity unchanged when multiplied, so over black the pixel shows exactly
// their product.
Texture2D* whiteTexture() {
    return makeTexture(16, 16, [](int, int) { return Color4B::WHITE; });
}

// The position is the sprite's centre, as the anchor is left alone: a 32-pixel sprite at x = 30
// covers 14..46. The pixel checks rely on this.
Sprite* spriteAt(Texture2D* texture, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    return sprite;
}

}  // namespace

TEST(SpriteScene, TransformsAndTint) {
    Scene* scene = Scene::create();
    Texture2D* texture = quartersTexture();
    scene->addChild(spriteAt(texture, 30, 200));  // plain
    Sprite* scaled = spriteAt(texture, 110, 190);
    // Becomes 64 x 48. This sprite and the rotated one have no pixel checks of their own; the
    // reference picture alone covers them.
    scaled->setScale(2.0f, 1.5f);
    scene->addChild(scaled);
    Sprite* rotated = spriteAt(texture, 40, 120);
    rotated->setRotation(45.0f);
    scene->addChild(rotated);
    // Covers x 104..136 and image rows 114..146, so (112, 122) is the middle of its top-left
    // quarter, red if neither flip worked.
    Sprite* flipped = spriteAt(texture, 120, 110);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    scene->addChild(flipped);
    Sprite* tinted = spriteAt(texture, 40, 40);
    tinted->setColor(Color3B(255, 128, 0));
    scene->addChild(tinted);
    // The rectangle is measured from the picture's top-left corner with y down; counted from the
    // bottom it would pick the white quarter.
    Sprite* framed = Sprite::createWithTexture(texture, Rect(16, 0, 16, 16));  // green quarter
    framed->setPosition(120, 40);
    scene->addChild(framed);

    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "sprite_transforms_tint"));
    // Screen rows run top-down: the plain sprite's red quarter is up and to the left.
    EXPECT_TRUE(pixelNear(*frame, 22, 32, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 38, 32, Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 22, 48, Color4B(0, 0, 255, 255)));
    // Flipped both ways: white comes top-left.
    EXPECT_TRUE(pixelNear(*frame, 112, 122, Color4B(255, 255, 255, 255)));
    // Tint multiplies: white * (255, 128, 0), red * tint = (255, 0, 0).
    EXPECT_TRUE(pixelNear(*frame, 48, 208, Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 32, 192, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 120, 200, Color4B(0, 255, 0, 255)));
    // No sprite reaches this corner, so it shows that the frame is cleared to opaque black.
    EXPECT_TRUE(pixelNear(*frame, 2, 2, Color4B(0, 0, 0, 255)));
}

struct OpacityCase {
    const char* name;
    bool parentCascades;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    // A white child over black shows its effective opacity as grey: 128 under a cascading parent
    // of 128 gives 128 * 128 / 255 = 64.
    uint8_t expectedChildGrey;
};

class OpacityCascade : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityCascade, ChildShowsTheProductWhenCascading) {
    const OpacityCase& c = GetParam();
    Scene* scene = Scene::create();
    // A plain node draws nothing itself, so the pixel shows the child alone.
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(c.parentCascades);
    // Set before the child is added, so a child that joins later has to take the parent's opacity
    // into account too.
    parent->setOpacity(c.parentOpacity);
    scene->addChild(parent);
    Sprite* child = spriteAt(whiteTexture(), 80, 120);
    child->setScale(4.0f);
    child->setOpacity(c.childOpacity);
    parent->addChild(child);

    Image* frame = renderToScreen(scene);
    uint8_t g = c.expectedChildGrey;
    EXPECT_TRUE(pixelNear(*frame, 80, 120, Color4B(g, g, g, 255)));
}

// NotCascading is the counterpart of Cascading: the same opacities, but the child stays at 255
// because the parent's 128 is not passed on.
INSTANTIATE_TEST_SUITE_P(Table, OpacityCascade,
                         ::testing::Values(OpacityCase{"Cascading", true, 128, 255, 128},
                                           OpacityCase{"CascadingBoth", true, 128, 128, 64},
                                           OpacityCase{"NotCascading", false, 128, 255, 255},
                                           OpacityCase{"ChildAlone", false, 255, 64, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteScene, SpritesCascadeOpacityAndColourToTheirChildren) {
    Scene* scene = Scene::create();
    Sprite* parent = spriteAt(whiteTexture(), 40, 120);
    parent->setScale(4.0f);
    scene->addChild(parent);
    // Child positions count from the parent's lower-left corner: 24 is 16 right of its centre at
    // 8, and 16 * 4 = 64 puts the child at world x 104. It touches the parent without overlapping,
    // so nothing blends twice.
    Sprite* child = spriteAt(whiteTexture(), 24, 8);  // right of the parent, scaled with it
    parent->addChild(child);
    // Changed after the child was added and without enabling any cascade, so this covers both the
    // sprites' default and the update of existing children.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));

    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "opacity_cascade"));
    EXPECT_TRUE(pixelNear(*frame, 40, 120, Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 104, 120, Color4B(128, 0, 0, 255)));
}

TEST(SpriteScene, NegativeZChildrenGoBehindTheirParent) {
    Scene* scene = Scene::create();
    Texture2D* white = whiteTexture();
    Sprite* parent = spriteAt(white, 80, 120);
    parent->setScale(4.0f);
    parent->setColor(Color3B(255, 0, 0));
    // Otherwise the parent's red would multiply the children's colours, and the green one would
    // turn black.
    parent->setCascadeColorEnabled(false);
    scene->addChild(parent);
    // Local x = 0 is 8 left of the parent's centre, so world 80 - 32 = 48. The child spans x
    // 16..80 and the parent 48..112: x = 30 sees the child and x = 60 the parent.
    Sprite* behind = spriteAt(white, 0, 8);  // left half hidden behind the parent
    behind->setColor(Color3B(0, 255, 0));
    parent->addChild(behind, -1);
    Sprite* front = spriteAt(white, 16, 8);  // left half over the parent
    front->setColor(Color3B(0, 0, 255));
    parent->addChild(front, 1);
    Sprite* frontFirst = spriteAt(white, 8, 16);
    frontFirst->setColor(Color3B(255, 255, 0));
    parent->addChild(frontFirst, 2);
    // Spans image rows 40..104, while its yellow sibling spans 56..120. Row 72 lies in both and
    // tests the tie; row 112 lies in the yellow one alone.
    Sprite* sameZLater = spriteAt(white, 8, 20);  // equal z: insertion order
    sameZLater->setColor(Color3B(255, 0, 255));
    parent->addChild(sameZLater, 2);

    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "z_order"));
    EXPECT_TRUE(pixelNear(*frame, 30, 120, Color4B(0, 255, 0, 255)));   // behind, outside
    EXPECT_TRUE(pixelNear(*frame, 60, 120, Color4B(255, 0, 0, 255)));   // behind, covered
    EXPECT_TRUE(pixelNear(*frame, 108, 120, Color4B(0, 0, 255, 255)));  // in front
    EXPECT_TRUE(pixelNear(*frame, 70, 112, Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 80, 72, Color4B(255, 0, 255, 255)));  // equal z: later on top
}

TEST(SpriteScene, DesignResolutionMapsOntoTheFrame) {
    Director* director = Director::getInstance();
    // Twice the frame in both directions, so the scale is 0.5 and, with equal proportions, ShowAll
    // leaves no bars.
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    Sprite* sprite = spriteAt(quartersTexture(), 160, 240);  // centre of the design frame
    // 32 * 2 = 64 design units become 32 pixels, x 64..96 on the frame, so the checks at 62 and 98
    // fall just outside.
    sprite->setScale(2.0f);
    scene->addChild(sprite);
    Image* frame = renderToScreen(scene);
    // The director is a singleton, so a design size left at 320 x 480 would halve the pictures of
    // later tests.
    director->setDesignResolutionSize(FRAME_WIDTH, FRAME_HEIGHT, ResolutionPolicy::ShowAll);

    // 64 design units wide is 32 frame pixels, centred.
    EXPECT_TRUE(pixelNear(*frame, 66, 106, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 94, 134, Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(pixelNear(*frame, 62, 120, Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(*frame, 98, 120, Color4B(0, 0, 0, 255)));
}

TEST(SpriteScene, LayerColorFillsItsSizeWithAnchorHonouredOnRequest) {
    Scene* scene = Scene::create();
    // Created without a size, it has to fill the whole frame; the check at (5, 5) relies on that.
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 150));
    scene->addChild(veil);
    LayerColor* card = LayerColor::create(Color4B(255, 255, 255, 255), 40, 20);
    // Without this the position would mean the lower-left corner. Now the 40 x 20 card is centred
    // on (80, 120) and covers x 60..100 and rows 110..130.
    card->setIgnoreAnchorPointForPosition(false);
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(80, 120);
    scene->addChild(card);

    Image* frame = renderToScreen(scene);
    // Blue under black at 150/255: 255 * 105 / 255.
    EXPECT_TRUE(pixelNear(*frame, 5, 5, Color4B(0, 0, 105, 255)));
    EXPECT_TRUE(pixelNear(*frame, 61, 111, Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(pixelNear(*frame, 98, 128, Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(pixelNear(*frame, 58, 120, Color4B(0, 0, 105, 255)));
}

TEST(SpriteScene, BlendFunctionsPerSprite) {
    struct Case {
        BlendFunc blend;
        Color4B expected;
    };
    // A half-transparent straight white (premultiplied 128) over a grey 100 background.
    const Case cases[] = {
        {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, Color4B(178, 178, 178, 255)},
        {{GL_ONE, GL_ZERO}, Color4B(128, 128, 128, 128)},
        {{GL_ZERO, GL_ONE}, Color4B(100, 100, 100, 255)},
        {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, Color4B(114, 114, 114, 191)},
    };
    Texture2D* half = makeTexture(8, 8, [](int, int) { return Color4B(255, 255, 255, 128); });
    // Worked for the last case: colour 128 * 128 / 255 + 100 * 127 / 255 = 64 + 50 = 114, alpha 64
    // + 127 = 191. Source alpha is applied a second time to premultiplied colour, hence darker
    // than the 178 of the first case.
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(100, 100, 100, 255)));
        Sprite* sprite = spriteAt(half, 80, 120);
        sprite->setBlendFunc(c.blend);
        scene->addChild(sprite);
        renderer()->renderFrame(scene);
        // Read the framebuffer as it is, alpha included.
        std::vector<uint8_t> pixel(4);
        // Reads whatever framebuffer is bound, so it must directly follow renderFrame. The point
        // is mid-frame, inside the 8 x 8 sprite whichever end the rows are counted from.
        glReadPixels(80, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        Color4B actual(pixel[0], pixel[1], pixel[2], pixel[3]);
        // The colours are grey throughout, so red stands for green and blue as well.
        EXPECT_NEAR(actual.r, c.expected.r, 1) << c.blend.src << "," << c.blend.dst;
        EXPECT_NEAR(actual.a, c.expected.a, 1) << c.blend.src << "," << c.blend.dst;
    }
}

// Drawing into a target starts from unknown blend state; (zero, zero) must still be set then.
TEST(SpriteScene, AZeroBlendClearsAlsoAsTheFirstDrawIntoATarget) {
    RenderTexture* target = RenderTexture::create(8, 8);
    target->clear(0, 0, 1, 1);
    Sprite* sprite = spriteAt(whiteTexture(), 4, 4);
    sprite->setBlendFunc({GL_ZERO, GL_ZERO});
    // Plain begin keeps the blue from the clear above, so a zero result proves that the draw
    // erased it. The 16 x 16 sprite covers the whole target.
    target->begin();
    target->drawNode(sprite);
    target->end();
    Image* image = target->newImage();
    EXPECT_TRUE(pixelNear(*image, 4, 4, Color4B(0, 0, 0, 0), 0));
    image->release();
}

TEST(SpriteScene, WindowAndOffscreenScreensGiveTheSamePicture) {
    Scene* scene = Scene::create();
    Sprite* sprite = spriteAt(quartersTexture(), 50, 170);
    // Positive angles turn clockwise. The red quarter's centre, (-12, 12) from the sprite's after
    // scaling, moves to about (-4.4, 16.4), which is world (45.6, 186.4) and image (46, 54).
    sprite->setRotation(30.0f);
    sprite->setScale(1.5f);
    scene->addChild(sprite);
    Image* offscreen = renderToScreen(scene);

    // The same framebuffer treated as a window's back buffer: drawn the GL way up and flipped
    // after reading.
    ScreenSurface screen = renderer()->getScreen();
    ScreenSurface window = screen;
    window.isWindow = true;
    renderer()->setScreen(window);
    Image* asWindow = renderToScreen(scene);
    // Uses the untouched copy, so later tests draw to the offscreen screen again.
    renderer()->setScreen(screen);

    EXPECT_EQ(countDifferingPixels(*offscreen, *asWindow, 0), 0u);
    // The centre of the rotated red quarter.
    EXPECT_TRUE(pixelNear(*asWindow, 46, 54, Color4B(255, 0, 0, 255)));
}

TEST(SpriteScene, OneDrawCallPerRunOfEqualState) {
    Texture2D* a = whiteTexture();
    Texture2D* b = quartersTexture();
    struct Case {
        std::vector<Texture2D*> textures;
        // Runs parallel to textures, one entry per sprite, and must be as long because both are
        // read with the same index.
        std::vector<bool> additive;
        unsigned drawCalls;
    };
    // A run ends when texture or blend changes. The sprites of a, b, a are not regrouped by
    // texture, so they take 3 calls, and one additive sprite among equals also splits them into 3.
    const Case cases[] = {
        {{a, a, a, a}, {false, false, false, false}, 1},
        {{a, b, a}, {false, false, false}, 3},
        {{a, a, b, b}, {false, false, false, false}, 2},
        {{a, a, a}, {false, true, false}, 3},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        for (size_t i = 0; i < c.textures.size(); ++i) {
            // At 10 apart these 16 or 32 wide sprites overlap, so drawing them in another order to
            // save calls would change the picture.
            Sprite* sprite = spriteAt(c.textures[i], 20.0f + 10.0f * float(i), 100);
            if (c.additive[i])
                sprite->setBlendFunc(BlendFunc::ADDITIVE);
            scene->addChild(sprite);
        }
        renderer()->renderFrame(scene);
        // The count covers the last frame alone: the second case expects 3, not 1 + 3.
        EXPECT_EQ(renderer()->getDrawCallCount(), c.drawCalls) << c.textures.size() << " sprites";
    }
}
