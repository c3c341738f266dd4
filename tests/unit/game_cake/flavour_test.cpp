/*
 * Plays the flavour screen with simulated touches on a stepped clock and checks what a child would
 * see, hear and keep. A test enters a SelectLayer through the fixture, lets the opening sweep
 * pass, taps pictures by index, then reads the screen's getters, the recorded trace and the global
 * g_choose_waste. That global outlives a screen, so SetUp puts it back to a known flavour.
 * Pictures have to be in the CakePack before the screen is created. Times matter throughout: many
 * checks bracket an animation by looking shortly before and shortly after its end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "CakeTest.h"
#include "MakeScene/MakeScene.h"
#include "SelectLayer/SelectLayer.h"
#include "SharedGlobals.h"
#include "common/KDGridView.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

using cake_test::CakePack;
using cake_test::CakeTest;
using cake_test::TraceRecorder;

namespace {

class FlavourTest : public CakeTest {
  protected:
    // The base SetUp runs first, then the pack gets one choose_ and one brand_ picture per entry
    // of tastPath. Starting from "strawberry" means that a later "vanilla" or "greentea" can have
    // come from nothing but a tap in the test.
    void SetUp() override {
        CakeTest::SetUp();
        for (const char* flavour : SelectLayer::tastPath) {
            CakePack::get().picture(std::string("png/cake/select/choose_") + flavour + ".png", 230,
                                    300);
            CakePack::get().picture(std::string("png/cake/select/brand_") + flavour + ".png", 80,
                                    80);
        }
        CakePack::get().picture("ui/tips/text_flavor.png", 480, 220);
        CakePack::get().copyAsset("particles", "particles/knifeParticl.plist");
        g_choose_waste = "strawberry";
    }
    // Returns at the start of the sweep, for tests that watch the sweep itself or need no tap.
    SelectLayer* enter() {
        SelectLayer* screen = SelectLayer::create();
        pushWith(screen);
        return screen;
    }
    // Past the opening sweep: the strip takes taps.
    SelectLayer* enterAndWait() {
        SelectLayer* screen = enter();
        seconds(1.6f);
        return screen;
    }
    // A raw index into the screen's pictures, in strip order; at() leaves no room for an index out
    // of range, so callers stay within the five flavours.
    static engine::Sprite* picture(SelectLayer* screen, int index) {
        return screen->getPictures().at(size_t(index));
    }
    // The finger drags the strip sideways by `distance` in 20-point moves.
    static void dragStrip(float distance) {
        engine::Vec2 at(320, 500);
        engine::input::touchBegan(at);
        frames(1);
        const float step = distance > 0 ? 20.0f : -20.0f;
        for (float done = 0; std::fabs(done) < std::fabs(distance); done += step) {
            at.x += step;
            engine::input::touchMoved(at);
            frames(1);
        }
        engine::input::touchEnded(at);
        seconds(1.0f);
    }
};

// Index 3 is "greentea" and index 1 is "vanilla". Each drag brings the wanted picture under the
// finger first. The trace starts after entry and must hold one line per choice, so a drag that
// chose a flavour on its way would show up as an extra count.
TEST_F(FlavourTest, TheLastFlavourTappedIsTheOneKept) {
    SelectLayer* screen = enterAndWait();
    TraceRecorder trace;
    dragStrip(-700);
    tap(picture(screen, 3));
    EXPECT_EQ(g_choose_waste, "greentea");
    dragStrip(700);
    tap(picture(screen, 1));
    EXPECT_EQ(g_choose_waste, "vanilla");
    EXPECT_EQ(trace.count("flavour greentea"), 1u);
    EXPECT_EQ(trace.count("flavour vanilla"), 1u);
}

// The sound is searched for as a substring because a trace line carries more than the file name.
// The second tap must neither repeat the sound nor undo the choice, hence the check that the next
// button is still showing.
TEST_F(FlavourTest, TheSameFlavourTwiceSoundsOnce) {
    SelectLayer* screen = enterAndWait();
    TraceRecorder trace;
    tap(picture(screen, 0));
    tap(picture(screen, 0));
    const auto& events = trace.events();
    EXPECT_EQ(std::count_if(
                  events.begin(), events.end(),
                  [](const std::string& e) { return e.find("choose.mp3") != std::string::npos; }),
              1);
    EXPECT_TRUE(screen->getNextButton()->isVisible());
}

// Samples the offset before each of 80 frames, about 1.33 s, which covers the way out and part of
// the way back. The tap that follows must change nothing. The same tap 0.2 s later is the
// counterpart: it works, so the first one was refused because of the sweep and not because it
// missed the picture.
TEST_F(FlavourTest, TheStripTakesNoTapUntilItsSweepIsOver) {
    SelectLayer* screen = enter();
    engine::ui::ScrollView* strip = screen->getGrid()->getScrollView();
    float furthest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        // Offsets run negative as the strip moves left, so the furthest point is the minimum.
        furthest = std::min(furthest, strip->getContentOffset().x);
        frames(1);
    }
    // To -1020 in 1.0 s, give or take the one frame where the way back takes over.
    EXPECT_NEAR(furthest, -1020.0f, 1020.0f / 60.0f + 0.1f) << "the sweep";
    tap(picture(screen, 0));
    EXPECT_EQ(screen->getChosenIndex(), -1);
    EXPECT_FALSE(screen->getNextButton()->isVisible());
    seconds(0.2f);
    EXPECT_NEAR(strip->getContentOffset().x, 0.0f, 0.01f) << "and back";
    tap(picture(screen, 0));
    EXPECT_EQ(screen->getChosenIndex(), 0);
    EXPECT_TRUE(screen->getNextButton()->isVisible());
}

// A new screen keeps the flavour in the global but starts without a choice of its own, so the next
// button waits for a fresh tap.
TEST_F(FlavourTest, EnteringAgainKeepsTheFlavourAndHidesNext) {
    SelectLayer* screen = enterAndWait();
    tap(picture(screen, 1));
    ASSERT_EQ(g_choose_waste, "vanilla");
    // Resetting the director and draining the pool let go of the first screen before the second is
    // built; the old pointer must not be used from here on.
    director()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    SelectLayer* again = enterAndWait();
    EXPECT_EQ(g_choose_waste, "vanilla");
    EXPECT_FALSE(again->getNextButton()->isVisible());
    tap(picture(again, 0));
    EXPECT_TRUE(again->getNextButton()->isVisible());
}

TEST_F(FlavourTest, TheFirstTapSendsTheRestingHintAway) {
    SelectLayer* screen = enterAndWait();
    engine::Sprite* hint = screen->getHint();
    ASSERT_NE(hint, nullptr);
    // The test reads the sprite after the screen has dropped it, so it holds a reference of its
    // own until the end. Without it, the getParent() calls below could touch a deleted node.
    hint->retain();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_NEAR(hint->getPositionY(), origin.y + visible.height + 100, 0.5f) << "at rest";
    tap(picture(screen, 0));
    // The screen forgets the hint at the tap while the sprite is still flying off. Looks at 0.9 s
    // and 1.1 s enclose the one-second flight.
    EXPECT_EQ(screen->getHint(), nullptr);
    seconds(0.9f);
    EXPECT_NE(hint->getParent(), nullptr);
    seconds(0.2f);
    EXPECT_EQ(hint->getParent(), nullptr) << "up by 1000 in 1 s, then gone";
    hint->release();
}

TEST_F(FlavourTest, LabelsScrollWithTheStripAndStayWhileACakeHops) {
    SelectLayer* screen = enterAndWait();
    engine::Node* container = screen->getGrid()->getContainer();
    std::vector<engine::Node*> labels;
    for (engine::Node* child : container->getChildren()) {
        // The labels are picked out of the container by their z order of 50, one per flavour. They
        // are children of the container and not of the pictures, which is why a hop leaves them in
        // place while a scroll takes them along.
        if (child->getLocalZOrder() == 50)
            labels.push_back(child);
    }
    ASSERT_EQ(labels.size(), 5u);
    const engine::Vec2 labelInWorld = labels[1]->convertToWorldSpaceAR(engine::Vec2::ZERO);
    // Measured before the tap, while the picture is at rest: the label stands at x 43 in its
    // picture's own space.
    EXPECT_NEAR(labelInWorld.x, picture(screen, 1)->convertToWorldSpace({43, 45}).x, 0.5f);
    tap(picture(screen, 1));
    seconds(0.7f);
    EXPECT_GT(picture(screen, 1)->getPositionY(), 1.0f) << "the cake hops";
    EXPECT_EQ(labels[1]->convertToWorldSpaceAR(engine::Vec2::ZERO), labelInWorld);
    screen->getGrid()->getScrollView()->setContentOffset(engine::Vec2(-300, 0));
    EXPECT_NEAR(labels[1]->convertToWorldSpaceAR(engine::Vec2::ZERO).x, labelInWorld.x - 300,
                0.01f);
}

// The second tap comes mid-hop, so the first picture must drop to height 0 at once, with no action
// left to lift it again. The sparkle moves on too: its parent is now the second grid item.
TEST_F(FlavourTest, ThePreviousChoiceStopsHoppingAtItsRestHeight) {
    SelectLayer* screen = enterAndWait();
    tap(picture(screen, 0));
    seconds(0.7f);
    ASSERT_GT(picture(screen, 0)->getPositionY(), 1.0f);
    tap(picture(screen, 1));
    EXPECT_EQ(picture(screen, 0)->getPositionY(), 0.0f);
    EXPECT_EQ(picture(screen, 0)->getNumberOfRunningActions(), 0u);
    engine::ParticleSystem* sparkle = screen->getSparkle();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getParent(), screen->getGrid()->getItems().at(1));
    EXPECT_EQ(sparkle->getScale(), 1.5f);
}

TEST_F(FlavourTest, NextFadesOverToTheBatterWithTheChosenFlavour) {
    // The batter screen shows these tools, so their pictures are written before the next button
    // can lead there.
    for (const char* tool : MakeScene::toolPath)
        CakePack::get().picture(std::string("png/cake/make/make_") + tool + "0.png", 120, 120);
    SelectLayer* screen = enterAndWait();
    tap(picture(screen, 1));
    TraceRecorder trace;
    tap(screen->getNextButton());
    EXPECT_EQ(std::count_if(trace.events().begin(), trace.events().end(),
                            [](const std::string& e) {
                                return e.find("button_general.mp3") != std::string::npos;
                            }),
              1);
    // Half a second in, the fade is still running; at about 1.1 s it is over and the running scene
    // is the batter. Its single child is the MakeScene layer.
    seconds(0.5f);
    EXPECT_TRUE(director()->isInTransition());
    seconds(0.6f);
    engine::Scene* batter = director()->getRunningScene();
    ASSERT_EQ(batter->getChildrenCount(), 1u);
    auto* make = dynamic_cast<MakeScene*>(batter->getChildren().at(0));
    ASSERT_NE(make, nullptr);
    EXPECT_TRUE(make->getTool(7)->isVisible()) << "the vanilla chosen";
    EXPECT_FALSE(make->getTool(6)->isVisible());
    EXPECT_EQ(director()->getSceneStackSize(), 2u) << "the batter takes the flavours' place";
}

// Compares the button with the visible area rather than with fixed coordinates, since origin and
// size differ among these three aspect ratios. The right margin stays 10 and the lower one 160.
TEST_F(FlavourTest, TheNextButtonKeepsItsMarginsOnEveryFrame) {
    const engine::Size frameSizes[] = {{640, 960}, {1080, 1920}, {1536, 2048}};
    for (const engine::Size& frameSize : frameSizes) {
        SCOPED_TRACE(std::to_string(int(frameSize.width)));
        useFrame(frameSize.width, frameSize.height);
        SelectLayer* screen = enter();
        engine::ui::Button* next = screen->getNextButton();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        const engine::Size visible = director()->getVisibleSize();
        const engine::Size& size = next->getContentSize();
        // Scaling would shift the corners that convertToWorldSpace returns, so the margins are
        // measured at scale 1.
        next->setScale(1.0f);
        EXPECT_NEAR(
            origin.x + visible.width - next->convertToWorldSpace(engine::Vec2(size.width, 0)).x,
            10.0f, 0.01f);
        EXPECT_NEAR(next->convertToWorldSpace(engine::Vec2::ZERO).y - origin.y, 160.0f, 0.01f);
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
}

}  // namespace
