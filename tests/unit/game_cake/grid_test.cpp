/*
 * Exercises the scrolling grid on its own, apart from the game's screens: layout, tap against
 * drag, settling on whole steps, the lock during a settle, and the decoration column built on it.
 * Tests build a grid, give it an adapter holding pictures, swipe across it frame by frame, and
 * compare content offsets, item positions or recorded clicks with numbers worked out by hand.
 * Layout follows from setAdapter, so direction, counts per line, spaces and margins are set before
 * that call.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "CakeTest.h"
#include "SharedGlobals.h"
#include "common/KDGridView.h"
#include "common/KSDecorationAdapter.h"
#include "common/KSSimpleAdapter.h"
#include "common/UnitScrollView.h"
#include "engine/base/StringUtils.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Menu.h"

using cake_test::CakePack;
using cake_test::CakeTest;

namespace {

// Keeps a running scene with one layer that grids are added to, and a log of the clicks they
// report. The fixture must outlive its grids' use of the click callback, which captures this.
class GridTest : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        // The sizes enter into the expected numbers: a cell is 90 x 120, a flavour 230 x 300.
        CakePack::get().picture("png/cake/test/cell.png", 90, 120);
        CakePack::get().picture("png/cake/test/flavour.png", 230, 300);
        m_layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_layer);
        director()->runWithScene(scene);
        frames(1);
    }
    // Loads the same file count times, so items differ by index and not by looks or size.
    static engine::Vector<engine::Sprite*> pictures(
        int count, const std::string& file = "png/cake/test/cell.png") {
        return KSSimpleAdapter::loadPictures(std::vector<std::string>(size_t(count), file));
    }
    // A 640 x 600 strip at the lower left corner; `count` items 90 wide, 10 apart: a step of 100.
    KDGridView* addStrip(int count, bool horizontal = true) {
        // Spaces and the line count go in before setAdapter, which lays the items out. Ten items
        // take 10 * 90 + 9 * 10 = 990, leaving offsets from -350 to 0 in the 640 view.
        KDGridView* grid = KDGridView::create(engine::Size(640, 600));
        grid->setAnchorPoint(engine::Vec2(0, 0));
        grid->setPosition(0, 0);
        if (horizontal) {
            grid->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
            grid->m_iRows = 1;
        } else {
            grid->m_iColumns = 1;
        }
        grid->m_fSpaceX = 10;
        grid->m_fSpaceY = 10;
        // Stores tag, item and index as one tuple, so a test can check the number of clicks and
        // their arguments together.
        grid->m_fnItemClick = [this](int tag, engine::MenuItem* item, int index) {
            m_clicks.emplace_back(tag, item, index);
        };
        grid->setAdapter(KSSimpleAdapter::create(pictures(count)));
        m_layer->addChild(grid);
        frames(1);
        return grid;
    }
    static float offsetX(KDGridView* grid) { return grid->getScrollView()->getContentOffset().x; }
    // The finger goes down at `from` and moves by `moves` one frame each, then lifts.
    static void swipe(engine::Vec2 from, const std::vector<engine::Vec2>& moves) {
        engine::input::touchBegan(from);
        frames(1);
        for (const engine::Vec2& move : moves) {
            from = from + move;
            engine::input::touchMoved(from);
            frames(1);
        }
        engine::input::touchEnded(from);
        frames(1);
    }
    // Cuts a distance into equal horizontal moves; step must have the sign of total. The distance
    // is rounded up to whole moves: 260 by 20 gives 13, but -270 by -20 gives 14, which is -280 in
    // all. The 0.01 keeps a small rounding error from adding another move.
    static std::vector<engine::Vec2> steps(float total, float step) {
        std::vector<engine::Vec2> moves;
        for (float done = 0; std::fabs(done) < std::fabs(total) - 0.01f; done += step)
            moves.emplace_back(step, 0);
        return moves;
    }

    // The scene that SetUp runs holds the layer; this is a plain pointer for adding grids.
    engine::Layer* m_layer = nullptr;
    std::vector<std::tuple<int, engine::MenuItem*, int>> m_clicks;
};

// An adapter without pictures removes all eight items, yet the scrollable area keeps the size it
// had. The size is copied beforehand because the second setAdapter works on the same view.
TEST_F(GridTest, AnEmptyAdapterEmptiesTheMenuAndKeepsTheContentSize) {
    KDGridView* grid = addStrip(8);
    const engine::Size before = grid->getScrollView()->getInnerContainerSize();
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 8u);
    grid->setAdapter(KSSimpleAdapter::create(engine::Vector<engine::Sprite*>()));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(grid->getScrollView()->getInnerContainerSize(), before);
}

// Two limits decide. A single move of 4 passes and one of 5 does not, even though that finger ends
// 1 point from its start; moves of 4, 4 and 1 make 9 and still tap, while 4, 4 and 2 make 10 and
// do not.
TEST_F(GridTest, SmallMovesAreATapAndAnyDragIsNot) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> moves;
        bool tapped;
    };
    const Case cases[] = {
        {"4-point moves ending 9 away", {{4, 0}, {4, 0}, {1, 0}}, true},
        {"one 5-point move", {{5, 0}, {-4, 0}}, false},
        {"4-point moves, 10 in all", {{4, 0}, {4, 0}, {2, 0}}, false},
    };
    KDGridView* grid = addStrip(8);
    // Tag 7 differs from the index 1, so swapped callback arguments would be noticed.
    grid->setTag(7);
    engine::MenuItem* second = grid->getItems().at(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_clicks.clear();
        seconds(0.5f);  // any settle is over
        // An earlier case may have dragged the strip, so each starts from offset 0 with the second
        // item back in place.
        grid->getScrollView()->setContentOffset(engine::Vec2::ZERO);
        swipe(centreOf(second), c.moves);
        if (!c.tapped) {
            EXPECT_TRUE(m_clicks.empty());
            continue;
        }
        ASSERT_EQ(m_clicks.size(), 1u);
        EXPECT_EQ(m_clicks[0], std::make_tuple(7, second, 1)) << "(grid tag, item, index)";
    }
}

// The length of the drag is rounded to whole steps, not the offset itself. The last row shows it:
// steps() turns -270 into -280, taking -60 to -340; 280 rounds to 300, which would mean -360, so
// the end at -350 wins. Rounding the offset would have led to -300.
TEST_F(GridTest, ADragSettlesOnWholeSteps) {
    struct Case {
        float start, drag, rest;
    };
    // Content 990 long in a 640 view: offsets from -350 to 0.
    const Case cases[] = {
        {-300, 260, 0},     // 60 beyond a step: on by 40 more
        {-300, 240, -100},  // 40 beyond: back by 40
        {0, -260, -300},    // on by -40 more
        {-60, -270, -350},  // completing the step would pass the end: it stops there
    };
    KDGridView* grid = addStrip(10);
    EXPECT_FLOAT_EQ(grid->getStep(), 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " dragged by " + std::to_string(c.drag));
        seconds(0.5f);
        grid->getScrollView()->setContentOffset(engine::Vec2(c.start, 0));
        swipe(engine::Vec2(320, 300), steps(c.drag, c.drag > 0 ? 20.0f : -20.0f));
        // Just after the lift the grid is locked and still on its way. The longest settle here
        // covers 40 points in 0.4 s; the further 0.3 s shows that nothing moves it again and that
        // the lock is gone.
        EXPECT_TRUE(grid->isLocked());
        EXPECT_NE(offsetX(grid), c.rest);
        seconds(0.4f);
        EXPECT_NEAR(offsetX(grid), c.rest, 0.01f);
        seconds(0.3f);
        EXPECT_NEAR(offsetX(grid), c.rest, 0.01f) << "it rests there";
        EXPECT_FALSE(grid->isLocked());
    }
}

// From -300, a drag of 260 leaves 40 to go, 40/100 of a step and so 0.4 s or 24 frames. The
// swipe's closing frame and the 22 waited here make 23, one short of arrival; two more pass it.
TEST_F(GridTest, ASettleTakesTheStepsShareOfASecond) {
    KDGridView* grid = addStrip(10);
    grid->getScrollView()->setContentOffset(engine::Vec2(-300, 0));
    swipe(engine::Vec2(320, 300), steps(260, 20));
    seconds(0.4f - 2.0f / 60.0f);
    EXPECT_LT(offsetX(grid), -0.5f) << "not there before 0.4 s";
    frames(2);
    EXPECT_NEAR(offsetX(grid), 0.0f, 0.01f);
}

// Three items take 3 * 90 + 2 * 10 = 290 of the 640 points, so there is nothing to scroll to and
// no step to settle on. The grid must not lock, and the offset returns to 0.
TEST_F(GridTest, AShortStripNeverSettles) {
    KDGridView* grid = addStrip(3);
    swipe(engine::Vec2(100, 300), steps(-60, -20));
    EXPECT_FALSE(grid->isLocked());
    seconds(1.0f);
    EXPECT_NEAR(offsetX(grid), 0.0f, 0.01f) << "the bounce brings it back";
}

TEST_F(GridTest, WhileASettleRunsTouchesAreSwallowed) {
    KDGridView* grid = addStrip(10);
    int below = 0;
    auto* floor = engine::EventListenerTouchOneByOne::create();
    // Counts each touch that gets this far and claims it by returning true. Its count stays 0
    // through the swipe as well as the tap, so the grid lets neither through.
    floor->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(floor, 10);
    swipe(engine::Vec2(320, 300), steps(-260, -20));
    ASSERT_TRUE(grid->isLocked());
    // The fifth item's centre is at 4 * 100 + 45 = 445, about 185 in the view after the drag. It
    // lies under the finger, so the missing click is due to the lock.
    tap(grid->getItems().at(4));
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(below, 0);
    // The callback refers to a local counter, so the listener has to go before the test returns.
    director()->getEventDispatcher()->removeEventListener(floor);
}

// With the count per line left unset, a vertical grid puts its items side by side and a horizontal
// one stacks them downwards. No spaces are set, so neighbours are exactly one cell apart: 90
// across or 120 down. Positions are read straight after setAdapter, without a scene or a frame.
TEST_F(GridTest, WithoutACountPerLineItemsShareOneLine) {
    struct Case {
        bool horizontal;
        const char* what;
    };
    for (const Case c :
         {Case{false, "m_iColumns 0: one row"}, Case{true, "m_iRows 0: one column"}}) {
        SCOPED_TRACE(c.what);
        KDGridView* grid = KDGridView::create(engine::Size(640, 600));
        if (c.horizontal)
            grid->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
        grid->setAdapter(KSSimpleAdapter::create(pictures(3)));
        const engine::Vec2 first = grid->getItems().at(0)->getPosition();
        for (size_t i = 1; i < 3; ++i) {
            const engine::Vec2 at = grid->getItems().at(i)->getPosition();
            if (c.horizontal) {
                EXPECT_EQ(at.x, first.x);
                EXPECT_EQ(at.y, first.y - float(i) * 120);
            } else {
                EXPECT_EQ(at.y, first.y);
                EXPECT_EQ(at.x, first.x + float(i) * 90);
            }
        }
    }
}

// The width is 100 + 5 * 230 + 4 * 100 + 100 = 1750. The third centre, k = 2, is at 100 + 2 * 330
// + 115 = 875; every centre is 50 + 150 below the top, at 400.
TEST_F(GridTest, TheFlavourStripsItemCentres) {
    KDGridView* grid = KDGridView::create(engine::Size(640, 600));
    grid->setDirection(engine::ui::ScrollDirection::HORIZONTAL);
    grid->m_iRows = 1;
    grid->m_fSpaceX = 100;
    grid->m_fMarginTop = 50;
    grid->m_fMarginLeft = 100;
    grid->m_fMarginRight = 100;
    grid->setAdapter(KSSimpleAdapter::create(pictures(5, "png/cake/test/flavour.png")));
    EXPECT_EQ(grid->getScrollView()->getInnerContainerSize(), engine::Size(1750, 600));
    for (int k = 0; k < 5; ++k) {
        const engine::Vec2 centre = grid->getItems().at(size_t(k))->getPosition();
        EXPECT_FLOAT_EQ(centre.x, 100 + k * (230 + 100) + 115.0f) << k;
        EXPECT_FLOAT_EQ(centre.y, 550 - 150.0f) << k;
    }
}

TEST_F(GridTest, ItemsWobbleInWhenLaidOut) {
    KDGridView* grid = addStrip(2);
    engine::MenuItem* item = grid->getItems().at(0);
    // The minima start at 2, above any scale expected, so the first sample replaces them. Twenty
    // frames, a third of a second, hold the whole wobble, after which both scales must be back at
    // 1.
    float widest = 0, narrowest = 2, flattest = 2;
    for (int frame = 0; frame < 20; ++frame) {
        widest = std::max(widest, item->getScaleX());
        narrowest = std::min(narrowest, item->getScaleX());
        flattest = std::min(flattest, item->getScaleY());
        frames(1);
    }
    EXPECT_NEAR(widest, 1.08f, 0.01f);
    EXPECT_NEAR(flattest, 0.9f, 0.01f);
    EXPECT_NEAR(narrowest, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
}

// Each icon is 100 + i wide, so a width tells which icon stands in a cell. Number 4 is left
// unwritten on purpose: its item must still exist, or every later icon would move up one index and
// answer to the wrong decoration.
TEST_F(GridTest, TheCandyColumnLoadsFifteenIconsAndKeepsTheCellOfAMissingOne) {
    for (int i = 0; i < DEC_ITEM_Num[3]; ++i) {
        if (i != 4)
            CakePack::get().picture(engine::format("png/cake/dec/icon/icon_candy/candy%d.png", i),
                                    100 + i, 100);
    }
    UnitScrollView* column = UnitScrollView::create(engine::Size(150, 600));
    column->m_iColumns = 1;
    EXPECT_FALSE(column->isVisible());
    // An unknown category must leave the column hidden, and a valid one afterwards must still
    // load.
    column->loadingUnitScrollViewWithType(7);
    EXPECT_FALSE(column->isVisible()) << "no such category";
    column->loadingUnitScrollViewWithType(3);
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(column->getCategory(), "candy");
    ASSERT_EQ(column->getItems().size(), 15u);
    EXPECT_NE(dynamic_cast<KSDecorationAdapter*>(column->getAdapter()), nullptr);
    // Each icon stands in its own cell; the missing fifth leaves an empty cell of the first's size.
    for (size_t i = 0; i < 15; ++i) {
        const engine::Size& size = column->getItems().at(i)->getContentSize();
        EXPECT_EQ(size.width, i == 4 ? 100.0f : 100.0f + float(i)) << i;
    }
    // Without a space between items, one cell is 100 high, so the icon after the gap sits exactly
    // that far below it.
    EXPECT_FLOAT_EQ(
        column->getItems().at(5)->getPositionY() - column->getItems().at(4)->getPositionY(),
        -100.0f);
}

// A long column costs no more to draw than a short one: the icons its clip hides are skipped,
// and they are still there (shown) for the scroll that brings them in.
TEST_F(GridTest, TheColumnDrawsOnlyTheIconsItsClipShows) {
    std::vector<unsigned> drawCalls;
    for (int category : {3, 1}) {
        for (int i = 0; i < DEC_ITEM_Num[category]; ++i)
            CakePack::get().picture(engine::format("png/cake/dec/icon/icon_%s/%s%d.png",
                                                   DEC_ITEM[category], DEC_ITEM[category], i),
                                    140, 120);
        UnitScrollView* column = UnitScrollView::create(engine::Size(140, 487));
        column->m_iColumns = 1;
        column->m_fSpaceY = 20;
        column->setDirection(engine::ui::ScrollDirection::VERTICAL);
        column->loadingUnitScrollViewWithType(category);
        pushWith(column);
        // Lets the wobble end first, since changing scales could alter what falls inside the clip.
        // The count is read right after one more frame is drawn.
        seconds(0.5f);
        director()->mainLoop(cake_test::kFrame, true);
        drawCalls.push_back(m_renderer->getDrawCallCount());
        // Skipping must happen while drawing: an item switched to invisible would fail here.
        for (engine::MenuItem* item : column->getItems())
            EXPECT_TRUE(item->isVisible());
        director()->reset();
    }
    EXPECT_EQ(drawCalls[0], drawCalls[1]) << "candy (15 icons) against icing (38)";
}

}  // namespace
