/*
 * Steps the stage frame by frame to check the components that depend on time. The first tests show
 * that a component's timers run only while its node is on stage. DistanceTest moves a spoon around
 * a rectangle and reads the progress events that DistanceToTarget sends from startUpdate and on
 * later frames. TimerChangeTest lets a mixture pass through five pictures, stopping and restarting
 * it, and compares the running time with the frames that were run.
 */
#include <cmath>

#include "ComponentTestSupport.h"
#include "common/DistanceToTarget.h"
#include "common/TimerChangeComponent.h"

using namespace component_test;
using engine::Vec2;

namespace {

TEST_F(ComponentTest, ComponentAddedToANodeOnStageRunsAndFollowsItOffStage) {
    engine::Node* bowl = addNode("bowl", Vec2(200, 200));
    auto* component = LQComponent::create();
    bowl->addComponent(component);
    EXPECT_TRUE(component->isResumed());
    int ticks = 0;
    // An interval of 0 means one call per frame, so ticks can be compared directly with the number
    // of frames run.
    component->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    runFrames(3);
    EXPECT_EQ(ticks, 3);

    // The parent holds the node, so it needs a reference of its own before it is taken off; this
    // is given back once the scene holds it again.
    bowl->retain();
    bowl->removeFromParent();
    EXPECT_FALSE(component->isResumed());
    runFrames(3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(bowl);
    bowl->release();
    runFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ComponentTest, TimerScheduledOffStageWaitsForTheStage) {
    engine::Node* bowl = engine::Node::create();
    bowl->retain();  // off stage nothing holds it through the frames
    auto* component = LQComponent::create();
    bowl->addComponent(component);
    int ticks = 0;
    component->scheduleOnce([&](float) { ++ticks; }, 0.1f, "once");
    // 0.1 s is 6 frames, so 20 would be plenty if time counted off stage. The same 20 after the
    // node enters are enough for the one call, after which the timer is no longer scheduled.
    runFrames(20);
    EXPECT_EQ(ticks, 0);
    scene->addChild(bowl);
    bowl->release();
    runFrames(20);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(component->isSchedule("once"));
}

// A spoon whose check point is its centre, measured against the rectangle (300, 300, 200, 100).
class DistanceTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        spoon = addNode("spoon", Vec2(0, 0), engine::Size(20, 20));
        distance = DistanceToTarget::create();
        distance->setTargetRect(engine::Rect(300, 300, 200, 100));
        spoon->addComponent(distance);
        listen(distance, "MoveDistancePercent");
    }
    // Needs at least one event in heard. This holds after startUpdate, which sends the first
    // progress before any frame has run.
    float lastProgress() const { return heard.back().data.get<float>(-1.0f); }
    engine::Node* spoon = nullptr;
    DistanceToTarget* distance = nullptr;
};

// Progress is the part of the start distance already covered: from 200 away, a point 100 away
// gives (200 - 100) / 200 = 0.5, and inside the rectangle it is 1.
TEST_F(DistanceTest, ProgressRunsFromTheStartToTheBorder) {
    spoon->setPosition(Vec2(700, 350));  // 200 right of the right edge
    distance->startUpdate();
    EXPECT_FLOAT_EQ(distance->getStartDistance(), 200.0f);
    EXPECT_FLOAT_EQ(lastProgress(), 0.0f);
    spoon->setPosition(Vec2(600, 350));
    runFrames(1);
    EXPECT_FLOAT_EQ(lastProgress(), 0.5f);
    spoon->setPosition(Vec2(450, 330));
    runFrames(1);
    EXPECT_FLOAT_EQ(lastProgress(), 1.0f);

    distance->pauseUpdate();
    spoon->setPosition(Vec2(400, 650));  // above: 250 over the top edge
    distance->startUpdate();
    // The start distance is kept over a pause and not measured again. At 250 away the progress is
    // (200 - 250) / 200 = -0.25, so values below 0 are possible.
    EXPECT_FLOAT_EQ(distance->getStartDistance(), 200.0f);
    EXPECT_FLOAT_EQ(lastProgress(), -0.25f);
}

// The distance is measured to where the line from the centre crosses the border, not to the
// nearest edge point. For (400, 500) that is 150 - 50 = 100. The point (600, 450) lies on the
// diagonal at twice the half-diagonal, so one half-diagonal remains, about 111.8. The centre has
// no direction and must still give 0.
TEST_F(DistanceTest, DistanceAlongTheLineFromTheCentre) {
    struct Case {
        Vec2 point;
        float expected;
    };
    // The centre is (400, 350); the half-diagonal is (100, 50).
    for (const Case& c :
         {Case{Vec2(400, 500), 100.0f}, Case{Vec2(100, 350), 200.0f}, Case{Vec2(400, 250), 50.0f},
          Case{Vec2(600, 450), std::hypot(100.f, 50.f)}, Case{Vec2(400, 350), 0.0f},
          Case{Vec2(500, 400), 0.0f}}) {
        EXPECT_NEAR(distance->distanceToBorder(c.point), c.expected, 1e-3f)
            << c.point.x << "," << c.point.y;
    }
}

// With a start distance of 0 there is nothing to divide by, so progress is fixed at 1 and stays
// there even when the spoon moves far away.
TEST_F(DistanceTest, StartedInsideMeasuresZeroAndCountsAsArrived) {
    spoon->setPosition(Vec2(400, 350));
    distance->startUpdate();
    EXPECT_FLOAT_EQ(distance->getStartDistance(), 0.0f);
    EXPECT_FLOAT_EQ(lastProgress(), 1.0f);
    spoon->setPosition(Vec2(900, 350));
    runFrames(1);
    EXPECT_FLOAT_EQ(lastProgress(), 1.0f);
}

// A mixture of five stages, 1.5 s each, over a plain node with one picture in it.
class TimerChangeTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        mixLayer = addNode("mixLayer", Vec2(320, 400), engine::Size(200, 160));
        batter = addNode("milkInbowl", Vec2(100, 80), engine::Size(50, 50), mixLayer);
        timer = TimerChangeComponent::create();
        timer->setDelayPerUnit(1.5f);
        timer->setFrameFile({"dough0.png", "dough1.png", "dough2.png", "dough3.png", "dough4.png"});
        mixLayer->addComponent(timer);
        listen(timer, "TimerChangeFrame");
        listen(timer, "TimerChangeEnd");
        engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    }
    // Runs frame by frame until the end event; the running time it took, or -1.
    float runUntilEnd(float limit) {
        // Counts in whole frames at 60 a second. An end event that is already in heard would
        // return after the first frame, so this must be called before the end has been heard.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            runFrames(1);
            if (count("TimerChangeEnd"))
                return frame * kFrame;
        }
        return -1.0f;
    }
    engine::Node* mixLayer = nullptr;
    engine::Node* batter = nullptr;
    TimerChangeComponent* timer = nullptr;
};

TEST_F(TimerChangeTest, FiveStagesOfOnePointFiveSecondsEndAfterSevenPointSeven) {
    timer->start();
    float ended = runUntilEnd(10.0f);
    // Five stages of 1.5 s make 7.5 s, and the last picture needs another 0.2 s to fade in. The
    // tolerance of two and a half frames allows for steps that fall on frame borders.
    EXPECT_NEAR(ended, 7.7f, 2.5f * kFrame);
    std::vector<int> stages;
    for (const Heard& event : heard) {
        if (event.key == "TimerChangeFrame")
            stages.push_back(event.data.get<int>(-1));
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4}));
    // The picture that was there before is faded out, while the layer itself stays opaque; a
    // transparent layer could hide the new pictures too.
    EXPECT_EQ(batter->getOpacity(), 0);
    EXPECT_EQ(mixLayer->getOpacity(), 255);
    timer->start();  // the mixture is done: it does not start again
    runSeconds(5.0f);
    EXPECT_EQ(count("TimerChangeFrame"), 5u);
}

TEST_F(TimerChangeTest, StopHoldsThePictureAndTheTimeRunsOnFromWhereItStood) {
    timer->start();
    runSeconds(1.4f);
    timer->stop();
    // The stop comes 0.1 s before the first stage is due. If time ran on during the 3 s, the stage
    // event would be heard here.
    runSeconds(3.0f);
    EXPECT_EQ(count("TimerChangeFrame"), 0u);
    timer->start();
    runFrames(7);  // 1.5 s of running time in all, with a frame to spare
    ASSERT_EQ(count("TimerChangeFrame"), 1u);
    runFrames(6);  // half way through the first stage's fade-in
    timer->stop();
    engine::Node* firstStage = nullptr;
    // The stage pictures are children at z-order 1; the one that is partly visible is the one
    // fading in.
    for (engine::Node* child : mixLayer->getChildren()) {
        if (child->getLocalZOrder() == 1 && child->getOpacity() > 0)
            firstStage = child;
    }
    ASSERT_NE(firstStage, nullptr);
    uint8_t held = firstStage->getOpacity();
    EXPECT_LT(held, 255);
    runSeconds(2.0f);
    // A stop must freeze the running fade as well as the timer, so the opacity is the same after 2
    // s.
    EXPECT_EQ(firstStage->getOpacity(), held);
    EXPECT_EQ(timer->getStageIndex(), 0);

    timer->start();
    float ended = runUntilEnd(10.0f);
    // 1.5 s and 6 frames were run before; 6.2 s and a frame remain.
    EXPECT_NEAR(ended, 7.7f - 1.5f - 6 * kFrame, 3.5f * kFrame);
}

}  // namespace
