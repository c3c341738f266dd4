/*
 * Reads timelines out of JSON documents and checks the clips, tracks and key frames that survive,
 * along with the log lines for what was left out. Most documents come from one helper, which puts
 * tracks on a child named "cup" and adds a timeline object if asked. A null timeline means there
 * was nothing usable to play, whether the document had none or its content was rejected. The last
 * test goes on to bind a timeline to a node and step it, to show that an unmatched track does no
 * harm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StudioTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/Timeline.h"

using namespace engine;
using studio_test::LogCapture;

namespace {

class TimelineReaderTest : public studio_test::StudioTest {};

// A root with one child "cup" carrying `tracks`, and the document's `timeline` (may be empty).
std::string document(const std::string& tracks, const std::string& timeline) {
    // The root has no name here, and tracks on "cup" still load: a track's path begins below the
    // root.
    std::string text = R"({"root": {"children": [{"name": "cup", "tracks": )" + tracks + "}]}";
    // An empty string leaves the key out altogether, which is different from passing an empty
    // object. Both arguments are pasted in as they are, so they can carry faults.
    if (!timeline.empty())
        text += R"(, "timeline": )" + timeline;
    return text + "}";
}

// Its last key, at frame 20, is the number that the last-frame cases below are measured against.
const std::string kTwoFrames = R"({"position": [{"frame": 0, "value": [0, 0]},
                                               {"frame": 20, "value": [10, 10]}]})";

TEST_F(TimelineReaderTest, AFileWithoutTracksOrTimelineHasNoTimeline) {
    LogCapture log;
    EXPECT_EQ(SceneReader::createTimelineFromText(R"({"root": {"name": "r"}})", "none.csb"),
              nullptr);
    // Having no animation is normal for a scene, so nothing may be logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TimelineReaderTest, AFileThatCannotBeReadHasNoTimeline) {
    LogCapture log;
    // A file that cannot be read gives null here, unlike node loading, where an empty root is
    // returned. The log is what tells this apart from a scene without animation.
    EXPECT_EQ(SceneReader::createTimeline("nowhere.csb"), nullptr);
    EXPECT_TRUE(log.has({"nowhere.csb", "not found"}));
    EXPECT_EQ(SceneReader::createTimelineFromText("{", "broken.csb"), nullptr);
    EXPECT_TRUE(log.has({"broken.csb", "malformed JSON"}));
}

TEST_F(TimelineReaderTest, WithoutALastFrameTheTimelineEndsAtItsLastClipOrKey) {
    struct Case {
        std::string timeline;
        int lastFrame;
    };
    // Without a lastFrame the larger of the last key and the last clip end counts: a clip ending
    // at 45 beats the key at 20, and one ending at 5 does not. A stated lastFrame of 90 is taken
    // as it is.
    const Case cases[] = {
        {"", 20},
        {R"({"clips": {"a": {"start": 0, "end": 45}}})", 45},
        {R"({"clips": {"a": {"start": 0, "end": 5}}})", 20},
        {R"({"lastFrame": 90})", 90},
    };
    for (const Case& c : cases) {
        Timeline* timeline =
            SceneReader::createTimelineFromText(document(kTwoFrames, c.timeline), "t.csb");
        ASSERT_NE(timeline, nullptr) << c.timeline;
        EXPECT_EQ(timeline->getLastFrame(), c.lastFrame) << c.timeline;
        // None of the cases gives a frame rate, so this is the default.
        EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f) << c.timeline;
    }
}

// Each fault is logged with the file and the place; what is left is usable.
TEST_F(TimelineReaderTest, BadTimelineEntriesAreReportedAndLeftOut) {
    struct Case {
        std::string tracks;
        std::string timeline;
        std::vector<std::string> logFragments;
        // Compared only when a timeline comes back; a null one is checked by its key frame count
        // alone.
        size_t clips;
        size_t keyFramesOfFirstTrack;  // 0: no track left
    };
    // A bad clip is dropped whole, not cut to fit: 10 to 99 does not become 10 to 30. Keys past a
    // stated last frame go one by one, so lastFrame 10 keeps the key at 0 and drops the one at 20.
    // Of two keys on frame 5 one remains. An unknown easing costs neither the key nor its track,
    // while a wrong value or frame loses the key. A timeline that is not an object leaves no
    // tracks, although those on the node are valid.
    const Case cases[] = {
        {kTwoFrames,
         R"({"lastFrame": 30, "clips": {"late": {"start": 10, "end": 99}}})",
         {"/timeline/clips/late", "0 <= start <= end <= 30"},
         0,
         2},
        {kTwoFrames,
         R"({"clips": {"backwards": {"start": 10, "end": 5}}})",
         {"/timeline/clips/backwards", "skipped"},
         0,
         2},
        {kTwoFrames,
         R"({"clips": {"a": [0, 10]}})",
         {"/timeline/clips/a", "must be an object"},
         0,
         2},
        {kTwoFrames, R"({"lastFrame": 10})", {"/timeline", "after frame 10 are dropped"}, 0, 1},
        {kTwoFrames, R"({"frameRate": 0})", {"/timeline", "\"frameRate\" must be a number"}, 0, 2},
        {kTwoFrames, R"([1])", {"/timeline", "must be an object"}, 0, 0},
        {R"({"position": [{"frame": 5, "value": [1, 1]}, {"frame": 5, "value": [2, 2]}]})",
         "",
         {"/root/cup/tracks/position", "share a frame index"},
         0,
         1},
        {R"({"position": [{"frame": -1, "value": [1, 1]}]})",
         "",
         {"/root/cup/tracks/position[0]", "\"frame\" must be a whole number"},
         0,
         0},
        {R"({"position": [{"frame": 1, "value": 3}]})",
         "",
         {"/root/cup/tracks/position[0]", "\"value\" must be [x, y]"},
         0,
         0},
        {R"({"opacity": [{"frame": 1, "value": 256}]})",
         "",
         {"/root/cup/tracks/opacity[0]", "\"value\" must be a number from 0 to 255"},
         0,
         0},
        {R"({"visible": [{"frame": 1, "value": 1}]})",
         "",
         {"/root/cup/tracks/visible[0]", "must be true or false"},
         0,
         0},
        {R"({"position": [{"frame": 1}]})",
         "",
         {"/root/cup/tracks/position[0]", "needs a \"value\""},
         0,
         0},
        {R"({"rotation": [{"frame": 1, "value": 5, "easing": "wobbly"}]})",
         "",
         {"/root/cup/tracks/rotation[0]", "unknown easing \"wobbly\""},
         0,
         1},
        {R"({"colour": [{"frame": 1, "value": 5}]})",
         "",
         {"/root/cup/tracks/colour", "unknown track"},
         0,
         0},
        {R"({"rotation": 5})", "", {"/root/cup/tracks/rotation", "a list of key frames"}, 0, 0},
        {R"([])", "", {"/root/cup", "\"tracks\" must be an object"}, 0, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Timeline* timeline =
            SceneReader::createTimelineFromText(document(c.tracks, c.timeline), "bad.csb");
        std::vector<std::string> fragments = c.logFragments;
        fragments.insert(fragments.begin(), "bad.csb");
        EXPECT_TRUE(log.has(fragments))
            << c.tracks << " " << c.timeline
            << "\n  log: " << (log.lines().empty() ? "(none)" : log.lines().front());
        // Null is accepted only where the case expects no keys; a case that should keep some fails
        // here.
        if (!timeline) {
            EXPECT_EQ(c.keyFramesOfFirstTrack, 0u) << c.tracks << " " << c.timeline;
            continue;
        }
        EXPECT_EQ(timeline->getClips().size(), c.clips) << c.timeline;
        // The track list can be empty while the timeline exists, so its size is checked before the
        // first track is read.
        size_t keys =
            timeline->getTracks().empty() ? 0 : timeline->getTracks()[0].getFrames().size();
        EXPECT_EQ(keys, c.keyFramesOfFirstTrack) << c.tracks << " " << c.timeline;
    }
}

TEST_F(TimelineReaderTest, KeyFramesAreSortedByIndex) {
    Timeline* timeline = SceneReader::createTimelineFromText(
        document(R"({"rotation": [{"frame": 9, "value": 3}, {"frame": 2, "value": 1},
                                  {"frame": 5, "value": 2}]})",
                 ""),
        "sorted.csb");
    ASSERT_NE(timeline, nullptr);
    const auto& frames = timeline->getTracks().at(0).getFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].index, 2);
    EXPECT_EQ(frames[1].index, 5);
    EXPECT_EQ(frames[2].index, 9);
    EXPECT_FLOAT_EQ(timeline->getTracks().at(0).findFrame(5)->number, 2);
    // The lookup matches exact indexes. Frame 4 lies between two keys and gives null, not a
    // neighbour or a blended value.
    EXPECT_EQ(timeline->getTracks().at(0).findFrame(4), nullptr);
}

TEST_F(TimelineReaderTest, TracksOfAnUnnamedNodeAreSkipped) {
    LogCapture log;
    Timeline* timeline = SceneReader::createTimelineFromText(
        R"({"root": {"children": [{"children": [{"name": "x", "tracks": {"rotation":
            [{"frame": 0, "value": 1}]}}]}]}})",
        "unnamed.csb");
    // "x" has a name, but its parent appears as "#0", so no path of names leads to it. That was
    // the only track, which leaves nothing to make a timeline from.
    ASSERT_EQ(timeline, nullptr);
    EXPECT_TRUE(log.has({"unnamed.csb", "/root/#0/x", "need names"}));
}

TEST_F(TimelineReaderTest, ATrackWhoseNodeIsMissingStaysUnbound) {
    Timeline* timeline = SceneReader::createTimelineFromText(document(kTwoFrames, ""), "t.csb");
    ASSERT_NE(timeline, nullptr);
    // This node has no child called "cup", so the track finds nothing to bind to.
    Node* other = Node::create();
    other->setName("elsewhere");
    LogCapture log;
    // Binding happens at this call and not while reading, so the capture has to be open by now.
    timeline->startWithTarget(other);
    EXPECT_EQ(timeline->getTracks()[0].getTarget(), nullptr);
    EXPECT_TRUE(log.has({"no node 'cup' below 'elsewhere'"}));
    timeline->gotoFrameAndPlay(0);
    // One second at 60 frames per second is 60 frames, well past the last frame, 20. Playback ends
    // normally even though the track has no node to change.
    timeline->step(1.0f);
    EXPECT_FALSE(timeline->isPlaying());
}

}  // namespace
