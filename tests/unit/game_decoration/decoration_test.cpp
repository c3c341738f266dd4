// The decoration screen on the built pack with a GL context: tabs, the item column, icing,
// stamps, flights, the piece box, reset, next and the return from a pushed screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "ChooseFood.h"
#include "DecorationLayer/DecorationLayer.h"
#include "EatLayer/EatLayer.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/CategoryReader.h"
#include "common/CheckBoxListView.h"
#include "common/CheckEatPercent.h"
#include "common/EatSprite.h"
#include "common/EventSprite.h"
#include "common/MoveInVisibleRectComponent.h"
#include "common/MyDialog.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/ScribbleWithCallBack.h"
#include "common/StudioLayer.h"
#include "common/TouchScaleRoteComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/BuiltPackGLTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SharedGLContext.h"

namespace {

using engine::Vec2;

engine::Director* director() {
    return engine::Director::getInstance();
}

using test_support::frames;
using test_support::seconds;
using test_support::tap;
using test_support::worldCentre;

// The finger lands, moves in `steps` equal parts with a frame after each so the screen can react
// in between, then lifts at `to`, where the last move already stands. From x = 0 to x = 200 in 10
// steps each move covers 20.
void drag(const Vec2& from, const Vec2& to, int steps = 10) {
    engine::input::touchBegan(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // The cast comes before the division: as integers, i / steps would be 0 until the last
        // step and the stroke would become a single jump.
        engine::input::touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
        frames(1);
    }
    engine::input::touchEnded(to);
    frames(1);
}

// The trace lines of one event, as "key=value" texts.
class TraceRecorder {
  public:
    // The sink holds a pointer to this recorder, so the recorder has to stay where it is until its
    // destructor takes the sink away. Events sent before construction are not in `lines`, which is
    // why tests create the recorder just before the step they measure.
    TraceRecorder() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            std::string line = event;
            for (const auto& [key, value] : fields)
                line += " " + key + "=" + value;
            lines.push_back(line);
        });
    }
    // Leaves no sink at all instead of putting an earlier one back, so two recorders should not
    // overlap.
    ~TraceRecorder() { engine::setTraceSink(nullptr); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds 1. The match is a
    // plain substring, so "key=item1" would also count a line with "key=item10".
    int count(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

// Shared ground for the tests here: enter() puts up the screen, choose() picks a tab and an item,
// toEating() goes on to the eating screen. The lookups go through m_screen, so enter() has to run
// before find(), tab(), item() or food0().
class DecorationTest : public test_support::BuiltPackGLTest {
  protected:
    void SetUp() override {
        BuiltPackGLTest::SetUp();
        // PelmoraFoodData is static and outlives a test, so each test starts by setting the
        // cookie, its flavor and shape, and empty plate and fork records. Expected file names
        // further down, such as icing12.png and cookies2_3.png, depend on flavor 2 and shape 3.
        PelmoraFoodData::foodIndex = 1;
        PelmoraFoodData::setCookieFlavor(2);
        PelmoraFoodData::setShape(3);
        PelmoraFoodData::setPlatePath("");
        PelmoraFoodData::setForksPath("");
        // A fixed seed makes the values drawn with rand() the same from run to run.
        std::srand(7);
    }
    void TearDown() override {
        BuiltPackGLTest::TearDown();
        // Tests that switch to another food would otherwise leave that index behind for test
        // suites that do not set it themselves.
        PelmoraFoodData::foodIndex = 1;
    }

    // The screen, entered, with everything in: the tab row is usable 2.2 s after entry.
    DecorationLayer* enter(float wait = 2.4f) {
        m_screen = DecorationLayer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_screen);
        director()->runWithScene(scene);
        // One frame with the new scene before the wait starts; `wait` is then the time the entry
        // animations get.
        frames(1);
        seconds(wait);
        return m_screen;
    }
    // Gives null when the scene has no node of that name. The damaged-pack tests rely on this to
    // tell whether "food" or "btn_next" exists.
    engine::Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    engine::ui::CheckBox* tab(size_t index) const { return m_screen->getTabs()->getBox(index); }
    // Indexes the column as it is filled now, so the same index means another item after a tab
    // change.
    KDS::EventSprite* item(size_t index) const { return m_screen->getItemList()->getItem(index); }
    // A tab tapped, the column slid in, then the item tapped.
    void choose(size_t tabIndex, size_t itemIndex) {
        // The tab is tapped only if it is not the selected one, because a tap on the selected tab
        // closes its column. choose(0, 1) followed by choose(0, 2) therefore taps the tab once and
        // the items twice. There is no wait after the item tap: callers that pick a flying piece
        // must wait for the landing themselves.
        if (m_screen->getTabs()->getSelectedIndex() != tabIndex) {
            tap(worldCentre(tab(tabIndex)));
            // Gives the column time to slide in, so that the item is at its resting place when its
            // centre is worked out for the tap.
            seconds(1.1f);
        }
        tap(worldCentre(item(itemIndex)));
    }
    // On the cookie the stamps and the landed fruit become children of this node, so its child
    // count is the number of pieces. The tart's stamps go into the rim clip instead.
    engine::Node* food0() const { return find("food_0"); }
    // The running scene's eating screen, once its fade is over.
    static EatLayer* eatingScreen() {
        // Looks just at the first child of the running scene. The result is null with no scene,
        // with an empty scene, and while that child is something other than an EatLayer, as on the
        // decoration screen.
        engine::Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty())
            return nullptr;
        return dynamic_cast<EatLayer*>(running->getChildren().at(0));
    }
    // Decorated a little, next pressed, and the eating screen entered: T0 is now.
    EatLayer* toEating() {
        enter();
        // Tab 1 holds stamps, so the tap on the food leaves a piece at once, with no flight to
        // wait for.
        choose(1, 0);
        tap(worldCentre(food0()));
        // Calls the screen's handler directly with the button as sender, so the result does not
        // depend on where the button stands or whether a touch would reach it.
        m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_next")));
        // Steps a frame at a time until the eating screen is the running scene's first child, has
        // been entered and touches are on again, so that the caller's timings start from a known
        // moment. After 120 frames it gives up, and the result may then be null: callers assert on
        // it before use.
        for (int frame = 0; frame < 120 && !(eatingScreen() && eatingScreen()->isRunning() &&
                                             director()->getEventDispatcher()->isEnabled());
             ++frame)
            frames(1);
        EatLayer* eating = eatingScreen();
        // The fade ends within the frame after the screen's entry.
        frames(1);
        return eating;
    }
    // The counterpart of find() for the eating screen, which has a studio layer of its own.
    static engine::Node* eatNode(EatLayer* eating, const std::string& name) {
        return eating->getStudioLayer()->getNodeByName(name);
    }

    // A plain pointer that keeps nothing alive: the screen lives as long as the scene it was added
    // to. Once that scene has left the director's stack, m_screen must not be used.
    DecorationLayer* m_screen = nullptr;
};

// --- Tabs and columns ----------------------------------------------------------------------

TEST_F(DecorationTest, TabsSelectOneAtATimeGrayAndTheSelectedOneClosesTheColumnAgain) {
    enter();
    CheckBoxListView* tabs = m_screen->getTabs();
    ASSERT_EQ(tabs->getBoxCount(), 4u);
    EXPECT_EQ(tab(0)->getName(), "tab_icing");
    tap(worldCentre(tab(0)));
    // Looked for before the wait, while the short press animation is still running on the tab.
    EXPECT_NE(tab(0)->getActionByTag(ActionHelper::kPressFeedbackTag), nullptr);
    seconds(1.1f);
    tap(worldCentre(tab(2)));
    EXPECT_EQ(tabs->getSelectedIndex(), 2u);
    EXPECT_TRUE(tab(2)->isSelected());
    EXPECT_FALSE(tab(0)->isSelected());
    EXPECT_EQ(tab(2)->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(tab(0)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(m_screen->getCurrentCategory(), "cookie_cream");
    seconds(1.1f);
    // A stamp is chosen first so that closing the tab has something to clear: the index goes from
    // 0 to kNoStamp.
    tap(worldCentre(item(0)));
    EXPECT_EQ(m_screen->getStampIndex(), 0);
    tap(worldCentre(tab(2)));
    EXPECT_EQ(tabs->getSelectedIndex(), CheckBoxListView::kNone);
    EXPECT_FALSE(tab(2)->isSelected());
    EXPECT_EQ(tab(2)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(m_screen->getStampIndex(), DecorationLayer::kNoStamp);
    // A reset with no tab selected must not bring a stamp choice back.
    tabs->resetState();
    EXPECT_EQ(m_screen->getStampIndex(), DecorationLayer::kNoStamp);
}

TEST_F(DecorationTest, TheTabsAnswerOnlyOnceTheRowIsIn) {
    // At 1.9 s the row is not yet usable; the further 0.4 s takes the total to 2.3 s, past the 2.2
    // s mark, and the same tap then works.
    enter(1.9f);  // the tabs are swinging in from the left
    // Makes sure the list is already showing, so the refused tap below is down to the row still
    // moving and not to a hidden list.
    ASSERT_TRUE(find("listView")->isVisible());
    tap(worldCentre(tab(1)));
    EXPECT_EQ(m_screen->getTabs()->getSelectedIndex(), CheckBoxListView::kNone);
    seconds(0.4f);
    tap(worldCentre(tab(1)));
    EXPECT_EQ(m_screen->getTabs()->getSelectedIndex(), 1u);
}

TEST_F(DecorationTest, EachCategoryFillsTheColumnWithItsIcons) {
    enter();
    const std::vector<std::string> icing = BaseDecorationLayer::iconPaths("icing");
    ASSERT_EQ(icing.size(), 17u);
    // Entries 0 and 3 are the ends of the group that belongs to the shape, and entry 4 is the
    // first one after it. Checking 12, 15 and 40 pins both the group's start and the place where
    // the numbering jumps.
    EXPECT_EQ(icing[0], "icon_category/icing/icing12.png") << "shape 3's first icing";
    EXPECT_EQ(icing[3], "icon_category/icing/icing15.png");
    EXPECT_EQ(icing[4], "icon_category/icing/icing40.png");
    EXPECT_EQ(BaseDecorationLayer::iconPaths("plates").size(), 20u);
    EXPECT_EQ(BaseDecorationLayer::iconPaths("candy").size(), 6u);
    // An unknown category gives an empty list, so callers can loop over the result without a
    // special case.
    EXPECT_TRUE(BaseDecorationLayer::iconPaths("no_such_category").empty());
    EXPECT_EQ(CategoryReader::getCategoryPath("candy", 2), "category/candy/candy2.png");
}

TEST_F(DecorationTest, ACategoryPictureFallsBackToItsJpeg) {
    platform_test::TempFolder pack;
    // The folder holds cream0.jpg alone, with a content that is no picture, so the choice can rest
    // only on which file exists. cream1 has neither form, and its path then keeps the .png ending.
    pack.write("kelvra/category/cream/cream0.jpg", "x");
    engine::FileUtils::getInstance()->setResourceRoot(pack.path());
    EXPECT_EQ(CategoryReader::getCategoryPath("cream", 0), "category/cream/cream0.jpg");
    EXPECT_EQ(CategoryReader::getCategoryPath("cream", 1), "category/cream/cream1.png");
}

TEST_F(DecorationTest, TwoQuickTabTapsLeaveTheColumnAtRest) {
    enter();
    tap(worldCentre(tab(0)));
    // The second tab is tapped while the first column is still sliding; the wait after it is long
    // enough for either slide to finish.
    seconds(0.2f);
    tap(worldCentre(tab(1)));
    seconds(1.5f);
    engine::Node* container = m_screen->getItemList()->getContainer();
    const Vec2 rest = container->getPosition();
    // creatIcon() moves the container kSlideDistance up from its resting place at once, and
    // showEnd() slides it back. Both results are compared with the place read after the two quick
    // taps, so an offset left by the interrupted slide would show here.
    m_screen->creatIcon(1);
    EXPECT_FLOAT_EQ(container->getPositionY(), rest.y + BaseDecorationLayer::kSlideDistance);
    m_screen->showEnd();
    seconds(0.55f);
    EXPECT_EQ(container->getPosition(), rest);
    EXPECT_EQ(item(0)->getName(), "item0");
}

// --- Stamps --------------------------------------------------------------------------------

TEST_F(DecorationTest, StampsGrowAtTheTapTurnedUnlessCreamAtOneOfFourSizes) {
    enter();
    const Vec2 middle = worldCentre(food0());
    for (size_t category : {1u, 2u}) {
        choose(category, 1);
        // The pieces of the first round stay on the food, so the second round counts from what is
        // there and not from 0.
        const size_t before = food0()->getChildrenCount();
        // Off the centre on purpose: a piece put at the middle of the food instead of under the
        // finger would fail the distance check.
        const Vec2 at = middle + Vec2(30, -20);
        tap(at);
        ASSERT_EQ(food0()->getChildrenCount(), before + 1);
        engine::Node* piece = food0()->getChildren().back();
        EXPECT_EQ(piece->getName(), m_screen->getCurrentCategory() + "1");
        EXPECT_LT(piece->getScale(), 0.2f) << "grows from 0";
        // Long enough for the growth to end, so the scale read next is the final one.
        seconds(0.25f);
        const float scale = piece->getScale();
        // The size is picked at random, so each of the four is accepted. The small tolerance
        // allows for float values such as 0.7, which are not exact.
        EXPECT_TRUE(std::fabs(scale - 0.7f) < 1e-4 || std::fabs(scale - 0.8f) < 1e-4 ||
                    std::fabs(scale - 0.9f) < 1e-4 || std::fabs(scale - 1.0f) < 1e-4)
            << scale;
        // The piece's position is in its parent's coordinates and the tap is in world coordinates,
        // so it is converted before the two are compared.
        EXPECT_LT(piece->getParent()->convertToWorldSpace(piece->getPosition()).distance(at), 1.0f);
        // Only the cream's zero turn is asserted; for the other category the angle is left
        // unchecked.
        if (m_screen->getCurrentCategory() == "cookie_cream") {
            EXPECT_EQ(piece->getRotation(), 0.0f);
        }
    }
}

TEST_F(DecorationTest, ATapOnTheFoodStampsNothingBeforeAChoiceOrAfterATabChange) {
    enter();
    const Vec2 middle = worldCentre(food0());
    tap(middle);
    EXPECT_EQ(food0()->getChildrenCount(), 0u);
    // A stamp is chosen here but not placed. Going to another tab drops that choice, so the next
    // tap on the food adds nothing.
    choose(1, 0);
    tap(worldCentre(tab(2)));
    seconds(1.1f);
    tap(middle);
    EXPECT_EQ(food0()->getChildrenCount(), 0u);
    // A second tap on the open tab closes it, which leaves no tab and no stamp; the food must
    // still ignore the tap.
    tap(worldCentre(tab(2)));
    tap(middle);
    EXPECT_EQ(food0()->getChildrenCount(), 0u);
}

// --- Icing ---------------------------------------------------------------------------------

TEST_F(DecorationTest, TheIcingCanvasLiesOnTheFoodInsideItsClipAndStopsAtAStampChoice) {
    enter();
    choose(0, 1);
    ScribbleWithCallBack* first = m_screen->getDrawing();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), m_screen->getFoodClip());
    EXPECT_EQ(first->getContentSize(), engine::Size(360, 360));
    // Canvas and food have different parents, so their centres are compared in world coordinates.
    EXPECT_LT(worldCentre(first).distance(worldCentre(find("food"))), 0.5f);
    // GL_ONE with GL_ONE_MINUS_SRC_ALPHA is the blend for premultiplied colours. With GL_SRC_ALPHA
    // as source the alpha would be multiplied in twice and soft brush edges would turn dark.
    const engine::BlendFunc blend = first->getScribble()->getBrush()->getBlendFunc();
    EXPECT_EQ(blend.src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(blend.dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(first->m_bTouchEnabled);
    const Vec2 middle = worldCentre(find("food"));
    drag(middle - Vec2(100, 0), middle + Vec2(100, 0));
    EXPECT_FALSE(m_screen->getPrompt()->isVisible()) << "the prompt stops at the first move";
    // Keeps the first canvas alive after the screen lets go of it, so that its parent can still be
    // read. The release() below balances this.
    first->retain();
    choose(0, 2);
    EXPECT_EQ(first->getParent(), nullptr) << "a second icing replaces the first";
    first->release();
    choose(1, 0);
    // The canvas is still there after a stamp choice, so the painted icing stays, but it no longer
    // takes touches and a tap on the food places a stamp instead of paint.
    EXPECT_FALSE(m_screen->getDrawing()->m_bTouchEnabled);
}

// --- Flights -------------------------------------------------------------------------------

TEST_F(DecorationTest, AFruitPieceFliesWithTouchesOffAndLandsOnTheFoodWithItsBoxAndMover) {
    enter();
    tap(worldCentre(tab(3)));
    seconds(1.1f);
    // The test draws the landing offset itself and then sets the same seed again just before the
    // tap, so the screen draws the same two numbers. This works as long as the screen's first two
    // rand() calls after the tap are the x and then the y offset; another draw in between would
    // shift both.
    std::srand(11);
    // The remainder is 0 to 59, so the offset is -60 to -1: a draw of 125 gives 5 - 60 = -55. The
    // piece thus lands left of and below the food's centre.
    const int dx = std::rand() % 60 - 60;
    const int dy = std::rand() % 60 - 60;
    std::srand(11);
    tap(worldCentre(item(3)));
    // Touches are off for the whole flight, so a second item cannot be started before this one
    // lands.
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    seconds(DecorationLayer::kFlySeconds + 0.05f);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    ASSERT_EQ(food0()->getChildrenCount(), 1u);
    engine::Node* fruit = food0()->getChildren().front();
    EXPECT_EQ(fruit->getName(), "cookie_fruit3");
    const Vec2 expected = worldCentre(food0()) + Vec2(float(dx), float(dy));
    EXPECT_LT(fruit->getParent()->convertToWorldSpace(fruit->getPosition()).distance(expected),
              1.0f);
    auto* box =
        dynamic_cast<TouchScaleRoteComponent*>(fruit->getComponent("TouchScaleRoteComponent"));
    auto* mover = dynamic_cast<MoveInVisibleRectComponent*>(
        fruit->getComponent("MoveInVisibleRectComponent"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(mover, nullptr);
    // The area in which the piece may move, worked out again from the food's world rectangle.
    // Moving the origin without changing the width shifts the right edge too: x from 100 to 460
    // becomes 125 to 485. Taking 100 off the height lowers the top edge.
    engine::Rect area = NodeHelper::getNodeRectInWorld(food0());
    area.origin.x += 25;
    area.size.height -= 100;
    // One point just inside and one just outside the left edge: together they place that edge to
    // within about 3 units.
    EXPECT_TRUE(mover->getTargets().at(0)->containsPoint(area.origin + Vec2(1, 1)));
    EXPECT_FALSE(mover->getTargets().at(0)->containsPoint(area.origin + Vec2(-2, 1)));
    EXPECT_TRUE(box->isShowingUI());
    // The box comes up with the landing and goes away by itself when nothing touches it.
    seconds(1.6f);
    EXPECT_FALSE(box->isShowingUI());
    // Dragged far to the right it stays on the food.
    const Vec2 start = worldCentre(fruit);
    // 600 is wider than the 360 of the food, so without the mover the piece would end up well
    // beyond the edge.
    drag(start, start + Vec2(600, 0));
    EXPECT_LE(worldCentre(fruit).x, area.getMaxX() + 1.0f);
}

TEST_F(DecorationTest, ThePlateCopyLandsOnThePlateAndTheRecordHoldsTheLastOne) {
    // Set before enter(), because the screen picks its tabs and its scene files from foodIndex
    // while it is built.
    PelmoraFoodData::foodIndex = 2;
    enter();
    ASSERT_EQ(m_screen->getTabs()->getBoxCount(), 5u);
    engine::Node* plates = find("plates");
    const Vec2 plateCentre = worldCentre(plates);
    tap(worldCentre(tab(3)));
    seconds(1.1f);
    tap(worldCentre(item(1)));
    // Part of the way into the flight, when the flying copy exists. It is found by its z-order of
    // -1 among the children of "foodCotainer".
    seconds(0.3f);
    engine::Sprite* copy = nullptr;
    for (engine::Node* child : find("foodCotainer")->getChildren()) {
        if (child->getLocalZOrder() == -1)
            copy = dynamic_cast<engine::Sprite*>(child);
    }
    // With the 0.3 s already spent this comes to kFlySeconds + 0.02 s: the copy has just arrived,
    // and the pop that follows has barely begun.
    seconds(DecorationLayer::kFlySeconds - 0.3f + 0.02f);
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(worldCentre(copy).distance(plateCentre), 1.0f);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "still popping";
    seconds(DecorationLayer::kPlatePopSeconds + 0.05f);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    // Item 1 was chosen before, so plates2.png in the record shows that the later choice replaces
    // the earlier one. The record holds the plate's own picture, not the icon from the column.
    tap(worldCentre(item(2)));
    seconds(1.2f);
    EXPECT_EQ(PelmoraFoodData::getPlatePath(), "png/cake/dec/plates/plates2.png");
    tap(worldCentre(tab(4)));
    seconds(1.1f);
    tap(worldCentre(item(2)));
    seconds(0.7f);
    EXPECT_EQ(PelmoraFoodData::getForksPath(), "category/forks/forks2.png");
    EXPECT_TRUE(find("forks")->isVisible());
}

TEST_F(DecorationTest, TheTartHasAnInvertedRimClipAndItsStampsGoIntoIt) {
    PelmoraFoodData::foodIndex = 2;
    enter();
    engine::ClippingNode* rim = m_screen->getRimClip();
    ASSERT_NE(rim, nullptr);
    // An inverted clip shows its content outside the stencil's shape, and the low threshold lets
    // even faint stencil pixels count as part of that shape.
    EXPECT_TRUE(rim->isInverted());
    EXPECT_FLOAT_EQ(rim->getAlphaThreshold(), 0.01f);
    EXPECT_EQ(rim->getStencil()->getPosition(), Vec2(303.0f, 256.65f));
    EXPECT_EQ(tab(0)->getName(), "tab_nuts");
    // The tart's first tab is nuts, a stamp category, where the cookie has icing; index 0
    // therefore gives a stamp here.
    choose(0, 0);
    tap(worldCentre(food0()));
    EXPECT_EQ(rim->getChildrenCount(), 1u);
}

// --- The piece box -------------------------------------------------------------------------

TEST_F(DecorationTest, TheScaleFollowsTheFingerBetweenHalfAndOneAndAHalf) {
    // The scale is the finger's distance over the reference distance of 70, held between 0.5 and
    // 1.5. A distance of 21 gives 0.3 and is raised to 0.5, 70 gives 1, and 140 gives 2 and is cut
    // to 1.5.
    for (auto [distance, scale] : {std::pair{0.3f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.5f}})
        EXPECT_FLOAT_EQ(TouchScaleRoteComponent::scaleFor(distance * 70, 70), scale) << distance;
}

TEST_F(DecorationTest, TheBoxTurnsWithTheFingerAndItsCloseButtonRemovesThePiece) {
    enter();
    choose(3, 0);
    seconds(DecorationLayer::kFlySeconds + 0.05f);
    engine::Node* fruit = food0()->getChildren().front();
    // The cast is unchecked and relies on the piece having landed, since the landing is what gives
    // it its box.
    auto* box =
        static_cast<TouchScaleRoteComponent*>(fruit->getComponent("TouchScaleRoteComponent"));
    const Vec2 centre = worldCentre(fruit);
    const Vec2 handle = worldCentre(box->getScaleButton());
    // The finger keeps this distance from the centre through the whole turn, so the drag changes
    // the rotation alone and the scale has to stay at 1.
    const Vec2 arm = handle - centre;
    engine::input::touchBegan(handle);
    frames(1);
    EXPECT_EQ(box->getScaleButton()->getColor(), engine::Color3B::GRAY);
    // A quarter turn counter-clockwise, in small steps.
    for (int step = 1; step <= 9; ++step) {
        // Nine steps of 10 degrees each. The arm is turned by (x cos a - y sin a, x sin a + y cos
        // a); at the last step a is 90 degrees and the result is (-y, x), the point where the
        // finger is lifted.
        const float a = 3.14159265f / 2 * step / 9;
        engine::input::touchMoved(centre + Vec2(arm.x * std::cos(a) - arm.y * std::sin(a),
                                                arm.x * std::sin(a) + arm.y * std::cos(a)));
        frames(1);
    }
    engine::input::touchEnded(centre + Vec2(-arm.y, arm.x));
    frames(1);
    // Positive rotation is clockwise on a node, so a quarter turn counter-clockwise reads as -90.
    EXPECT_NEAR(fruit->getRotation(), -90.0f, 0.5f);
    EXPECT_NEAR(fruit->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(box->getScaleButton()->getColor(), engine::Color3B::WHITE);
    seconds(1.05f);
    EXPECT_FALSE(box->isShowingUI());
    // A tap on the piece itself brings the box back, and the close button can be pressed only
    // while the box is up.
    tap(worldCentre(fruit));
    EXPECT_TRUE(box->isShowingUI());
    // Started after the landing and the turn, so that just the tap on the close button can add the
    // removeNode line.
    TraceRecorder trace;
    tap(worldCentre(box->getCloseButton()));
    EXPECT_EQ(food0()->getChildrenCount(), 0u);
    EXPECT_EQ(trace.count("key=removeNode"), 1);
}

// --- Reset, next, return -------------------------------------------------------------------

// The reset question answered by each button and by the back key, on the cookie (icing and a
// stamp on "food_0") and on the tart (a stamp in the rim clip); a plate and a fork chosen.
struct ResetAnswer {
    const char* label;
    // The value for foodIndex: 1 is the cookie, 2 the tart.
    unsigned food;
    const char* button;  // null: the back key
    // Whether the food, the plate and the fork are expected to be emptied by this answer.
    bool cleared;
};

// GoogleTest finds this overload and prints the label in its messages instead of the bytes of the
// struct.
void PrintTo(const ResetAnswer& row, std::ostream* out) {
    *out << row.label;
}

class DecorationReset : public DecorationTest, public ::testing::WithParamInterface<ResetAnswer> {
  protected:
    // The dialog hangs on the scene beside the screen, not inside it, so the scene's own children
    // are searched. Null means that no question is open.
    MyDialog* dialog() const {
        for (engine::Node* child : m_screen->getScene()->getChildren()) {
            if (auto* found = dynamic_cast<MyDialog*>(child))
                return found;
        }
        return nullptr;
    }
};

TEST_P(DecorationReset, OnlyYesClearsTheFoodThePlateAndTheFork) {
    const ResetAnswer& row = GetParam();
    PelmoraFoodData::foodIndex = row.food;
    enter();
    const bool tart = row.food == 2;
    // The tart has no icing tab, so the stroke is drawn on the cookie alone. The icing comes
    // before the stamp because a stamp choice switches the canvas's touches off.
    if (!tart) {
        choose(0, 0);
        drag(worldCentre(food0()) - Vec2(80, 0), worldCentre(food0()) + Vec2(80, 0));
    }
    choose(tart ? 0 : 1, 0);
    tap(worldCentre(food0()));
    // Where the stamp ends up depends on the food: in the rim clip on the tart, on "food_0" on the
    // cookie.
    engine::Node* stamps = tart ? static_cast<engine::Node*>(m_screen->getRimClip()) : food0();
    ASSERT_EQ(stamps->getChildrenCount(), 1u);
    // The plate and fork are put straight into the records and onto the nodes, without the
    // flights, so that the answer has both something to clear and something to leave alone.
    PelmoraFoodData::setPlatePath("png/cake/dec/plates/plates1.png");
    PelmoraFoodData::setForksPath("category/forks/forks1.png");
    auto* plates = dynamic_cast<engine::Sprite*>(find("plates"));
    ASSERT_NE(plates, nullptr);
    plates->setTexture("png/cake/dec/plates/plates1.png");
    find("forks")->setVisible(true);

    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_reset")));
    seconds(0.6f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(stamps->getChildrenCount(), 1u) << "nothing goes before the answer";
    if (row.button) {
        tap(worldCentre(dialog()->getNodeByName(row.button)));
    } else {
        // The back key stands for "no": it closes the question but must neither clear the food nor
        // leave the screen, as the running-scene check below confirms.
        engine::input::keyPressed(engine::KeyCode::KEY_BACK);
        engine::input::keyReleased(engine::KeyCode::KEY_BACK);
    }
    seconds(1.0f);
    EXPECT_EQ(dialog(), nullptr) << "the question has closed";
    EXPECT_EQ(director()->getRunningScene(), m_screen->getScene()) << "still decorating";
    EXPECT_EQ(stamps->getChildrenCount(), row.cleared ? 0u : 1u);
    // The tart has no canvas whatever the answer, so null is expected there in each case. On the
    // cookie it is null just after "yes": for CookieNo both sides are false, which means that the
    // icing is still there.
    EXPECT_EQ(m_screen->getDrawing() == nullptr, tart || row.cleared);
    EXPECT_EQ(find("forks")->isVisible(), !row.cleared);
    // "Yes" puts the tray picture back on the plate node. The textures are compared as pointers,
    // which works because the cache hands out one texture for a path.
    EXPECT_EQ(plates->getTexture() ==
                  engine::TextureCache::getInstance()->addImage(DecorationLayer::kTray),
              row.cleared);
    EXPECT_EQ(PelmoraFoodData::getPlatePath().empty(), row.cleared);
    EXPECT_EQ(PelmoraFoodData::getForksPath().empty(), row.cleared);
}

INSTANTIATE_TEST_SUITE_P(Answers, DecorationReset,
                         ::testing::Values(ResetAnswer{"CookieYes", 1, "btn_yes", true},
                                           ResetAnswer{"CookieNo", 1, "btn_no", false},
                                           ResetAnswer{"CookieBackKey", 1, nullptr, false},
                                           ResetAnswer{"TartYes", 2, "btn_yes", true},
                                           ResetAnswer{"TartNo", 2, "btn_no", false}),
                         [](const ::testing::TestParamInfo<ResetAnswer>& info) {
                             // The label becomes part of the test's name, so it must be unique in
                             // the table and made of letters and digits.
                             return std::string(info.param.label);
                         });

TEST_F(DecorationTest, NextSavesOnlyTheFoodAndPushesTheEatingScreen) {
    enter();
    engine::Node* food = find("food");
    // Saving the picture must not disturb the node on the screen, so its place is noted here and
    // compared after next is pressed.
    const Vec2 position = food->getPosition();
    choose(3, 0);
    seconds(DecorationLayer::kFlySeconds + 0.05f);
    // Started after the landing, so that it records the handling of next alone.
    TraceRecorder trace;
    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_next")));
    EXPECT_EQ(trace.count("status=not built yet"), 0);
    EXPECT_EQ(food->getPosition(), position);
    EXPECT_EQ(food->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const std::string saved = engine::FileUtils::getInstance()->getWritablePath() + "eatFood1.png";
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(saved));
    EXPECT_EQ(image.getWidth(), 360);
    EXPECT_EQ(image.getHeight(), 360);
    // The fourth byte of the first pixel is its alpha. Zero means that neither the background nor
    // the plate was saved along with the food.
    EXPECT_EQ(image.getData()[3], 0) << "a transparent corner";
    EXPECT_EQ(m_screen->getTabs()->getSelectedIndex(), CheckBoxListView::kNone);
    seconds(EatLayer::kFadeSeconds + 0.1f);
    // The decoration scene stays on the stack under the eating screen; this is what lets the way
    // back find it as it was.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_NE(eatingScreen(), nullptr);
}

TEST_F(DecorationTest, BackFromAPushedScreenTheDecorationsAreAsTheyWere) {
    enter();
    choose(1, 0);
    tap(worldCentre(food0()));
    // Noted before the push: an entry animation played a second time would move the button away
    // from here.
    const Vec2 next = find("btn_next")->getPosition();
    TraceRecorder trace;
    director()->pushScene(engine::Scene::create());
    frames(2);
    director()->popScene();
    frames(3);
    EXPECT_EQ(food0()->getChildrenCount(), 1u);
    EXPECT_EQ(m_screen->getStampIndex(), 0);
    EXPECT_EQ(find("btn_next")->getPosition(), next);
    // The entry's event must not come again when the screen is merely uncovered.
    EXPECT_EQ(trace.count("ingredients_fly_in"), 0);
}

TEST_F(DecorationTest, AMissingSceneFileIsLoggedAndTheScreenStillComesUp) {
    test_support::LogCapture log;
    PelmoraFoodData::foodIndex = 0;  // the cake has no decoration files of this screen
    enter();
    EXPECT_TRUE(log.has({"listView/food_0.csb"}));
    // An index beyond the tabs must end in a log line and leave the screen standing.
    m_screen->creatIcon(9);
    EXPECT_TRUE(log.has({"no category 9"}));
}

// --- The eating screen that next pushes -----------------------------------------------------

TEST_F(DecorationTest, TheEatingScreenBringsTheFoodThenTheButtonsThenTheBites) {
    EatLayer* eating = toEating();
    ASSERT_NE(eating, nullptr);
    EatSprite* food = eating->getEatSprites().at(0);
    const char* buttons[] = {"btn_home", "btn_pre", "btn_camer"};
    // The waits in this test add up from T0: 0.3 s, then the rest of the flight with a 0.05 s
    // margin, then the hint's delay, then its entrance. A longer wait at one step moves all the
    // later checks with it.
    seconds(0.3f);
    for (const char* name : buttons)
        EXPECT_FALSE(eatNode(eating, name)->isVisible()) << name << " before the food lands";
    EXPECT_FALSE(food->getEnable()) << "no bites while the food flies";
    seconds(EatLayer::kFlySeconds - 0.3f + 0.05f);
    for (const char* name : buttons)
        EXPECT_TRUE(eatNode(eating, name)->isVisible()) << name << " once the food has landed";
    EXPECT_FALSE(eatNode(eating, "tap_eat")->isVisible());
    // The hint comes kHintDelay after the landing, and bites stay off until it has come in as
    // well.
    seconds(EatLayer::kHintDelay);
    EXPECT_TRUE(eatNode(eating, "tap_eat")->isVisible());
    EXPECT_FALSE(food->getEnable());
    seconds(EatLayer::kEnterSeconds);
    EXPECT_TRUE(food->getEnable()) << "eating begins at T0 + 1.7 s";
    EXPECT_TRUE(eating->getCheck()->isEnabled());
    EXPECT_FALSE(eatNode(eating, "btn_next")->isVisible());
    // The first touch on the food sends the hint away.
    tap(worldCentre(eatNode(eating, "food")));
    seconds(EatLayer::kLeaveSeconds + 0.05f);
    EXPECT_FALSE(eatNode(eating, "tap_eat")->isVisible());
    // The callback that sends the hint away serves one touch and is empty afterwards, so later
    // bites do not start the hint's exit again.
    EXPECT_FALSE(food->touchCallback);
}

TEST_F(DecorationTest, OnlyAShareAboveTheThresholdBringsEatAgainAndNext) {
    struct Case {
        float share;
        bool eaten;
    };
    // The threshold itself does not count: 0.60 must behave like 0.59, and only 0.61 brings the
    // two buttons.
    for (const Case& c : {Case{0.59f, false}, Case{0.60f, false}, Case{0.61f, true}}) {
        SCOPED_TRACE(c.share);
        EatLayer* eating = toEating();
        ASSERT_NE(eating, nullptr);
        // Past the 1.7 s at which eating begins, so the check is already enabled.
        seconds(1.8f);
        // The share is handed in directly, which gives exact values that real bites could hardly
        // hit.
        eating->getCheck()->shareCallback(c.share);
        seconds(EatLayer::kEnterSeconds + 0.05f);
        EXPECT_EQ(eatNode(eating, "eat_again")->isVisible(), c.eaten);
        EXPECT_EQ(eatNode(eating, "btn_next")->isVisible(), c.eaten);
        // Each round needs a fresh screen and scene stack, so the fixture is taken down and set up
        // by hand. The last round ends with SetUp(), which leaves GoogleTest's own TearDown() a
        // fixture to clean.
        TearDown();
        SetUp();
    }
}

TEST_F(DecorationTest, EatAgainMakesTheFoodWholeAndLeavesWhileNextStays) {
    EatLayer* eating = toEating();
    ASSERT_NE(eating, nullptr);
    seconds(1.8f);
    EatSprite* food = eating->getEatSprites().at(0);
    const Vec2 middle = worldCentre(eatNode(eating, "food"));
    // Three bites across the food, so that there is something for "eat again" to restore.
    for (float dx : {-90.0f, 0.0f, 90.0f})
        tap(middle + Vec2(dx, 0));
    // Brings in "eat again" and next at once, whatever share the three bites have reached.
    eating->checkEnd();
    seconds(0.2f);  // still dropping in when pressed
    auto* again = static_cast<engine::ui::Widget*>(eatNode(eating, "eat_again"));
    eating->touchEnd(again);
    // Checked without a frame in between: the button must refuse a second press as soon as it has
    // been used, not when it has finished leaving.
    EXPECT_FALSE(again->isEnabled()) << "disabled at once";
    seconds(EatLayer::kLeaveSeconds + 0.05f);
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(eatNode(eating, "btn_next")->isVisible());
    EXPECT_EQ(eating->getCheck()->getWholeCount(), 0u) << "measured afresh";
    EXPECT_EQ(food->getWholeCount(), 0u);
}

TEST_F(DecorationTest, BackFromEatingFindsTheDecorationAliveAndNextPushesAFreshEatingScreen) {
    EatLayer* eating = toEating();
    ASSERT_NE(eating, nullptr);
    const size_t pieces = food0()->getChildrenCount();
    seconds(1.8f);
    eating->touchEnd(static_cast<engine::ui::Widget*>(eatNode(eating, "btn_pre")));
    frames(3);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getRunningScene(), m_screen->getScene());
    EXPECT_EQ(food0()->getChildrenCount(), pieces);
    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_next")));
    seconds(EatLayer::kFadeSeconds + 0.1f);
    ASSERT_NE(eatingScreen(), nullptr);
    // The home button is hidden until the food lands, so finding it hidden shows that this is a
    // new screen at the start of its entry and not the earlier one, where it was already visible.
    EXPECT_FALSE(eatNode(eatingScreen(), "btn_home")->isVisible()) << "a fresh screen";
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
}

TEST_F(DecorationTest, NextFromEatingGoesToTheFoodChoiceAtTheRoot) {
    EatLayer* eating = toEating();
    ASSERT_NE(eating, nullptr);
    seconds(1.8f);
    eating->checkEnd();
    seconds(EatLayer::kEnterSeconds + 0.05f);
    eating->touchEnd(static_cast<engine::ui::Widget*>(eatNode(eating, "btn_next")));
    seconds(EatLayer::kFadeSeconds + 0.2f);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<ChooseFood*>(running->getChildren().at(0)), nullptr);
    // The food choice is now the one scene on the stack and the decoration scene is no longer
    // under it, so m_screen must not be touched from here on.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DecorationTest, APlateAndAForkChosenShowOnTheEatingTable) {
    PelmoraFoodData::foodIndex = 2;
    const std::string plate = "png/cake/dec/icon/icon_plates/plates3.png";
    const std::string fork = "icon_category/forks/forks1.png";
    PelmoraFoodData::setPlatePath(plate);
    PelmoraFoodData::setForksPath(fork);
    // The screen is created but not put on a scene: the plate and fork pictures are expected as
    // soon as create() returns, with no entry or waiting.
    EatLayer* eating = EatLayer::create();
    ASSERT_NE(eating, nullptr);
    auto* plates = dynamic_cast<engine::Sprite*>(eatNode(eating, "plates"));
    auto* forks = dynamic_cast<engine::Sprite*>(eatNode(eating, "forks"));
    ASSERT_TRUE(plates && forks);
    EXPECT_EQ(plates->getTexture(), engine::TextureCache::getInstance()->addImage(plate));
    EXPECT_EQ(forks->getTexture(), engine::TextureCache::getInstance()->addImage(fork));
    EXPECT_TRUE(forks->isVisible());
    PelmoraFoodData::foodIndex = 1;
}

// --- Bad input ---------------------------------------------------------------------------------

// The built pack seen through links, one file of it taken away, spoilt or edited.
class DamagedPack {
  public:
    DamagedPack() {
        namespace fs = std::filesystem;
        const fs::path pack = fs::path(PELMORA_PACK_DIR) / "kelvra";
        fs::create_directories(m_folder.path() + "kelvra");
        // Folders are made for real and files become links, so the whole pack is at hand without
        // copying it. The iterator gives a folder before its content, so the parent exists when a
        // link is made. Link targets are absolute, because a relative one would be resolved from
        // the link's own folder.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pack)) {
            const fs::path copy = m_folder.path() / ("kelvra" / fs::relative(entry.path(), pack));
            if (entry.is_directory())
                fs::create_directories(copy);
            else
                fs::create_symlink(fs::absolute(entry.path()), copy);
        }
    }
    const std::string& root() const { return m_folder.path(); }
    void remove(const std::string& relative) const {
        // Deletes the link and not the file it points to. It works on whole folders too, as the
        // row for icon_category/candy needs.
        std::filesystem::remove_all(m_folder.path() + "kelvra/" + relative);
    }
    void spoil(const std::string& relative) const {
        // The link has to go first: writing through it would overwrite the file in the built pack
        // itself.
        remove(relative);
        m_folder.write("kelvra/" + relative, "\x89PNG not really, nor a scene {");
    }
    // A scene file with `edit` applied to its text.
    void edit(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) const {
        // Reads the text from the built pack and not from this folder, so a second edit of the
        // same file would start again from the original and lose the first.
        nlohmann::json scene = nlohmann::json::parse(
            platform_test::readFile(std::string(PELMORA_PACK_DIR) + "/kelvra/" + relative));
        edit(scene);
        remove(relative);
        m_folder.write("kelvra/" + relative, scene.dump());
    }

  private:
    platform_test::TempFolder m_folder;
};

// Takes the node `name` out of a scene file's tree.
std::function<void(nlohmann::json&)> withoutNode(const std::string& name) {
    // `name` is captured by value because the returned function is called after withoutNode() has
    // ended. `prune` is a std::function so that the lambda can call itself.
    return [name](nlohmann::json& scene) {
        std::function<void(nlohmann::json&)> prune = [&](nlohmann::json& node) {
            if (!node.contains("children"))
                return;
            auto& children = node["children"];
            // erase() already returns the next child, so the iterator is moved on only in the
            // other branch. A removed node takes its whole subtree with it.
            for (auto child = children.begin(); child != children.end();) {
                if (child->value("name", "") == name) {
                    child = children.erase(child);
                } else {
                    prune(*child);
                    ++child;
                }
            }
        };
        // The walk starts with the root's children, so the root itself stays even if it bears the
        // name.
        prune(scene["root"]);
    };
}

// How the file is damaged: taken away, replaced by text that is neither a picture nor a scene, or
// a valid scene changed by the row's `edit`.
enum class Damage { Missing, Spoilt, Edited };

struct BadInput {
    const char* label;
    // Relative to the pack's kelvra folder. The same text has to appear in the log, so it must be
    // written the way the screen reports it.
    const char* file;
    Damage damage;
    const char* logged;  // what the one clear line says besides the file's name
    // Set for Damage::Edited rows and null in the others, where SetUp() does not call it.
    std::function<void(nlohmann::json&)> edit;
    unsigned food;
};

void PrintTo(const BadInput& bad, std::ostream* out) {
    *out << bad.label << " (" << bad.file << ")";
}

class DecorationBadInput : public DecorationTest, public ::testing::WithParamInterface<BadInput> {
  protected:
    void SetUp() override {
        // The base goes first because it sets the cookie as food; the damaged pack and the row's
        // own food then replace the defaults before the test enters the screen.
        DecorationTest::SetUp();
        const BadInput& bad = GetParam();
        if (bad.damage == Damage::Missing)
            m_pack.remove(bad.file);
        else if (bad.damage == Damage::Spoilt)
            m_pack.spoil(bad.file);
        else
            m_pack.edit(bad.file, bad.edit);
        engine::FileUtils::getInstance()->setResourceRoot(m_pack.root());
        PelmoraFoodData::foodIndex = bad.food;
    }
    // Every choice of every tab, a tap on the food after each, then next and the eating screen.
    void playEverything() {
        enter();
        CheckBoxListView* tabs = m_screen->getTabs();
        for (size_t tab = 0; tab < tabs->getBoxCount(); ++tab) {
            tap(worldCentre(this->tab(tab)));
            seconds(1.1f);
            KDS::MyScollView* column = m_screen->getItemList();
            // At most the first two items of each column, which keeps the run short. A column
            // without icons is passed over, as when the icon folder is missing.
            for (size_t i = 0; i < std::min<size_t>(column->getItemCount(), 2); ++i) {
                tap(worldCentre(item(i)));
                // Covers a flight and the plate's pop together, so by then touches have to be on
                // again even if the piece could not fly.
                seconds(DecorationLayer::kFlySeconds + DecorationLayer::kPlatePopSeconds + 0.1f);
                EXPECT_TRUE(director()->getEventDispatcher()->isEnabled()) << "touches stay off";
                if (engine::Node* food = find("food"))
                    drag(worldCentre(food) - Vec2(40, 0), worldCentre(food) + Vec2(40, 10));
            }
        }
        // Without the scene file there is no such button; the play then ends on the decoration
        // screen.
        if (engine::Node* next = find("btn_next"))
            m_screen->touchEnd(static_cast<engine::ui::Widget*>(next));
        seconds(EatLayer::kFadeSeconds + 0.5f);
    }

    DamagedPack m_pack;
};

// Each spoilt or missing file: a line names it and says what the screen does instead, and the
// screen still plays to the end (without its own scene file there is no next button to press).
TEST_P(DecorationBadInput, ALineNamesTheFileAndThePlayGoesOn) {
    const BadInput& bad = GetParam();
    // Created before the screen, so that lines written while it is being built are caught too.
    test_support::LogCapture log;
    playEverything();
    EXPECT_TRUE(log.has({bad.file, bad.logged})) << "no line naming " << bad.file;
    // With no next button nothing was pushed, so the stack is checked only when the button exists.
    if (find("btn_next"))
        EXPECT_EQ(director()->getSceneStackSize(), 2u) << "next hands over to the eating screen";
}

// A row works only if the play really loads its file. The cookie picture and icing12.png follow
// from flavor 2 and shape 3 in DecorationTest::SetUp(), and the pictures numbered 0 belong to the
// first item of a column, which playEverything() taps. Change either and these rows have to
// follow.
const BadInput kBadInputs[] = {
    {"SceneMissing", "DecorationLayer.csb", Damage::Missing, "not found", nullptr, 1},
    {"SceneSpoilt", "DecorationLayer.csb", Damage::Spoilt, "malformed", nullptr, 1},
    {"TabListMissing", "listView/food_1.csb", Damage::Missing, "not found", nullptr, 1},
    {"TabListSpoilt", "listView/food_1.csb", Damage::Spoilt, "malformed", nullptr, 1},
    {"EatLayerMissing", "eatFood/food_1.csb", Damage::Missing, "not found", nullptr, 1},
    {"NoStampTarget", "eatFood/food_1.csb", Damage::Edited, "has no \"food_0\"",
     withoutNode("food_0"), 1},
    {"NoPlateNode", "eatFood/food_2.csb", Damage::Edited, "has no \"plates\"",
     withoutNode("plates"), 2},
    {"NoShowIconClip", "DecorationLayer.csb", Damage::Edited, "no clip \"showIcon\"",
     [](nlohmann::json& scene) { scene["timeline"]["clips"].erase("showIcon"); }, 1},
    {"FoodPictureMissing", "png/cookies/6/cookies2/cookies2_3.png", Damage::Missing,
     "no food picture", nullptr, 1},
    {"FoodPictureSpoilt", "png/cookies/6/cookies2/cookies2_3.png", Damage::Spoilt, "cannot decode",
     nullptr, 1},
    {"IcingMissing", "category/icing/icing12.png", Damage::Missing, "cannot paint", nullptr, 1},
    {"IcingSpoilt", "category/icing/icing12.png", Damage::Spoilt, "cannot decode", nullptr, 1},
    {"BrushMissing", "png/cookies/6/hole_stencilsamll.png", Damage::Missing, "cannot be loaded",
     nullptr, 1},
    {"CandyMissing", "category/candy/candy0.png", Damage::Missing, "no stamp picture", nullptr, 1},
    {"CandySpoilt", "category/candy/candy0.png", Damage::Spoilt, "cannot decode", nullptr, 1},
    {"FruitMissing", "category/cookie_fruit/cookie_fruit0.png", Damage::Missing, "nothing to fly",
     nullptr, 1},
    {"CandyIconsMissing", "icon_category/candy", Damage::Missing, "no icons in", nullptr, 1},
    {"CandyIconSpoilt", "icon_category/candy/candy1.png", Damage::Spoilt, "cannot decode", nullptr,
     1},
    {"SelectionFrameMissing", "ui/dec/dec_bg2_xuanzhong.png", Damage::Missing, "no selection frame",
     nullptr, 1},
    {"ZoomCloseMissing", "ui/dec/zoombox/x.png", Damage::Missing, "for the box", nullptr, 1},
    {"SparkleMissing", "particles/decorateParticle.plist", Damage::Missing, "not found", nullptr,
     1},
    {"RimStencilMissing", "png/Fruit Tart/4/send3.png", Damage::Missing, "no rim stencil", nullptr,
     2},
    {"PlatePictureMissing", "png/cake/dec/plates/plates0.png", Damage::Missing, "nothing to fly",
     nullptr, 2},
};

// Without its "plates" node the plate still flies and the record holds it, but nothing of it
// stays on the food: it is not a fruit piece.
TEST_F(DecorationTest, APlateWithoutItsNodeLandsOnTheFoodAndLeavesNothingThere) {
    DamagedPack pack;
    // The edit takes out the "plates" node with all its children and leaves the rest of the tart's
    // scene as built.
    pack.edit("eatFood/food_2.csb", withoutNode("plates"));
    engine::FileUtils::getInstance()->setResourceRoot(pack.root());
    PelmoraFoodData::foodIndex = 2;
    enter();
    choose(3, 2);
    // Flight and pop both run their full time although there is no plate to land on, and touches
    // must be back on at the end.
    seconds(DecorationLayer::kFlySeconds + DecorationLayer::kPlatePopSeconds + 0.1f);
    EXPECT_EQ(PelmoraFoodData::getPlatePath(), "png/cake/dec/plates/plates2.png");
    EXPECT_EQ(food0()->getChildrenCount(), 0u);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Files, DecorationBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
