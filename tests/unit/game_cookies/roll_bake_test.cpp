// The rolling table and the oven on their real scene files (without pictures: the sizes the
// touches need are given to the nodes): rolling time, the pin's turn, the stars and the cut,
// the oven's button and loop, the popping cookies and the one choice.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CookieBake/CookieBake.h"
#include "CookieCut/CookieCut.h"
#include "CookieRoll/CookieRoll.h"
#include "CookieTestSupport.h"
#include "DecorationLayer/DecorationLayer.h"
#include "HomeScene.h"
#include "PelmoraFoodData.h"
#include "common/FrameStatus.h"
#include "common/MoveHideShade.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/director/Transition.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/studio/AudioComponent.h"
#include "engine/ui/CheckBox.h"
#include "tests/support/SharedGLContext.h"
#include "tests/support/SoundStandIn.h"

namespace {

using cookie_test::CookieTest;

// Trace lines of the kinds a test asks about, with the frame they came in.
class TraceLog {
  public:
    // The sink keeps a pointer to this object, so the log must not be copied or moved while it is
    // in place. The destructor takes the sink out again before the lines go away.
    TraceLog() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            std::map<std::string, std::string> line(fields.begin(), fields.end());
            // Written after the fields are copied, so these two keys win over fields of the same
            // name, and find() can count on "event" being there.
            line["event"] = event;
            line["frame"] = std::to_string(engine::Director::getInstance()->getTotalFrames());
            m_lines.push_back(line);
        });
    }
    ~TraceLog() { engine::setTraceSink(nullptr); }
    // The lines of `event` whose `field` is `value` (any value when empty).
    std::vector<std::map<std::string, std::string>> find(const std::string& event,
                                                         const std::string& field = "",
                                                         const std::string& value = "") const {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& line : m_lines) {
            if (line.at("event") != event)
                continue;
            auto it = line.find(field);
            // With no field given the event alone decides. With a field but no value the line must
            // have that field, whatever it holds; a line without it is left out.
            if (field.empty() ||
                (it != line.end() && (value.empty() || endsWith(it->second, value))))
                found.push_back(line);
        }
        return found;
    }

  private:
    // Sounds of scene files are reported with their full path.
    static bool endsWith(const std::string& text, const std::string& end) {
        // Values are compared by their ending, so "0" would also match "10". The stages and shapes
        // asked for here have one digit. The length is checked first because the subtraction would
        // wrap around for a shorter text.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    std::vector<std::map<std::string, std::string>> m_lines;
};

// Goes through the node's own space, so anchor, scale and the parents' places are all taken into
// account; getPosition() would give the anchor point in the parent's space.
engine::Vec2 worldCentre(engine::Node* node) {
    return node->convertToWorldSpace(NodeHelper::getNodeCenterLocal(node));
}

class RollingTest : public CookieTest {
  protected:
    // Only prepares the files and the flavour. The screen is made by build(), so a test can still
    // change the scene file in between.
    void SetUp() override {
        CookieTest::SetUp();
        copyAsset("scenes", CookieRoll::kSceneFile);
        copyAsset("particles", "particle/start_1.plist");
        PelmoraFoodData::setCookieFlavor(6);
    }
    // The screen with the pin arrived and resting between two shakes.
    void build() {
        screen = CookieRoll::create();
        ASSERT_NE(screen, nullptr);
        // The sizes of the pin's and the first dough's pictures.
        node("tool")->setContentSize(engine::Size(360, 80));
        // The touches and the rolling area work with node sizes, and without pictures the nodes
        // have none. Both are set before the screen runs and the pin comes in.
        node("dough0")->setContentSize(engine::Size(460, 330));
        runWith(screen);
        seconds(2.0f);
        ASSERT_NE(screen->getPinMover(), nullptr);
    }
    engine::Node* node(const std::string& name) const {
        return screen->getStudioLayer()->getNodeByName(name);
    }
    // Worked out afresh on each call from where dough0 is at that moment. A test that needs a
    // fixed border has to keep the result.
    engine::Rect area() const { return NodeHelper::getNodeRectInWorld(node("dough0")); }
    // A finger on the pin that moves its centre onto the dough in one move.
    void touchTheDough() {
        // The finger goes down exactly on the pin's centre, so wherever it moves the centre goes
        // with it, here to the middle of the dough.
        const engine::Vec2 pin = worldCentre(node("tool"));
        engine::input::touchBegan(pin);
        engine::input::touchMoved(engine::Vec2(area().getMidX(), area().getMidY()));
    }
    // A finger that lands on the pin, which lies on the dough, and moves a little.
    void rollAgain() {
        const engine::Vec2 pin = worldCentre(node("tool"));
        engine::input::touchBegan(pin);
        engine::input::touchMoved(pin + engine::Vec2(4, 0));
    }
    size_t stages(const std::string& stage) const {
        return trace.find("stage", "stage", stage).size();
    }

    // Made with the fixture and destroyed after TearDown, so it hears the whole test, the set-up
    // included.
    TraceLog trace;
    CookieRoll* screen = nullptr;
};

TEST_F(RollingTest, APinReleasedBesideTheDoughSpringsBackAndShakesAgain) {
    build();
    engine::Node* pin = node("tool");
    const engine::Vec2 rest = pin->getPosition();
    engine::input::touchBegan(worldCentre(pin));
    // Far enough for the pin to move, but to the left and down, away from the dough. The shaking
    // must stop as soon as the finger takes the pin.
    engine::input::touchMoved(worldCentre(pin) + engine::Vec2(-150, -40));
    EXPECT_EQ(pin->getActionByTag(CookieRoll::kShakeTag), nullptr);
    engine::input::touchEnded(worldCentre(pin));
    // The way back takes 0.2 s, which is 12 frames: still under way after 11, exactly at rest
    // after the twelfth, and shaking again in that same frame.
    frames(11);
    EXPECT_NE(pin->getPosition(), rest);
    frames(1);
    EXPECT_EQ(pin->getPosition(), rest);
    EXPECT_NE(pin->getActionByTag(CookieRoll::kShakeTag), nullptr);
    EXPECT_EQ(screen->getPinMover()->getMoveType(), 0);
    // Longer than the 2.6 s of rolling that bring the first stage, so a touch wrongly taken as
    // reaching the dough would have made it grow.
    seconds(3.0f);
    EXPECT_EQ(node("dough0")->getOpacity(), 255);
    EXPECT_EQ(node("dough1")->getOpacity(), 0);
    EXPECT_EQ(stages("0"), 0u);
}

TEST_F(RollingTest, TheRollingTimeAddsUpOverTouchesAndTurnsThePinAt2_6Seconds) {
    build();
    touchTheDough();
    EXPECT_EQ(screen->getPinMover()->getMoveType(), 1);
    EXPECT_TRUE(node("title_v")->isVisible());
    frames(60);
    engine::input::touchEnded(worldCentre(node("tool")));
    seconds(2.0f);  // lifted: nothing grows
    EXPECT_EQ(stages("0"), 0u);
    rollAgain();
    // 60 frames before the lift and 96 after it make 156, which is 2.6 s. The stage is missing at
    // 155 and there at 156, and the 120 frames in between with the finger up do not count.
    frames(95);
    EXPECT_EQ(stages("0"), 0u);
    frames(1);
    ASSERT_EQ(stages("0"), 1u) << "after 1.0 + 1.6 s of rolling";
    EXPECT_FALSE(node("title_v")->isVisible());
    EXPECT_TRUE(node("title_h")->isVisible());
    // The quarter turn takes 0.3 s, 18 frames: after 17 it is not quite there, after the next it
    // is exactly -90.
    frames(17);
    EXPECT_GT(node("tool")->getRotation(), -90.0f);
    frames(1);
    EXPECT_FLOAT_EQ(node("tool")->getRotation(), -90.0f);
    engine::input::touchEnded(worldCentre(node("tool")));
}

TEST_F(RollingTest, OnTheDoughThePinStopsAtTheBorderWhileTheFingerGoesOn) {
    build();
    touchTheDough();
    const engine::Rect rolling = area();
    // One point far below the dough and one beyond its right side. It is the pin's centre that is
    // held inside the area; its ends may stick out.
    for (const engine::Vec2& far : {engine::Vec2(320, 20), engine::Vec2(630, 480)}) {
        engine::input::touchMoved(far);
        const engine::Vec2 pin = worldCentre(node("tool"));
        EXPECT_TRUE(rolling.containsPoint(pin)) << pin.x << "," << pin.y;
    }
    engine::input::touchEnded(engine::Vec2(630, 480));
}

// A finger held still on the dough keeps it growing: the whole 7.8 s in one touch.
TEST_F(RollingTest, After7_8SecondsTheStarsComeAndTheCuttingFollowsWithoutAFade) {
    build();
    touchTheDough();
    // 7.8 s are 468 frames, so the last stage must be missing after 467 and come with the next
    // one.
    frames(467);
    EXPECT_EQ(stages("3"), 0u);
    frames(1);
    ASSERT_EQ(stages("3"), 1u);
    engine::Node* pin = node("tool");
    // The pin has lost its components, the mover among them, which is why the rest of the touch
    // below cannot move it any more.
    EXPECT_TRUE(pin->getComponents().empty());
    EXPECT_EQ(trace.find("effect", "path", "sound/other/draw_success.mp3").size(), 1u);
    // The stars have no name to look up, so they are found by type among the screen's own
    // children. The first particle system wins.
    engine::ParticleSystem* stars = nullptr;
    for (engine::Node* child : screen->getChildren())
        stars = stars ? stars : dynamic_cast<engine::ParticleSystem*>(child);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getLocalZOrder(), 50);
    const engine::Vec2 centre = worldCentre(node("dough"));
    EXPECT_NEAR(stars->getPosition().x, centre.x, 0.01f);
    EXPECT_NEAR(stars->getPosition().y, centre.y, 0.01f);
    EXPECT_FLOAT_EQ(node("dough")->getScale(), 1.0f);
    // The rest of the held touch does nothing.
    const engine::Vec2 stopped = pin->getPosition();
    engine::input::touchMoved(engine::Vec2(100, 100));
    EXPECT_EQ(pin->getPosition(), stopped);
    engine::input::touchEnded(engine::Vec2(100, 100));
    engine::Scene* rolling = screen->getScene();
    // The cutting follows 36 frames, 0.6 s, after the stars. The frame that changes the scene
    // already has the cutting screen in it, with no transition scene around it.
    frames(35);
    EXPECT_EQ(director()->getRunningScene(), rolling);
    frames(1);
    engine::Scene* next = director()->getRunningScene();
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(next), nullptr);
    ASSERT_FALSE(next->getChildren().empty());
    EXPECT_NE(dynamic_cast<CookieCut*>(next->getChildren().front()), nullptr);
}

TEST_F(RollingTest, ADoughWithoutPose2StillReachesTheLastStageOnTime) {
    std::ifstream in(pack.path() + "kelvra/" + CookieRoll::kSceneFile);
    nlohmann::json scene = nlohmann::json::parse(in);
    // The copy in the test's own pack is changed, and build() reads it afterwards. Written back
    // under the same name, so the screen needs no special case.
    scene["timeline"]["clips"].erase("2");
    pack.write(std::string("kelvra/") + CookieRoll::kSceneFile, scene.dump());
    build();
    touchTheDough();
    // Stage 2 comes from the fade at 5.2 s and from the stretch through poses "2" and "3".
    frames(467);
    EXPECT_EQ(stages("2"), 1u);
    EXPECT_EQ(stages("3"), 0u);
    // This frame brings two lines at once: the second "2", from the stretch that found no pose to
    // stop at, and the "3". A missing pose must not delay the end.
    frames(1);
    EXPECT_EQ(stages("2"), 2u);
    EXPECT_EQ(stages("3"), 1u);
    engine::input::touchEnded(engine::Vec2(100, 100));
}

TEST_F(RollingTest, ResetRollsAfreshUntilTheDoughIsRolled) {
    build();
    auto* reset = dynamic_cast<engine::ui::Widget*>(node("btn_reset"));
    ASSERT_NE(reset, nullptr);
    // The handler is called directly, without a finger on the button. One frame is enough for the
    // director to change scenes.
    screen->touchEnd(reset);
    frames(1);
    engine::Scene* fresh = director()->getRunningScene();
    ASSERT_NE(fresh, nullptr);
    ASSERT_FALSE(fresh->getChildren().empty());
    auto* again = dynamic_cast<CookieRoll*>(fresh->getChildren().front());
    ASSERT_NE(again, nullptr);
    // The type alone would not show a restart, since the old screen has the same one. A different
    // object does.
    EXPECT_NE(again, screen);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(fresh), nullptr);
}

// The oven with baked cookie pictures of the decoration size, so the cookies can be touched.
class BakingTest : public CookieTest {
  protected:
    void SetUp() override {
        CookieTest::SetUp();
        ASSERT_NE(test_support::sharedGLContext(), nullptr);
        copyAsset("scenes", CookieBake::kSceneFile);
        copyAsset("particles", "particles/mixEndParticle.plist");
        pack.write("kelvra/sound/baking.mp3", test_support::soundStandIn());
        PelmoraFoodData::setCookieFlavor(7);
        // The place in this list is the place on the tray: place 2 holds shape 5, and shape 2 lies
        // on both place 0 and place 1. It has to be set before the screen is created.
        PelmoraFoodData::setCookieShapes({2, 2, 5, 0, 1, 3});
        for (int shape = 0; shape < 6; ++shape)
            picture("kelvra/png/cookies/6/cookies7/cookies7_" + std::to_string(shape) + ".png");
    }
    void TearDown() override {
        // Every test writes its pictures under the same names, so the textures are dropped and the
        // next test reads its own files.
        engine::TextureCache::getInstance()->removeAllTextures();
        CookieTest::TearDown();
    }
    void picture(const std::string& relative) {
        std::filesystem::path path = pack.path() + relative;
        std::filesystem::create_directories(path.parent_path());
        engine::Image image;
        // Four bytes a pixel, 360 x 360 x 4 = 518400 in all, each set to 200. The cast makes the
        // multiplication run in size_t.
        image.initWithRawData(std::vector<uint8_t>(size_t(kCookieSide) * kCookieSide * 4, 200),
                              kCookieSide, kCookieSide);
        image.savePng(path.string(), true);
    }
    // Does not wait for the tray, so that a test can look at the time when the button is still
    // off.
    void build() {
        screen = CookieBake::create();
        ASSERT_NE(screen, nullptr);
        runWith(screen);
    }
    engine::Node* node(const std::string& name) const {
        return screen->getStudioLayer()->getNodeByName(name);
    }
    engine::ui::CheckBox* button() const {
        return dynamic_cast<engine::ui::CheckBox*>(node("button"));
    }
    void press() { holdPress(screen, button(), 1.0f / 60); }
    // Built, tray in, pressed, and the cookies out with touches back.
    void bakeAll() {
        build();
        seconds(0.75f);
        press();
        // 4.5 s of baking, 1.5 s until touches are given back, and 0.1 s to spare.
        seconds(4.5f + 1.5f + 0.1f);
    }
    // Gives the first child of the place's holder, or null when the holder is missing or empty. A
    // chosen cookie moves over to the screen, so keep the pointer from before the tap if it is
    // needed later.
    engine::Node* cookie(int place) const {
        engine::Node* holder = node("cookie_" + std::to_string(place));
        return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
    }
    // Down and up in the same frame, with separate points so that a release beside the cookie can
    // be tried too.
    static void tap(const engine::Vec2& at, const engine::Vec2& up) {
        engine::input::touchBegan(at);
        engine::input::touchEnded(up);
    }
    // Counts every stored choice whatever its shape, so a second choice of the same shape would
    // show up as well.
    size_t chosenShapes() const { return trace.find("food", "cookieShape").size(); }

    static constexpr int kCookieSide = 360;
    TraceLog trace;
    CookieBake* screen = nullptr;
};

TEST_F(BakingTest, TwoQuickPressesBakeOnceWithTouchesOffUntilTheCookiesAreOut) {
    build();
    frames(41);
    EXPECT_FALSE(button()->isEnabled()) << "the tray is still going in";
    frames(2);
    ASSERT_TRUE(button()->isEnabled());
    EXPECT_TRUE(node("close")->isVisible());
    EXPECT_FALSE(node("open")->isVisible());
    press();
    // The second press comes while the oven is starting, and must not start a second loop or bake
    // again.
    press();
    EXPECT_EQ(trace.find("effect", "path", "sound/baking.mp3").size(), 1u);
    // Kept because the screen sets its own id back to -1 when baking ends, and the test still has
    // to ask whether that very sound has stopped.
    const int loop = screen->getLoopSoundId();
    ASSERT_NE(loop, -1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(node("light")->isVisible());
    // 4.5 s are 270 frames. The second press held for one of them and 268 pass here, so the oven
    // is still closed; the next frame is the 270th and opens it.
    seconds(4.5f - 2.0f / 60);
    EXPECT_FALSE(node("open")->isVisible());
    frames(1);
    EXPECT_TRUE(node("open")->isVisible());
    EXPECT_FALSE(node("close")->isVisible());
    EXPECT_EQ(screen->getLoopSoundId(), -1);
    EXPECT_NE(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    EXPECT_TRUE(node("light")->isVisible()) << "it keeps flickering";
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    seconds(1.5f);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(node("text")->isVisible());
}

TEST_F(BakingTest, LeavingWhileTheOvenRunsStopsItsLoopAndGivesTouchesBack) {
    build();
    seconds(0.75f);
    press();
    const int loop = screen->getLoopSoundId();
    seconds(1.0f);
    // The tag travels inside the pointer argument itself and points to nothing. Widening it to
    // intptr_t first makes the size fit the cast.
    screen->onPositiveClick(reinterpret_cast<void*>(intptr_t(CookieBake::kStartOverTag)));
    seconds(2.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_NE(engine::AudioEngine::getInstance()->getEffectState(loop),
              engine::EffectState::Playing);
    // The dispatcher belongs to the director and not to the screen. Had it stayed off, the home
    // screen would get no touches either.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(BakingTest, EachCookiePopsInItsTurnTheLastAt3_25Seconds) {
    build();
    seconds(0.75f);
    press();
    seconds(4.5f);
    ASSERT_TRUE(node("open")->isVisible()) << "baking is done";
    for (int place = 0; place < CookieBake::kPlaces; ++place) {
        ASSERT_NE(cookie(place), nullptr) << place;
        EXPECT_EQ(cookie(place)->getTag(), place);
    }
    const unsigned done = director()->getTotalFrames();
    for (int place : {0, 5}) {
        // Place 0 pops 1.5 s after the door opens, place 5 at 1.5 + 5 x 0.35 = 3.25 s, which are
        // frames 90 and 195. The added 0.5 rounds to the nearest frame instead of cutting off.
        const unsigned pop = done + unsigned((1.5f + 0.35f * float(place)) * 60 + 0.5f);
        // Waits up to an absolute frame, so the 6 frames spent watching the first cookie are taken
        // off: 195 - 96 leaves 99 for the last. The places must therefore go up in time.
        frames(int(pop - director()->getTotalFrames()));
        EXPECT_FLOAT_EQ(cookie(place)->getScale(), 1.0f) << place;
        frames(6);
        EXPECT_GT(cookie(place)->getScale(), 1.05f) << place;
    }
}

TEST_F(BakingTest, TheChosenCookieStoresItsShapeFliesToTheMiddleAndIsTheOnlyOne) {
    bakeAll();
    engine::Node* third = cookie(2);
    ASSERT_NE(third, nullptr);
    // Pressed on a cookie, released beside it: nothing.
    tap(worldCentre(cookie(1)), engine::Vec2(320, 940));
    EXPECT_EQ(chosenShapes(), 0u);
    tap(worldCentre(third), worldCentre(third));
    // This tap hits another cookie while the first choice is already made, and must not store
    // anything.
    tap(worldCentre(cookie(4)), worldCentre(cookie(4)));
    ASSERT_EQ(chosenShapes(), 1u);
    EXPECT_EQ(trace.find("food", "cookieShape", "5").size(), 1u);
    EXPECT_EQ(PelmoraFoodData::getShape(), 5u);
    // The cookie has left its holder in the pan for the screen, so it can fly on its own to the
    // middle.
    EXPECT_EQ(third->getParent(), screen);
    // 1.3 s are 78 frames. One frame before that the cookie has already arrived at full size, and
    // the oven's scene is still the running one.
    frames(77);
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(third->getScale(), 1.0f);
    EXPECT_NEAR(worldCentre(third).x, visible.width / 2, 0.01f);
    EXPECT_NEAR(worldCentre(third).y, visible.height / 2, 0.01f);
    EXPECT_EQ(director()->getRunningScene(), screen->getScene());
    // 1.3 s after the tap the decoration screen replaces the oven, without a transition.
    frames(2);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<DecorationLayer*>(running->getChildren().front()), nullptr);
}

TEST_F(BakingTest, FourShapesGiveFourCookiesAndTheChoiceStillWorks) {
    // Replaces the six shapes of SetUp before the screen is built. Places 0 to 3 get a cookie,
    // place 4 stays empty, and place 3 holds shape 0, a valid choice like the others.
    PelmoraFoodData::setCookieShapes({3, 1, 4, 0});
    bakeAll();
    EXPECT_NE(cookie(3), nullptr);
    EXPECT_EQ(cookie(4), nullptr);
    tap(worldCentre(cookie(3)), worldCentre(cookie(3)));
    EXPECT_EQ(trace.find("food", "cookieShape", "0").size(), 1u);
}

TEST_F(BakingTest, AScreenWithoutTextStillAllowsOneChoice) {
    std::ifstream in(pack.path() + "kelvra/" + CookieBake::kSceneFile);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (nlohmann::json& group : scene["root"]["children"]) {
        auto& children = group["children"];
        // Asking a group for "children" gives a null value when it has none, so it is skipped
        // here. The search goes one level below the root's groups and no deeper.
        if (!children.is_array())
            continue;
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]["name"] == "text")
                children.erase(i);
        }
    }
    pack.write(std::string("kelvra/") + CookieBake::kSceneFile, scene.dump());
    bakeAll();
    // Makes sure the change reached the screen; with "text" still in the scene the rest would pass
    // without having tried anything.
    ASSERT_EQ(node("text"), nullptr);
    tap(worldCentre(cookie(0)), worldCentre(cookie(0)));
    tap(worldCentre(cookie(1)), worldCentre(cookie(1)));
    EXPECT_EQ(chosenShapes(), 1u);
}

TEST_F(BakingTest, StartingOverDuringTheFlightGoesHomeAndNeverHandsOver) {
    bakeAll();
    tap(worldCentre(cookie(2)), worldCentre(cookie(2)));
    // Half a second into a flight of 1.3 s, so the change to the decoration screen is still
    // pending. The 2 s after the click go past the moment it was due.
    seconds(0.5f);
    screen->onPositiveClick(reinterpret_cast<void*>(intptr_t(CookieBake::kStartOverTag)));
    seconds(2.0f);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(trace.find("next").empty());
}

// What the two screens look for in their scene files, and how it starts.
class SceneContentTest : public CookieTest {
  protected:
    StudioLayer* load(const char* file) {
        copyAsset("scenes", file);
        // Compared as a std::string, so the text decides and not the address of the literal. The
        // oven's scene also needs its particle file in place before it is loaded.
        if (file == std::string(CookieBake::kSceneFile))
            copyAsset("particles", "particles/mixEndParticle.plist");
        return StudioLayer::create(file);
    }
    static bool hasPose(StudioLayer* scene, const std::string& name, const std::string& pose) {
        FrameStatus* poses = FrameStatus::create(name);
        // The pose is looked up in the action of the loaded scene, so this tells whether the file
        // has a frame for the node under that clip, without running the scene.
        poses->setSearchAction(scene->getAction());
        return !poses->searchFrame(pose).empty();
    }
    // The node's own sound, on its child "Audio".
    static engine::AudioComponent* soundOf(engine::Node* node) {
        engine::Node* holder = node ? node->getChildByName("Audio") : nullptr;
        return holder ? dynamic_cast<engine::AudioComponent*>(holder->getComponent("Audio"))
                      : nullptr;
    }
};

TEST_F(SceneContentTest, TheRollingTableHasItsDoughPinArrowsAndPoses) {
    StudioLayer* scene = load(CookieRoll::kSceneFile);
    for (const char* name : {"dough", "dough0", "dough1", "dough2", "dough3", "tool", "text",
                             "title_v", "title_h", "btn_reset"})
        ASSERT_NE(scene->getNodeByName(name), nullptr) << name;
    for (const char* hidden : {"tool", "text", "title_v", "title_h"})
        EXPECT_FALSE(scene->getNodeByName(hidden)->isVisible()) << hidden;
    // These layers are visible but fully transparent, so raising their opacity is all it takes to
    // show them. One hidden in the file would stay unseen through its fade.
    for (const char* faded : {"dough1", "dough2", "dough3"}) {
        EXPECT_TRUE(scene->getNodeByName(faded)->isVisible()) << faded;
        EXPECT_EQ(scene->getNodeByName(faded)->getOpacity(), 0) << faded;
    }
    EXPECT_FLOAT_EQ(scene->getNodeByName("dough")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(scene->getNodeByName("dough0")->getScale(), 1.0f);
    EXPECT_GT(scene->getNodeByName("dough")->getContentSize().width, 0.0f);
    for (const char* arrow : {"title_v", "title_h"})
        EXPECT_LT(scene->getNodeByName(arrow)->getScale(), 1.0f) << arrow << " must pulse";
    engine::AudioComponent* rolling = soundOf(scene->getNodeByName("tool"));
    ASSERT_NE(rolling, nullptr);
    EXPECT_TRUE(rolling->isLoop());
    EXPECT_NE(dynamic_cast<engine::ui::Widget*>(scene->getNodeByName("btn_reset")), nullptr);
    // Neighbouring layers share a pose: "1" for dough0 and dough1, "2" for dough1 and dough2, "3"
    // for dough2 and dough3. Both layers of a pair can so take the same shape while one gives way
    // to the other.
    const std::pair<const char*, const char*> poses[] = {{"dough0", "1"}, {"dough1", "1"},
                                                         {"dough1", "2"}, {"dough2", "2"},
                                                         {"dough2", "3"}, {"dough3", "3"}};
    for (const auto& [name, pose] : poses)
        EXPECT_TRUE(hasPose(scene, name, pose)) << name << " pose " << pose;
}

TEST_F(SceneContentTest, TheOvenHasItsDoorsButtonLightPanPlacesAndPoses) {
    StudioLayer* scene = load(CookieBake::kSceneFile);
    for (const char* name :
         {"cookie", "button", "open", "close", "light", "pan", "text", "mixEndPraticle", "finger"})
        ASSERT_NE(scene->getNodeByName(name), nullptr) << name;
    // The oven starts with its door open: "close" is hidden here and "open" is checked as visible
    // just below. The two swap when the tray is in.
    for (const char* hidden : {"close", "light", "pan", "text", "finger"})
        EXPECT_FALSE(scene->getNodeByName(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(scene->getNodeByName("open")->isVisible());
    EXPECT_NE(dynamic_cast<engine::ui::CheckBox*>(scene->getNodeByName("button")), nullptr);
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(scene->getNodeByName("mixEndPraticle")),
              nullptr);
    for (const char* sounding : {"button", "open", "close", "mixEndPraticle"})
        EXPECT_NE(soundOf(scene->getNodeByName(sounding)), nullptr) << sounding;
    EXPECT_TRUE(soundOf(scene->getNodeByName("button"))->isLoop());
    engine::Node* pan = scene->getNodeByName("pan");
    for (int place = 0; place < CookieBake::kPlaces; ++place) {
        engine::Node* holder = scene->getNodeByName("cookie_" + std::to_string(place));
        ASSERT_NE(holder, nullptr) << place;
        // The places must hang directly under the pan, so the cookies on them move with it.
        EXPECT_EQ(holder->getParent(), pan) << place;
    }
    EXPECT_TRUE(hasPose(scene, "cookie", "end"));
    EXPECT_TRUE(hasPose(scene, "pan", "end"));
}

}  // namespace
