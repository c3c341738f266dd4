// The list of picture items: the scroll-or-pull decision, taps, layout in both directions, and
// the items that are pulled out of the list and dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServicesTest.h"
#include "common/DragBtnAdapter.h"
#include "common/EventSprite.h"
#include "common/FilePathUtil.h"
#include "common/LQPolygon.h"
#include "common/MoveSprite.h"
#include "common/MyBaseAdapter.h"
#include "common/MyScollView.h"
#include "common/systemfunction/STSystemFunction.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using game_services_test::SceneTest;
using game_services_test::writePicture;
using KDS::MyScollView;
using platform_test::TempFolder;
using Gesture = MyScollView::Gesture;
using engine::ui::ScrollDirection;

namespace {

constexpr int kItems = 5;
constexpr float kItemSize = 100.0f;
constexpr float kGap = 20.0f;
// A horizontal list 300 x 129 centred on (320, 200): items 0 and 1 show whole, item 2 in
// part, items 3 and 4 lie beyond the right edge.
const Vec2 kListCentre(320, 200);

// Item i's centre on screen while the list rests at its start.
Vec2 rowItemCentre(int index) {
    // The row's left edge is 320 - 150 = 170, so the centres lie at x 240, 360, 480, 600 and 720.
    // The 150 is half the width makeRow passes, so the two must change together.
    return Vec2(kListCentre.x - 150.0f + kGap + kItemSize / 2 + index * (kItemSize + kGap),
                kListCentre.y);
}

// The pointers are only compared with items and lists the test still holds, so nothing here is
// retained.
struct Click {
    KDS::EventSprite* item;
    size_t index;
    MyScollView* list;
};

class ListWidgetsTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pictures are written before any adapter is created from m_paths.
        for (int i = 0; i < kItems; ++i) {
            m_paths.push_back(m_files.path() + "item" + std::to_string(i) + ".png");
            writePicture(m_paths.back(), int(kItemSize), int(kItemSize), uint8_t(40 * i));
        }
    }
    void TearDown() override {
        // Touch state outlives the fixture, so a touch left down by a failed assertion would reach
        // the next test. It is cancelled while the listeners are still registered, so that they
        // can hear it.
        if (input::isTouchDown())
            input::touchCancelled(Vec2());
        director()->getEventDispatcher()->removeAllEventListeners();
        SceneTest::TearDown();
    }
    MyScollView* makeList(KDS::MyBaseAdapter* adapter, ScrollDirection direction, float width,
                          float height) {
        MyScollView* list = MyScollView::create(width, height);
        list->setSpace(kGap);
        list->setDirection(direction);
        list->changeAdapter(adapter);
        list->setPosition(kListCentre);
        m_scene->addChild(list);
        // The callback captures the fixture and fills one m_clicks, so taps on several lists of
        // one test land in the same sequence.
        adapter->setItemClick([this](KDS::EventSprite* item, size_t index, MyScollView* from) {
            m_clicks.push_back({item, index, from});
        });
        frame();
        return list;
    }
    // At 300 wide the right edge is at x 470: it cuts item 2, which spans 430 to 530, and hides
    // item 3, which starts at 550.
    MyScollView* makeRow(KDS::MyBaseAdapter* adapter) {
        return makeList(adapter, ScrollDirection::HORIZONTAL, 300, 129);
    }
    // Needs at least one point. The touch ends where the last move left it; a single point gives a
    // press and a release with no move between.
    static void drag(const std::vector<Vec2>& points) {
        input::touchBegan(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            input::touchMoved(points[i]);
        input::touchEnded(points.back());
    }

    TempFolder m_files;
    std::vector<std::string> m_paths;
    std::vector<Click> m_clicks;
};

TEST(ListDecision, TheFingerDecidesBetweenScrollAndPullPastEightUnits) {
    struct Case {
        Vec2 travel;
        Gesture gesture;
    };
    // Travel of exactly 8 is still undecided, 9 decides. Past that the angle to the list's axis
    // counts, whatever the sign: (8.66, 5) is 10 long at about 30 degrees and scrolls, (8, 5) at
    // about 32 degrees pulls.
    const Case cases[] = {
        {{8, 0}, Gesture::Undecided},    {{9, 0}, Gesture::Scroll}, {{8.66f, 5}, Gesture::Scroll},
        {{-9, 5}, Gesture::Scroll},      {{8, 5}, Gesture::Pull},   {{0, -9}, Gesture::Pull},
        {{-8.66f, -5}, Gesture::Scroll}, {{-8, -5}, Gesture::Pull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyScollView::decide(c.travel, ScrollDirection::HORIZONTAL), c.gesture)
            << c.travel.x << ", " << c.travel.y;
        // A vertical list is the same about its own axis.
        const Vec2 mirrored(c.travel.y, c.travel.x);
        EXPECT_EQ(MyScollView::decide(mirrored, ScrollDirection::VERTICAL), c.gesture)
            << "vertical " << mirrored.x << ", " << mirrored.y;
    }
}

TEST_F(ListWidgetsTest, ItemsLieFromTheStartEdgeWithTheGapAndANewAdapterReplacesThem) {
    MyScollView* row = makeRow(KDS::MyBaseAdapter::create(m_paths));
    ASSERT_EQ(row->getItemCount(), size_t(kItems));
    EXPECT_EQ(row->getContainer()->getChildrenCount(), size_t(kItems));
    for (int i = 0; i < kItems; ++i) {
        KDS::EventSprite* item = row->getItem(size_t(i));
        EXPECT_EQ(item->getName(), "item" + std::to_string(i));
        // The item's own middle is taken through every parent's transform, so the check covers the
        // container and the list's position too.
        const Vec2 centre = item->convertToWorldSpace(Vec2(kItemSize / 2, kItemSize / 2));
        EXPECT_NEAR(centre.x, rowItemCentre(i).x, 0.01f) << i;
        EXPECT_NEAR(centre.y, rowItemCentre(i).y, 0.01f) << i;
    }
    // One gap leads and one follows each item, the last included: 20 + 5 * 120 = 620.
    EXPECT_FLOAT_EQ(row->getInnerContainerSize().width, kGap + kItems * (kItemSize + kGap));

    // A column numbers its items from the top.
    MyScollView* column =
        makeList(KDS::MyBaseAdapter::create(m_paths), ScrollDirection::VERTICAL, 148, 500);
    // The top edge is at 450, so the centres run down from 380 in steps of 120: 380, 260, 140, 20
    // and -100. The last lies below the column's lower edge at -50, yet its place is still
    // checked.
    const float top = kListCentre.y + 250.0f;
    for (int i = 0; i < kItems; ++i) {
        const Vec2 centre =
            column->getItem(size_t(i))->convertToWorldSpace(Vec2(kItemSize / 2, kItemSize / 2));
        EXPECT_NEAR(centre.y, top - kGap - kItemSize / 2 - i * (kItemSize + kGap), 0.01f) << i;
        EXPECT_NEAR(centre.x, kListCentre.x, 0.01f) << i;
    }

    KDS::EventSprite* oldItem = row->getItem(0);
    // Keeps the old item alive through the change, so that its parent can be read afterwards. The
    // release at the end balances it.
    oldItem->retain();
    // The files are passed in reverse, which shows that items follow the adapter's order and not
    // their names.
    row->changeAdapter(KDS::MyBaseAdapter::create({m_paths[4], m_paths[3]}));
    EXPECT_EQ(row->getItemCount(), 2u);
    EXPECT_EQ(row->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(oldItem->getParent(), nullptr);
    EXPECT_EQ(row->getItem(0)->getName(), "item4");
    oldItem->release();
}

TEST_F(ListWidgetsTest, ATapReportsTheItemOnceAndAScrollOrAHiddenItemReportsNothing) {
    MyScollView* row = makeRow(KDS::MyBaseAdapter::create(m_paths));
    // The travel (6, 3) is about 6.7 long, under the 8 that decides a gesture, so it still counts
    // as a tap.
    drag({rowItemCentre(1), rowItemCentre(1) + Vec2(6, 3)});
    ASSERT_EQ(m_clicks.size(), 1u);
    EXPECT_EQ(m_clicks[0].item, row->getItem(1));
    EXPECT_EQ(m_clicks[0].index, 1u);
    EXPECT_EQ(m_clicks[0].list, row);

    // Sideways: the row scrolls with the finger and nothing is tapped.
    m_clicks.clear();
    input::touchBegan(rowItemCentre(1));
    // 5 units leave the gesture undecided, so the content must not move yet.
    input::touchMoved(rowItemCentre(1) + Vec2(-5, 0));
    EXPECT_FLOAT_EQ(row->getContentOffset().x, 0.0f);
    input::touchMoved(rowItemCentre(1) + Vec2(-30, 2));
    // Once scrolling is decided the content takes the whole travel since the press, with the first
    // 8 units not subtracted.
    EXPECT_FLOAT_EQ(row->getContentOffset().x, -30.0f);
    input::touchEnded(rowItemCentre(1) + Vec2(-30, 2));
    EXPECT_TRUE(m_clicks.empty());

    // Item 3 lies beyond the clip at rest.
    row->setContentOffset(Vec2::ZERO);
    frame();
    drag({rowItemCentre(3), rowItemCentre(3)});
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(ListWidgetsTest, AColumnReportsTheTappedItemWithItsNumber) {
    makeList(KDS::MyBaseAdapter::create(m_paths), ScrollDirection::VERTICAL, 148, 500);
    // 450 - 40 - 150 = 260, the centre of item 1. The 5 units down run along the scroll axis but
    // are too short to scroll.
    const Vec2 second(kListCentre.x, kListCentre.y + 250.0f - kGap * 2 - kItemSize * 1.5f);
    drag({second, second + Vec2(0, -5)});
    ASSERT_EQ(m_clicks.size(), 1u);
    EXPECT_EQ(m_clicks[0].index, 1u);
}

class DragItemTest : public ListWidgetsTest {
  protected:
    void SetUp() override {
        // Must come first: it fills m_paths, from which the adapter is created.
        ListWidgetsTest::SetUp();
        adapter = KDS::DragBtnAdapter::create(m_paths);
        LQRect* area = LQRect::create(Rect(220, 500, 200, 200));
        // Four entries for five items, all sharing one area that spans x 220 to 420 and y 500 to
        // 700, above the row.
        adapter->setRects(std::vector<LQPolygon*>(kItems - 1, area));  // the last has none
        row = makeRow(adapter);
    }
    KDS::MoveSprite* item(int index) const { return adapter->getMoveItem(size_t(index)); }
    // Both parts are needed: the item is back in the row's container and its glide has ended.
    bool atHome(int index) const {
        return item(index)->getParent() == row->getContainer() && !item(index)->isGliding();
    }
    // Down on item `index`, up 15 (a pull), then to `to`.
    void pull(int index, const Vec2& to) {
        // The second point is 15 straight up from the first, across the row's axis and past 8, so
        // it decides a pull. The touch stays down: the caller ends it or sends more moves.
        input::touchBegan(rowItemCentre(index) + Vec2(10, -10));
        input::touchMoved(rowItemCentre(index) + Vec2(10, 5));
        input::touchMoved(to);
    }

    KDS::DragBtnAdapter* adapter = nullptr;
    MyScollView* row = nullptr;
};

TEST_F(DragItemTest, APulledItemRisesAboveTheScreenAndStaysUnderTheFinger) {
    pull(1, Vec2(330, 610));
    EXPECT_EQ(item(1)->getParent(), m_scene);
    EXPECT_EQ(item(1)->getLocalZOrder(), KDS::MoveSprite::kPulledZOrder);
    // Grabbed 10 right of and 10 below its centre, it keeps that offset.
    const Vec2 centre = item(1)->getCheckPointInWorld();
    EXPECT_NEAR(centre.x, 320.0f, 0.01f);
    EXPECT_NEAR(centre.y, 620.0f, 0.01f);
    // The finger (330, 610) and the item's centre (320, 620) both lie inside the area, so the drop
    // is reported and the item stays in the scene.
    input::touchEnded(Vec2(330, 610));
    ASSERT_EQ(m_clicks.size(), 1u);
    EXPECT_EQ(m_clicks[0].item, item(1));
    EXPECT_EQ(m_clicks[0].index, 1u);
    EXPECT_EQ(item(1)->getParent(), m_scene);
}

TEST_F(DragItemTest, ADropOutsideItsAreaGlidesHomeInTwelveFramesAndReportsNothing) {
    pull(0, Vec2(600, 800));
    input::touchEnded(Vec2(600, 800));
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_TRUE(item(0)->isGliding());
    // Eleven frames must not be enough and the twelfth must land the item, which pins the glide's
    // length from both sides.
    for (int i = 0; i < 11; ++i)
        frame();
    EXPECT_FALSE(atHome(0));
    frame();
    EXPECT_TRUE(atHome(0));
    const Vec2 centre = item(0)->getCheckPointInWorld();
    EXPECT_NEAR(centre.x, rowItemCentre(0).x, 0.01f);
    EXPECT_NEAR(centre.y, rowItemCentre(0).y, 0.01f);
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(DragItemTest, MoveBackMidAirAndAnItemWithoutAreaGoHomeUnreported) {
    pull(1, Vec2(330, 610));
    // The finger is still down here. Its later move and release must neither report the item nor
    // keep it from home, and since they run no frame, the twelve frames count from this call.
    item(1)->moveBack();
    input::touchMoved(Vec2(100, 100));
    input::touchEnded(Vec2(100, 100));
    EXPECT_TRUE(m_clicks.empty());
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_TRUE(atHome(1));

    // The last item has no area: a drop where the others count still glides back. It lies
    // beyond the clip, so the row is scrolled to its end first.
    row->setContentOffset(row->getMinContentOffset());
    frame();
    // The row is scrolled, so rowItemCentre no longer applies and the item is asked for its place.
    const Vec2 last = item(4)->getCheckPointInWorld();
    input::touchBegan(last);
    input::touchMoved(last + Vec2(0, 20));
    // This point is inside the area the other four items share, so only the missing area can send
    // item 4 back.
    input::touchMoved(Vec2(320, 600));
    input::touchEnded(Vec2(320, 600));
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_TRUE(item(4)->isGliding());
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_TRUE(atHome(4));
}

TEST_F(DragItemTest, AGlidingItemTakesNoTouch) {
    pull(0, Vec2(600, 800));
    input::touchEnded(Vec2(600, 800));
    frame();
    // One frame into the glide, the press lands on the item itself and the 30 up would be a pull
    // if it were accepted. With the 11 frames below the glide still takes 12 in all.
    const Vec2 onTheWay = item(0)->getCheckPointInWorld();
    input::touchBegan(onTheWay);
    input::touchMoved(onTheWay + Vec2(0, 30));
    input::touchEnded(onTheWay + Vec2(0, 30));
    for (int i = 0; i < 11; ++i)
        frame();
    EXPECT_TRUE(atHome(0));
    EXPECT_TRUE(m_clicks.empty());
}

// --- Counting asset files ------------------------------------------------------------------

// A platform listing that knows only whole asset paths, as a phone's asset manager does.
class ExactPathListing : public STSystemFunction {
  public:
    // Every path asked for, in order, so a test can check the sequence of tries as well as the
    // count.
    std::vector<std::string> asked;
    std::string known;
    int listAssetFiles(const std::string& folder) override {
        asked.push_back(folder);
        return folder == known ? 3 : 0;
    }
};

class FileCountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // FileUtils is shared by the whole process, so the old root is kept and put back in
        // TearDown, before m_pack deletes its folder.
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_pack.path());
        FileUtils::getInstance()->setSearchPaths({"kelvra/"});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setResourceRoot(m_oldRoot);
    }
    TempFolder m_pack;
    std::string m_oldRoot;
};

TEST_F(FileCountTest, TheDesktopCountsTheFilesOfAFolderFoundThroughTheSearchPaths) {
    // Three files lie directly in the folder and one in a subfolder. The expected 3 means that
    // neither the subfolder nor its file is counted.
    for (const char* name : {"a0.png", "a1.png", "a2.png", "sub/b0.png"})
        m_pack.write(std::string("kelvra/cutters/") + name, "png");
    EXPECT_EQ(FilePathUtil::getFileNum("cutters"), 3);
    EXPECT_EQ(FilePathUtil::getFileNum("kelvra/cutters"), 3);
    EXPECT_EQ(FilePathUtil::getFileNum("cutters/none"), 0);
}

TEST_F(FileCountTest, APathUnknownAsItStandsIsTriedUnderEachSearchPath) {
    ExactPathListing listing;
    listing.known = m_pack.path() + "kelvra/cutters";
    EXPECT_EQ(FilePathUtil::getFileNum("cutters", listing), 3);
    // The bare path comes first, then the one under the search path; the search stops at the first
    // hit.
    EXPECT_EQ(listing.asked, (std::vector<std::string>{"cutters", listing.known}));

    listing.asked.clear();
    listing.known = "nowhere";
    EXPECT_EQ(FilePathUtil::getFileNum("cutters", listing), 0);
    // With no hit the resource root itself is tried last, and the result is 0.
    EXPECT_EQ(listing.asked, (std::vector<std::string>{"cutters", m_pack.path() + "kelvra/cutters",
                                                       m_pack.path() + "cutters"}));
}

}  // namespace
