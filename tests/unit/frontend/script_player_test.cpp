/*
 * Plays short scripts through the real director and scene graph and checks the touches, key
 * presses, screenshots and failure messages that come out. The fixture puts one scene on stage,
 * script() turns text lines into commands, and play() alternates a player step with a director
 * frame while the recording host notes each call with the frame it came in. The last tests hand
 * the player to a run session instead, which steps it after each frame and applies a frame or
 * game-time bound. A step must come before its frame in play(), since the expected frame numbers
 * are counted that way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/RunSession.h"
#include "platform/desktop/ScriptPlayer.h"

using engine::Vec2;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Records what the script does, with the frame it happened in.
struct RecordingHost : desktop::ScriptHost {
    struct Entry {
        std::string what;
        Vec2 point;
        long frame;
    };
    void touchBegan(const Vec2& p) override { entries.push_back({"began", p, frame}); }
    void touchMoved(const Vec2& p) override { entries.push_back({"moved", p, frame}); }
    void touchEnded(const Vec2& p) override { entries.push_back({"ended", p, frame}); }
    void backKey() override { entries.push_back({"back", {}, frame}); }
    // The error text is set even on success, so a player must go by the return value. The name is
    // stored after "shot " in the entry.
    bool saveShot(const std::string& name, std::string& error) override {
        entries.push_back({"shot " + name, {}, frame});
        error = "disk full";
        return shotsWork;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> result;
        for (const auto& entry : entries)
            result.push_back(entry.what);
        return result;
    }

    std::vector<Entry> entries;
    // The host never advances this itself. play() uses it as its loop counter, so entries made
    // during a step carry the number of frames already run.
    long frame = 0;
    bool shotsWork = true;
};

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // One frame runs after runWithScene so that the scene is the running one before any script
    // looks for nodes or a screen name. That frame also counts towards the total time, which
    // therefore starts at 1/60 s in each test.
    void SetUp() override {
        m_scene = engine::Scene::create();
        m_scene->setName("TestScreen");
        engine::Director::getInstance()->runWithScene(m_scene);
        engine::Director::getInstance()->mainLoop(kStep, false);
    }
    // The director is a singleton, so without the reset the scene and the elapsed time would carry
    // over into the next test.
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // The position is relative to the parent and marks the node's lower-left corner, so the centre
    // a script aims at is the position plus half the size, then carried through the parents.
    engine::Node* addNode(engine::Node* parent, const std::string& name, Vec2 position,
                          engine::Size size) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setPosition(position);
        node->setContentSize(size);
        parent->addChild(node);
        return node;
    }

    // Each line must hold a command. std::get throws if the parser returned its other alternative,
    // and the optional is dereferenced unchecked. Numbering starts at 1, which is the number seen
    // in messages such as "test.script:1".
    desktop::Script script(std::vector<std::string> lines) {
        desktop::Script result{"test.script", {}};
        int number = 0;
        for (const std::string& line : lines) {
            auto parsed = desktop::parseScriptLine(line, ++number);
            result.commands.push_back(*std::get<std::optional<desktop::ScriptCommand>>(parsed));
        }
        return result;
    }

    // Plays to the end, one frame after each step; the frames it took.
    long play(desktop::ScriptPlayer& player, desktop::ScriptPlayer::Progress& progress) {
        engine::Director* director = engine::Director::getInstance();
        // The cap keeps a script that never ends from hanging the test; progress is then still
        // Running. The count restarts with each call, but the host's entries do not, so a test
        // that plays several scripts collects all of their events.
        for (m_host.frame = 0; m_host.frame < 10000; ++m_host.frame) {
            progress = player.step(director->getTotalTime());
            // Leaving before the frame runs means that a script finished on its first step reports
            // 0 frames.
            if (progress != desktop::ScriptPlayer::Progress::Running)
                break;
            director->mainLoop(kStep, false);
        }
        return m_host.frame;
    }

    engine::Scene* m_scene = nullptr;
    RecordingHost m_host;
};

using Progress = desktop::ScriptPlayer::Progress;

TEST_F(ScriptPlayerTest, WaitTakesItsSecondsInFrames) {
    // The frames are the seconds times 60: 0.25 s gives 15. A wait of 0 must end within the first
    // step.
    const std::pair<std::string, long> table[] = {{"wait 0", 0}, {"wait 1", 60}, {"wait 0.25", 15}};
    for (const auto& [line, frames] : table) {
        desktop::ScriptPlayer player(script({line}), m_host);
        Progress progress;
        EXPECT_EQ(play(player, progress), frames) << line;
        EXPECT_EQ(progress, Progress::Finished);
    }
}

// The first "target" is skipped because its parent is hidden, although its own flag is still
// visible. The second is at (100 + 20 + 20, 100 + 40 + 10) = (140, 150). The third is nearer the
// root but comes later, so the search goes down into a child before it moves on to the next
// sibling.
TEST_F(ScriptPlayerTest, TapHitsTheCentreOfTheFirstVisibleNodeOfThatName) {
    engine::Node* hidden = addNode(m_scene, "hiddenParent", {0, 0}, {10, 10});
    addNode(hidden, "target", {500, 500}, {10, 10});
    hidden->setVisible(false);
    engine::Node* parent = addNode(m_scene, "parent", {100, 100}, {0, 0});
    addNode(parent, "target", {20, 40}, {40, 20});
    addNode(m_scene, "target", {0, 0}, {2, 2});

    desktop::ScriptPlayer player(script({"tap @target"}), m_host);
    Progress progress;
    // The press comes on frame 0, the lift on frame 1, and the step after two frames reports the
    // end.
    EXPECT_EQ(play(player, progress), 2);
    EXPECT_EQ(progress, Progress::Finished);
    ASSERT_EQ(m_host.kinds(), (std::vector<std::string>{"began", "ended"}));
    EXPECT_FLOAT_EQ(m_host.entries[0].point.x, 140);
    EXPECT_FLOAT_EQ(m_host.entries[0].point.y, 150);
    EXPECT_EQ(m_host.entries[0].frame, 0);
    EXPECT_EQ(m_host.entries[1].frame, 1);
}

TEST_F(ScriptPlayerTest, AnOffsetMovesTheFingerFromTheNodesCentre) {
    engine::Node* parent = addNode(m_scene, "parent", {100, 100}, {0, 0});
    // The scale tells the two readings of an offset apart. The centre becomes 100 + 2 * (20 + 20)
    // = 180 across, and +12 leads to 192, where an offset in the node's own units would lead to
    // 204.
    parent->setScale(2.0f);
    addNode(parent, "thing", {20, 40}, {40, 20});
    desktop::ScriptPlayer player(script({"drag @thing+12,-20 @thing-5,3 0.1"}), m_host);
    Progress progress;
    play(player, progress);
    EXPECT_EQ(progress, Progress::Finished);
    ASSERT_GE(m_host.entries.size(), 3u);
    // The centre is (180, 200) on screen; the offsets are in design units, not the node's.
    EXPECT_FLOAT_EQ(m_host.entries[0].point.x, 192);
    EXPECT_FLOAT_EQ(m_host.entries[0].point.y, 180);
    EXPECT_FLOAT_EQ(m_host.entries.back().point.x, 175);
    EXPECT_FLOAT_EQ(m_host.entries.back().point.y, 203);
}

TEST_F(ScriptPlayerTest, EachEventTakesAFrameOfItsOwn) {
    desktop::ScriptPlayer player(script({"down 1 2", "move 3 4", "up 5 6", "back"}), m_host);
    Progress progress;
    // Events fall on frames 0 to 3, and the fifth step, after four frames, finds nothing left to
    // do.
    EXPECT_EQ(play(player, progress), 4);
    ASSERT_EQ(m_host.kinds(), (std::vector<std::string>{"began", "moved", "ended", "back"}));
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(m_host.entries[i].frame, i);
    EXPECT_FLOAT_EQ(m_host.entries[2].point.y, 6);
}

TEST_F(ScriptPlayerTest, DragMovesOncePerFrameAlongTheLine) {
    desktop::ScriptPlayer player(script({"drag 0 0 60 30 0.5"}), m_host);
    Progress progress;
    play(player, progress);
    EXPECT_EQ(progress, Progress::Finished);
    const auto& entries = m_host.entries;
    ASSERT_EQ(entries.size(), 32u);  // down, 30 moves, up
    EXPECT_EQ(entries.front().what, "began");
    EXPECT_EQ(entries.back().what, "ended");
    // The loop leaves out the press at index 0 and the lift at the end. Half a second is 30
    // frames, so 60 across and 30 up make 2 and 1 per frame: entry 15 is at (30, 15) on frame 15.
    for (size_t i = 1; i + 1 < entries.size(); ++i) {
        EXPECT_EQ(entries[i].what, "moved");
        EXPECT_EQ(entries[i].frame, static_cast<long>(i));
        EXPECT_NEAR(entries[i].point.x, 2.0f * i, 1e-3);
        EXPECT_NEAR(entries[i].point.y, 1.0f * i, 1e-3);
    }
    EXPECT_FLOAT_EQ(entries.back().point.x, 60);
}

TEST_F(ScriptPlayerTest, StrokeCirclesTheNodeAtItsRadius) {
    addNode(m_scene, "bowl", {300, 400}, {40, 40});
    desktop::ScriptPlayer player(script({"stroke @bowl 1 25"}), m_host);
    Progress progress;
    play(player, progress);
    EXPECT_EQ(progress, Progress::Finished);
    // One press, 60 moves for the one second, and one lift.
    ASSERT_EQ(m_host.entries.size(), 62u);
    float minX = 1e9, maxX = -1e9;
    for (const auto& entry : m_host.entries) {
        // The bowl's centre is (300 + 20, 400 + 20). The press and the lift must lie on the circle
        // too, so the finger never starts from the centre.
        EXPECT_NEAR(std::hypot(entry.point.x - 320, entry.point.y - 420), 25, 1e-3);
        minX = std::min(minX, entry.point.x);
        maxX = std::max(maxX, entry.point.x);
    }
    // The moves are samples on the circle and may miss its outermost points slightly, so the width
    // is compared with the diameter of 50 loosely.
    EXPECT_NEAR(maxX - minX, 50, 0.5);  // a whole turn
}

// A held gesture ends without lifting; the gestures after it go on with the same finger, with
// no new press, until `up` lifts it. A gesture after that presses anew.
TEST_F(ScriptPlayerTest, AHeldGestureKeepsTheFingerDownForTheNextOne) {
    desktop::ScriptPlayer player(
        script({"drag 0 0 60 0 0.1 hold", "wait 0.5", "stroke 100 100 0.1 10 hold",
                "drag 200 200 210 200 0.1", "drag 0 0 10 0 0.1"}),
        m_host);
    Progress progress;
    play(player, progress);
    EXPECT_EQ(progress, Progress::Finished);
    const std::vector<std::string> kinds = m_host.kinds();
    auto count = [&](const std::string& what) {
        return std::count(kinds.begin(), kinds.end(), what);
    };
    // The third gesture has no "hold", so it lifts the finger that the first one pressed, and the
    // last drag needs a press and a lift of its own.
    EXPECT_EQ(count("began"), 2) << "one press for the three held gestures, one for the last";
    EXPECT_EQ(count("ended"), 2);
    ASSERT_GE(kinds.size(), 8u);
    EXPECT_EQ(kinds.front(), "began");
    // The stroke goes on from where the drag held: its first event moves to its start.
    const auto stroke = std::find_if(m_host.entries.begin(), m_host.entries.end(),
                                     [](const auto& e) { return e.point.x == 110.0f; });
    // The stroke starts at 100 + 10 = 110 across. The first drag stays between 0 and 60, so an
    // exact match cannot pick one of its events, and there is always an entry before the match to
    // look at.
    ASSERT_NE(stroke, m_host.entries.end());
    EXPECT_EQ(stroke->what, "moved");
    EXPECT_EQ((stroke - 1)->what, "moved") << "no lift after the held drag";
    // The wait between the two gestures adds no event, so the entry before the stroke is the held
    // drag's last move, at its end point.
    EXPECT_FLOAT_EQ((stroke - 1)->point.x, 60);
}

TEST_F(ScriptPlayerTest, UpLiftsAFingerHeldByAGesture) {
    desktop::ScriptPlayer player(script({"drag 0 0 10 0 0.1 hold", "up 10 0", "drag 0 0 5 0 0.1"}),
                                 m_host);
    Progress progress;
    play(player, progress);
    const std::vector<std::string> kinds = m_host.kinds();
    // The first press is lifted by "up" and the second by its own drag. Had "up" left the
    // gesture's hold in place, the second drag would move without pressing.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "began"), 2);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "ended"), 2);
}

TEST_F(ScriptPlayerTest, ExpectationsWaitUpToTheirTimeOut) {
    engine::Node* badge = addNode(m_scene, "badge", {0, 0}, {1, 1});
    badge->setVisible(false);
    // The node appears after about 30 frames, within the 1 s limit of the last expectation. The
    // two expectations before it already hold and must pass without using up frames.
    badge->scheduleOnce([badge](float) { badge->setVisible(true); }, 0.5f, "show");
    desktop::ScriptPlayer player(script({"expect-screen TestScreen", "expect-node badge hidden",
                                         "expect-node badge visible 1"}),
                                 m_host);
    Progress progress;
    long frames = play(player, progress);
    EXPECT_EQ(progress, Progress::Finished);
    // A frame either way is allowed, because the timer adds up float steps and may fire just
    // before or after the exact half second.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

TEST_F(ScriptPlayerTest, ExpectInputWaitsForTouchesToBeSwitchedOnAgain) {
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->setEnabled(false);
    m_scene->scheduleOnce([touches](float) { touches->setEnabled(true); }, 0.5f, "on");
    desktop::ScriptPlayer waiting(script({"expect-input 1"}), m_host);
    Progress progress;
    long frames = play(waiting, progress);
    EXPECT_EQ(progress, Progress::Finished);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);

    touches->setEnabled(false);
    // No timer is left to switch touches on, so this expectation runs out its 0.5 s and fails.
    desktop::ScriptPlayer stuck(script({"expect-input 0.5"}), m_host);
    play(stuck, progress);
    // Touches come back on before the checks, so that the shared dispatcher is not left switched
    // off whatever they find.
    touches->setEnabled(true);
    EXPECT_EQ(progress, Progress::Failed);
    EXPECT_EQ(stuck.failure(),
              "test.script:1: expect-input: touches are switched off on 'TestScreen' after 0.5 s");
}

TEST_F(ScriptPlayerTest, FailuresNameTheLineAndWhy) {
    addNode(m_scene, "badge", {0, 0}, {1, 1});
    // An expectation without a time fails at once, and its message has no "after" part. Long names
    // are cut to 40 characters followed by the full byte count, which keeps a message readable for
    // a name of 100000 bytes.
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"wait 0", "expect-screen Home"},
         "test.script:2: expect-screen Home: the running screen is 'TestScreen'"},
        {{"expect-node badge hidden 0.5"},
         "test.script:1: expect-node badge hidden: a node of that name is visible on "
         "'TestScreen' after 0.5 s"},
        {{"expect-node ghost visible"},
         "test.script:1: expect-node ghost visible: no visible node of that name on 'TestScreen'"},
        {{"tap 1 1", "tap @ghost"}, "test.script:2: no visible node 'ghost' on 'TestScreen'"},
        {{"drag @badge @ghost 1"}, "test.script:1: no visible node 'ghost' on 'TestScreen'"},
        {{"tap @" + std::string(100000, 'n')},
         "test.script:1: no visible node '" + std::string(40, 'n') +
             "... (100000 bytes)' on 'TestScreen'"},
        {{"expect-node " + std::string(100000, 'n') + " visible"},
         "test.script:1: expect-node " + std::string(40, 'n') +
             "... (100000 bytes) visible: no visible node of that name on 'TestScreen'"},
    };
    for (const auto& [lines, message] : table) {
        desktop::ScriptPlayer player(script(lines), m_host);
        Progress progress;
        play(player, progress);
        EXPECT_EQ(progress, Progress::Failed);
        EXPECT_EQ(player.failure(), message);
    }
}

TEST_F(ScriptPlayerTest, AFailedShotFailsTheScript) {
    // The host still records the shot but returns false, and its error text must end up in the
    // player's message.
    m_host.shotsWork = false;
    desktop::ScriptPlayer player(script({"shot first"}), m_host);
    Progress progress;
    play(player, progress);
    EXPECT_EQ(progress, Progress::Failed);
    EXPECT_EQ(player.failure(), "test.script:1: shot: disk full");
}

TEST_F(ScriptPlayerTest, ABoundReachedWithLinesLeftFailsTheRun) {
    auto player = std::make_unique<desktop::ScriptPlayer>(script({"wait 0.5", "wait 2"}), m_host);
    desktop::RunSession session(std::move(player), 60, std::nullopt);
    engine::Director* director = engine::Director::getInstance();
    long frames = 0;
    do {
        director->mainLoop(kStep, false);
    } while (session.afterFrame(++frames, director->getTotalTime()));
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(session.exitStatus(), 1);
    EXPECT_EQ(session.failure(),
              "test.script:2: the run reached its bound of 60 frames before the script got past "
              "this line");
}

TEST_F(ScriptPlayerTest, AScriptThatEndsBeforeTheBoundSucceeds) {
    auto player = std::make_unique<desktop::ScriptPlayer>(script({"wait 0.5"}), m_host);
    // The time bound of 1 s lies well beyond the script's end at about 0.53 s of game time, so it
    // is the script that stops the run.
    desktop::RunSession session(std::move(player), std::nullopt, 1.0);
    engine::Director* director = engine::Director::getInstance();
    long frames = 0;
    do {
        director->mainLoop(kStep, false);
    } while (session.afterFrame(++frames, director->getTotalTime()));
    // The script starts after the first frame: 1 + 30.
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(session.failure(), "");
}

TEST_F(ScriptPlayerTest, WithoutAScriptTheBoundEndsTheRunWell) {
    // With no player there are no lines left to play, so reaching the bound is the normal end and
    // gives status 0, unlike a bound that cuts a script short.
    desktop::RunSession session(nullptr, std::nullopt, 0.5);
    engine::Director* director = engine::Director::getInstance();
    long frames = 0;
    do {
        director->mainLoop(kStep, false);
    } while (session.afterFrame(++frames, director->getTotalTime()));
    // The bound is game time, which the fixture's first frame has already started.
    EXPECT_NEAR(director->getTotalTime(), 0.5, 1e-6);
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(session.exitStatus(), 0);
}

}  // namespace
