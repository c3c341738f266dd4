/*
 * Feeds touches to components on nodes and compares the events, positions and z-orders that
 * result. TouchMoveTest drags a cup with and without target areas: moves change its position at
 * once, while a release may start a spring back that needs frames to run. Further tests cover the
 * version that hides a shadow, a button that reports presses without moving, and a decoration kept
 * on screen. The last one puts two nodes in the same place to see which hears the touch first.
 */
#include "ComponentTestSupport.h"
#include "common/MoveHideShade.h"
#include "common/MoveInVisibleRectComponent.h"
#include "common/TouchMoveComponent.h"
#include "common/TouchNodeComponent.h"

using namespace component_test;
using engine::Vec2;

namespace {

// A 100 x 100 "cup" centred at (100, 100) on stage, dragged by its centre.
class TouchMoveTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        cup = addNode("cup", Vec2(100, 100));
        mover = TouchMoveComponent::create();
        cup->addComponent(mover);
        for (const char* key : {"ComponentTouchBegan", "ComponentTouchMove", "ComponentTouchEnd",
                                "ComponentTouchCancle"})
            listen(mover, key);
    }
    // Leaves the finger down, so that each test can choose between an end and a cancel. The path
    // needs at least one point, which is where the touch begins.
    void drag(std::initializer_list<Vec2> path) {
        auto point = path.begin();
        engine::input::touchBegan(*point);
        for (++point; point != path.end(); ++point)
            engine::input::touchMoved(*point);
    }
    engine::Node* cup = nullptr;
    TouchMoveComponent* mover = nullptr;
};

// The cancel event marks the arrival and not the release. The spring takes 0.2 s, which is 12
// frames: after 10 nothing is heard, after 14 the event has come, and the z-order is back at 0.
TEST_F(TouchMoveTest, ReleaseOutsideSpringsBackAndCancelsOnlyOnArrival) {
    mover->setMoveType(0);
    mover->setTarget(LQRect::create(engine::Rect(300, 300, 200, 200)));
    drag({Vec2(100, 100), Vec2(180, 160), Vec2(150, 200)});
    EXPECT_EQ(cup->getLocalZOrder(), TouchMoveComponent::kDraggedZOrder);
    engine::input::touchEnded(Vec2(150, 200));
    EXPECT_EQ(count("ComponentTouchEnd"), 0u);

    runFrames(10);  // the 0.2 s spring is still under way
    EXPECT_EQ(count("ComponentTouchCancle"), 0u);
    runFrames(4);
    EXPECT_EQ(count("ComponentTouchCancle"), 1u);
    EXPECT_EQ(cup->getPosition(), Vec2(100, 100));
    EXPECT_EQ(cup->getLocalZOrder(), 0);
}

TEST_F(TouchMoveTest, LaterDragsSpringBackToTheFirstStart) {
    mover->setMoveType(0);
    mover->setTarget(LQRect::create(engine::Rect(300, 300, 200, 200)));
    drag({Vec2(100, 100), Vec2(120, 100)});
    engine::input::touchEnded(Vec2(120, 100));
    // Stopping the actions ends the spring before it arrives, so the next drag begins away from
    // the starting place.
    cup->stopAllActions();  // caught half way back
    cup->setPosition(Vec2(130, 90));
    drag({Vec2(130, 90), Vec2(140, 90)});
    engine::input::touchEnded(Vec2(140, 90));
    runFrames(14);
    EXPECT_EQ(cup->getPosition(), Vec2(100, 100));
    // The second drag began at (130, 90), but the place to return to is the one stored by the
    // first. Storing it anew each time would let the cup drift with each interrupted spring.
    EXPECT_EQ(mover->getOrnagnalPos(), Vec2(100, 100));
}

TEST_F(TouchMoveTest, ReleaseInsideSendsTheTargetIndexAndStaysOnTop) {
    mover->setMoveType(0);
    engine::Vector<LQPolygon*> targets;
    // (400, 400) lies outside the first area and inside the second, so the end event must carry
    // the index 1 and not merely report a hit.
    targets.pushBack(LQRect::create(engine::Rect(600, 600, 50, 50)));
    targets.pushBack(LQRect::create(engine::Rect(300, 300, 200, 200)));
    mover->setTargets(targets);
    drag({Vec2(100, 100), Vec2(400, 400)});
    engine::input::touchEnded(Vec2(400, 400));
    runFrames(20);
    ASSERT_EQ(count("ComponentTouchEnd"), 1u);
    EXPECT_EQ(heard.back().data.get<int>(-1), 1);
    EXPECT_EQ(count("ComponentTouchCancle"), 0u);
    EXPECT_EQ(cup->getPosition(), Vec2(400, 400));
    EXPECT_EQ(cup->getLocalZOrder(), TouchMoveComponent::kDraggedZOrder);
}

TEST_F(TouchMoveTest, MoveTypeOneStopsAtTheEdgeAndJumpsBackToTheFinger) {
    mover->setMoveType(1);
    mover->setTarget(LQRect::create(engine::Rect(0, 0, 300, 300)));
    drag({Vec2(100, 100), Vec2(200, 100)});
    EXPECT_EQ(cup->getPosition(), Vec2(200, 100));
    engine::input::touchMoved(Vec2(350, 100));
    // Both points are outside the area of 0 to 300. The cup stays at its last valid place, is not
    // pushed to the edge at 300, and no move event is sent.
    engine::input::touchMoved(Vec2(320, 120));
    EXPECT_EQ(cup->getPosition(), Vec2(200, 100));
    EXPECT_EQ(count("ComponentTouchMove"), 1u);
    engine::input::touchMoved(Vec2(250, 150));
    EXPECT_EQ(cup->getPosition(), Vec2(250, 150));
    EXPECT_EQ(count("ComponentTouchMove"), 2u);
    // The payload is the step from the previous touch point, even though that one was refused:
    // from (320, 120) to (250, 150) is (-70, 30). It is not the distance the cup jumped, which is
    // (50, 50).
    EXPECT_EQ(heard.back().data.get<Vec2>(), Vec2(-70, 30));
    engine::input::touchEnded(Vec2(250, 150));
    EXPECT_EQ(count("ComponentTouchEnd"), 1u);
    EXPECT_TRUE(heard.back().data.isEmpty());
}

TEST_F(TouchMoveTest, TouchOutsideTheNodeIsNotClaimed) {
    // The cup reaches from 50 to 150, so x = 160 misses it. A touch that is not claimed at its
    // start gets no later events either.
    drag({Vec2(160, 100), Vec2(200, 200)});
    engine::input::touchEnded(Vec2(200, 200));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(cup->getPosition(), Vec2(100, 100));
}

TEST_F(TouchMoveTest, CancelOfAFreeDragRestoresTheOrder) {
    // No target and no move type are set here, so the cup follows the finger without limits.
    drag({Vec2(100, 100), Vec2(110, 130)});
    EXPECT_EQ(cup->getPosition(), Vec2(110, 130));
    engine::input::touchCancelled(Vec2(110, 130));
    EXPECT_EQ(keys(), (std::vector<std::string>{"ComponentTouchBegan", "ComponentTouchMove",
                                                "ComponentTouchCancle"}));
    EXPECT_EQ(cup->getLocalZOrder(), 0);
}

TEST_F(TouchMoveTest, ShadowlessVersionShowsWhileDraggedAndShadowFadesBack) {
    engine::Node* egg = addNode("egg", Vec2(400, 400));
    engine::Node* noShade = addNode("noshade", Vec2(50, 50), engine::Size(100, 100), egg);
    auto* shade = MoveHideShade::create();
    shade->setMoveType(0);
    egg->addComponent(shade);
    drag({Vec2(400, 400), Vec2(420, 420)});
    // The two pictures swap by opacity: the egg's own goes to 0 and the child's to 255. The child
    // must not take over its parent's opacity, or both would vanish.
    EXPECT_EQ(egg->getOpacity(), 0);
    EXPECT_EQ(noShade->getOpacity(), 255);
    engine::input::touchEnded(Vec2(420, 420));
    // The spring has to arrive before the fade begins, so the times add up: 12 frames of spring
    // and 9 of fade, each with a little to spare.
    runFrames(14 + 10);  // the spring back, then the 0.15 s fade
    EXPECT_EQ(egg->getOpacity(), 255);
}

// The release point decides the last event: (110, 90) is still on the button and ends the press,
// (300, 300) is off it and cancels.
TEST_F(ComponentTest, TouchNodeReportsPressesWithoutMoving) {
    struct Case {
        Vec2 release;
        const char* last;
    };
    for (const Case& c :
         {Case{Vec2(110, 90), "ComponentTouchEnd"}, Case{Vec2(300, 300), "ComponentTouchCancle"}}) {
        heard.clear();
        engine::Node* button = addNode("oven", Vec2(100, 100));
        auto* press = TouchNodeComponent::create();
        button->addComponent(press);
        for (const char* key : {"ComponentTouchBegan", "ComponentTouchEnd", "ComponentTouchCancle"})
            listen(press, key);
        engine::input::touchBegan(Vec2(100, 100));
        engine::input::touchEnded(c.release);
        EXPECT_EQ(keys(), (std::vector<std::string>{"ComponentTouchBegan", c.last}));
        EXPECT_EQ(button->getPosition(), Vec2(100, 100));
        // The next case puts a new button in the same place; the old one would otherwise compete
        // for its touch.
        button->removeFromParent();
    }
    EXPECT_EQ(heard.back().data.isEmpty(), true);
}

}  // namespace

namespace {

// The limit is tested for the dragged point and not for the node's outline. At 5 inside the right
// edge the candy, 40 wide, already reaches 15 beyond it and is accepted; the point 30 outside is
// refused and the candy stays where it was.
TEST_F(ComponentTest, DecorationStaysOnScreenWhileDragged) {
    engine::Size visible = director()->getVisibleSize();
    Vec2 origin = director()->getVisibleOrigin();
    engine::Node* candy = addNode("candy", origin + Vec2(100, 100), engine::Size(40, 40));
    auto* mover = MoveInVisibleRectComponent::create();
    candy->addComponent(mover);
    EXPECT_EQ(mover->getMoveType(), 1);
    EXPECT_TRUE(mover->isSwallowTouches());
    engine::input::touchBegan(origin + Vec2(100, 100));
    engine::input::touchMoved(origin + Vec2(visible.width - 5, 100));
    engine::input::touchMoved(origin + Vec2(visible.width + 30, 100));
    engine::input::touchEnded(origin + Vec2(visible.width + 30, 100));
    EXPECT_EQ(candy->getPosition(), origin + Vec2(visible.width - 5, 100));
}

}  // namespace

namespace {

// Both nodes cover the touched point, and the one that hears it first keeps it from the other, so
// a single event is expected. By default the node added later, drawn on top, wins; a fixed
// priority of -1 puts the lower one ahead of the drawing order.
TEST_F(ComponentTest, FixedPriorityHearsTheTouchBeforeTheNodeDrawnOnTop) {
    for (bool fixed : {false, true}) {
        heard.clear();
        engine::Node* below = addNode("below", Vec2(100, 100));
        engine::Node* above = addNode("above", Vec2(100, 100));
        auto* belowPress = TouchNodeComponent::create();
        auto* abovePress = TouchNodeComponent::create();
        below->addComponent(belowPress);
        above->addComponent(abovePress);
        listen(belowPress, "ComponentTouchBegan");
        listen(abovePress, "ComponentTouchBegan");
        if (fixed)
            belowPress->setTouchPorit(-1);
        engine::input::touchBegan(Vec2(100, 100));
        engine::input::touchEnded(Vec2(100, 100));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].owner, fixed ? "below" : "above");
        below->removeFromParent();
        above->removeFromParent();
    }
}

}  // namespace
