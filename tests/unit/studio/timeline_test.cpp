/*
 * Plays the timeline of kitchen.csb through the director's main loop and checks node properties,
 * the current frame and callbacks at known frames. The fixture puts the scene tree on a running
 * scene and runs the timeline on its root, which binds the tracks to nodes by name. A test then
 * starts a clip or jumps to a frame, advances by a number of loop passes and compares. The easing
 * curves are tested separately at the end, as plain functions without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StudioTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/Timeline.h"

using namespace engine;
using studio_test::LogCapture;

namespace {

// kitchen.csb runs on a scene: "bowl" moves (100,200) -> (400,500) -> (100,200) over frames
// 0-30-60, turns 0 -> 90, scales to (0.5, 2), skews to (10, 20) and fades out by frame 30, and
// hides at frame 45; its child "inner" turns 0 -> 120 over 0-60 with sine in-out.
class TimelineTest : public studio_test::StudioTest {
  protected:
    void SetUp() override {
        StudioTest::SetUp();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Tree and timeline come from two separate loads of the same file, so they share no nodes
        // until the timeline is run on this root.
        root = SceneReader::createNode("kitchen.csb");
        scene->addChild(root);
        timeline = SceneReader::createTimeline("kitchen.csb");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
        // timeline without checking it.
        ASSERT_NE(timeline, nullptr);
        root->runAction(timeline);
        bowl = root->getChildByName("bowl");
        inner = bowl->getChildByName("inner");
        // One pass of the main loop goes by before the test body. No clip has been started yet, so
        // the frame counts in the tests begin at their own play calls.
        frames(1);
    }

    // A pass lasts 1/60 of a second and the timeline runs at 60 frames per second, so the count is
    // also the number of timeline frames.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            Director::getInstance()->mainLoop(1.0f / 60.0f, false);
    }

    // The pointers refer to the timeline's own tracks and must not outlive it. An unknown name
    // gives an empty list.
    std::vector<const TimelineTrack*> tracksOf(const std::string& name) const {
        std::vector<const TimelineTrack*> found;
        for (const TimelineTrack& track : timeline->getTracks()) {
            if (track.getTargetName() == name)
                found.push_back(&track);
        }
        return found;
    }

    Node* root = nullptr;
    Timeline* timeline = nullptr;
    Node* bowl = nullptr;
    Node* inner = nullptr;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(TimelineTest, ReadsTheClipTable) {
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f);
    EXPECT_EQ(timeline->getLastFrame(), 60);
    ASSERT_EQ(timeline->getClips().size(), 3u);
    struct Expected {
        const char* name;
        int start, end;
    };
    // The first entry names its type so that the braced list has one to deduce. "pouring" starts
    // and ends at frame 30: a clip of a single frame, used as a pose.
    for (const Expected& e : {Expected{"in", 0, 30}, {"pouring", 30, 30}, {"out", 30, 60}}) {
        const TimelineClip* clip = timeline->findClip(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->startFrame, e.start) << e.name;
        EXPECT_EQ(clip->endFrame, e.end) << e.name;
    }
    EXPECT_EQ(timeline->findClip("missing"), nullptr);
}

TEST_F(TimelineTest, TracksNameTheirNodeAndAreBoundToItOnTheRoot) {
    // Six tracks on "bowl" and one on "inner" make the seven.
    ASSERT_EQ(timeline->getTracks().size(), 7u);
    auto bowlTracks = tracksOf("bowl");
    ASSERT_EQ(bowlTracks.size(), 6u);
    for (const TimelineTrack* track : bowlTracks) {
        EXPECT_EQ(track->getTarget(), bowl);
        EXPECT_EQ(track->getTargetPath(), std::vector<std::string>{"bowl"});
    }
    auto innerTracks = tracksOf("inner");
    ASSERT_EQ(innerTracks.size(), 1u);
    // The path lists the names from below the root down to the node; the root itself is left out.
    EXPECT_EQ(innerTracks[0]->getTargetPath(), (std::vector<std::string>{"bowl", "inner"}));
    EXPECT_EQ(innerTracks[0]->getTarget(), inner);
    EXPECT_EQ(innerTracks[0]->getProperty(), TrackProperty::Rotation);
}

// What a pose lookup does: the clip's start frame, then that frame of each of the node's tracks.
TEST_F(TimelineTest, APoseIsTheKeyFramesOfANodeAtItsClipsStart) {
    const TimelineClip* pose = timeline->findClip("pouring");
    ASSERT_NE(pose, nullptr);
    int found = 0;
    for (const TimelineTrack* track : tracksOf("bowl")) {
        const KeyFrame* frame = track->findFrame(pose->startFrame);
        // A track without a key on exactly this frame adds nothing to the pose and is skipped.
        if (!frame)
            continue;
        ++found;
        EXPECT_EQ(frame->index, 30);
        switch (track->getProperty()) {
            case TrackProperty::Position:
                expectNear(frame->vector, {400, 500});
                break;
            case TrackProperty::Rotation:
                EXPECT_FLOAT_EQ(frame->number, 90);
                break;
            case TrackProperty::Scale:
                expectNear(frame->vector, {0.5f, 2});
                break;
            case TrackProperty::Skew:
                expectNear(frame->vector, {10, 20});
                break;
            case TrackProperty::Opacity:
                EXPECT_FLOAT_EQ(frame->number, 0);
                break;
            case TrackProperty::Visible:
                ADD_FAILURE() << "no visibility key at 30";
                break;
        }
    }
    // Five of the six tracks have a key at frame 30. Visibility has its key at 45, and the failure
    // in its case guards against finding one here.
    EXPECT_EQ(found, 5);
}

TEST_F(TimelineTest, AClipPlaysItsFramesAtTheFrameRate) {
    ASSERT_TRUE(timeline->play("in", false));
    // play shows the first frame at once, before the main loop has advanced.
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    expectNear(bowl->getPosition(), {100, 200});
    // Halfway between the keys at 0 and 30 the values are averages: x = (100 + 400) / 2 = 250, and
    // the x scale is (1 + 0.5) / 2 = 0.75. Opacity comes to 127.5 and is rounded up to 128.
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_TRUE(timeline->isPlaying());
    expectNear(bowl->getPosition(), {250, 350});
    EXPECT_NEAR(bowl->getRotation(), 45, 1e-3);
    EXPECT_NEAR(bowl->getScaleX(), 0.75, 1e-3);
    EXPECT_NEAR(bowl->getScaleY(), 1.5, 1e-3);
    EXPECT_NEAR(bowl->getSkewX(), 5, 1e-3);
    EXPECT_NEAR(bowl->getSkewY(), 10, 1e-3);
    EXPECT_EQ(bowl->getOpacity(), 128);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline->isPlaying());
    expectNear(bowl->getPosition(), {400, 500});
    // After the clip's end, further passes must not run on towards the key at 60, where the bowl
    // would be back at (100, 200).
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    expectNear(bowl->getPosition(), {400, 500});
}

TEST_F(TimelineTest, TheLastFrameCallbackRunsOncePerPlayAndCanBeCleared) {
    int calls = 0;
    timeline->setLastFrameCallback([&] { ++calls; });
    timeline->play("in", false);
    // The clip covers frames 0 to 30, so 29 passes fall one short and the 30th reaches the end and
    // calls back.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // A finished clip stays on its last frame, and staying there must not count as reaching it
    // again.
    frames(60);
    EXPECT_EQ(calls, 1);

    timeline->clearLastFrameCallback();
    timeline->play("in", false);
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, ACallbackMayClearItselfAndPlayTheNextClip) {
    int calls = 0;
    // The callback removes itself while it is still running, so the timeline must keep the
    // function alive until it returns. It must also not overwrite the state of the new clip after
    // the call.
    timeline->setLastFrameCallback([&] {
        ++calls;
        timeline->clearLastFrameCallback();
        timeline->play("out", false);
    });
    timeline->play("in", false);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());
    // "out" began at frame 30, so this is frame 45, halfway back from (400, 500) to (100, 200).
    frames(15);
    expectNear(bowl->getPosition(), {250, 350});
    frames(30);
    EXPECT_EQ(calls, 1);
    expectNear(bowl->getPosition(), {100, 200});
}

TEST_F(TimelineTest, ALoopedClipWrapsAndCallsBackAtEveryEnd) {
    int calls = 0;
    timeline->setLastFrameCallback([&] { ++calls; });
    // The clip is 30 frames long. Thirty passes reach 60 and wrap to 30, and the ten left over
    // lead to frame 40. There x = 400 - 300 * 10 / 30 = 300.
    timeline->play("out", true);
    EXPECT_TRUE(timeline->isLooping());
    frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    expectNear(bowl->getPosition(), {300, 400});
    // Another full length ends on the same frame, so wrapping neither loses nor adds a frame.
    frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
}

TEST_F(TimelineTest, EasingShapesTheWayBetweenKeyFrames) {
    timeline->play("in", false);  // inner: 0 -> 120 over 0..60, sine in-out
    frames(15);
    // The curve runs over the gap between the keys, 0 to 60, and not over the clip, which stops at
    // 30. Frame 15 is therefore a quarter of the way and gives about 17.6 degrees, where a
    // straight line would give 30.
    EXPECT_NEAR(inner->getRotation(), 120 * (1 - std::cos(M_PI * 0.25)) / 2, 1e-2);
    frames(15);
    EXPECT_NEAR(inner->getRotation(), 60, 1e-3);
}

TEST_F(TimelineTest, VisibilitySwitchesAtItsKeyFrame) {
    timeline->gotoFrameAndPause(44);
    EXPECT_TRUE(bowl->isVisible());
    // Visibility cannot be blended, so it flips exactly on its key: still shown at 44, hidden at
    // 45. Going back to 0 has to restore it, because a jump may go either way.
    timeline->gotoFrameAndPause(45);
    EXPECT_FALSE(bowl->isVisible());
    timeline->gotoFrameAndPause(0);
    EXPECT_TRUE(bowl->isVisible());
}

TEST_F(TimelineTest, GotoFrameAndPauseShowsTheFrameAndStops) {
    timeline->play("in", false);
    frames(10);
    // The jump goes beyond frame 10, where the clip had got to, and takes effect without a pass of
    // the main loop.
    timeline->gotoFrameAndPause(30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    expectNear(bowl->getPosition(), {400, 500});
    frames(10);
    expectNear(bowl->getPosition(), {400, 500});
    // A frame past the end is held at the last one, 60.
    timeline->gotoFrameAndPause(500);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
}

TEST_F(TimelineTest, GotoFrameAndPlayRunsToTheLastFrame) {
    int calls = 0;
    timeline->setLastFrameCallback([&] { ++calls; });
    // No clip is chosen, so the end is the timeline's last frame, 60, which is 15 passes away. The
    // callback works here as it does for clips.
    timeline->gotoFrameAndPlay(45);
    frames(14);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    expectNear(bowl->getPosition(), {100, 200});
}

TEST_F(TimelineTest, PauseAndResumeHoldTheFrame) {
    timeline->play("in", false);
    frames(10);
    timeline->pause();
    // Time that passes during the pause is not made up later: 10 frames before and 5 after give
    // 15, not 25.
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->resume();
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
}

TEST_F(TimelineTest, AnUnknownClipIsLoggedAndChangesNothing) {
    timeline->play("in", false);
    frames(10);
    LogCapture log;
    // The name is looked up before any state changes. The running clip goes on from frame 10, and
    // the loop flag passed here is not taken over.
    EXPECT_FALSE(timeline->play("nope", true));
    EXPECT_TRUE(log.has({"no clip named 'nope'"}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
}

TEST_F(TimelineTest, ADetachedNodeIsNoLongerAnimated) {
    // Detaching covers the node's own tracks but not those of its children: "inner" still turns to
    // 60 degrees while the bowl stays where it was authored.
    timeline->detachNode(bowl);
    for (const TimelineTrack* track : tracksOf("bowl"))
        EXPECT_EQ(track->getTarget(), nullptr);
    timeline->play("in", false);
    frames(30);
    expectNear(bowl->getPosition(), {100, 200});
    EXPECT_NEAR(inner->getRotation(), 60, 1e-3);
}

// The timeline holds its nodes, so one that left the tree without being detached is still safe.
TEST_F(TimelineTest, ANodeRemovedFromTheTreeStaysSafeToAnimate) {
    timeline->play("in", false);
    root->removeChild(bowl);
    // The timeline runs on the root, which stays in the scene, so it keeps being stepped after the
    // bowl has gone.
    frames(30);
    EXPECT_EQ(tracksOf("bowl")[0]->getTarget(), bowl);
    EXPECT_EQ(bowl->getParent(), nullptr);
    expectNear(bowl->getPosition(), {400, 500});
}

TEST_F(TimelineTest, ACloneHasTheContentAndNoNodes) {
    // The copy carries clips, tracks and key frames but no bindings, so it can be started on
    // another tree without moving the nodes of the first.
    Timeline* copy = timeline->clone();
    EXPECT_EQ(copy->getClips().size(), 3u);
    ASSERT_EQ(copy->getTracks().size(), 7u);
    for (const TimelineTrack& track : copy->getTracks())
        EXPECT_EQ(track.getTarget(), nullptr);
    EXPECT_EQ(copy->getTracks()[0].getFrames().size(), timeline->getTracks()[0].getFrames().size());
}

TEST(KeyFrameEasingTest, EveryEasingRunsFromZeroToOne) {
    // Walks the enum by number, which relies on its values being consecutive with BackInOut last.
    // An easing added after that would not be covered here.
    for (int e = int(KeyFrameEasing::Linear); e <= int(KeyFrameEasing::BackInOut); ++e) {
        auto easing = KeyFrameEasing(e);
        std::string name(keyFrameEasingName(easing));
        // Names have to survive the round trip, since scene files refer to an easing by its name.
        EXPECT_EQ(keyFrameEasingFromName(name), easing) << name;
        EXPECT_NEAR(easeKeyFrame(easing, 0.0f), 0.0f, 1e-6) << name;
        EXPECT_NEAR(easeKeyFrame(easing, 1.0f), 1.0f, 1e-6) << name;
    }
    // An unknown name gives an empty result instead of some default easing, so the caller can
    // report it.
    EXPECT_FALSE(keyFrameEasingFromName("wobbly"));
}

TEST(KeyFrameEasingTest, KnownPointsOfTheCurves) {
    struct Point {
        KeyFrameEasing easing;
        float t;
        float expected;
    };
    // The values can be checked by hand: QuadIn at 0.25 is 0.25 squared, and CubicInOut at 0.75 is
    // 1 - 4 * 0.25 cubed = 0.9375. The Back curves leave the range from 0 to 1 on the way, so code
    // that uses the result must cope with values below 0 and above 1.
    const Point points[] = {
        {KeyFrameEasing::Linear, 0.3f, 0.3f},       {KeyFrameEasing::Hold, 0.99f, 0.0f},
        {KeyFrameEasing::QuadIn, 0.25f, 0.0625f},   {KeyFrameEasing::QuadOut, 0.5f, 0.75f},
        {KeyFrameEasing::QuadInOut, 0.25f, 0.125f}, {KeyFrameEasing::CubicInOut, 0.75f, 0.9375f},
        {KeyFrameEasing::SineIn, 0.5f, 0.29289f},   {KeyFrameEasing::SineInOut, 0.5f, 0.5f},
        {KeyFrameEasing::BackIn, 0.5f, -0.08770f},  {KeyFrameEasing::BackOut, 0.5f, 1.08770f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(easeKeyFrame(p.easing, p.t), p.expected, 1e-4)
            << keyFrameEasingName(p.easing) << " at " << p.t;
    }
}

}  // namespace
