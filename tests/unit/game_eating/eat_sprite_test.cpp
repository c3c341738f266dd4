// The bite node: what counts as food, where bites go, the rim, the crumbs, its own check.
#include "EatingTest.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;
using namespace eating_test;

namespace {

constexpr float kPi = 3.14159265f;

class EatSpriteTest : public EatingTest {
  protected:
    // The whole count of the node's own first check.
    static size_t measuredWhole(EatSprite* eater) {
        // The first check after placing the food, or after a reset, only sets the whole count.
        // Later checks compare against it, so this must run before any bite.
        eater->checkEatStatus(0);
        return eater->getWholeCount();
    }
    // Looks at direct children only, so pass the eater's own parent. Each match adds the bool as 0
    // or 1.
    int crumbsIn(Node* parent) const {
        int crumbs = 0;
        for (Node* child : parent->getChildren())
            crumbs += ParticleSystem::isParticleSystem(child);
        return crumbs;
    }
};

}  // namespace

TEST_F(EatSpriteTest, OnlyPixelsWithColourAndAlphaAbove10CountAsFood) {
    struct Case {
        const char* what;
        PixelFunction pixel;  // null: no food picture at all
        size_t whole;
    };
    // A pixel counts only if its alpha is above 10 and its colour is not black. Alpha 10 fails and
    // 11 passes. When nothing counts the whole is 1, not 0, which keeps it usable as a divisor for
    // the share eaten.
    const Case cases[] = {
        {"two colours with a black and a faint patch", twoColourFood, kTwoColourFoodPixels},
        {"opaque pure black", [](int, int) { return Color4B(0, 0, 0, 255); }, 1},
        {"alpha 10", [](int, int) { return Color4B(255, 255, 255, 10); }, 1},
        {"alpha 11 with colour", [](int, int) { return Color4B(255, 255, 255, 11); },
         size_t(kFoodSize * kFoodSize)},
        {"no picture", nullptr, 1},
    };
    for (const Case& c : cases) {
        EatSprite* eater = placedEater(c.pixel ? picture(c.pixel) : nullptr);
        EXPECT_EQ(measuredWhole(eater), c.whole) << c.what;
        eater->removeFromParent();
    }
}

TEST_F(EatSpriteTest, ABiteRemovesTheInnerHoleAndLeavesADarkerRim) {
    struct Case {
        bool inside;
        float holeDiameter;
    };
    // With no inside picture the full bite, 40 across, goes missing. With one, the outer ring of 3
    // units stays as rim and only a hole 34 across is empty.
    for (const Case& c : {Case{false, 40.0f}, Case{true, 34.0f}}) {
        EatSprite* eater = placedEater(picture(white), c.inside ? picture(white) : nullptr);
        // Measures the uneaten food. If the tap came first, the bite would already be missing from
        // the whole.
        eater->checkEatStatus(0);
        size_t whole = eater->getWholeCount();
        tap(kFoodCentre);
        eater->checkEatStatus(0);
        // Area from the diameter: about 1257 pixels for 40 and 908 for 34. The tolerance below is
        // the hole's circumference, about 126 and 107 pixels.
        float hole = kPi * c.holeDiameter * c.holeDiameter / 4.0f;
        // Within a pixel all along the hole's edge: the stencil takes in the faint edge that
        // filtering gives a scaled bite.
        EXPECT_NEAR(float(whole - eater->getCurrentCount()), hole, kPi * c.holeDiameter)
            << (c.inside ? "with" : "without") << " an inside picture";

        Image* drawn = drawnAlone(eater);
        EXPECT_EQ(pixelAt(*drawn, kFoodCentre + Vec2(0.5f, 0.5f)), Color4B(0, 0, 0, 0));
        // Points 18.5 from the centre lie between the radii 17 and 20. With an inside picture they
        // show white at 80 percent, 204; without one they are inside the hole and transparent.
        Color4B rim = c.inside ? Color4B(204, 204, 204, 255) : Color4B(0, 0, 0, 0);
        EXPECT_EQ(pixelAt(*drawn, kFoodCentre + Vec2(18.5f, 0.5f)), rim);
        EXPECT_EQ(pixelAt(*drawn, kFoodCentre + Vec2(0.5f, -18.5f)), rim);
        // 25.5 is beyond the bite's radius of 20, so the food there must be untouched.
        EXPECT_EQ(pixelAt(*drawn, kFoodCentre + Vec2(25.5f, 0.5f)), Color4B(255, 255, 255, 255));
        // The caller owns the picture that drawnAlone returns and has to release it.
        drawn->release();
        eater->removeFromParent();
    }
}

TEST_F(EatSpriteTest, InsidePicturesAreDarkenedToEightyPercent) {
    EatSprite* eater = EatSprite::create();
    // The product is cut down, not rounded: 99 gives 79.2 and so 79, and 1 gives 0.8 and so 0.
    for (auto [from, to] : {std::pair{Color3B(255, 255, 255), Color3B(204, 204, 204)},
                            {Color3B(99, 10, 1), Color3B(79, 8, 0)}}) {
        Sprite* inside = picture(white, 4);
        inside->setColor(from);
        eater->addDownSprite(inside);
        EXPECT_EQ(inside->getColor(), to);
    }
    LogCapture log;
    // Both calls must survive a null sprite, and the log must then mention the missing food
    // picture.
    eater->addDownSprite(nullptr);
    eater->addSprite(nullptr);
    EXPECT_TRUE(log.has({"EatSprite", "no food picture"}));
}

TEST_F(EatSpriteTest, TheBiteIsCutWhereTheFingerLifts) {
    TraceLines trace(clock());
    EatSprite* eater = placedEater(picture(white));
    const Vec2 beside = kFoodCentre + Vec2(kFoodSize / 2 + 10, 0);  // 10 beyond the right edge
    // Pressed on the food, lifted beside it: only the second point may decide where the hole goes.
    tap(kFoodCentre, beside);
    Image* drawn = drawnAlone(eater);
    EXPECT_EQ(pixelAt(*drawn, kFoodCentre + Vec2(0.5f, 0.5f)), Color4B(255, 255, 255, 255));
    // 14.5 left of the lifting point is within the bite's radius of 20 and 4.5 inside the food's
    // edge, so it is cut. 35.5 left is outside the radius and stays white.
    EXPECT_EQ(pixelAt(*drawn, beside + Vec2(-14.5f, 0.5f)), Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(*drawn, beside + Vec2(-35.5f, 0.5f)), Color4B(255, 255, 255, 255));
    drawn->release();
    EXPECT_EQ(trace.of("effect").size(), 1u);
    EXPECT_TRUE(trace.has("effect path=eat.mp3 loop=0"));
}

TEST_F(EatSpriteTest, APressBesideTheFoodOnlyCallsTheTouchCallback) {
    struct Case {
        const char* what;
        bool enabled;
        Vec2 press;
        int callbacks;
        bool bites;
    };
    const Case cases[] = {
        {"on the food", true, kFoodCentre, 1, true},
        {"beside the food", true, kFoodCentre + Vec2(0, 150), 1, false},
        {"eating disabled", false, kFoodCentre, 0, false},
    };
    for (const Case& c : cases) {
        TraceLines trace(clock());
        EatSprite* eater = placedEater(picture(white));
        eater->biteSound = "sound/eat.mp3";
        eater->setEnable(c.enabled);
        int callbacks = 0;
        eater->touchCallback = [&callbacks] { ++callbacks; };
        // Taken before any touch, so the comparison at the end of the case shows whether a bite
        // was cut.
        size_t before = fullCount(eater);
        Touch touch;
        touch.begin(c.press);
        // Called directly to see the returned value. It has no matching end, so cutting the hole
        // is left to the tap that follows.
        EXPECT_EQ(eater->onTouchBegin(&touch, nullptr), c.bites) << c.what;
        tap(c.press);
        // Each case presses twice, once directly and once through tap, so callbacks and crumbs are
        // both counted double.
        EXPECT_EQ(callbacks, 2 * c.callbacks) << c.what;
        EXPECT_EQ(crumbsIn(m_scene), c.bites ? 2 : 0) << c.what;
        EXPECT_EQ(trace.has("effect path=sound/eat.mp3 loop=0"), c.bites) << c.what;
        EXPECT_EQ(fullCount(eater) < before, c.bites) << c.what;
        // Removes the crumbs along with the eater, so the next case counts from zero.
        m_scene->removeAllChildren();
    }
}

TEST_F(EatSpriteTest, ATouchCallbackThatClearsItselfRunsOnce) {
    EatSprite* eater = placedEater(picture(white));
    int calls = 0;
    // Counting after clearing reads the closure's captures, kept on the heap by their size:
    // freed, were the callback not called through a copy.
    const std::string marker = "a capture too large to be stored inside the callable";
    eater->touchCallback = [&calls, eater, marker] {
        eater->touchCallback = nullptr;
        calls += marker.empty() ? 0 : 1;
    };
    tap(kFoodCentre);
    // A second bite after the callback is cleared: an empty callback must be skipped, not called.
    tap(kFoodCentre + Vec2(30, 30));
    EXPECT_EQ(calls, 1);
}

TEST_F(EatSpriteTest, TheCrumbsLeaveWhenTheyAreDone) {
    EatSprite* eater = placedEater(picture(white));
    Node* food = Node::create();
    m_scene->addChild(food);
    // Removing the node drops its parent's reference. This extra one keeps it alive until the new
    // parent holds it.
    eater->retain();
    eater->removeFromParent();
    food->addChild(eater);
    eater->release();
    frame();
    // Pressed and held: the crumbs appear at the press, before the finger lifts. They must land in
    // the eater's new parent, not in the scene.
    engine::input::touchBegan(kFoodCentre);
    frame();
    ASSERT_EQ(crumbsIn(food), 1);
    ParticleSystem* crumbs = nullptr;
    for (Node* child : food->getChildren()) {
        if (ParticleSystem::isParticleSystem(child))
            crumbs = ParticleSystem::from(child);
    }
    EXPECT_EQ(crumbs->getLocalZOrder(), 15);
    EXPECT_EQ(crumbs->getPosition(), kFoodCentre);
    // A positive duration means the emitter ends by itself, which the removal checked below
    // depends on.
    EXPECT_GT(crumbs->getDuration(), 0.0f);
    engine::input::touchEnded(kFoodCentre);
    seconds(1.5f);
    EXPECT_EQ(crumbsIn(food), 0);
}

TEST_F(EatSpriteTest, MissingBitePictureAndCrumbsStillLeaveABite) {
    EatSprite* eater = placedEater(picture(white));
    eater->bitePicture = "no_bite.png";
    eater->biteParticle = "no_crumbs.plist";
    size_t before = fullCount(eater);
    LogCapture log;
    tap(kFoodCentre);
    // The same spot again adds no new hole, so the loss stays one circle of radius 70, about 15394
    // pixels.
    tap(kFoodCentre);
    EXPECT_TRUE(log.has({"EatSprite", "no_bite.png"}));
    EXPECT_TRUE(log.has({"EatSprite", "no_crumbs.plist"}));
    EXPECT_EQ(crumbsIn(m_scene), 0);
    // A round bite of 140 units, within a pixel along its edge.
    EXPECT_NEAR(float(before - fullCount(eater)), kPi * 70 * 70, kPi * 70);
}

TEST_F(EatSpriteTest, ItsOwnCheckMeasuresTheWholeFirstThenTheShareEaten) {
    EatSprite* eater = placedEater(picture(twoColourFood));
    int checks = 0;
    eater->setCheckCallback([&checks] { ++checks; });
    // No check has run yet, so the whole is still 0 and the share must come out as 0 without
    // dividing by it.
    EXPECT_EQ(eater->getEatPercentage(), 0.0f);
    seconds(2.0f);
    EXPECT_EQ(eater->getWholeCount(), kTwoColourFoodPixels);
    EXPECT_EQ(eater->getEatPercentage(), 0.0f);
    // The measuring check does not call back; only checks that yield a share do.
    EXPECT_EQ(checks, 0);
    // The bites are 80 apart with a radius of 20 each, so they do not overlap and their areas add
    // up to about 2513 pixels.
    tap(kFoodCentre + Vec2(-40, 0));
    tap(kFoodCentre + Vec2(40, 0));
    seconds(2.0f);
    EXPECT_EQ(checks, 1);
    ASSERT_LT(eater->getCurrentCount(), eater->getWholeCount());
    EXPECT_FLOAT_EQ(eater->getEatPercentage(),
                    1.0f - float(eater->getCurrentCount()) / float(eater->getWholeCount()));
    EXPECT_NEAR(eater->getEatPercentage(), 2 * kPi * 20 * 20 / kTwoColourFoodPixels, 0.01);

    // Four seconds would hold two checks, and neither may run while checking is off.
    eater->setCheckEnable(false);
    seconds(4.0f);
    EXPECT_EQ(checks, 1);

    eater->setCheckEnable(true);
    // Clears the whole, so of the next two checks the first measures again in silence and the
    // second calls back, taking the count from 1 to 2.
    eater->reset();
    EXPECT_EQ(eater->getWholeCount(), 0u);
    EXPECT_EQ(eater->getEatPercentage(), 0.0f);
    seconds(4.0f);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(eater->getCurrentCount(), kTwoColourFoodPixels);  // whole again
}
