/*
 * Plays the home screen's entry on a fixed clock and checks where things are just before and just
 * after each stage. The table slides in first, then the button bar and the logo together, and last
 * the play button spins in and starts to take taps. The constants below add up these stages, so a
 * change to one duration in the screen shifts the times derived from it. Other tests follow play
 * to the food choice, the mascot, the music and the contact link with its panel, which depend on
 * the device language.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ChooseFood.h"
#include "HomeLayer.h"
#include "HomeTest.h"
#include "common/MySpriteButton.h"
#include "common/SoundPlayer.h"
#include "engine/fx/Armature.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using home_test::HomeTest;
using screens_test::TraceRecorder;

namespace {

// Times from the first frame of the running home screen.
constexpr float kTableIn = 1.0f;
// 1.0 + 0.5 = 1.5 s: the bar and the logo wait half a second after the table has landed.
constexpr float kBarStarts = kTableIn + 0.5f;
// 1.5 s, then 1.0 s of bar slide, a 0.8 s pause and 1.0 s of spin: the button is ready at 4.3 s.
constexpr float kPlaySpunIn = kBarStarts + 1.0f + 0.8f + 1.0f;

class HomeScreenTest : public HomeTest {
  protected:
    HomeLayer* runHome() {
        HomeLayer* home = HomeLayer::create();
        runWith(home);
        return home;
    }
    // Matches the whole text of an event, so the "effect " or "music " in front of the sound's
    // path is needed.
    static int count(const std::vector<std::string>& events, const std::string& event) {
        return int(std::count(events.begin(), events.end(), event));
    }
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
};

TEST_F(HomeScreenTest, TheTableSlidesInThenTheBarAndTheLogoArriveTogether) {
    TraceRecorder trace;
    HomeLayer* home = runHome();
    const float barStart = home->getButtonBar()->getPositionY();
    const float logoStart = home->getLogo()->getPositionY();
    EXPECT_FLOAT_EQ(home->getTable()->getPositionX(), -HomeLayer::kSlideDistance);

    seconds(kTableIn);
    EXPECT_NEAR(home->getTable()->getPositionX(), 0.0f, 1e-3);
    // Two frames short of 1.5 s, so nothing may have moved yet; the three frames that follow end
    // one frame past it.
    seconds(0.5f - 2.0f / 60);
    EXPECT_FLOAT_EQ(home->getButtonBar()->getPositionY(), barStart) << "waits 0.5 s more";
    EXPECT_EQ(count(trace.events(), "effect sound/ingredients_fly_in.mp3"), 0);
    seconds(3.0f / 60);
    EXPECT_EQ(count(trace.events(), "effect sound/ingredients_fly_in.mp3"), 1)
        << "the logo's whoosh as it starts";
    EXPECT_NE(home->getLogo()->getPositionY(), logoStart);
    EXPECT_NE(home->getButtonBar()->getPositionY(), barStart);

    // About 2.52 s, just after both have landed. The bar has gone up and the logo down by the same
    // distance.
    seconds(1.0f);
    EXPECT_NEAR(home->getButtonBar()->getPositionY(), barStart + HomeLayer::kSlideDistance, 1e-2);
    EXPECT_NEAR(home->getLogo()->getPositionY(), logoStart - HomeLayer::kSlideDistance, 1e-2);
    EXPECT_NEAR(home->getLogo()->getPositionY(), director()->getVisibleSize().height, 1e-2)
        << "the logo's top edge rests on the screen's top edge";
    EXPECT_EQ(count(trace.events(), "effect sound/ingredients_fly_in.mp3"), 2)
        << "and the bar's when it lands";
}

TEST_F(HomeScreenTest, PlayIgnoresTapsUntilItHasSpunInAndThenTakesOnlyOne) {
    TraceRecorder trace;
    HomeLayer* home = runHome();
    MySpriteButton* play = home->getPlayButton();
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->getScale(), 0.0f);
    // 3.4 s, which is 0.1 s into the spin that began at 3.3 s. The button is big enough to be hit,
    // so only its disabled state can refuse the tap.
    seconds(kBarStarts + 1.0f + 0.9f);
    ASSERT_GT(play->getScale(), 0.05f) << "spinning in, large enough to hit";
    tap(play);
    seconds(kPlaySpunIn - (kBarStarts + 1.0f + 0.9f) - 6.0f / 60);
    tap(play);  // released two frames before the spin ends
    EXPECT_EQ(count(trace.events(), "effect sound/play button_spin magnify.mp3"), 0);
    EXPECT_FALSE(play->isEnabled());

    seconds(4.0f / 60);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_NEAR(play->getScale(), 1.0f, 0.01f);
    // Three turns leave a rotation of 1080 degrees, which fmod brings to 0. A spin that stopped
    // just short would leave nearly 360 and fail.
    EXPECT_NEAR(std::fmod(play->getRotation(), 360.0f), 0.0f, 0.01f) << "three whole turns";
    tap(play);
    // The first tap has disabled the button, so this one must add no second sound.
    tap(play);
    EXPECT_EQ(count(trace.events(), "effect sound/play button_spin magnify.mp3"), 1);
    EXPECT_FALSE(play->isEnabled());
}

TEST_F(HomeScreenTest, PlaySpinsAwayAndPushesTheFoodChoiceOverTheLiveHomeScreen) {
    TraceRecorder trace;
    HomeLayer* home = runHome();
    // Kept so that the end of the test can tell the pushed scene from the one below it.
    engine::Scene* homeScene = director()->getRunningScene();
    seconds(kPlaySpunIn + 0.1f);
    tap(home->getPlayButton());
    seconds(1.0f);
    EXPECT_NEAR(home->getPlayButton()->getScale(), 0.0f, 1e-3);
    EXPECT_EQ(count(trace.events(), "effect sound/ingredients_out.mp3"), 0);
    // The sound comes 0.5 s after the 1.0 s spin, and the scene is pushed a second later, about
    // 2.5 s after the tap. The stack is checked on both sides of that moment.
    seconds(0.5f + 1.0f / 60);
    EXPECT_EQ(count(trace.events(), "effect sound/ingredients_out.mp3"), 1);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    seconds(1.0f);
    EXPECT_EQ(director()->getSceneStackSize(), 2u) << "pushed 1.5 s after the spin";
    EXPECT_TRUE(director()->isInTransition());
    seconds(0.8f);
    EXPECT_FALSE(director()->isInTransition());
    engine::Scene* top = director()->getRunningScene();
    ASSERT_NE(top, homeScene);
    EXPECT_NE(dynamic_cast<ChooseFood*>(top->getChildren().at(0)), nullptr);
    EXPECT_EQ(homeScene->getChildren().at(0), home) << "the home screen stays below";
}

TEST_F(HomeScreenTest, TheMascotWavesEveryFourSeconds) {
    HomeLayer* home = runHome();
    engine::Armature* mascot = home->getMascot();
    ASSERT_NE(mascot, nullptr);
    seconds(2.0f - 2.0f / 60);
    EXPECT_EQ(mascot->getAnimation()->getCurrentAnimationName(), "");
    seconds(2.0f / 60);
    EXPECT_EQ(mascot->getAnimation()->getCurrentAnimationName(), "Animation3");
    // The wave has 36 frames at 24 a second, so it lasts 1.5 s.
    const float waveEnds = 36.0f / 24.0f;
    seconds(waveEnds + 0.1f);
    EXPECT_FALSE(mascot->getAnimation()->isPlaying());
    // The clock now reads 5.9 s: 2.0 + 1.5 + 0.1 + 2.3. With a first wave at 2 s the next is due
    // at 6 s, and the last step reaches 6.1 s.
    seconds(4.0f - waveEnds - 0.2f);
    EXPECT_FALSE(mascot->getAnimation()->isPlaying());
    seconds(0.2f);
    EXPECT_TRUE(mascot->getAnimation()->isPlaying()) << "the next wave, 4 s after the first";
}

TEST_F(HomeScreenTest, TheHomeTuneReplacesTheLoadingTune) {
    TraceRecorder trace;
    // Something has to be playing already, or the home tune would have nothing to replace.
    SoundPlayer::getInstance()->playBackGroundMusic("sound/Kids Fun.mp3");
    runHome();
    EXPECT_EQ(trace.events(),
              (std::vector<std::string>{"music sound/Kids Fun.mp3", "music sound/start page.mp3"}));
}

// The frame size, and the gap expected between the top of the visible area and the logo's top
// edge.
struct LogoCase {
    float width, height;
    float restBelowTop;
};

class LogoPlaceTest : public HomeScreenTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoPlaceTest, TheLogoRestsLowerOnlyOnVeryTallScreens) {
    useFrame(GetParam().width, GetParam().height);
    HomeLayer* home = runHome();
    seconds(kBarStarts + 1.1f);
    // The visible area need not begin at 0, so its origin is added to get the true top.
    const float top = director()->getVisibleOrigin().y + director()->getVisibleSize().height;
    EXPECT_NEAR(top - home->getLogo()->getPositionY(), GetParam().restBelowTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frames, LogoPlaceTest,
                         ::testing::Values(LogoCase{640, 960, 0}, LogoCase{1080, 1920, 0},
                                           LogoCase{1440, 3200, 80}));

TEST_F(HomeScreenTest, TheContactLinkIsOnlyOnChineseDevices) {
    EXPECT_EQ(runHome()->getContactLink(), nullptr);
    // The first home screen has to go before a second one is run. The language is changed before
    // that one is made, since the link is present or absent from the start.
    director()->reset();
    ASSERT_TRUE(engine::Device::setLanguageCode("zh_CN.UTF-8"));
    HomeLayer* home = runHome();
    ASSERT_NE(home->getContactLink(), nullptr);
    EXPECT_EQ(home->getContactLink()->getTitleText(), "联系我们");
    const engine::Size visible = director()->getVisibleSize();
    // The link's point (80, 40) is expected 15 in from the right edge of the screen and 5 down
    // from the top.
    const engine::Vec2 topRight = home->getContactLink()->convertToWorldSpace(engine::Vec2(80, 40));
    EXPECT_NEAR(topRight.x, visible.width - 15, 0.01f);
    EXPECT_NEAR(topRight.y, visible.height - 5, 0.01f);
}

TEST_F(HomeScreenTest, ThePanelOpensItsPagesAndClosesOnAReleaseOffTheLinks) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them, taking the last argument of the command as
    // the address. The handler refers to a local vector, so it must not outlive this test.
    engine::Device::setOpenURLHandler([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    ASSERT_TRUE(engine::Device::setLanguageCode("zh"));
    HomeLayer* home = runHome();
    tap(home->getContactLink());
    engine::ui::Layout* panel = home->getContactPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(1500, 1500));

    tap(panel->getChildByName("link_agreement"));
    tap(panel->getChildByName("link_privacy"));
    EXPECT_EQ(opened,
              (std::vector<std::string>{HomeLayer::userAgreementUrl, HomeLayer::privacyPolicyUrl}));
    EXPECT_EQ(home->getContactPanel(), panel) << "the links leave the panel open";

    // A point near the lower-left corner, away from both links. It needs tapAt because there is no
    // node to aim at.
    tapAt(engine::Vec2(40, 40));
    EXPECT_EQ(home->getContactPanel(), nullptr);
    EXPECT_EQ(home->getChildByName("contact_panel"), nullptr) << "gone from the screen";
    EXPECT_EQ(opened.size(), 2u);
    engine::Device::setOpenURLHandler(nullptr);
}

TEST_F(HomeScreenTest, BothScreensCanBeMadeByName) {
    // The factory's result is cast to Ref first and then to the screen's class. An unknown name
    // would end as null and fail the check.
    engine::Ref* home = dynamic_cast<engine::Ref*>(DynObject::createDynObject("HomeLayer"));
    EXPECT_NE(dynamic_cast<HomeLayer*>(home), nullptr);
    engine::Ref* choice = dynamic_cast<engine::Ref*>(DynObject::createDynObject("ChooseFood"));
    EXPECT_NE(dynamic_cast<ChooseFood*>(choice), nullptr);
}

}  // namespace
