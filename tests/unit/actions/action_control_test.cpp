/*
 * Checks how running actions are controlled from outside and from within: stopping by tag,
 * pausing, acting on another node, removing the node itself, leaving and re-entering the stage,
 * and object lifetimes. A test puts an action on a node, steps frames through the fixture and
 * compares position, scale or counters with what that number of steps should give. Many of the
 * moves cover 60 units a second, so one frame is one unit and positions read as frame counts.
 * Nodes that a test still needs after taking them off the stage are retained first, because
 * removal drops the parent's reference.
 */
#include <vector>

#include "ActionTest.h"

using namespace engine;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ActionControlTest : public ActionTest {};

// Counts destructions, to see that removed nodes really go away.
class CountedNode : public Node {
  public:
    static CountedNode* create(int* destroyed) {
        auto* node = createWithInit<CountedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~CountedNode() override { ++*m_destroyed; }

  private:
    // The test's counter, not owned. The destructor writes through it, so it must be set right
    // after creation and outlive the node.
    int* m_destroyed = nullptr;
};

// Press feedback: stop the tagged action, keep the others.
TEST_F(ActionControlTest, StopByTagStopsOnlyThatAction) {
    Node* node = addNode(0, 0);
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
    pulse->setTag(521);
    node->runAction(pulse);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Three frames are 0.05 s, halfway through the first ScaleTo, so the scale is near 1.1 and
    // clearly away from both ends when the pulse is stopped.
    frames(3);
    EXPECT_GT(node->getScale(), 1.0f);
    node->stopActionByTag(521);
    float scale = node->getScale();
    frames(10);
    EXPECT_EQ(node->getScale(), scale);
    // 3 + 10 frames at one unit each: the untagged move lost no step when the pulse was stopped.
    EXPECT_NEAR(node->getPositionX(), 13.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// An action stopped before any tick must leave no trace: the scale stays exactly 1, and the action
// is already gone from the count.
TEST_F(ActionControlTest, StopByTagBeforeTheFirstStep) {
    Node* node = addNode(0, 0);
    Action* press = Sequence::create(ScaleTo::create(0.0f, 1.0f), ScaleTo::create(0.1f, 0.9f));
    press->setTag(521);
    node->runAction(press);
    node->stopActionByTag(521);
    node->stopActionByTag(999);  // nothing with that tag: harmless
    frames(10);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Found from the moment it is run until it ends or is stopped.
TEST_F(ActionControlTest, ATaggedActionIsFoundOnlyWhileItRuns) {
    Node* node = addNode(0, 0);
    Action* press = ScaleTo::create(0.1f, 0.9f);
    press->setTag(521);
    node->runAction(press);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    EXPECT_EQ(node->getActionByTag(521), press) << "before its first step";
    EXPECT_EQ(node->getActionByTag(999), nullptr);
    frames(3);
    EXPECT_EQ(node->getActionByTag(521), press);
    // Nine frames in all, well past the six that 0.1 s takes, while the longer move keeps the node
    // busy.
    frames(6);
    EXPECT_EQ(node->getActionByTag(521), nullptr) << "ended";
    Action* again = node->runAction(ScaleTo::create(0.1f, 0.9f));
    again->setTag(521);
    frames(1);
    node->stopActionByTag(521);
    EXPECT_EQ(node->getActionByTag(521), nullptr) << "stopped";
    EXPECT_EQ(addNode(0, 0)->getActionByTag(521), nullptr) << "a node without actions";
}

// Rolling and stirring rely on this: pausing one node's actions leaves its timers and
// other nodes alone.
TEST_F(ActionControlTest, PauseAndResumeOneNodesActionsAlone) {
    Node* paused = addNode(0, 0);
    Node* other = addNode(0, 0);
    int ticks = 0;
    paused->schedule([&](float) { ++ticks; }, "tick");
    paused->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    other->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(10);
    paused->pauseActions();
    frames(20);
    EXPECT_NEAR(paused->getPositionX(), 10.0f, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(ticks, 30);  // the timer kept running
    // An action run while paused waits too.
    paused->runAction(RotateBy::create(0.5f, 30.0f));
    frames(5);
    EXPECT_EQ(paused->getRotation(), 0.0f);
    paused->resumeActions();
    // The move has 50 of its 60 frames left, so it ends exactly here; the 30-frame rotation fits
    // inside. Neither makes up for the paused time.
    frames(50);
    EXPECT_NEAR(paused->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(paused->getRotation(), 30.0f, 1e-3);
    EXPECT_EQ(paused->getNumberOfRunningActions(), 0u);
}

// The pause belongs to the node's actions and not to its place on the stage: re-entering the scene
// must not resume what pauseActions() stopped.
TEST_F(ActionControlTest, PausedActionsStayPausedAcrossLeavingAndReenteringTheStage) {
    Node* node = addNode(0, 0);
    // Keeps the node alive between leaving the scene and being added again.
    node->retain();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    frames(10);
    node->pauseActions();
    // Passing false skips the clean-up, which would otherwise end the move that has to go on
    // later.
    node->removeFromParentAndCleanup(false);
    m_scene->addChild(node);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    node->resumeActions();
    // 10 of the 30 frames were used before the pause, so 20 remain.
    frames(20);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    node->release();
}

// A pouring container rises while the in-bowl node's sequence goes on.
TEST_F(ActionControlTest, TargetedActionRunsOnAnotherNodeInsideASequence) {
    Node* container = addNode(0, 0);
    Node* inBowl = addNode(5, 5);
    int calledAt = -1;
    int frameNo = 0;
    inBowl->runAction(
        Sequence::create(TargetedAction::create(container, MoveBy::create(0.8f, Vec2(0, 90))),
                         TargetedAction::create(container, Hide::create()),
                         CallFunc::create([&] { calledAt = frameNo; })));
    for (frameNo = 1; frameNo <= 24; ++frameNo)
        frame();
    // 24 of the 48 frames that 0.8 s takes, so half of the 90 units.
    EXPECT_NEAR(container->getPositionY(), 45.0f, 1e-3);
    EXPECT_TRUE(container->isVisible());
    // The first loop left frameNo at 25, so the count goes on without a gap and the call records
    // the true frame.
    for (; frameNo <= 60; ++frameNo)
        frame();
    EXPECT_EQ(container->getPositionY(), 90.0f);
    EXPECT_FALSE(container->isVisible());
    EXPECT_EQ(inBowl->getPosition(), Vec2(5, 5));
    // Hide and the call take no time, so they run in the same tick that ends the move, frame 48.
    EXPECT_EQ(calledAt, 48);
    // The other node's actions are not counted on it.
    EXPECT_EQ(container->getNumberOfRunningActions(), 0u);
}

// Both children start together although they drive different nodes: after 24 frames the 0.4 s turn
// is complete and the 0.8 s rise is half done.
TEST_F(ActionControlTest, TargetedActionAlongsideInASpawn) {
    Node* container = addNode(0, 0);
    Node* pour = addNode(0, 0);
    pour->runAction(
        Spawn::create(TargetedAction::create(container, MoveBy::create(0.8f, Vec2(0, 90))),
                      RotateTo::create(0.4f, 45.0f)));
    frames(24);
    EXPECT_EQ(pour->getRotation(), 45.0f);
    EXPECT_NEAR(container->getPositionY(), 45.0f, 1e-3);
    frames(24);
    EXPECT_EQ(container->getPositionY(), 90.0f);
}

TEST_F(ActionControlTest, RemoveSelfRemovesWithCleanUp) {
    int destroyed = 0;
    CountedNode* chip = CountedNode::create(&destroyed);
    // The scene becomes the lasting owner, so removal destroys the node. From then on `chip` must
    // not be used, and the checks below read only the counters and the scene.
    m_scene->addChild(chip);
    int ticks = 0;
    int after = 0;
    chip->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // Far longer than the test, so the node still has an unfinished action when it is removed.
    chip->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
    chip->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })));
    frames(5);
    EXPECT_EQ(chip->getParent(), m_scene);
    frame();
    // Removed on frame 6; the step after it in the same sequence still ran.
    EXPECT_EQ(destroyed, 1);
    // The sequence has to survive the removal of its own node in order to reach this last step.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    frames(5);
    EXPECT_EQ(ticks, 5);  // the timer was unscheduled with the clean-up (frames 1-5)
}

// Without clean-up, removal only suspends the node: its move waits off stage and picks up where it
// was once the node is added again.
TEST_F(ActionControlTest, RemoveSelfWithoutCleanUpKeepsTheOtherActions) {
    Node* node = addNode(0, 0);
    node->retain();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(false)));
    frames(6);
    EXPECT_EQ(node->getParent(), nullptr);
    // The sequence ended with the removal, which leaves the move.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(10);  // off stage: paused
    EXPECT_NEAR(node->getPositionX(), 6.0f, 1e-3);
    m_scene->addChild(node);
    // Six frames ran before the removal, so 24 of 30 are left.
    frames(24);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    node->release();
}

TEST_F(ActionControlTest, ActionsOnAnOffStageNodeWaitUntilItEnters) {
    Node* node = Node::create();
    node->retain();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    int calls = 0;
    node->runAction(CallFunc::create([&] { ++calls; }));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(calls, 0);
    // Set after runAction but before the first step. The move must take its start from here, so it
    // runs from 100 to 130 and not from 0 to 30.
    node->setPosition(100, 0);
    m_scene->addChild(node);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 101.0f, 1e-3);
    // 1 + 28 frames is one short of the 30 that 0.5 s takes, so the move must still be listed; the
    // next frame ends it.
    frames(28);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_NEAR(node->getPositionX(), 130.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

// The mixing action: a retained action run more than once; a clone runs beside it.
TEST_F(ActionControlTest, RetainedActionRunsAgainAndClonesRunApart) {
    Node* a = addNode(0, 0);
    Node* b = addNode(0, 0);
    Action* mix = RepeatForever::create(RotateBy::create(1.0f, 90.0f));
    mix->setTag(2222);
    // Stopping the action makes the node let go of it, so the test needs its own reference to run
    // it again.
    mix->retain();
    a->runAction(mix);
    b->runAction(mix->clone());
    frames(30);
    a->stopActionByTag(2222);
    EXPECT_NEAR(a->getRotation(), 45.0f, 1e-3);
    // The second run starts from the present rotation: 45 degrees from the first 30 frames and 45
    // more from the next 30. The clone on `b` was never stopped and reaches 90 in one run.
    a->runAction(mix);
    frames(30);
    EXPECT_NEAR(a->getRotation(), 90.0f, 1e-3);
    EXPECT_NEAR(b->getRotation(), 90.0f, 1e-3);
    mix->release();
}

// The callback stops the very repeat and sequence that are calling it, so they must stay valid
// until the call returns. It fires on frame 6 after one move of 10; without the stop, 20 frames
// would start further rounds.
TEST_F(ActionControlTest, ACallThatStopsItsOwnNodesActionsIsSafe) {
    Node* node = addNode(0, 0);
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([node] { node->stopAllActions(); }))));
    frames(20);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionControlTest, SequenceReverseAndSpeed) {
    Node* node = addNode(0, 0);
    Sequence* there = Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), DelayTime::create(0.25f),
                                       MoveBy::create(0.25f, Vec2(0, 20)));
    // The reverse runs the undone steps in the opposite order: down 20, wait, left 40. It lasts 1
    // s like the original.
    Sequence* back = there->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 1.0f);
    node->runAction(Speed::create(Sequence::create(there, back), 2.0f));
    // The turning point, where `there` has ended and `back` begins.
    frames(30);  // 1 s of the 2 s sequence at double speed
    EXPECT_VEC2_NEAR(node->getPosition(), 40.0f, 20.0f, 1e-3);
    frames(30);
    EXPECT_VEC2_NEAR(node->getPosition(), 0.0f, 0.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // No reverse for a step without one.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2()), DelayTime::create(1))->reverse(),
              nullptr);
}

// Null arguments give null or are skipped, so callers can nest create() calls without checking
// each result.
TEST_F(ActionControlTest, NullsAreHarmless) {
    Node* node = addNode();
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);
    // Whatever create() returns for no steps, running it must leave no action behind.
    Sequence* empty = Sequence::create();
    node->runAction(empty);
    node->runAction(Spawn::create(nullptr, DelayTime::create(0.1f)));
    frames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The manager holds a node only while it has actions, also when an action is stopped
// before its first step.
TEST_F(ActionControlTest, ManagerLetsGoOfNodesWhoseActionsEnd) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        Node* node = addNode();
        node->runAction(MoveBy::create(0.1f, Vec2(1, 0)));
        // Every third node also gets an action that is stopped before it was ever stepped, which
        // must not leave an extra reference on the node.
        if (i % 3 == 0) {
            Action* never = DelayTime::create(5.0f);
            never->setTag(7);
            node->runAction(never);
            node->stopActionByTag(7);
        }
        nodes.push_back(node);
    }
    // One frame has to pass before counting, as create()'s own pending autorelease would still
    // show in the count.
    frame();
    for (Node* node : nodes)
        EXPECT_EQ(node->getReferenceCount(), 2u);  // the scene and the manager
    // Together with the frame above this makes six, the full 0.1 s, so the moves have just ended.
    frames(5);
    for (Node* node : nodes)
        EXPECT_EQ(node->getReferenceCount(), 1u);  // the scene alone

    int destroyed = 0;
    CountedNode* idle = CountedNode::create(&destroyed);
    // This node never enters a scene, so the test's reference is the one that should remain.
    idle->retain();
    Action* cancelled = MoveBy::create(1.0f, Vec2());
    cancelled->setTag(3);
    idle->runAction(cancelled);
    idle->stopActionByTag(3);
    frame();
    EXPECT_EQ(idle->getReferenceCount(), 1u);
    idle->release();
    // The node dies on the test's release, which shows that the manager kept no reference.
    EXPECT_EQ(destroyed, 1);
}

// A call removes (and so releases) other nodes that still have actions to step this tick.
TEST_F(ActionControlTest, RemovingOtherNodesDuringTheUpdateIsSafe) {
    int destroyed = 0;
    std::vector<Node*> others;
    Node* remover = addNode();
    for (int i = 0; i < 20; ++i) {
        CountedNode* node = CountedNode::create(&destroyed);
        m_scene->addChild(node);
        node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
        // 0.05 s is three frames, so the nodes' own removal and the remover's call fall due in the
        // same tick, while the repeating moves are still active.
        node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
        others.push_back(node);
    }
    remover->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                            for (Node* node : others)
                                                node->removeFromParent();
                                        })));
    frames(3);
    // Exactly 20: each node was destroyed, and none of them twice.
    EXPECT_EQ(destroyed, 20);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    // Stepped with the nodes gone, so an entry left behind for one of them would be reached here.
    frames(3);
}

}  // namespace
