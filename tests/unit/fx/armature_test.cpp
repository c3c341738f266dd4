/*
 * Loads armature files and plays their animations on a running scene, checking the data, the bone
 * nodes and the poses. SetUp puts the mascot file into the shared data manager, from which
 * armatures are then created by name. Playing goes through the armature's animation object: play()
 * picks an animation, the frame loop advances it, and the result is read from the bones and their
 * pictures. Other tests feed faulty or unreadable input and check what is kept, what falls back to
 * a default and what is logged.
 */
#include "engine/fx/Armature.h"
#include "FxTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using fx_test::FxTest;
using fx_test::LogCapture;

namespace {

// The fixture's animations run at 10 frames a second: one step of 0.1 s is one frame.
constexpr float FRAME = 0.1f;

class ArmatureTest : public FxTest {
  protected:
    // The base goes first because it sets the resource root that the relative path below needs.
    // The data manager is a singleton, so it is emptied of anything loaded earlier in the process.
    void SetUp() override {
        FxTest::SetUp();
        ArmatureDataManager::getInstance()->clear();
        ASSERT_TRUE(
            ArmatureDataManager::getInstance()->addArmatureFileInfo("armatures/mascot.ExportJson"));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->clear();
        FxTest::TearDown();
    }

    Armature* addMascot() {
        Armature* armature = Armature::create("mascot");
        m_scene->addChild(armature);
        return armature;
    }
    // The arm has one picture 8 pixels wide and another 10 wide, so the width tells which one is
    // shown.
    static int pictureWidth(Armature* armature, const std::string& bone) {
        return armature->getBonePicture(bone)->getTexture()->getPixelsWide();
    }
};

TEST_F(ArmatureTest, LoadsEveryArmatureOfTheFile) {
    const ArmatureData* mascot = ArmatureDataManager::getInstance()->getArmatureData("mascot");
    ASSERT_NE(mascot, nullptr);
    ASSERT_EQ(mascot->bones.size(), 2u);
    // Parents are indexes into the same bone list: the arm hangs on bone 0, the body.
    EXPECT_EQ(mascot->bones[1].parent, 0);
    EXPECT_EQ(mascot->bones[1].z, 1);
    EXPECT_EQ(mascot->bones[1].rest.position, Vec2(10, 30));
    ASSERT_EQ(mascot->animations.size(), 2u);
    const ArmatureAnimationData* nod = mascot->findAnimation("nod");
    ASSERT_NE(nod, nullptr);
    EXPECT_FALSE(nod->loop);
    // Counted in frames, not seconds: at 10 frames a second this is 0.4 s.
    EXPECT_EQ(nod->duration, 4);
    // Key frames come sorted, and a key builds on the one before it.
    const BoneTrack& body = nod->tracks.at(0);
    ASSERT_EQ(body.frames.size(), 2u);
    EXPECT_EQ(body.frames[0].frame, 0);
    EXPECT_EQ(body.frames[1].frame, 4);
    EXPECT_EQ(body.frames[1].pose.scale, Vec2(0.5f, 0.5f));
    EXPECT_TRUE(mascot->findAnimation("wave")->loop);
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("pebble"), nullptr);
}

TEST_F(ArmatureTest, CreatesBonesInTheirHierarchyAroundTheirPictures) {
    Armature* armature = addMascot();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), "mascot");
    Node* body = armature->getBone("body");
    Node* arm = armature->getBone("arm");
    ASSERT_TRUE(body && arm);
    // The arm is a child of the body's node, so its position (10, 30) is relative to the body and
    // it moves along with it.
    EXPECT_EQ(arm->getParent(), body);
    EXPECT_EQ(arm->getLocalZOrder(), 1);
    EXPECT_EQ(arm->getPosition(), Vec2(10, 30));
    EXPECT_EQ(pictureWidth(armature, "arm"), 8);
    // The body spans x -10..10, y 0..40, the arm x 6..14, y 10..30.
    EXPECT_EQ(armature->getContentSize(), Size(24, 40));
    EXPECT_EQ(armature->getBone("hand"), nullptr);
}

TEST_F(ArmatureTest, UnknownNamesGiveNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(Armature::create("dragon"), nullptr);
    EXPECT_TRUE(log.has({"dragon"}));
}

TEST_F(ArmatureTest, PlaysWithItsOwnLoopSetting) {
    Armature* armature = addMascot();
    armature->getAnimation()->play("wave");
    EXPECT_EQ(armature->getAnimation()->getCurrentAnimationName(), "wave");
    struct Expected {
        int steps;
        float rotation;
        int pictureWidth;
    };
    // Rotation 0 -> 90 over frames 0..5 and back by 10, the picture swapped from 5 to 10.
    for (const Expected& expected : {Expected{2, 36, 8}, Expected{3, 90, 10}, Expected{2, 54, 10},
                                     Expected{3, 0, 8}, Expected{2, 36, 8}}) {
        // The steps add up to frames 2, 5, 7, 10 and 12. Rising by 18 degrees a frame gives 36 at
        // frame 2 and 90 at frame 5; frame 7 is two frames back down, 90 - 36 = 54. Frame 10
        // counts as frame 0 of the next round, so the first picture is back at once.
        frames(expected.steps, FRAME);
        EXPECT_NEAR(armature->getBone("arm")->getRotation(), expected.rotation, 1e-3);
        EXPECT_EQ(pictureWidth(armature, "arm"), expected.pictureWidth);
    }
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PlaysOnceAndHoldsTheLastFrame) {
    Armature* armature = addMascot();
    armature->getAnimation()->play("nod");
    frames(1, FRAME);
    EXPECT_EQ(armature->getBone("arm")->getRotation(), 0.0f);  // held until frame 2
    frames(1, FRAME);
    Node* body = armature->getBone("body");
    // Frame 2 is half way between the body's keys at 0 and 4: y is half of -10, the scale lies
    // midway from 1 to 0.5, and the opacity midway from 255 to 0.
    EXPECT_TRUE(body->getPosition().fuzzyEquals(Vec2(0, -5), 1e-3f));
    EXPECT_NEAR(body->getScaleX(), 0.75f, 1e-4);
    EXPECT_NEAR(armature->getBonePicture("body")->getOpacity(), 128, 1);
    // The arm's key does not blend in: the rotation jumps from 0 to 45 when its frame comes.
    EXPECT_EQ(armature->getBone("arm")->getRotation(), 45.0f);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());

    // This makes five frames for an animation of four, so the pose must stop at the last key and
    // not run beyond it.
    frames(3, FRAME);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(body->getPosition().fuzzyEquals(Vec2(0, -10), 1e-3f));
    EXPECT_EQ(armature->getBonePicture("body")->getOpacity(), 0);
}

TEST_F(ArmatureTest, TheCallerCanOverrideTheLoopSetting) {
    Armature* armature = addMascot();
    // The last argument decides about looping, 0 for once and 1 for round and round, against the
    // file's own setting. The -1 before it leaves the blend time alone.
    armature->getAnimation()->play("wave", -1, 0);
    frames(12, FRAME);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    // Twelve frames were run, but the position is held at the end, frame 10.
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 10.0f, 1e-4);

    armature->getAnimation()->play("nod", -1, 1);
    frames(6, FRAME);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // Six frames in a loop of four: 6 - 4 = 2.
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 2.0f, 1e-3);
}

TEST_F(ArmatureTest, BlendsFromTheCurrentPoseWhenAsked) {
    Armature* armature = addMascot();
    armature->getAnimation()->play("wave");
    frames(5, FRAME);
    ASSERT_NEAR(armature->getBone("arm")->getRotation(), 90.0f, 1e-3);
    // The second argument is the length of the blend in frames. Starting it must not make the arm
    // jump, so the rotation is still 90 right after the call; one frame later a quarter of the way
    // is done, 90 * 3 / 4 = 67.5.
    armature->getAnimation()->play("nod", 4);
    EXPECT_NEAR(armature->getBone("arm")->getRotation(), 90.0f, 1e-3);
    frames(1, FRAME);
    EXPECT_NEAR(armature->getBone("arm")->getRotation(), 67.5f, 1e-3);  // a quarter towards 0
}

TEST_F(ArmatureTest, StopHoldsThePoseAndAnUnknownAnimationChangesNothing) {
    Armature* armature = addMascot();
    armature->getAnimation()->play("wave");
    frames(2, FRAME);
    armature->getAnimation()->stop();
    frames(3, FRAME);
    // Two frames at 18 degrees each; the three frames run after the stop add nothing.
    EXPECT_NEAR(armature->getBone("arm")->getRotation(), 36.0f, 1e-3);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());

    LogCapture log;
    armature->getAnimation()->play("somersault");
    EXPECT_TRUE(log.has({"mascot", "somersault"}));
    // The failed call neither replaces the current animation nor starts the stopped one again.
    EXPECT_EQ(armature->getAnimation()->getCurrentAnimationName(), "wave");
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, EveryPlayIsTracedWithTheArmatureAndTheAnimation) {
    std::vector<std::string> traced;
    // The sink holds a reference to the local vector, so it has to be taken off before the test
    // returns. An ASSERT in between would return early and leave it set.
    setTraceSink([&traced](const std::string& event, const TraceFields& fields) {
        std::string line = event;
        for (const auto& [name, value] : fields)
            line += " " + name + "=" + value;
        traced.push_back(line);
    });
    Armature* armature = addMascot();
    armature->getAnimation()->play("wave");
    // An unknown animation is not traced, which is why three calls give two lines.
    armature->getAnimation()->play("somersault");
    armature->getAnimation()->play("wave", 0, 0);
    setTraceSink(nullptr);
    EXPECT_EQ(traced, (std::vector<std::string>{"animation armature=mascot animation=wave",
                                                "animation armature=mascot animation=wave"}));
}

TEST_F(ArmatureTest, FaultyEntriesAreLoggedWithTheirPlaceAndSkipped) {
    LogCapture log;
    ASSERT_TRUE(
        ArmatureDataManager::getInstance()->addArmatureFileInfo("armatures/faults.ExportJson"));
    const ArmatureData* patchy = ArmatureDataManager::getInstance()->getArmatureData("patchy");
    ASSERT_NE(patchy, nullptr);
    ASSERT_EQ(patchy->bones.size(), 2u);
    EXPECT_EQ(patchy->bones[1].name, "hand");
    // The parent named in the file is unknown, so the bone is kept without one: -1 stands for no
    // parent.
    EXPECT_EQ(patchy->bones[1].parent, -1);
    EXPECT_EQ(patchy->bones[1].rest.rotation, 0.0f);
    ASSERT_EQ(patchy->animations.size(), 1u);
    const ArmatureAnimationData& jump = patchy->animations[0];
    // The rate and the loop flag are both faulty in the file and fall back to 24 and to playing
    // once.
    EXPECT_EQ(jump.frameRate, 24.0f);
    EXPECT_FALSE(jump.loop);
    ASSERT_EQ(jump.tracks.size(), 1u);
    ASSERT_EQ(jump.tracks[0].frames.size(), 1u);
    EXPECT_EQ(jump.tracks[0].frames[0].frame, 2);

    const char* file = "faults.ExportJson";
    // Places are given by the index in the file, not in the loaded data: the file's third
    // animation track is tracks[2] although only one track is kept.
    for (const std::vector<std::string>& expected : std::vector<std::vector<std::string>>{
             {file, "armatures[0].bones[1]", "parent \"arm\""},
             {file, "armatures[0].bones[1].rotation", "not a number"},
             {file, "armatures[0].bones[2]", "second bone named \"root\""},
             {file, "armatures[0].bones[3]", "without a name"},
             {file, "animations[0].frameRate"},
             {file, "animations[0].loop"},
             {file, "tracks[0]", "\"tail\""},
             {file, "tracks[1].frames[0]", "outside 0..8"},
             {file, "tracks[1].frames[1].position"},
             {file, "tracks[2]", "without usable key frames"},
             {file, "animations[1]", "without a name"}})
        EXPECT_TRUE(log.has(expected)) << expected[1];
}

TEST_F(ArmatureTest, UnreadableFilesStoreNothing) {
    for (const char* file :
         {"armatures/broken.ExportJson", "armatures/absent.ExportJson", "sparkle.plist"}) {
        // A new capture for each file, so that a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;
        EXPECT_FALSE(log.lines().empty()) << file;
    }
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("half"), nullptr);
}

TEST_F(ArmatureTest, NumbersBeyondReasonAreRefused) {
    LogCapture log;
    // 1e400 does not fit a double, so the JSON parser itself refuses it and the whole text is
    // lost.
    EXPECT_FALSE(readArmatureFile(R"({"armatures": [{"name": "a", "duration": 1e400}]})", "",
                                  "huge.ExportJson"));
    EXPECT_TRUE(log.has({"huge.ExportJson", "not readable JSON"}));

    // These numbers fit a double and parse well, so only the values are refused. One coordinate
    // out of range drops the whole position, the scale goes back to 1, and the rotation beside
    // them is still read.
    const auto armatures = readArmatureFile(
        R"({"armatures": [{"name": "a", "bones": [{"name": "b", "position": [1e20, 0],
            "scale": -1e30, "rotation": 45}]}]})",
        "", "large.ExportJson");
    ASSERT_TRUE(armatures);
    const BonePose& rest = armatures->at(0).bones.at(0).rest;
    EXPECT_EQ(rest.position, Vec2(0, 0));
    EXPECT_EQ(rest.scale, Vec2(1, 1));
    EXPECT_EQ(rest.rotation, 45.0f);
    EXPECT_TRUE(log.has({"large.ExportJson", "bones[0].position"}));
    EXPECT_TRUE(log.has({"large.ExportJson", "bones[0].scale"}));
}

TEST_F(ArmatureTest, PlaysAlongWithTheFrameLoopOnlyOnStage) {
    Armature* armature = Armature::create("mascot");
    // With no parent to hold the armature, this reference keeps it alive through the frames below.
    // It is given back only after addChild, when the scene holds one.
    armature->retain();
    armature->getAnimation()->play("wave");
    frames(3, FRAME);
    // Off stage the frame loop does not reach the armature: it waits at frame 0 and does not catch
    // up later.
    EXPECT_EQ(armature->getAnimation()->getCurrentFrame(), 0.0f);
    m_scene->addChild(armature);
    armature->release();
    frames(3, FRAME);
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 3.0f, 1e-3);
}

}  // namespace
