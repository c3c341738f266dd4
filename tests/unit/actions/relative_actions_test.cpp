#include "ActionTest.h"

using namespace engine;

namespace {

class RelativeActionTest : public ActionTest {};

// The oven mould's Bézier flight and a move by run together and add up.
TEST_F(RelativeActionTest, ConcurrentMovesAndABezierAddUp) {
    Node* node = addNode(10, 20);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
    BezierConfig path{Vec2(0, 100), Vec2(50, 100), Vec2(30, -10)};
    node->runAction(BezierBy::create(1.0f, path));
    frames(30);
    // Move one half way (50), move two done (50), the curve at t = 0.5:
    // 0.375 c1 + 0.375 c2 + 0.125 end = (22.5, 73.75).
    EXPECT_VEC2_NEAR(node->getPosition(), 10 + 50 + 22.5f, 20 + 50 + 73.75f, 1e-3);
    frames(30);
    EXPECT_VEC2_NEAR(node->getPosition(), 10 + 100 + 30, 20 + 50 - 10, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RelativeActionTest, BezierToEndsAtItsAbsoluteEnd) {
    Node* node = addNode(100, 100);
    node->runAction(BezierTo::create(0.5f, {Vec2(200, 180), Vec2(200, 180), Vec2(300, 100)}));
    frames(15);
    // Half way: 0.375 (c1 + c2) + 0.125 end, with start weight 0.125.
    EXPECT_VEC2_NEAR(node->getPosition(), 0.125f * 100 + 0.75f * 200 + 0.125f * 300,
                     0.125f * 100 + 0.75f * 180 + 0.125f * 100, 1e-3);
    frames(15);
    EXPECT_VEC2_NEAR(node->getPosition(), 300, 100, 1e-4);
}

TEST_F(RelativeActionTest, JumpInPlaceHopsAndAddsToAMove) {
    Node* node = addNode(0, 0);
    node->runAction(JumpBy::create(1.0f, Vec2(0, 0), 30.0f, 2));
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(15);  // top of the first hop
    EXPECT_VEC2_NEAR(node->getPosition(), 15.0f, 30.0f, 1e-3);
    frames(15);  // between hops
    EXPECT_VEC2_NEAR(node->getPosition(), 30.0f, 0.0f, 1e-3);
    frames(30);
    EXPECT_VEC2_NEAR(node->getPosition(), 60.0f, 0.0f, 1e-4);
}

TEST_F(RelativeActionTest, JumpToLandsOnItsTarget) {
    Node* node = addNode(0, 0);
    node->runAction(JumpTo::create(0.8f, Vec2(40, 10), 30.0f, 2));
    frames(48);
    EXPECT_VEC2_NEAR(node->getPosition(), 40.0f, 10.0f, 1e-4);
}

TEST_F(RelativeActionTest, RotationsAddUpAndRotateToTakesTheShortWay) {
    Node* node = addNode();
    node->runAction(RotateBy::create(1.0f, 90.0f));
    node->runAction(RotateBy::create(0.5f, -30.0f));
    frames(60);
    EXPECT_NEAR(node->getRotation(), 60.0f, 1e-4);

    node->setRotation(350.0f);
    node->runAction(RotateTo::create(0.5f, 10.0f));
    frames(15);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3);  // through 360, not back through 180
    frames(15);
    EXPECT_NEAR(node->getRotation(), 10.0f, 1e-4);
}

// Scale by (0.9, 1) and its reverse bring the node back.
TEST_F(RelativeActionTest, ScaleByAndItsReverseComeBack) {
    Node* node = addNode();
    node->setScale(2.0f);
    ScaleBy* squash = ScaleBy::create(0.25f, 0.9f, 1.0f);
    node->runAction(Sequence::create(squash, squash->reverse()));
    frames(15);
    EXPECT_NEAR(node->getScaleX(), 1.8f, 1e-5);
    EXPECT_EQ(node->getScaleY(), 2.0f);
    frames(15);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-5);
}

TEST_F(RelativeActionTest, ScaleByMultipliesWithAConcurrentScale) {
    Node* node = addNode();
    node->runAction(ScaleBy::create(1.0f, 2.0f));
    node->runAction(ScaleBy::create(0.5f, 3.0f));
    frames(60);
    EXPECT_NEAR(node->getScale(), 6.0f, 1e-4);
}

// Actions take their start state when they are run. A node placed afterwards in the same
// frame counts as moved by someone else: relative moves pick the change up and add to it.
TEST_F(RelativeActionTest, ActionsTakeTheirStartStateWhenRun) {
    Node* a = addNode();
    Node* b = addNode();
    a->setPosition(20, 20);
    a->runAction(MoveTo::create(0.5f, Vec2(100, 100)));
    b->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    b->setPosition(50, 50);
    b->setOpacity(0);
    b->runAction(FadeIn::create(0.5f));
    frames(30);
    EXPECT_VEC2_NEAR(a->getPosition(), 100, 100, 1e-4);
    EXPECT_VEC2_NEAR(b->getPosition(), 60, 50, 1e-4);
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(RelativeActionTest, FadesAndSkew) {
    Node* node = addNode();
    node->runAction(Sequence::create(FadeOut::create(0.5f), FadeTo::create(0.5f, 100)));
    frames(15);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 100);

    node->runAction(SkewTo::create(0.5f, 20.0f, -10.0f));
    frames(30);
    EXPECT_NEAR(node->getSkewX(), 20.0f, 1e-5);
    EXPECT_NEAR(node->getSkewY(), -10.0f, 1e-5);
}

TEST_F(RelativeActionTest, BlinkTogglesAndRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    int hiddenFrames = 0;
    for (int f = 0; f < 59; ++f) {
        frame();
        hiddenFrames += node->isVisible() ? 0 : 1;
    }
    EXPECT_NEAR(hiddenFrames, 30, 2);
    frame();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
