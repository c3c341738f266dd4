/*
 * Runs frame animations on sprites through the frame loop and checks which picture shows after
 * each number of steps. A test builds an animation from picture files, wraps it in an action, runs
 * that on a sprite in the scene and reads the shown frame back from the texture width. Since a
 * step is 0.125 s, a frame of 0.25 s lasts exactly two steps and changes can be checked to the
 * step.
 */
#include "engine/fx/Animation.h"
#include "FxTestSupport.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using fx_test::FxTest;
using fx_test::LogCapture;

namespace {

const std::vector<std::string> FRAME_FILES = {"frames/frame0.png", "frames/frame1.png",
                                              "frames/frame2.png"};

class AnimationTest : public FxTest {
  protected:
    // Frame pictures are 2, 3 and 4 pixels wide, so the width tells which one is shown.
    static int shownFrame(const Sprite* sprite) {
        return sprite->getTexture()->getPixelsWide() - 2;
    }
    // The sprite's own picture is 20 pixels wide, and 20 - 2 = 18 cannot be mistaken for frame 0,
    // 1 or 2.
    static constexpr int OWN_PICTURE = 18;

    // Starts with a picture of its own that no animation here shows.
    Sprite* addSprite() {
        Sprite* sprite = Sprite::create("armatures/body.png");
        m_scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(AnimationTest, DurationIsFramesTimesDelayTimesLoops) {
    Animation* animation = Animation::createWithFiles(FRAME_FILES, 0.25f, 2);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    // 3 frames * 0.25 s * 2 loops = 1.5 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 1.5f);
    // A loop count of zero is raised to one.
    EXPECT_EQ(Animation::createWithFiles(FRAME_FILES, 0.25f, 0)->getLoops(), 1u);
}

TEST_F(AnimationTest, ShowsEachFrameForItsDelayThenKeepsTheLastOne) {
    Sprite* sprite = addSprite();
    sprite->runAction(Animate::create(Animation::createWithFiles(FRAME_FILES, 0.25f, 2)));
    // Steps of 0.125 s: two per frame, twelve for the run; then the sprite holds still.
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2, 2, 2};
    // The first step counts in full, and a frame's end already shows the next frame: step 2 is at
    // 0.25 s and shows frame 1, step 6 at 0.75 s opens the second loop. Step 12 reaches 1.5 s and
    // stays on frame 2 instead of wrapping to 0.
    for (size_t step = 0; step < std::size(expected); ++step) {
        frames(1);
        EXPECT_EQ(shownFrame(sprite), expected[step]) << "after step " << step + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, EndsOnTheSpritesOwnPictureWhenThatIsAppended) {
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithFiles({FRAME_FILES[0], FRAME_FILES[1]}, 0.25f);
    animation->addSpriteFrame(sprite->getSpriteFrame());
    sprite->runAction(Animate::create(animation));
    frames(1);
    EXPECT_EQ(shownFrame(sprite), 0);
    // Three frames of 0.25 s take six steps, so the seventh lies past the end.
    frames(6);
    EXPECT_EQ(shownFrame(sprite), OWN_PICTURE);
}

TEST_F(AnimationTest, RepeatsForEver) {
    Sprite* sprite = addSprite();
    sprite->runAction(RepeatForever::create(
        Animate::create(Animation::createWithFiles({FRAME_FILES[0], FRAME_FILES[1]}, 0.25f))));
    std::vector<int> shown;
    for (int step = 0; step < 8; ++step) {
        frames(1);
        shown.push_back(shownFrame(sprite));
    }
    // A round takes four steps; the fourth already shows frame 0 of the next, so no step is lost
    // at the turn.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationTest, RunsInASequenceAndKeepsItsLastFrameThere) {
    Sprite* sprite = addSprite();
    bool after = false;
    sprite->runAction(Sequence::create(
        Animate::create(Animation::createWithFiles({FRAME_FILES[0], FRAME_FILES[1]}, 0.25f)),
        DelayTime::create(0.25f), CallFunc::create([&after] { after = true; })));
    frames(4);
    EXPECT_EQ(shownFrame(sprite), 1);
    EXPECT_FALSE(after);
    // Two steps use up the delay, and the callback runs in the step that ends it.
    frames(2);
    EXPECT_TRUE(after);
    EXPECT_EQ(shownFrame(sprite), 1);
}

TEST_F(AnimationTest, StoppedHalfWayItKeepsTheFrameItShows) {
    Sprite* sprite = addSprite();
    sprite->runAction(Animate::create(Animation::createWithFiles(FRAME_FILES, 0.25f)));
    frames(3);
    sprite->stopAllActions();
    // Stopped at 0.375 s in frame 1; left running, it would have reached frame 2 by now.
    frames(4);
    EXPECT_EQ(shownFrame(sprite), 1);
}

TEST_F(AnimationTest, MissingPicturesAreLeftOutWithALogLine) {
    LogCapture log;
    Animation* animation =
        Animation::createWithFiles({FRAME_FILES[0], "frames/absent.png", FRAME_FILES[2]}, 0.1f);
    // No placeholder stands in for the absent picture.
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_TRUE(log.has({"frames/absent.png"}));
}

TEST_F(AnimationTest, OnANodeThatIsNoSpriteItDoesNothingButLog) {
    LogCapture log;
    Node* node = Node::create();
    node->setName("plain");
    m_scene->addChild(node);
    node->runAction(Animate::create(Animation::createWithFiles(FRAME_FILES, 0.1f)));
    frames(4);
    EXPECT_TRUE(log.has({"plain", "no sprite"}));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
