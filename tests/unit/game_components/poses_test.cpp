/*
 * Checks how key frames become poses and how an ingredient uses them when it is dragged into the
 * bowl. PoseTest loads a small scene from text and runs its timeline, which binds the tracks to
 * nodes; FrameStatus then takes the key frames at a named clip's start as a pose. DragFallTest
 * builds on this: touches move the node into the target area, the pose is played, the pour begins
 * and two events report its start and end. Other tests follow the in-bowl action's reference count
 * when a pour ends or is cut short. The last ones sample BezierCreator paths at chosen frames.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "common/BezierCreator.h"
#include "common/DragFall.h"
#include "common/FrameStatus.h"
#include "common/MoveHideShade.h"
#include "engine/actions/Actions.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/Timeline.h"

using namespace component_test;
using engine::Vec2;

namespace {

// An ingredient ("cup") with its pour pose at frame 10, a bowl and its rim with a "mixPos"
// pose at frame 20, and a "butter" without any pose.
const char* const kKitchenScene = R"({
  "root": { "name": "root", "size": [640, 960], "children": [
    { "name": "cup", "position": [100, 100], "size": [80, 80], "anchor": [0.5, 0.5],
      "tracks": {
        "position": [ { "frame": 0, "value": [100, 100] }, { "frame": 10, "value": [300, 400] } ],
        "rotation": [ { "frame": 0, "value": 0 }, { "frame": 10, "value": -60 } ],
        "scale": [ { "frame": 10, "value": [0.8, 0.6] } ],
        "opacity": [ { "frame": 10, "value": 100 } ] },
      "children": [ { "name": "pouring", "opacity": 0 }, { "name": "inner" } ] },
    { "name": "bowl", "position": [320, 300], "tracks": {
        "skew": [ { "frame": 20, "value": [10, 30] } ] } },
    { "name": "bowlUp", "position": [320, 300], "tracks": {
        "skew": [ { "frame": 20, "value": [15, 15] } ] } },
    { "name": "butter", "position": [500, 100], "size": [80, 80], "anchor": [0.5, 0.5] },
    { "name": "cupInbowl", "visible": false }
  ] },
  "timeline": { "frameRate": 60,
    "clips": { "pouring": { "start": 10, "end": 10 }, "mixPos": { "start": 20, "end": 20 } } }
})";

class PoseTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        engine::LoadedScene loaded =
            engine::SceneReader::createSceneFromText(kKitchenScene, "kitchen.csb");
        root = loaded.root;
        timeline = loaded.timeline;
        // The later steps use the timeline directly, so a scene that fails to load has to stop
        // here.
        ASSERT_NE(timeline, nullptr);
        scene->addChild(root);
        root->runAction(timeline);  // binds the tracks to the nodes
        runFrames(1);
    }
    // Without the search action a FrameStatus has nowhere to look up clips and finds no pose, so
    // the timeline is handed over right away.
    FrameStatus* poses(const std::string& nodeName) {
        FrameStatus* status = FrameStatus::create(nodeName);
        status->setSearchAction(timeline);
        return status;
    }
    engine::Node* node(const std::string& name) { return root->getChildByName(name); }

    engine::Node* root = nullptr;
    engine::Timeline* timeline = nullptr;
};

// A track counts when it has a key exactly at the clip's start frame. The cup has four tracks with
// a key at 10 and none at 20; the bowl has its skew key at 20. An unknown clip, or a status
// without a timeline, gives an empty result and not a failure.
TEST_F(PoseTest, PoseIsTheNodesKeyFramesAtTheClipStart) {
    EXPECT_EQ(poses("cup")->searchFrame("pouring").size(), 4u);
    EXPECT_EQ(poses("cup")->searchFrame("mixPos").size(), 0u);
    EXPECT_EQ(poses("bowl")->searchFrame("mixPos").size(), 1u);
    EXPECT_TRUE(poses("cup")->searchFrame("noSuchPose").empty());
    EXPECT_TRUE(FrameStatus::create("cup")->searchFrame("pouring").empty());
}

TEST_F(PoseTest, ActionMovesTurnsAndScalesIntoThePose) {
    engine::Node* cup = node("cup");
    engine::FiniteTimeAction* pour = poses("cup")->createAction(0.4f, "pouring");
    ASSERT_NE(pour, nullptr);
    EXPECT_FLOAT_EQ(pour->getDuration(), 0.4f);
    cup->runAction(pour);
    // The action lasts 0.4 s, which is 24 frames at 60 a second. After 12 the cup is still on its
    // way; 12 and 13 make 25, one more than needed.
    runFrames(12);
    EXPECT_LT(cup->getPositionX(), 300.0f);
    runFrames(13);
    EXPECT_EQ(cup->getPosition(), Vec2(300, 400));
    EXPECT_FLOAT_EQ(cup->getRotation(), -60.0f);
    EXPECT_FLOAT_EQ(cup->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(cup->getScaleY(), 0.6f);
    EXPECT_EQ(cup->getOpacity(), 255);  // a pose does not fade

    // The two lookups below ask for poses that do not exist; the empty sink keeps what they log
    // out of the test output. Callers must be ready for the null action.
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    EXPECT_EQ(poses("butter")->createAction(0.4f, "pouring"), nullptr);
    EXPECT_EQ(poses("cup")->createAction(0.4f, "noSuchPose"), nullptr);
}

// No frame is run between applying and checking, so the values must be set directly and not by an
// action. The bowl's skews 10 and 30 differ and stay skews, while 15 and 15 on "bowlUp" become a
// rotation of 15 with the skew at 0.
TEST_F(PoseTest, AppliedPoseTakesEffectAtOnceAndEqualSkewsAreATurn) {
    poses("bowl")->applayAnimation("mixPos");
    poses("bowlUp")->applayAnimation("mixPos");
    EXPECT_FLOAT_EQ(node("bowl")->getSkewX(), 10.0f);
    EXPECT_FLOAT_EQ(node("bowl")->getSkewY(), 30.0f);
    EXPECT_FLOAT_EQ(node("bowlUp")->getRotation(), 15.0f);
    EXPECT_FLOAT_EQ(node("bowlUp")->getSkewX(), 0.0f);
}

TEST_F(PoseTest, RemovedNodeIsNoLongerDrivenByTheTimeline) {
    engine::Node* cup = node("cup");
    poses("cup")->remove();
    // The node's tracks stay in the timeline but lose their target, while the tracks of the other
    // nodes must keep theirs.
    for (const engine::TimelineTrack& track : timeline->getTracks()) {
        if (track.getTargetName() == "cup")
            EXPECT_EQ(track.getTarget(), nullptr);
        else
            EXPECT_NE(track.getTarget(), nullptr) << track.getTargetName();
    }
    cup->setPosition(Vec2(50, 60));
    // Playing 15 frames from 0 passes the cup's key at frame 10, which would move it to (300, 400)
    // if its tracks were still bound.
    timeline->gotoFrameAndPlay(0);
    runFrames(15);
    EXPECT_EQ(cup->getPosition(), Vec2(50, 60));
}

// Drag the cup into the bowl's area and watch it pour.
class DragFallTest : public PoseTest {
  protected:
    // The target covers 250 to 450 on both axes. The timeline must be set on the component's own
    // frame status, or the pose for the pour is not found and nothing follows the drag.
    DragFall* pourable(engine::Node* ingredient) {
        DragFall* fall = DragFall::create();
        fall->setTargetRect(engine::Rect(250, 250, 200, 200));
        ingredient->addComponent(fall);
        fall->getFrameStatus()->setSearchAction(timeline);
        listen(fall, "FallThingstartFall");
        listen(fall, "FallThingfallEnd");
        return fall;
    }
};

TEST_F(DragFallTest, EnteringTheBowlPoursAndEndsWithTheInBowlAction) {
    engine::Node* cup = node("cup");
    DragFall* fall = pourable(cup);
    fall->setInbow(node("cupInbowl"), engine::DelayTime::create(0.5f));
    engine::input::touchBegan(Vec2(100, 100));
    // (200, 200) is still outside the area, so the mover stays on. At (300, 300) the cup is
    // inside: the mover is switched off at once, without waiting for the finger to lift.
    engine::input::touchMoved(Vec2(200, 200));
    EXPECT_TRUE(fall->getMover()->isEnabled());
    engine::input::touchMoved(Vec2(300, 300));
    EXPECT_FALSE(fall->getMover()->isEnabled());
    engine::input::touchMoved(Vec2(100, 100));  // too late: it no longer follows the finger
    engine::input::touchEnded(Vec2(100, 100));

    runFrames(26);  // the 0.4 s pose, then the pour starts
    EXPECT_EQ(cup->getPosition(), Vec2(300, 400));
    EXPECT_EQ(keys(), (std::vector<std::string>{"FallThingstartFall"}));
    EXPECT_EQ(cup->getChildByName("pouring")->getOpacity(), 255);
    EXPECT_EQ(cup->getOpacity(), 0);
    EXPECT_TRUE(node("cupInbowl")->isVisible());
    // The in-bowl action lasts 0.5 s, which is 30 frames; the end event comes when it is over, so
    // 32 leaves two to spare.
    runFrames(32);
    EXPECT_EQ(keys(), (std::vector<std::string>{"FallThingstartFall", "FallThingfallEnd"}));
    runFrames(30);  // the contents shrink over a whole second
    EXPECT_FLOAT_EQ(cup->getChildByName("inner")->getScaleY(), 0.5f);
}

TEST_F(DragFallTest, WithoutAPoseTheIngredientStopsAndNothingFollows) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& line) {
        lines.push_back(line);
    });
    engine::Node* butter = node("butter");
    DragFall* fall = pourable(butter);
    // The in-bowl action takes just 6 frames, so if it had been started its end event would be
    // heard well within the 60 frames below.
    fall->setInbow(node("cupInbowl"), engine::DelayTime::create(0.1f));
    engine::input::touchBegan(Vec2(500, 100));
    engine::input::touchMoved(Vec2(350, 350));
    engine::input::touchEnded(Vec2(350, 350));
    runFrames(60);
    EXPECT_EQ(butter->getPosition(), Vec2(350, 350));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(fall->getMover()->isEnabled());
    EXPECT_FALSE(lines.empty());
}

TEST_F(DragFallTest, IngredientLeavingTheStageLeavesTheTimeline) {
    engine::Node* cup = node("cup");
    pourable(cup);
    cup->removeFromParent();
    // The check goes through the timeline and does not touch the cup again, because removing it
    // from its parent may have ended its life.
    for (const engine::TimelineTrack& track : timeline->getTracks()) {
        if (track.getTargetName() == "cup") {
            EXPECT_EQ(track.getTarget(), nullptr);
        }
    }
}

// An in-bowl action may move the ingredient itself, and so hold it; the component lets go of
// it once it can no longer run, even while the screen still holds the component.
struct LetGo {
    // Also serves as the test's name suffix and in failure messages, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    void (*happen)(DragFall* fall, engine::Node* ingredient);
};

const LetGo kLetGos[] = {
    {"PourEnded",
     [](DragFall* fall, engine::Node*) {
         // Starts the pour directly, without a drag or the 0.4 s pose. The 40 frames outlast the
         // lift of 0.5 s, which takes 30.
         fall->pouring();
         for (int frame = 0; frame < 40; ++frame)
             engine::Director::getInstance()->mainLoop(kFrame, false);
     }},
    {"LeftTheStage", [](DragFall*, engine::Node* cup) { cup->removeFromParent(); }},
    {"ComponentRemoved", [](DragFall* fall, engine::Node* cup) { cup->removeComponent(fall); }},
};

class DragFallLetGoTest : public DragFallTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(DragFallLetGoTest, TheInBowlActionIsLetGo) {
    engine::Node* cup = node("cup");
    DragFall* fall = pourable(cup);
    // Keeps the component alive past its removal, so that the drop in the count must come from
    // letting go and not from its destructor.
    fall->retain();
    // This action targets the cup, the cup holds the component and the component holds the action:
    // a ring of references that would keep all three alive if the component did not let go.
    engine::FiniteTimeAction* lift =
        engine::TargetedAction::create(cup, engine::MoveBy::create(0.5f, Vec2(0, 90)));
    lift->retain();
    fall->setInbow(node("cupInbowl"), lift);
    // The frame empties the autorelease pool, which drops the reference from create. Two are left:
    // the test's own and the component's.
    runFrames(1);
    ASSERT_EQ(lift->getReferenceCount(), 2u);

    GetParam().happen(fall, cup);
    runFrames(1);
    EXPECT_EQ(lift->getReferenceCount(), 1u);
    lift->release();
    fall->release();
}

TEST_F(DragFallTest, APourCutShortByRemovingTheComponentStopsInTheBowl) {
    engine::Node* cup = node("cup");
    engine::Node* inBowl = node("cupInbowl");
    DragFall* fall = pourable(cup);
    fall->setInbow(inBowl, engine::DelayTime::create(0.5f));
    fall->pouring();
    // Five frames are well short of the 30 that the in-bowl action needs, so the removal catches
    // it running.
    runFrames(5);
    ASSERT_EQ(inBowl->getNumberOfRunningActions(), 1u);
    cup->removeComponent(fall);
    EXPECT_EQ(inBowl->getNumberOfRunningActions(), 0u);
    // These frames would have carried the action to its end. The start event stays the last one: a
    // pour that is cut short does not report an end.
    runFrames(40);
    EXPECT_EQ(keys(), (std::vector<std::string>{"FallThingstartFall"}));
}

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// LetGo; without it a failing case would be printed as raw bytes.
void PrintTo(const LetGo& letGo, std::ostream* out) {
    *out << letGo.name;
}

std::string letGoName(const ::testing::TestParamInfo<LetGo>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Endings, DragFallLetGoTest, ::testing::ValuesIn(kLetGos), letGoName);

// The first point places the node, and each further group of three adds a curve of the given
// duration: two control points and an end. Two points give just the placing, four give one curve,
// six leave two points over that are ignored, and seven give two curves and 1.0 s. An empty path
// gives null.
TEST_F(ComponentTest, BezierPathPlacesThenCurvesThroughEveryFullGroup) {
    const std::vector<Vec2> points{Vec2(0, 0),    Vec2(0, 100),  Vec2(100, 100), Vec2(100, 0),
                                   Vec2(200, 50), Vec2(300, 50), Vec2(400, 50)};
    struct Case {
        size_t used;
        float duration;
        Vec2 end;
    };
    for (const Case& c : {Case{2, 0.0f, Vec2(0, 0)}, Case{4, 0.5f, Vec2(100, 0)},
                          Case{6, 0.5f, Vec2(100, 0)}, Case{7, 1.0f, Vec2(400, 50)}}) {
        std::vector<Vec2> path(points.begin(), points.begin() + c.used);
        engine::FiniteTimeAction* action = BezierCreator::createAction(path, 0.5f);
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration) << c.used << " points";
        engine::Node* bird = addNode("bird", Vec2(500, 500));
        bird->runAction(action);
        // A path without a full group has duration 0 but still needs one frame to place the node.
        runFrames(std::max(1, static_cast<int>(c.duration * 60.0f)));
        EXPECT_NEAR(bird->getPositionX(), c.end.x, 1e-3f) << c.used << " points";
        EXPECT_NEAR(bird->getPositionY(), c.end.y, 1e-3f) << c.used << " points";
    }
    EXPECT_EQ(BezierCreator::createAction({}, 0.5f), nullptr);
}

TEST_F(ComponentTest, FourPointCurveFollowsItsControlPoints) {
    engine::Node* bird = addNode("bird", Vec2(500, 500));
    bird->runAction(BezierCreator::createAction(
        {Vec2(0, 0), Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}, 0.5f));
    runFrames(15);  // the place and half the curve: the curve starts where the place put it
    // Halfway, the four points weigh 1/8, 3/8, 3/8 and 1/8: x is 37.5 + 12.5 = 50 and y is 37.5 +
    // 37.5 = 75.
    EXPECT_NEAR(bird->getPositionX(), 50.0f, 1e-2f);
    EXPECT_NEAR(bird->getPositionY(), 75.0f, 1e-2f);
}

TEST_F(ComponentTest, ParabolaRisesByItsHeightAndEndsAtItsEnd) {
    engine::Node* candy = addNode("candy", Vec2(0, 0));
    // At 90 degrees the tilt term vanishes: control points (25, 50) and (50, 50).
    candy->runAction(BezierCreator::createParabola(0.5f, Vec2(0, 0), Vec2(100, 0), 50.0f, 90.0f));
    runFrames(15);
    EXPECT_NEAR(candy->getPositionX(), 0.375f * 25 + 0.375f * 50 + 0.125f * 100, 1e-2f);
    // The height lifts the control points and not the curve itself: with both at 50, the node is
    // at 37.5 halfway.
    EXPECT_NEAR(candy->getPositionY(), 0.75f * 50, 1e-2f);
    // 15 and 16 make 31 frames, one more than the 0.5 s need, so the end point can be compared
    // exactly.
    runFrames(16);
    EXPECT_EQ(candy->getPosition(), Vec2(100, 0));
}

}  // namespace
