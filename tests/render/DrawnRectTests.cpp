// What a render target knows of where it was drawn, and reading back or counting a part of it.
#include <cmath>
#include <ostream>

#include "RenderTestSupport.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in Rect's own namespace;
// a failed comparison then shows the rectangle's numbers.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height
        << ")";
}
}  // namespace engine

namespace {

const Color4B GREEN(0, 255, 0, 255);

// x and y give the lower-left corner, as a layer ignores its anchor point for its position until
// told otherwise, which turned() does.
LayerColor* square(float x, float y, float size) {
    LayerColor* layer = LayerColor::create(GREEN, size, size);
    layer->setPosition(x, y);
    return layer;
}

// A 10-unit square at (10, 10), shown only outside a stencil that covers the whole target.
Node* clippedAway() {
    auto* clip = ClippingNode::create(square(0, 0, 100));
    clip->setInverted(true);
    clip->addChild(square(10, 10, 10));
    return clip;
}

// A 10-unit square drawn only where a 4-unit stencil square at (40, 40) is.
Node* clippedToStencil() {
    auto* clip = ClippingNode::create(square(40, 40, 4));
    // The content spans 38 to 48 and the stencil 40 to 44. The expected rect is 37 to 49, the
    // content's bounds with their margin, so a stencil does not shrink it.
    clip->addChild(square(38, 38, 10));
    return clip;
}

// A 60 x 80 picture, clear but for a 10-texel square 40 texels from its left and 10 from its
// top, its lower-left corner at the origin, flipped left to right when asked.
Node* mostlyClear(bool flipped) {
    // The picture counts y from the top, so rows 10..19 of 80 lie at 60..70 from the bottom.
    // Flipped, columns 40..49 of 60 land at 10..20.
    Sprite* picture = Sprite::createWithTexture(makeTexture(60, 80, [](int x, int y) {
        return x >= 40 && x < 50 && y >= 10 && y < 20 ? GREEN : Color4B(0, 0, 0, 0);
    }));
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setFlippedX(flipped);
    return picture;
}

Node* turned() {
    LayerColor* layer = square(30, 30, 20);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setRotation(45.0f);
    return layer;
}

}  // namespace

TEST(DrawnRect, CoversTheColourDrawnSinceTheLastClearWithAPixelToSpare) {
    struct Case {
        const char* what;
        std::function<void(RenderTexture*)> draw;
        Rect expected;
    };
    auto drawn = [](std::function<Node*()> make) {
        return [make](RenderTexture* target) {
            target->beginWithClear(0, 0, 0, 0);
            target->drawNode(make());
            target->end();
        };
    };
    // Half the diagonal of the turned 20-unit square, about 14.14. Its corners reach from 15.86 to
    // 44.14, which rounds outward to 15..45 and with the spare pixel gives Rect(14, 14, 32, 32).
    const float diagonal = 10.0f * std::sqrt(2.0f);
    // For drawn nodes the expected rect is their bounds rounded outward, grown by one pixel a side
    // and cut to the target. The square at 5.5 spans 5.5..15.5, becomes 5..16, then 4..17, hence x
    // 4 and width 13; the one at (-5, 95) is cut to 0..6 and 94..100.
    const Case cases[] = {
        {"nothing", [](RenderTexture* t) { t->clear(0, 0, 0, 0); }, Rect()},
        {"a square at half units", drawn([] { return square(5.5f, 20.25f, 10); }),
         Rect(4, 19, 13, 13)},
        {"a square partly outside", drawn([] { return square(-5, 95, 10); }), Rect(0, 94, 6, 6)},
        {"a square wholly outside", drawn([] { return square(200, 0, 10); }), Rect()},
        {"a turned square", drawn(turned),
         Rect(std::floor(30 - diagonal) - 1, std::floor(30 - diagonal) - 1,
              std::ceil(30 + diagonal) - std::floor(30 - diagonal) + 2,
              std::ceil(30 + diagonal) - std::floor(30 - diagonal) + 2)},
        {"a stencil is no colour", drawn(clippedAway), Rect(9, 9, 12, 12)},
        // Its square at x 40..50, y 60..70, grown by a texel for the filtering.
        {"a mostly clear picture", drawn([] { return mostlyClear(false); }), Rect(38, 58, 14, 14)},
        {"a mostly clear picture flipped", drawn([] { return mostlyClear(true); }),
         Rect(8, 58, 14, 14)},
        {"content cut by its stencil", drawn(clippedToStencil), Rect(37, 37, 12, 12)},
        {"two drawings without a clear between",
         [](RenderTexture* t) {
             t->beginWithClear(0, 0, 0, 0);
             t->drawNode(square(10, 10, 5));
             t->end();
             // begin() without a clear keeps the earlier extent, so the result joins both squares:
             // x from 10..15 and 60..65 becomes 9..66, width 57.
             t->begin();
             t->drawNode(square(60, 70, 5));
             t->end();
         },
         Rect(9, 9, 57, 67)},
        {"cleared after a drawing",
         [](RenderTexture* t) {
             t->beginWithClear(0, 0, 0, 0);
             t->drawNode(square(10, 10, 5));
             t->end();
             t->clear(0, 0, 0, 0);
         },
         Rect()},
        {"cleared to a colour", [](RenderTexture* t) { t->clear(0, 0, 1, 0.5f); },
         Rect(0, 0, 80, 100)},
        {"work of unknown extent",
         [](RenderTexture* t) {
             t->beginWithClear(0, 0, 0, 0);
             // A custom command says nothing of where it draws, so the target has to assume that
             // all of it was touched, even though this one draws nothing.
             renderer()->submitCustomCommand([] {});
             t->end();
         },
         Rect(0, 0, 80, 100)},
    };
    for (const Case& c : cases) {
        RenderTexture* target = RenderTexture::create(80, 100);
        c.draw(target);
        EXPECT_EQ(target->getDrawnRect(), c.expected) << c.what;
    }
}

TEST(DrawnRect, NothingOutsideTheDrawnRectIsVisible) {
    RenderTexture* target = RenderTexture::create(80, 100);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(turned());
    target->drawNode(square(60.5f, 3.25f, 7));
    Node* clear = mostlyClear(true);
    clear->setPosition(12.5f, 3);
    clear->setRotation(20);
    target->drawNode(clear);
    target->end();
    Image* whole = target->newImage();
    Rect drawn = target->getDrawnRect();
    size_t inside = target->countVisiblePixels(drawn);
    // Two zero counts would agree as well, so this demands more than 400, the area of the turned
    // 20-unit square alone.
    EXPECT_GT(inside, 400u);
    EXPECT_EQ(inside, countVisiblePixels(*whole));
    whole->release();
}

TEST(RectReadBack, GivesThePixelsOfTheRectangleTopRowFirst) {
    const int width = 40, height = 60;
    RenderTexture* target = RenderTexture::create(width, height);
    // Red grows with x and green with y without wrapping (39 * 6 = 234, 59 * 4 = 236), so a read
    // that is off by a row or a column meets a different colour.
    Sprite* picture = Sprite::createWithTexture(makeTexture(width, height, [](int x, int y) {
        return Color4B(uint8_t(x * 6), uint8_t(y * 4), uint8_t(x ^ y), uint8_t(128 + x + y));
    }));
    picture->setAnchorPoint(Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(picture);
    target->end();
    Image* whole = target->newImage();
    struct Case {
        Rect asked;
        int left, bottom, width, height;  // what is read, in pixels from the lower-left corner
    };
    // Fractions widen the rectangle to whole pixels: 2.5..6.6 reads 2..7, width 5, and 7.2..10.5
    // reads 7..11, height 4. What lies outside is cut: x -10..5 becomes 0..5 and y 50..80 becomes
    // 50..60.
    const Case cases[] = {
        {Rect(0, 0, 40, 60), 0, 0, 40, 60},         {Rect(3, 5, 10, 20), 3, 5, 10, 20},
        {Rect(2.5f, 7.2f, 4.1f, 3.3f), 2, 7, 5, 4}, {Rect(-10, 50, 15, 30), 0, 50, 5, 10},
        {Rect(39, 0, 1, 1), 39, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Image* part = target->newImage(c.asked);
        ASSERT_EQ(part->getWidth(), c.width);
        ASSERT_EQ(part->getHeight(), c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Row y from the top of the part is row (bottom + height - 1 - y) from the
                // bottom of the target.
                int wholeRow = height - 1 - (c.bottom + c.height - 1 - y);
                // For Rect(3, 5, 10, 20), y 0 maps to row 59 - 24 = 35 of the whole picture and y
                // 19 to row 54, which is row 5 from the bottom.
                ASSERT_EQ(pixelAt(*part, x, y), pixelAt(*whole, c.left + x, wholeRow))
                    << x << "," << y << " of " << c.width << "x" << c.height;
            }
        }
        part->release();
    }
    for (const Rect& outside : {Rect(50, 0, 10, 10), Rect(0, 0, 0, 10)}) {
        Image* nothing = target->newImage(outside);
        EXPECT_TRUE(nothing->isEmpty());
        EXPECT_EQ(target->countVisiblePixels(outside), 0u);
        nothing->release();
    }
    whole->release();
}

// GL holds colours premultiplied; counting them as they come must agree with counting the
// straight read-back, for every alpha and the faintest colours, across several read bands.
TEST(RectReadBack, CountingGLRowsAgreesWithCountingTheStraightPicture) {
    const int width = 256, height = 600;
    RenderTexture* target = RenderTexture::create(width, height);
    Sprite* picture = Sprite::createWithTexture(makeTexture(width, height, [](int x, int y) {
        // Strength repeats every 4 rows and the channel every 3, so 12 rows hold each channel at
        // each strength from 0 to 3.
        uint8_t faint = uint8_t(y % 4);  // 0 is black
        return Color4B(y % 3 == 0 ? faint : 0, y % 3 == 1 ? faint : 0, y % 3 == 2 ? faint : 0,
                       uint8_t(x));
    }));
    picture->setAnchorPoint(Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(picture);
    target->end();
    for (const Rect& rect : {Rect(0, 0, 256, 600), Rect(5, 17, 200, 333)}) {
        Image* straight = target->newImage(rect);
        size_t expected = countVisiblePixels(*straight);
        // The count must lie strictly between none and all, or a counter that ignores the pixels
        // could agree.
        EXPECT_GT(expected, 0u);
        EXPECT_LT(expected, size_t(rect.size.width * rect.size.height));
        EXPECT_EQ(target->countVisiblePixels(rect), expected);
        straight->release();
    }
}
