// The cutting table on its real scene file, with plain pictures of the sizes the layout relies
// on: drops that stamp and drops that glide back, the shapes recorded, the touch pause after a
// stamp, the text and the buttons.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../game_screens/ScreensTest.h"
#include "ChangeLoading.h"
#include "CookieBake/CookieBake.h"
#include "CookieCut/CookieCut.h"
#include "PelmoraFoodData.h"
#include "common/MoveSprite.h"
#include "common/MyScollView.h"
#include "common/StudioLayer.h"
#include "engine/director/Transition.h"
#include "engine/ui/Button.h"

namespace {

using screens_test::ScreensTest;

// Plays cuts on the table as a finger would: touches go into the engine's input, frames run, and
// the outcome is read from the nodes, the trace and the food record. SetUp writes a pack for the
// screen and fills the record with six nines, so an untouched record can be told from a written
// one. A test then calls start(), which sets m_screen; find(), drop() and cut() go through that
// pointer and need it first. The record, the search paths and the trace sink outlive a test, so
// TearDown and ~CutTrace reset them.
const std::vector<unsigned> kOldShapes = {9, 9, 9, 9, 9, 9};

// Collects the "cut" and "food" lines of the trace.
class CutTrace {
  public:
    // The sink captures `this`, so the object has to stay where it was built while it listens.
    // Lines from before its construction are missed, which lets a test count from a chosen moment.
    CutTrace() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            if (event != "cut" && event != "food")
                return;
            std::string line = event;
            for (const auto& [name, value] : fields)
                line += " " + name + "=" + value;
            lines.push_back(line);
        });
    }
    // Clearing the sink keeps a later trace event from calling a lambda whose object is gone.
    ~CutTrace() { engine::setTraceSink(nullptr); }
    std::vector<std::string> lines;
};

class CookieCutTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        writePack(10);
        PelmoraFoodData::setCookieFlavor(3);
        PelmoraFoodData::setCookieShapes(kOldShapes);
    }
    // A finger still down is cancelled before the screens end, so that it does not carry over into
    // the next test. The search path is reset here because m_pack, the folder it points into, is
    // destroyed with the fixture right after.
    void TearDown() override {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2());
        PelmoraFoodData::setCookieShapes(std::vector<unsigned>(6, 0));
        PelmoraFoodData::setCookieFlavor(0);
        ScreensTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
    }

    // The screen's own files in a pack of their own, looked up before the shared test pack.
    void writePack(int cutters) {
        // A second call swaps the whole pack for a new one, so each file is written again, not
        // just the cutters. It must come before start(), since the screen finds its files through
        // the search path set at the end.
        m_pack = std::make_unique<platform_test::TempFolder>();
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        m_pack->write("kelvra/CookieCut.csb",
                      platform_test::readFile(sources + "scenes/CookieCut.csb"));
        m_pack->write(
            "kelvra/particles/mixEndParticle.plist",
            platform_test::readFile(sources + "particles/particles/mixEndParticle.plist"));
        for (int flavour : {0, 3})
            picture("png/cookies/3/cookies" + std::to_string(flavour) + "_8.png", 540, 420);
        picture("ui/public/light.png", 220, 220);
        picture("png/cookies/3/bg.jpg", 64, 96);
        picture("png/cookies/4/tool_bg.png", 768, 170);
        picture("png/cookies/4/text.png", 460, 110);
        for (const char* button : {"public_btn_next", "public_btn_reset"})
            picture(std::string("ui/public/") + button + ".png", 120, 120);
        for (int number = 0; number < cutters; ++number) {
            const std::string n = std::to_string(number);
            picture("png/cookies/4/cutter_big/cutter_small/cutter_small" + n + ".png", 120, 120);
            picture("png/cookies/4/cutter_big/cutter_big" + n + ".png", 120, 120);
        }
        // The first folder wins, so these pictures take precedence, and a file missing here is
        // still looked for in the shared pack.
        engine::FileUtils::getInstance()->setSearchPaths({m_pack->path() + "kelvra/", "kelvra/"});
    }
    // Writes a flat picture whose four bytes per pixel are all 200: just the size matters. The
    // folders are made first because the names reach several levels deep.
    void picture(const std::string& relative, int width, int height) const {
        const std::filesystem::path path = m_pack->path() + "kelvra/" + relative;
        std::filesystem::create_directories(path.parent_path());
        engine::Image image;
        image.initWithRawData(std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200), width,
                              height);
        image.savePng(path.string(), true);
    }

    // The screen with its bar and cutters in, the text just arrived.
    CookieCut* start() {
        m_screen = CookieCut::create();
        runWith(m_screen);
        seconds(1.5f);
        return m_screen;
    }
    engine::Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    // The position in the list serves as the cutter's number. The cast is unchecked, so the number
    // has to be below the item count.
    KDS::MoveSprite* cutter(unsigned number) const {
        return static_cast<KDS::MoveSprite*>(m_screen->getCutterList()->getItem(number));
    }
    // Half the content size is a point in the node's own space, (60, 60) for a 120 by 120 picture;
    // converting it takes in position, anchor and scale of the node and its parents.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    engine::Vec2 placeCentre(int place) const {
        return centreOf(find("limit_" + std::to_string(place)));
    }
    // Pulls the cutter out by its centre and lets it go with its centre at `point`.
    void drop(unsigned number, const engine::Vec2& point) {
        bringIntoView(number);
        // Read after the scrolling, which may have moved the cutter. The short upward move comes
        // before the jump to the target, and no frame runs between the four touch events.
        const engine::Vec2 from = centreOf(cutter(number));
        engine::input::touchBegan(from);
        engine::input::touchMoved(from + engine::Vec2(0, 20));
        engine::input::touchMoved(point);
        engine::input::touchEnded(point);
    }
    // Cutters beyond the bar's clip cannot be grabbed: the bar is scrolled to show it.
    void bringIntoView(unsigned number) const {
        KDS::MyScollView* list = m_screen->getCutterList();
        // A world x is compared with the bar's width, which takes the bar to begin at the left
        // edge of the screen. The margin of 70 leaves room for half of a 120 wide cutter.
        const float x = centreOf(cutter(number)).x;
        const float width = list->getContentSize().width;
        if (x > 70 && x < width - 70)
            return;
        // Shifts the content by the distance from the cutter to the middle: with a width of 640,
        // an offset of 0 and x at 700, the new offset is 0 + 320 - 700 = -380. The clamp keeps the
        // bar within its ends, so an outer cutter may stay off the middle.
        const float offset = list->getContentOffset().x + width / 2 - x;
        list->setContentOffset(engine::Vec2(
            std::clamp(offset, list->getMinContentOffset().x, list->getMaxContentOffset().x), 0));
    }
    // A drop that stamps, then the pause until touches come back.
    void cut(unsigned number, int place) {
        drop(number, placeCentre(place));
        seconds(0.45f);
    }
    // Counts every child of the dough, not just stamps: seven are there before the first cut.
    // Compare differences, or add the seven.
    size_t stampsOnDough() const { return find("dough")->getChildrenCount(); }

    std::unique_ptr<platform_test::TempFolder> m_pack;
    CookieCut* m_screen = nullptr;
};

TEST_F(CookieCutTest, DropsOffAFreePlaceGlideBackAndStampNothing) {
    start();
    cut(4, 0);
    const size_t stamps = stampsOnDough();
    // A 130 by 130 square around the centre of place 1, so the last case drops 65 to the left of
    // that centre, right on the border, which still counts as inside.
    const engine::Rect place0 = engine::Rect(placeCentre(1) - engine::Vec2(65, 65), {130, 130});
    struct Case {
        const char* what;
        engine::Vec2 point;
        bool stamps;
    };
    // The stamping case has to stay last: it uses up place 1 and adds a child, while `stamps` was
    // counted once before the loop.
    const Case cases[] = {
        {"between the rows, on the dough", centreOf(find("dough")), false},
        {"on the used place", placeCentre(0), false},
        {"off the dough", engine::Vec2(320, 900), false},
        {"on a free place's left edge", engine::Vec2(place0.getMinX(), place0.getMidY()), true},
    };
    for (const Case& c : cases) {
        CutTrace trace;
        drop(2, c.point);
        EXPECT_EQ(stampsOnDough(), stamps + (c.stamps ? 1 : 0)) << c.what;
        EXPECT_EQ(trace.lines.size(), c.stamps ? 1u : 0u) << c.what;
        seconds(0.45f);
        EXPECT_EQ(cutter(2)->getParent(), m_screen->getCutterList()->getContainer()) << c.what;
    }
}

// Asks the screen directly instead of dropping. The point (0, 0) covers a used place that is
// marked by an emptied rectangle, which could otherwise match there. The last check shows that -1
// is not the answer for a free place.
TEST_F(CookieCutTest, AUsedPlaceNeverMatchesNotEvenAtTheOrigin) {
    start();
    cut(0, 0);
    EXPECT_EQ(m_screen->freePlaceAt(engine::Vec2(0, 0)), -1);
    EXPECT_EQ(m_screen->freePlaceAt(placeCentre(0)), -1);
    EXPECT_EQ(m_screen->freePlaceAt(placeCentre(1)), 1);
}

TEST_F(CookieCutTest, SixCutsRecordTheCutterOfEachPlaceAndOnlyThenReachTheFoodRecord) {
    struct Plan {
        std::vector<int> places;
        std::vector<unsigned> cutters;
        std::string shapes;
    };
    // Shapes are listed by place, not in the order of cutting. In the first plan place 0 gets
    // cutter 9, place 1 gets 2, place 2 gets 5, then 3, 7 and 0, hence "9,2,5,3,7,0". The second
    // plan uses one cutter six times.
    const Plan plans[] = {
        {{4, 1, 5, 0, 3, 2}, {7, 2, 0, 9, 3, 5}, "9,2,5,3,7,0"},
        {{0, 1, 2, 3, 4, 5}, {6, 6, 6, 6, 6, 6}, "6,6,6,6,6,6"},
    };
    for (const Plan& plan : plans) {
        PelmoraFoodData::setCookieShapes(kOldShapes);
        start();
        CutTrace trace;
        for (size_t i = 0; i < plan.places.size(); ++i) {
            // Checked before each cut, so the sixth pass proves that five cuts have left the
            // record alone.
            EXPECT_EQ(PelmoraFoodData::getCookieShapes(), kOldShapes) << i;
            cut(plan.cutters[i], plan.places[i]);
        }
        ASSERT_EQ(trace.lines.size(), 7u);
        EXPECT_EQ(trace.lines[0], "cut place=" + std::to_string(plan.places[0]) +
                                      " shape=" + std::to_string(plan.cutters[0]));
        EXPECT_EQ(trace.lines[6], "food cookieShapes=" + plan.shapes);
        EXPECT_EQ(stampsOnDough(), 7u + 6u);  // its sound, six places and six stamps
        seconds(1.2f);
        EXPECT_TRUE(find("btn_next")->isVisible());
        EXPECT_FLOAT_EQ(find("dough")->getScale(), 1.2f);
        EXPECT_EQ(find("toolBg"), nullptr);
        // The next plan starts from a fresh director, without the finished screen.
        director()->reset();
    }
}

TEST_F(CookieCutTest, LeavingBeforeTheSixthCutLeavesTheFoodRecordAsItWas) {
    start();
    cut(1, 0);
    cut(2, 1);
    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_reset")));
    frame();
    frame();
    auto* again = dynamic_cast<CookieCut*>(director()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, m_screen);
    // find(), cutter() and drop() work through m_screen, so it must follow the restarted screen.
    // The old pointer is merely compared, not used.
    m_screen = again;
    seconds(1.5f);
    cut(3, 2);
    backKey();
    EXPECT_EQ(PelmoraFoodData::getCookieShapes(), kOldShapes);
}

TEST_F(CookieCutTest, TouchesPauseForPointFourSecondsAfterAStampEvenIfTheScreenLeaves) {
    start();
    drop(0, placeCentre(0));
    engine::EventDispatcher* touches = director()->getEventDispatcher();
    EXPECT_FALSE(touches->isEnabled());
    // At 0.3 s the pause still holds, so the second drop is lost and place 1 stays free. A further
    // 0.1 s completes the 0.4 s and the same drop stamps.
    seconds(0.3f);
    drop(1, placeCentre(1));
    EXPECT_EQ(m_screen->freePlaceAt(placeCentre(1)), 1);
    seconds(0.1f);
    EXPECT_TRUE(touches->isEnabled());
    drop(1, placeCentre(1));
    EXPECT_EQ(m_screen->freePlaceAt(placeCentre(1)), -1);

    seconds(0.1f);
    EXPECT_FALSE(touches->isEnabled());
    // The scene is replaced about 0.1 s into a new pause. Two frames later the 0.4 s cannot have
    // run out, so the touches must have come back because the screen left.
    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_TRUE(touches->isEnabled());
}

TEST_F(CookieCutTest, TheTextLeavesByItselfOrAtTheFirstTouchWhichTheBarStillGets) {
    start();
    ASSERT_NE(find("text"), nullptr);
    seconds(2.4f);
    EXPECT_EQ(find("text")->getNumberOfRunningActions(), 1u);  // still waiting
    seconds(0.2f + 0.6f);
    EXPECT_EQ(find("text"), nullptr);

    director()->reset();
    start();
    seconds(1.0f);
    drop(1, placeCentre(3));
    // Just 1.65 s have passed since start(), less than the 2.4 s at which the text was still
    // waiting above, so it was the touch that sent it away. The same touch also stamped place 3.
    seconds(0.65f);
    EXPECT_EQ(find("text"), nullptr);
    EXPECT_EQ(m_screen->freePlaceAt(placeCentre(3)), -1);
}

TEST_F(CookieCutTest, TheFirstCutStopsTheHintAndBringsTheResetButton) {
    start();
    engine::Node* finger = find("finger");
    EXPECT_TRUE(finger->isVisible());
    EXPECT_GT(finger->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(find("btn_reset")->isVisible());
    cut(0, 2);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(find("btn_reset")->isVisible());
    seconds(0.35f);
    EXPECT_GT(find("btn_reset")->getPositionX(), 0.0f);
}

TEST_F(CookieCutTest, TheBarHoldsOneCutterPerIconFileNumberedFromTheLeft) {
    // Replaces the ten cutters from SetUp with three, before the screen is created and builds its
    // bar.
    writePack(3);
    start();
    KDS::MyScollView* list = m_screen->getCutterList();
    ASSERT_EQ(list->getItemCount(), 3u);
    for (unsigned number = 0; number < 3; ++number)
        EXPECT_EQ(list->getItem(number)->getName(), "cutter_small" + std::to_string(number));
    EXPECT_LT(centreOf(cutter(0)).x, centreOf(cutter(1)).x);
    EXPECT_LT(centreOf(cutter(1)).x, centreOf(cutter(2)).x);
    CutTrace trace;
    cut(2, 5);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"cut place=5 shape=2"}));
}

TEST_F(CookieCutTest, NextRunsTheCurtainThenFadesToTheBakingScreen) {
    start();
    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_next")));
    frame();
    ASSERT_NE(dynamic_cast<ChangeLoading*>(director()->getRunningScene()->getChildren().at(0)),
              nullptr);
    // The wait must end inside the 0.8 s fade. Much later the running scene would be the baking
    // scene itself and the cast to a transition would give null.
    seconds(3.2f);
    auto* fade = dynamic_cast<engine::TransitionScene*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    ASSERT_FALSE(fade->getInScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<CookieBake*>(fade->getInScene()->getChildren().at(0)), nullptr);
}

}  // namespace
