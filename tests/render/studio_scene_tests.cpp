// A scene file holding every node kind: it loads, lays out at two screen shapes, plays a clip
// with a last-frame callback that runs once, turns a pose into a move, and draws.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/EffectKinds.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/studio/AudioComponent.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetReaders.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class StudioSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FileUtils::getInstance()->setResourceRoot(PELMORA_TEST_DATA "/"));
        ui::registerWidgetReaders();
        registerEffectKinds();
        std::srand(7);  // particles draw the same way every run
        m_scene = SceneReader::createScene("studio/every_kind.csb");
        ASSERT_NE(m_scene.root, nullptr);
        ASSERT_NE(m_scene.timeline, nullptr);
        m_scene.timeline->retain();  // it outlives the frame's autorelease drain
        Scene* stage = Scene::create();
        stage->addChild(m_scene.root);
        Director::getInstance()->runWithScene(stage);
        frames(1);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        if (m_scene.timeline)
            m_scene.timeline->release();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            Director::getInstance()->mainLoop(kStep, false);
    }
    Node* node(const std::string& name) const { return m_scene.root->findDescendantByName(name); }

    LoadedScene m_scene;
};

TEST_F(StudioSceneTest, EveryKindLoadsAsItsOwnNode) {
    EXPECT_NE(dynamic_cast<Sprite*>(node("bowl")), nullptr);
    EXPECT_NE(dynamic_cast<ui::Button*>(node("btn_next")), nullptr);
    EXPECT_NE(dynamic_cast<ui::CheckBox*>(node("check")), nullptr);
    EXPECT_NE(dynamic_cast<ui::ImageView*>(node("picture")), nullptr);
    EXPECT_NE(dynamic_cast<ui::Text*>(node("title")), nullptr);
    EXPECT_NE(dynamic_cast<ui::TextBMFont*>(node("score")), nullptr);
    EXPECT_NE(dynamic_cast<ui::ScrollView*>(node("ScrollView_1")), nullptr);
    EXPECT_NE(node("food_0"), nullptr);
    EXPECT_TRUE(ParticleSystem::isParticleSystem(node("particle")));
    EXPECT_NE(dynamic_cast<Armature*>(node("people")), nullptr);
    Node* audio = node("bowl")->getChildByName("Audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<AudioComponent*>(audio->getComponent("Audio")), nullptr);
}

TEST_F(StudioSceneTest, LayoutPinsToTheEdgesOfEachScreenShape) {
    struct Shape {
        Size size;
        Vec2 nextButton;
    };
    // "btn_next" (30 x 20, anchor in the middle) keeps 10 units from the top right corner.
    for (const Shape& shape : {Shape{{160, 240}, {135, 220}}, Shape{{240, 200}, {215, 180}}}) {
        m_scene.root->setContentSize(shape.size);
        layoutChildren(m_scene.root);
        EXPECT_EQ(node("btn_next")->getPosition(), shape.nextButton);
        EXPECT_EQ(node("sky")->getContentSize(), shape.size);
    }
}

TEST_F(StudioSceneTest, AClipPlaysWithItsLastFrameCallbackOnceAndAPoseBecomesAMove) {
    m_scene.root->runAction(m_scene.timeline);
    int calls = 0;
    m_scene.timeline->setLastFrameCallback([&calls] { ++calls; });
    ASSERT_TRUE(m_scene.timeline->play("in", false));
    frames(45);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node("bowl")->getPosition(), Vec2(120, 60));

    // The pose "end" is the bowl's key frame at the clip's start, reached by a timed move.
    const TimelineClip* pose = m_scene.timeline->findClip("end");
    ASSERT_NE(pose, nullptr);
    const KeyFrame* target = nullptr;
    for (const TimelineTrack& track : m_scene.timeline->getTracks()) {
        if (track.getTargetName() == "bowl" && track.getProperty() == TrackProperty::Position)
            target = track.findFrame(pose->startFrame);
    }
    ASSERT_NE(target, nullptr);
    Node* bowl = node("bowl");
    bowl->setPosition(40, 60);
    bowl->runAction(MoveTo::create(0.5f, target->vector));
    frames(30);
    EXPECT_EQ(bowl->getPosition(), Vec2(120, 60));
}

TEST_F(StudioSceneTest, TheSceneDraws) {
    m_scene.root->setContentSize(Size(FRAME_WIDTH, FRAME_HEIGHT));
    layoutChildren(m_scene.root);
    frames(20);
    Image* image = renderToScreen(m_scene.root);
    image->saveToFile(outputDir() + "/every_kind.png");
    // The sky panel fills the corner; the button sits pinned at the top right (y down here).
    const Color4B sky(120, 190, 240, 255);
    EXPECT_TRUE(pixelNear(*image, 2, 120, sky, 2));
    EXPECT_FALSE(pixelNear(*image, 135, 20, sky, 10));
    EXPECT_TRUE(pixelNear(*image, 135, 40, sky, 2));
    // The tinted bowl sprite, scaled ten times, covers its position.
    EXPECT_TRUE(pixelNear(*image, 40, 240 - 60, Color4B(250, 140, 60, 255), 8));
}

}  // namespace
