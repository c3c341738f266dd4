/*
 * Pins down on which frame actions begin, end and hand over to one another. The tests run an
 * action on a node, step the clock and compare positions, scales or call counts with durations
 * converted to frames, so 0.5 s is 30 steps. Where a call's frame matters, its lambda captures
 * frameNo by reference and records the loop's value at that moment. The expected frames depend on
 * left-over time passing from one step to the next, and on steps without a duration using up no
 * time.
 */
#include <string>
#include <vector>

#include "ActionTest.h"

using namespace engine;

namespace {

// Adds nothing to the fixture; it gives the timing tests their own suite name.
class ActionTimingTest : public ActionTest {};

TEST_F(ActionTimingTest, StartsOnTheNextTickAndEndsOnTheExactFrame) {
    Node* node = addNode(0, 0);
    node->runAction(MoveTo::create(0.5f, Vec2(300, 60)));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));  // nothing before the next tick
    frame();
    EXPECT_VEC2_NEAR(node->getPosition(), 10.0f, 2.0f, 1e-3);  // 1/30 of the way already
    frames(28);
    EXPECT_LT(node->getPositionX(), 300.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();  // the 30th step: 30 × 1/60 s = 0.5 s
    // Compared exactly: the last step must set the end value itself, not a sum of 30 rounded
    // parts.
    EXPECT_EQ(node->getPosition(), Vec2(300, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ZeroDurationCompletesOnItsFirstStep) {
    Node* node = addNode();
    node->setScale(0.2f);
    // With no duration there is no elapsed fraction to work out, so the first step must go
    // straight to the end values, separately for x and y.
    node->runAction(ScaleTo::create(0.0f, 1.0f, 1.5f));
    frame();
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// MoveTo 0.5 s, then ScaleTo 0.25 s, a delay of 0.5 s and a call: every boundary falls on its
// frame (30, 45, 75) because left-over time flows into the next step.
TEST_F(ActionTimingTest, SequenceStepsEndOnTheirFrames) {
    Node* node = addNode(0, 0);
    int calls = 0;
    int callFrame = -1;
    int frameNo = 0;
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)),
                                     ScaleTo::create(0.25f, 2.0f), DelayTime::create(0.5f),
                                     CallFunc::create([&] {
                                         ++calls;
                                         callFrame = frameNo;
                                     })));
    // The call reads frameNo by reference, so the counter has to hold the current frame before
    // frame() runs.
    for (frameNo = 1; frameNo <= 80; ++frameNo) {
        frame();
        if (frameNo == 29) {
            EXPECT_LT(node->getPositionX(), 100.0f);
            EXPECT_EQ(node->getScale(), 1.0f);
        }
        if (frameNo == 30) {
            EXPECT_EQ(node->getPositionX(), 100.0f);
            // The scale starts on the same tick with the sliver of time left over.
            EXPECT_NEAR(node->getScale(), 1.0f, 1e-5);
        }
        if (frameNo == 31) {
            // 0.25 s is 15 frames, so one frame adds 1/15 of the growth from 1 to 2. Had the scale
            // started a tick late, it would still be at 1 here.
            EXPECT_NEAR(node->getScale(), 1.0f + 1.0f / 15.0f, 1e-4);
        }
        if (frameNo == 44) {
            EXPECT_LT(node->getScale(), 2.0f);
        }
        if (frameNo == 45) {
            EXPECT_EQ(node->getScale(), 2.0f);
        }
        if (frameNo == 74) {
            // The delay covers frames 46 to 75, so one frame earlier nothing may have been called.
            EXPECT_EQ(calls, 0);
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, 75);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, InstantStepsRunInOrderInTheTickTheyAreReached) {
    Node* node = addNode(5, 5);
    std::vector<std::string> log;
    int frameNo = 0;
    auto mark = [&](const std::string& what) {
        // `what` is copied because it is gone once mark() returns; the log, node and counter
        // outlive the action and are captured by reference.
        return CallFunc::create([&, what] {
            log.push_back(what + "@" + std::to_string(frameNo) +
                          (node->isVisible() ? " shown" : " hidden") + " x" +
                          std::to_string(static_cast<int>(node->getPositionX())));
        });
    };
    // The steps before the delay use up no time, so the delay gets the whole first tick and ends
    // on tick 6, not 7. The zero-length ScaleTo behaves like an instant, and the closing nullptr
    // is accepted and adds no step.
    node->runAction(Sequence::create(mark("a"), Hide::create(), mark("b"),
                                     Place::create(Vec2(40, 0)), ScaleTo::create(0.0f, 3.0f),
                                     Show::create(), mark("c"), DelayTime::create(0.1f), mark("d"),
                                     Place::create(Vec2(70, 0)), mark("e"), nullptr));
    for (frameNo = 1; frameNo <= 10; ++frameNo)
        frame();
    std::vector<std::string> expected = {"a@1 shown x5", "b@1 hidden x5", "c@1 shown x40",
                                         "d@6 shown x40", "e@6 shown x70"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(node->getScale(), 3.0f);
}

// Without any step that takes time, the whole sequence must run and be removed in a single tick
// instead of spending one tick per step.
TEST_F(ActionTimingTest, ASequenceOfInstantsFinishesInOneTick) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), Hide::create(),
                                     CallFunc::create([&] { ++calls; })));
    frame();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A round of zero length never uses up the tick, so an endless repeat has to stop after one round
// per tick or the update would never return.
TEST_F(ActionTimingTest, RepeatForeverOfInstantsRunsOncePerTick) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { ++calls; }), ToggleVisibility::create(), ScaleTo::create(0, 2))));
    frames(10);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(node->isVisible());  // toggled an even number of times
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A round lasts 15 frames, so 600 frames hold 40 rounds. If a round dropped the sliver of time it
// ran over, later calls would slip to later frames and the count would fall short.
TEST_F(ActionTimingTest, RepeatForeverCarriesLeftOverTimeWithoutDrift) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    frames(14);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);  // frame 15 = 0.25 s
    frames(585);          // 600 frames = 10 s
    EXPECT_EQ(calls, 40);
}

TEST_F(ActionTimingTest, RepeatRunsExactlyNTimesInExactlyNRounds) {
    Node* node = addNode(0, 0);
    int calls = 0;
    std::vector<int> callFrames;
    int frameNo = 0;
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] {
                                            ++calls;
                                            callFrames.push_back(frameNo);
                                        })),
                       5));
    for (frameNo = 1; frameNo <= 40; ++frameNo) {
        frame();
        // One frame before the end of round five (5 x 6 = 30) the action must still be there.
        if (frameNo == 29) {
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        }
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(callFrames, (std::vector<int>{6, 12, 18, 24, 30}));
    // Each MoveBy round starts where the previous one ended, so five rounds of 10 add up to 50.
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Unlike the endless repeat, a counted one is sure to finish, so its 40 zero-length rounds may
// share one tick.
TEST_F(ActionTimingTest, RepeatOfAnInstantRunsAllRoundsOnOneTick) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 40));
    frame();
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SpawnRunsTogetherForTheLongestDuration) {
    Node* node = addNode(0, 0);
    int calls = 0;
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.5f, Vec2(60, 0)), RotateBy::create(1.0f, 90.0f),
                      CallFunc::create([&] { ++calls; })),
        CallFunc::create([&] { calls += 10; })));
    // The first tick starts the spawn's three children together, so its call has already run. The
    // outer call adds 10, which makes it tell apart from the inner one in the same counter.
    frame();
    EXPECT_EQ(calls, 1);
    frames(29);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3);
    frames(29);
    // 59 frames are done. The move ended at frame 30, but the spawn lasts as long as its 1 s
    // rotation, so the outer call has to wait.
    EXPECT_EQ(calls, 1);
    frame();
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(calls, 11);
}

// The first delay is shorter than a frame, so the rest of that tick must count towards the second.
// If it were lost, 2.99 s would start on frame 2 and need 180 more frames, giving 181.
TEST_F(ActionTimingTest, DelaysInASequenceAddUpExactly) {
    Node* node = addNode();
    int frameNo = 0;
    int calledAt = -1;
    node->runAction(Sequence::create(DelayTime::create(0.01f), DelayTime::create(2.99f),
                                     CallFunc::create([&] { calledAt = frameNo; })));
    for (frameNo = 1; frameNo <= 200; ++frameNo)
        frame();
    EXPECT_EQ(calledAt, 180);  // 3.0 s
}

}  // namespace
