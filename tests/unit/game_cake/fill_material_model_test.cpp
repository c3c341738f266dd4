/*
 * Checks how a decoration piece answers to touch: it is grabbed, moved within limits, scaled and
 * turned by its corner, goes quiet by itself and can be deleted by its cross. place() puts one
 * model in a running scene, and the tests feed touches in world coordinates converted from the
 * model's own units, letting frames pass between them. Most results are then read from the model,
 * others from the trace or the log. Tests with several cases reset the director after each, so
 * every case starts from a new model.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CakeTest.h"
#include "SpriteButton.h"
#include "common/FillMaterialModel.h"
#include "tests/support/LogCapture.h"

using cake_test::CakePack;
using cake_test::CakeTest;
using cake_test::TraceRecorder;

namespace {

const char* const kItem = "png/cake/dec/candy/candy2.png";
// The middle of a 640 by 960 area. The other frames use the same point, so distances from it to
// the visible edges differ there.
const engine::Vec2 kHome(320, 480);
constexpr int kDepth = 10;

// The zoom box pictures at the sizes the layout relies on: a solid magenta box, so any box
// pixel in a picture shows, and a fully transparent quiet box.
void writeZoomBox() {
    // The side of 200 fixes the local coordinates used throughout: centre (100, 100), cross (0,
    // 200), handle (200, 0).
    CakePack::get().picture("ui/dec/zoombox/box.png", 200, 200, {255, 0, 255, 255});
    CakePack::get().picture("ui/dec/zoombox/box1.png", 200, 200, {0, 0, 0, 0});
    CakePack::get().picture("ui/dec/zoombox/x.png", 56, 56, {230, 40, 40, 255});
    CakePack::get().picture("ui/dec/zoombox/Y.png", 56, 56, {40, 120, 230, 255});
    CakePack::get().picture(kItem, 160, 160, {250, 200, 40, 255});
    CakePack::get().sound("delete.mp3");
}

class FillMaterialModelTest : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        writeZoomBox();
    }
    // A model at kHome in a plain layer of a running scene.
    FillMaterialModel* place(float scale = 1.0f, float rotation = 0.0f) {
        // The model cannot exist without its box picture, in which case no scene is pushed and the
        // caller gets null.
        FillMaterialModel* model = FillMaterialModel::create(kItem);
        if (!model)
            return nullptr;
        model->setPosition(kHome);
        model->setScale(scale);
        model->setRotation(rotation);
        m_layer = engine::Layer::create();
        // Added with a depth of its own, so that the raise during a touch can be told from the
        // resting order.
        m_layer->addChild(model, kDepth);
        pushWith(m_layer);
        return model;
    }
    static engine::Vec2 world(FillMaterialModel* model, const engine::Vec2& local) {
        return model->convertToWorldSpace(local);
    }
    // The lower right corner. For an unscaled model at kHome it is (420, 380), which is 141.42
    // from the centre, the distance that means scale 1.
    static engine::Vec2 handleCorner(FillMaterialModel* model) {
        return world(model, engine::Vec2(200, 0));
    }
    // A drag in `steps` moves of a frame each, from `from` to `to`.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10) {
        // Each move gets its own frame, and the last one lands exactly on `to`, so the lift adds
        // no further distance. `steps` must be at least 1 for the finger to move at all.
        engine::input::touchBegan(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::input::touchMoved(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        engine::input::touchEnded(to);
        frames(1);
    }

    // Not owned here; the scene pushed by place() holds it.
    engine::Layer* m_layer = nullptr;
};

TEST_F(FillMaterialModelTest, AModelIsNamedAfterItsItemAndHasItsParts) {
    FillMaterialModel* model = place();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getName(), "candy2");
    ASSERT_NE(model->getDeleteButton(), nullptr);
    EXPECT_EQ(model->getDeleteButton()->getName(), "zoom_close");
    EXPECT_EQ(model->getDeleteButton()->getPosition(), engine::Vec2(0, 200));
    EXPECT_EQ(model->getHandle()->getName(), "zoom_scale");
    EXPECT_EQ(model->getHandle()->getPosition(), engine::Vec2(200, 0));
    EXPECT_EQ(model->getItem()->getPosition(), engine::Vec2(100, 100));
    // A negative order draws the item behind its parent, so the box frames the piece and does not
    // disappear under it.
    EXPECT_EQ(model->getItem()->getLocalZOrder(), -1);
}

// One touch at a point of the model and what it should cause. `mode` is compared only when the
// touch is a grab.
struct GrabCase {
    const char* name;
    float scale;
    float rotation;
    engine::Vec2 local;  // in the model's own units
    bool touchEnabled;
    bool grabbed;
    int mode;
};

TEST_F(FillMaterialModelTest, TheGrabAreaIsTheBoxEnlargedBy27AndTheHandleCornerTurns) {
    // The margin of 27 is in the model's own units and grows with it. At scale 1.5 the point 20
    // outside is 30 away on the screen and still grabs, as the margin there is 40.5; the point 30
    // outside is 45 away and misses. A grab on the handle reports kNone, because the first move
    // decides the turning mode.
    const std::vector<GrabCase> cases = {
        {"20 outside, left", 1.0f, 0.0f, {-20, 100}, true, true, FillMaterialModel::kMoving},
        {"30 outside, left", 1.0f, 0.0f, {-30, 100}, true, false, 0},
        {"20 outside, top", 1.0f, 0.0f, {100, 220}, true, true, FillMaterialModel::kMoving},
        {"30 outside, bottom", 1.0f, 0.0f, {100, -30}, true, false, 0},
        {"on the handle", 1.0f, 0.0f, {200, 0}, true, true, FillMaterialModel::kNone},
        {"inside the body", 1.0f, 0.0f, {60, 120}, true, true, FillMaterialModel::kMoving},
        {"touch off", 1.0f, 0.0f, {100, 100}, false, false, 0},
        {"turned, 20 outside", 1.5f, 30.0f, {-20, 100}, true, true, FillMaterialModel::kMoving},
        {"turned, 30 outside", 1.5f, 30.0f, {-30, 100}, true, false, 0},
        {"turned, on the handle", 1.5f, 30.0f, {190, 10}, true, true, FillMaterialModel::kNone},
    };
    for (const GrabCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillMaterialModel* model = place(c.scale, c.rotation);
        model->setTouchEnabled(c.touchEnabled);
        engine::input::touchBegan(world(model, c.local));
        frames(1);
        // A held model is raised by 50, from 10 to 60, which makes the depth a sign of whether the
        // touch was taken.
        EXPECT_EQ(model->getLocalZOrder(), c.grabbed ? kDepth + 50 : kDepth);
        if (c.grabbed)
            EXPECT_EQ(model->getMode(), c.mode);
        engine::input::touchEnded(world(model, c.local));
        frames(1);
        EXPECT_EQ(model->getLocalZOrder(), kDepth);
        director()->reset();
    }
}

struct ScaleCase {
    float distance;
    float scale;
};

TEST_F(FillMaterialModelTest, TheFingersDistanceFromTheCentreSetsTheScaleWithinLimits) {
    // Scale is the finger's distance over 141.42, held between 0.5 and 1.5. So 100 gives 0.7071,
    // while 300 would give 2.12 and stops at 1.5, and 50 would give 0.35 and stops at 0.5.
    const std::vector<ScaleCase> cases = {
        {300.0f, 1.5f}, {50.0f, 0.5f}, {141.42136f, 1.0f}, {100.0f, 0.7071f}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.distance);
        FillMaterialModel* model = place();
        const engine::Vec2 corner = handleCorner(model);
        // Moving along the line from the centre through the corner changes the distance but not
        // the angle, so the rotation has to stay at 0.
        const engine::Vec2 direction = (corner - kHome).getNormalized();
        drag(corner, kHome + direction * c.distance);
        EXPECT_NEAR(model->getScaleX(), c.scale, 0.001f);
        EXPECT_NEAR(model->getScaleY(), c.scale, 0.001f);
        EXPECT_NEAR(model->getRotation(), 0.0f, 0.01f);
        EXPECT_EQ(model->getPosition(), kHome);
        director()->reset();
    }
}

TEST_F(FillMaterialModelTest, AQuarterTurnCounterClockwiseTurnsItBack90Degrees) {
    FillMaterialModel* model = place();
    const float radius = 141.42136f;
    engine::input::touchBegan(handleCorner(model));
    frames(1);
    // The handle lies at -45 degrees from the centre, so the arc starts on it and ends at 45.
    // Staying on the radius keeps the scale at 1.
    for (int degrees = -45; degrees <= 45; degrees += 5) {
        const float a = float(degrees) / 57.29578f;
        engine::input::touchMoved(kHome + engine::Vec2(std::cos(a), std::sin(a)) * radius);
        frames(1);
    }
    engine::input::touchEnded(kHome + engine::Vec2(1, 1) * 100.0f);
    frames(1);
    // Angles in the arc grow counter-clockwise while the engine's rotation grows clockwise, hence
    // the minus sign.
    EXPECT_NEAR(model->getRotation(), -90.0f, 0.05f);
    EXPECT_NEAR(model->getScaleX(), 1.0f, 0.001f);
}

TEST_F(FillMaterialModelTest, AFingerExactlyOnTheCentreLeavesTheRotationFinite) {
    FillMaterialModel* model = place();
    engine::input::touchBegan(handleCorner(model));
    frames(1);
    // On the centre the finger has no direction to take an angle from, so the rotation stays at 0.
    // The distance of 0 falls under the lower scale limit and gives 0.5.
    engine::input::touchMoved(kHome);
    frames(1);
    EXPECT_TRUE(std::isfinite(model->getRotation()));
    EXPECT_FLOAT_EQ(model->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(model->getScaleX(), 0.5f);
    engine::input::touchEnded(kHome);
    frames(1);
}

TEST_F(FillMaterialModelTest, BothTurningModesScaleAndTurnAlike) {
    struct Result {
        int mode;
        float scale;
        float rotation;
    };
    std::vector<Result> results;
    // The first move picks the mode: diagonal for one, level for the other. Both then go to the
    // same end point, so any difference would come from the mode alone.
    for (const engine::Vec2 firstMove : {engine::Vec2(10, -10), engine::Vec2(14, 0)}) {
        FillMaterialModel* model = place();
        const engine::Vec2 corner = handleCorner(model);
        engine::input::touchBegan(corner);
        frames(1);
        engine::input::touchMoved(corner + firstMove);
        frames(1);
        const int mode = model->getMode();
        // This point is 174.64 from the centre, so the scale should be about 1.235 in both modes,
        // with a clockwise turn.
        engine::input::touchMoved(kHome + engine::Vec2(40, -170));
        frames(1);
        results.push_back({mode, model->getScaleX(), model->getRotation()});
        engine::input::touchEnded(kHome + engine::Vec2(40, -170));
        frames(1);
        director()->reset();
    }
    EXPECT_EQ(results[0].mode, FillMaterialModel::kTurning);
    EXPECT_EQ(results[1].mode, FillMaterialModel::kTurningOther);
    EXPECT_FLOAT_EQ(results[0].scale, results[1].scale);
    EXPECT_FLOAT_EQ(results[0].rotation, results[1].rotation);
    EXPECT_NE(results[0].rotation, 0.0f);
}

struct LimitCase {
    const char* name;
    engine::Vec2 move;
    // Where the centre stops, from the visible rectangle.
    bool checkX;
    bool checkY;
    // Null for an axis that is not checked, so it must agree with checkX and checkY. The lambdas
    // in the table capture nothing, which lets them convert to plain function pointers.
    float (*x)(const engine::Rect&);
    float (*y)(const engine::Rect&);
};

TEST_F(FillMaterialModelTest, TheConstructionLimitHoldsTheCentreOnEveryFrame) {
    // The limit applies to the centre and not to the box, half of which may leave the screen.
    // Three sides are the visible edges; the lower one is 250 above the bottom, so on the 640 by
    // 960 frame a drag down stops at 250.
    const std::vector<LimitCase> cases = {
        {"down",
         {0, -2000},
         false,
         true,
         nullptr,
         [](const engine::Rect& v) { return v.getMinY() + 250; }},
        {"left",
         {-2000, 0},
         true,
         false,
         [](const engine::Rect& v) { return v.getMinX(); },
         nullptr},
        {"right",
         {2000, 0},
         true,
         false,
         [](const engine::Rect& v) { return v.getMaxX(); },
         nullptr},
        {"up past the top",
         {0, 2500},
         false,
         true,
         nullptr,
         [](const engine::Rect& v) { return v.getMaxY(); }},
    };
    for (const engine::Size frame :
         {engine::Size(640, 960), engine::Size(1080, 1920), engine::Size(1536, 2048)}) {
        for (const LimitCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(frame.width)));
            useFrame(frame.width, frame.height);
            const engine::Rect visible(director()->getVisibleOrigin(),
                                       director()->getVisibleSize());
            FillMaterialModel* model = place();
            test_support::LogCapture log;
            // Held by its lower-left part, far from the handle.
            const engine::Vec2 grip = world(model, engine::Vec2(40, 40));
            // Every drag is longer than the room it has, so the centre has to be stopped by the
            // limit. Forty steps keep each move at 50 or a little more.
            drag(grip, grip + c.move, 40);
            const engine::Vec2 centre = model->convertToWorldSpace(engine::Vec2(100, 100));
            if (c.checkX)
                EXPECT_NEAR(centre.x, c.x(visible), 0.01f);
            if (c.checkY)
                EXPECT_NEAR(centre.y, c.y(visible), 0.01f);
            // Only the drag to the left writes this line to the log; the other three directions
            // must not.
            EXPECT_EQ(log.has({"---"}), c.move.x < 0);
            director()->reset();
        }
    }
}

TEST_F(FillMaterialModelTest, ANewModelGoesQuietASecondAfterItEnters) {
    FillMaterialModel* model = place();
    EXPECT_TRUE(model->isSelected());
    EXPECT_TRUE(model->getDeleteButton()->isVisible());
    // Checks at 0.9 s and 1.1 s enclose the one second after which a new model goes quiet without
    // being touched.
    seconds(0.9f);
    EXPECT_TRUE(model->isSelected());
    seconds(0.2f);
    EXPECT_FALSE(model->isSelected());
    EXPECT_FALSE(model->getDeleteButton()->isVisible());
    EXPECT_FALSE(model->getDeleteButton()->isEnabled());
    EXPECT_FALSE(model->getHandle()->isVisible());
    // Going quiet swaps the box's texture and hides the two buttons; the model itself stays
    // visible.
    EXPECT_EQ(model->getTexture(),
              engine::TextureCache::getInstance()->addImage(FillMaterialModel::kQuietBoxPicture));
}

TEST_F(FillMaterialModelTest, AHeldTouchKeepsItSelectedAndALiftQuietsItASecondLater) {
    FillMaterialModel* model = place();
    const engine::Vec2 body = world(model, engine::Vec2(60, 120));
    engine::input::touchBegan(body);
    seconds(2.5f);
    EXPECT_TRUE(model->isSelected());
    engine::input::touchEnded(body);
    seconds(0.8f);
    // A new touch within the second cancels the pending quiet look.
    engine::input::touchBegan(body);
    // The lift came 0.8 s before this touch. If its timer were still running, the model would go
    // quiet 0.2 s into this hold.
    seconds(1.5f);
    EXPECT_TRUE(model->isSelected());
    engine::input::touchEnded(body);
    seconds(0.9f);
    EXPECT_TRUE(model->isSelected());
    seconds(0.2f);
    EXPECT_FALSE(model->isSelected());
}

TEST_F(FillMaterialModelTest, LeavingTheStageCancelsAPendingQuietLook) {
    FillMaterialModel* model = place();
    // Keeps the model alive after it leaves its parent. With the pending change cancelled, it
    // still counts as selected after 1.5 s.
    model->retain();
    model->removeFromParent();
    seconds(1.5f);
    EXPECT_TRUE(model->isSelected());
    model->release();
}

TEST_F(FillMaterialModelTest, AQuietModelTouchedOnItsHandleCornerIsSelectedAndResized) {
    FillMaterialModel* model = place();
    seconds(1.2f);
    ASSERT_FALSE(model->isSelected());
    const engine::Vec2 corner = handleCorner(model);
    // The handle is hidden while the model is quiet, yet one touch on its corner both selects the
    // model and resizes it. Half the distance gives 0.5, just at the lower limit.
    drag(corner, kHome + (corner - kHome) * 0.5f);
    EXPECT_NEAR(model->getScaleX(), 0.5f, 0.001f);
    EXPECT_TRUE(model->isSelected());
    EXPECT_EQ(model->getPosition(), kHome);
}

TEST_F(FillMaterialModelTest, EveryReleaseIsTraced) {
    FillMaterialModel* model = place();
    TraceRecorder trace;
    const engine::Vec2 body = world(model, engine::Vec2(60, 120));
    drag(body, body + engine::Vec2(-20.25f, 30));
    // The line holds name, x, y, scale and rotation. The drag ends at x = 320 - 20.25 = 299.75,
    // printed as 299.8, and y = 480 + 30 = 510.
    EXPECT_EQ(trace.count("decoration released candy2 299.8 510.0 1.00 0.0"), 1u);
}

struct DeleteCase {
    const char* name;
    bool undeletable;
    bool quietAndTouchedFirst;
    bool deleted;
};

TEST_F(FillMaterialModelTest, TheCrossTakesTheModelOffUnlessItWasMadeUndeletable) {
    // setNotDeleteSelf() holds only until the model has gone quiet and is touched again, which is
    // why the third row ends in a deletion.
    const std::vector<DeleteCase> cases = {
        {"selected", false, false, true},
        {"undeletable", true, false, false},
        {"undeletable, then quiet and touched", true, true, true},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillMaterialModel* model = place();
        // A deleted model is read after its removal, so the test needs a reference of its own.
        model->retain();
        if (c.undeletable)
            model->setNotDeleteSelf();
        if (c.quietAndTouchedFirst) {
            seconds(1.2f);
            tapAt(world(model, engine::Vec2(60, 120)));
        }
        TraceRecorder trace;
        const engine::Vec2 cross = world(model, engine::Vec2(0, 200));
        engine::input::touchBegan(cross);
        frames(1);
        // Without a working cross the touch falls through to the body, and the model follows the
        // finger by 2.
        if (!c.deleted)
            EXPECT_EQ(model->getMode(), FillMaterialModel::kMoving);
        engine::input::touchMoved(cross + engine::Vec2(2, 0));
        frames(1);
        engine::input::touchEnded(cross + engine::Vec2(2, 0));
        frames(2);
        EXPECT_EQ(model->getParent() == nullptr, c.deleted);
        EXPECT_EQ(trace.countStarting("effect kelvra/sound/delete.mp3"), c.deleted ? 1u : 0u);
        EXPECT_EQ(trace.count("decoration deleted candy2"), c.deleted ? 1u : 0u);
        // The cross swallows its touch: a deleted model did not follow the finger.
        EXPECT_EQ(model->getPosition(), c.deleted ? kHome : kHome + engine::Vec2(2, 0));
        model->release();
        director()->reset();
    }
}

TEST_F(FillMaterialModelTest, WithoutTheBoxPictureNoModelIsMade) {
    CakePack::get().remove("ui/dec/zoombox/box.png");
    test_support::LogCapture log;
    EXPECT_EQ(FillMaterialModel::create(kItem), nullptr);
    // The message names both the missing picture and the item that could not be made.
    EXPECT_TRUE(log.has({"ui/dec/zoombox/box.png", "candy2"}));
}

TEST_F(FillMaterialModelTest, MissingPartsLeaveAUsableModel) {
    for (const char* file :
         {"ui/dec/zoombox/box1.png", "ui/dec/zoombox/x.png", "ui/dec/zoombox/Y.png"}) {
        SCOPED_TRACE(file);
        writeZoomBox();
        CakePack::get().remove(file);
        // Without this a cached texture would be used and the missing file would go unnoticed.
        engine::TextureCache::getInstance()->removeAllTextures();
        test_support::LogCapture log;
        FillMaterialModel* model = place();
        seconds(1.2f);
        EXPECT_TRUE(log.has({file}));
        // The quiet look draws no box but the piece.
        const bool boxShows = model->getDisplayedOpacity() > 0 &&
                              model->getTexture() == engine::TextureCache::getInstance()->addImage(
                                                         FillMaterialModel::kBoxPicture);
        EXPECT_FALSE(boxShows);
        // When the box is hidden through its opacity, that must not pass down to the piece, its
        // child.
        EXPECT_EQ(model->getItem()->getDisplayedOpacity(), 255);
        // The corner still turns and the body still moves.
        const engine::Vec2 corner = handleCorner(model);
        drag(corner, kHome + (corner - kHome) * 1.5f);
        EXPECT_NEAR(model->getScaleX(), 1.5f, 0.001f);
        // Converted again after the resize, because the same local point now lies elsewhere on the
        // screen.
        const engine::Vec2 body = world(model, engine::Vec2(60, 120));
        drag(body, body + engine::Vec2(10, 0));
        EXPECT_NEAR(model->getPositionX(), kHome.x + 10, 0.01f);
        director()->reset();
    }
    // The pack is shared with other tests, so the last removed picture is written back.
    writeZoomBox();
}

}  // namespace
