// The cake decoration screen on a pack of plain pictures at the sizes its layout relies on:
// the opening, the categories and their column, pieces and plates in flight, reset and the
// back key, next with the cake's picture, and the way back from the eating screen.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CakeTest.h"
#include "DecorationScene.h"
#include "EatLayer/EatLayer.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SceneManager.h"
#include "SharedGlobals.h"
#include "SpriteButton.h"
#include "StartOption.h"
#include "common/FillMaterialModel.h"
#include "common/KDGridView.h"
#include "common/UnitScrollView.h"
#include "engine/base/StringUtils.h"
#include "engine/director/Transition.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/LogCapture.h"

using cake_test::CakePack;
using cake_test::CakeTest;
using cake_test::TraceRecorder;
using engine::Vec2;

namespace {

// These values index DEC_ITEM, DEC_ITEM_Num and the strip's icons alike. Tests also expect the
// names "candy" and "plates" in traces and paths, so a reordered table means new values here.
constexpr int kCandy = 3;
constexpr int kIcing = 1;
constexpr int kPlates = 4;
// Height of the column's window. The top of the list is this height minus the inner container's
// height: a container 1487 high would rest at an offset of -1000.
constexpr float kColumnHeight = 487.0f;
// Solid magenta occurs in no other picture of the pack, so a single pixel of the zoom box can be
// recognised in a saved picture by its exact colour.
const std::array<uint8_t, 4> kMagenta = {255, 0, 255, 255};

// Paints the stand-alone pictures and then one icon and one full picture for each item of each
// category. CakePack::get() is shared between tests, and a test that removes a file calls this
// again to put it back.
void writePack() {
    const CakePack& pack = CakePack::get();
    pack.picture("png/Fruit Tart/4/bg.jpg", 768, 1136, {120, 200, 230, 255});
    pack.picture("png/cake/cream/stands.png", 488, 440, {240, 240, 250, 255});
    pack.picture("png/cake/cream/cream_vanilla.png", 340, 300, {250, 230, 160, 255});
    pack.picture("png/cake/dec/dec_bg1.png", 640, 272);
    pack.picture("png/cake/dec/dec_bg2.png", 150, 530);
    pack.picture("png/cake/dec/dec_bg2_xuanzhong.png", 140, 120);
    pack.picture("png/cake/dec/text_cake.png", 360, 200);
    pack.picture("ui/public/public_btn_reset.png", 120, 100);
    for (int c = 0; c < DEC_ITEM_COUNT; ++c) {
        const std::string name = DEC_ITEM[c];
        pack.picture("png/cake/dec/dec_icon_" + name + ".png", 80, 80);
        for (int i = 0; i < DEC_ITEM_Num[c]; ++i) {
            // The name repeats in folder and file: candy with i = 2 gives "candy/candy2.png",
            // whose icon is then "icon/icon_candy/candy2.png".
            const std::string file = name + "/" + name + std::to_string(i) + ".png";
            pack.picture("png/cake/dec/icon/icon_" + file, 140, 120);
            // Plates get the 488 by 440 size of stands.png because a landed plate replaces the
            // stand's texture. Another size would shift the cake that hangs on the stand.
            if (c == kPlates)
                pack.picture("png/cake/dec/" + file, 488, 440, {90, 160, 240, 255});
            else
                pack.picture("png/cake/dec/" + file, 160, 160, {250, 120, 40, 255});
        }
    }
    pack.picture("ui/dec/zoombox/box.png", 200, 200, kMagenta);
    pack.picture("ui/dec/zoombox/box1.png", 200, 200, {0, 0, 0, 0});
    pack.picture("ui/dec/zoombox/x.png", 56, 56, {230, 40, 40, 255});
    pack.picture("ui/dec/zoombox/Y.png", 56, 56, {40, 120, 230, 255});
    pack.copyAsset("particles", "particles/decorateParticle.plist");
    pack.copyAsset("scenes", "EatLayer0.csb");
    for (const char* sound :
         {"select.mp3", "add.mp3", "all star .mp3", "banner drop.mp3", "reset.mp3", "delete.mp3"})
        pack.sound(sound);
}

// Shared steps for tests that drive the screen by taps and by passing time. A test enters, waits
// out the opening, opens a category and only then taps pieces, since each step unlocks the next
// one.
class CakeDecorationTest : public CakeTest {
  protected:
    // The flavour, food index, saved paths and plate are globals that outlive a test, so what the
    // tests depend on is set again here, after the base fixture is up.
    void SetUp() override {
        CakeTest::SetUp();
        writePack();
        engine::ui::registerWidgetReaders();
        // Sends what the screen saves to this test's temporary folder, where savedPicture() looks
        // for it.
        engine::FileUtils::getInstance()->setWritablePath(m_writable.path());
        g_choose_waste = "vanilla";
        PelmoraFoodData::setFoodIndex(0);
        PelmoraFoodData::eatFoodPath = {};
        // A fixed seed makes draws from std::rand repeat from run to run, so a failure over a
        // random landing spot can be reproduced.
        std::srand(7);
    }

    // The screen as the oven leaves it: over a root scene, just past its entry.
    SL_DecorationLayer* enter() {
        // The scene owns the screen and m_screen merely points at it. After director()->reset()
        // the pointer must not be used until this has run again.
        m_screen = SL_DecorationLayer::create();
        pushWith(m_screen);
        return m_screen;
    }
    // Past the opening: the stand rests, the strip is in and the banner down.
    SL_DecorationLayer* enterAndWait() {
        enter();
        // The banner is the last to settle and is measured at rest about 2.57 s after entry, so
        // 2.6 s clears the whole opening.
        seconds(2.6f);
        return m_screen;
    }
    engine::Sprite* icon(int category) const {
        return m_screen->getCategoryIcons().at(size_t(category));
    }
    // Looked up afresh at each call, because opening a category or coming back to the screen
    // refills the column and leaves older item pointers stale.
    engine::MenuItem* columnItem(int index) const {
        return m_screen->getColumn()->getItems().at(size_t(index));
    }
    // The wait outlasts the panel's slide and the strip's lock. Without it the next tap on the
    // strip would reach nothing. Calling this for the category already open closes it, unless a
    // piece was placed in between.
    void openCategory(int category) {
        tap(icon(category));
        seconds(0.6f);
    }
    // A piece of the open category tapped and landed.
    FillMaterialModel* placeItem(int index) {
        // The count before the tap tells a landed piece from a tap that did nothing. Only exactly
        // one new child counts as success; otherwise the caller gets nullptr, as it may when the
        // column is locked.
        const size_t before = m_screen->getDecorationLayer()->getChildrenCount();
        tap(columnItem(index));
        // A flight ends a little under one second after the tap, so 1.1 s leaves the piece at rest
        // and the strip and column unlocked.
        seconds(1.1f);
        if (m_screen->getDecorationLayer()->getChildrenCount() != before + 1)
            return nullptr;
        return static_cast<FillMaterialModel*>(
            m_screen->getDecorationLayer()->getChildren().back());
    }
    // Brings nodes with different parents into one space for comparison. The node must still have
    // a parent, so it cannot be asked about a piece or plate that was taken off.
    Vec2 worldOf(const engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A failed ASSERT here ends this helper and not the calling test, which carries on with its
    // own checks.
    void answer(const char* button) {
        ASSERT_EQ(dialogsOn(m_screen).size(), 1u);
        CakeTest::answer(m_screen, button);
        // Past the panel's slide that a reset starts.
        seconds(0.6f);
    }
    // Returns null when the picture was not written or cannot be read, so callers assert on the
    // result before using it. The 0 in the name goes with the food index chosen in SetUp.
    std::unique_ptr<engine::Image> savedPicture() const {
        auto image = std::make_unique<engine::Image>();
        if (!image->initWithImageFile(m_writable.path() + "eatFood0.png"))
            return nullptr;
        return image;
    }

    platform_test::TempFolder m_writable;
    SL_DecorationLayer* m_screen = nullptr;
};

// --- Layout and opening ------------------------------------------------------------------------

TEST_F(CakeDecorationTest, TheLayoutHoldsOnEveryFrameShape) {
    // The ratios are 2:3, 9:16 and 3:4. The checks run right after entry, while the moving parts
    // still wait at their starting places.
    for (const engine::Size frame :
         {engine::Size(640, 960), engine::Size(1080, 1920), engine::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        useFrame(frame.width, frame.height);
        const engine::Size visible = director()->getVisibleSize();
        enter();
        const engine::Rect reset = m_screen->getResetButton()->getBoundingBox();
        const engine::Rect next = m_screen->getNextButton()->getBoundingBox();
        EXPECT_NEAR(reset.getMinX(), 10, 0.01f);
        EXPECT_NEAR(reset.getMaxY(), visible.height - 10, 0.01f);
        EXPECT_NEAR(next.getMaxX(), visible.width - 10, 0.01f);
        EXPECT_NEAR(next.getMaxY(), visible.height - 10, 0.01f);
        const engine::Rect shelf = m_screen->getCategoryPanel()->getBoundingBox();
        EXPECT_NEAR(shelf.getMidX(), visible.width / 2, 0.01f);
        EXPECT_NEAR(shelf.getMinY(), 0, 0.01f);
        const Vec2 home = m_screen->getItemPanelHome();
        EXPECT_NEAR(home.x, visible.width - 10, 0.01f);
        EXPECT_NEAR(home.y, visible.height - 150, 0.01f);
        // The panel waits 500 to the right of its home. On a visible area of 640 by 960 home is
        // (630, 810), so it starts at (1130, 810), outside the screen.
        EXPECT_EQ(m_screen->getItemPanel()->getPosition(), home + Vec2(500, 0));
        EXPECT_EQ(m_screen->getStrip()->getScrollView()->getContentOffset(), Vec2(-1000, 0));
        // The banner starts 1000 above its resting place, whose top is 50 over the visible edge.
        // With a height of 960 its top goes from 2010 down to 1010.
        EXPECT_NEAR(m_screen->getBanner()->getBoundingBox().getMaxY(), visible.height + 1050,
                    0.01f);
        EXPECT_EQ(m_screen->getStand()->getPosition(), Vec2(-50, -200));
        // Drops the scenes so that the next frame shape lays out a new screen and does not inherit
        // this one.
        director()->reset();
    }
}

// Each part is checked shortly before and after its expected moment, with the waits adding up. The
// six frames count as 0.1 s, hence 1.0 + 0.1 + 0.35 = 1.45 s at the stand's check.
TEST_F(CakeDecorationTest, TheOpeningFollowsItsTimeline) {
    enter();
    TraceRecorder trace;
    seconds(0.75f);
    EXPECT_EQ(m_screen->getStand()->getPosition(), Vec2(-50, -200));
    seconds(0.1f);
    // The stand was still at 0.75 s and has left by 0.85 s, which pins its start to that tenth of
    // a second.
    EXPECT_NE(m_screen->getStand()->getPosition(), Vec2(-50, -200));
    seconds(0.15f);  // +1.0 s
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/banner drop.mp3"), 0u);
    frames(6);
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/banner drop.mp3"), 1u);
    seconds(0.35f);  // +1.45 s
    EXPECT_LT(m_screen->getStand()->getPosition().distance(Vec2(333, 348)), 0.01f);
    seconds(0.12f);  // +1.57 s
    EXPECT_EQ(m_screen->getStrip()->getScrollView()->getContentOffset(), Vec2::ZERO);
    seconds(1.0f);  // +2.57 s
    // The tolerance is wider than elsewhere because the banner is read at the very end of its
    // drop.
    EXPECT_NEAR(m_screen->getBanner()->getBoundingBox().getMaxY(),
                director()->getVisibleSize().height + 50, 0.5f);
}

// --- Categories --------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, OpeningACategoryFillsTheColumnAndSlidesThePanelHome) {
    enterAndWait();
    TraceRecorder trace;
    tap(icon(kCandy));
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/select.mp3"), 1u);
    EXPECT_EQ(trace.count("decoration open candy"), 1u);
    EXPECT_EQ(m_screen->getOpenCategory(), kCandy);
    EXPECT_EQ(m_screen->getColumn()->getItems().size(), 15u);
    EXPECT_FALSE(m_screen->getStrip()->isEnable());
    // The column drops 50 and comes back to its top.
    engine::ui::ScrollView* column = m_screen->getColumn()->getScrollView();
    // Read straight after the tap, while the column is still close to its lowest point. The scroll
    // may already have begun to return, so the later check accepts a drop of 40 to 50 and not
    // exactly 50.
    const float early = column->getContentOffset().y;
    seconds(0.3f);
    // The inner container is taller than the window, so this is negative and the offset at the top
    // is the smallest the list has at rest.
    const float top = kColumnHeight - column->getInnerContainerSize().height;
    EXPECT_NEAR(column->getContentOffset().y, top, 0.01f);
    EXPECT_GT(top - early, 40.0f);
    EXPECT_LE(top - early, 50.0f);
    // A tap during the slide reaches no category.
    tap(icon(kIcing));
    // The strip is still locked 0.3 s after the first tap, so neither the category nor the number
    // of select sounds may change.
    EXPECT_EQ(m_screen->getOpenCategory(), kCandy);
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/select.mp3"), 1u);
    // Now 0.45 s after the tap: the panel has arrived and the strip takes taps again.
    seconds(0.15f);
    EXPECT_EQ(icon(kCandy)->getColor(), engine::Color3B::GRAY);
    EXPECT_LT(m_screen->getItemPanel()->getPosition().distance(m_screen->getItemPanelHome()), 0.5f);
    EXPECT_TRUE(m_screen->getStrip()->isEnable());
}

// One row is a series of taps on a fresh screen and the state expected after it. In `open`, -1
// stands for no open category.
struct CategoryWalk {
    const char* name;
    std::vector<int> taps;  // a category, or -1 for the first piece of the open one
    int open;
    bool panelHome;
    std::vector<int> grey;
};

TEST_F(CakeDecorationTest, CategoriesOpenCloseAndReopenAsTheChildTapsThem) {
    // The first two rows end with the same tap on candy but differ in result: a second tap closes
    // the category, while one after a placed piece opens it again with the panel still home.
    const std::vector<CategoryWalk> walks = {
        {"A twice closes", {kCandy, kCandy}, -1, false, {}},
        {"A, a piece, A opens again", {kCandy, -1, kCandy}, kCandy, true, {kCandy}},
        {"A then B", {kCandy, kIcing}, kIcing, true, {kIcing}},
    };
    for (const CategoryWalk& walk : walks) {
        SCOPED_TRACE(walk.name);
        enterAndWait();
        for (int step : walk.taps) {
            if (step < 0)
                placeItem(0);
            else
                openCategory(step);
        }
        EXPECT_EQ(m_screen->getOpenCategory(), walk.open);
        const Vec2 away = m_screen->getItemPanelHome() + Vec2(500, 0);
        EXPECT_LT(m_screen->getItemPanel()->getPosition().distance(
                      walk.panelHome ? m_screen->getItemPanelHome() : away),
                  0.5f);
        // Looks at all icons and not just the tapped ones, so a grey left behind on the earlier
        // category in "A then B" is caught.
        for (int c = 0; c < DEC_ITEM_COUNT; ++c) {
            const bool grey = std::count(walk.grey.begin(), walk.grey.end(), c) > 0;
            EXPECT_EQ(icon(c)->getColor(), grey ? engine::Color3B::GRAY : engine::Color3B::WHITE)
                << DEC_ITEM[c];
        }
        EXPECT_TRUE(m_screen->getStrip()->isEnable());
        director()->reset();
    }
}

TEST_F(CakeDecorationTest, TheBannerRisesAtTheFirstTapOnlyAndGoes) {
    enterAndWait();
    engine::Sprite* banner = m_screen->getBanner();
    // The screen removes the banner once it has risen. The extra reference keeps the sprite alive
    // so that its parent can still be read afterwards.
    banner->retain();
    tap(icon(kCandy));
    // The screen forgets the banner at the tap, while the sprite itself stays on stage to finish
    // its rise. This is why later taps find nothing to raise.
    EXPECT_EQ(m_screen->getBanner(), nullptr);
    seconds(0.5f);
    EXPECT_NE(banner->getParent(), nullptr);
    seconds(0.6f);
    EXPECT_EQ(banner->getParent(), nullptr);
    banner->release();
}

TEST_F(CakeDecorationTest, WithThePanelAlreadyHomeTheStripComesBackAfterAThirdOfASecond) {
    enterAndWait();
    openCategory(kCandy);
    tap(icon(kIcing));
    // With the panel home there is no slide to end the lock, so a timer does it. Checks at 0.25 s
    // and 0.35 s enclose a third of a second.
    seconds(0.25f);
    EXPECT_FALSE(m_screen->getStrip()->isEnable());
    seconds(0.1f);
    EXPECT_TRUE(m_screen->getStrip()->isEnable());
}

// --- Pieces ------------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, APieceJumpsFromItsIconOntoTheCake) {
    enterAndWait();
    openCategory(kCandy);
    TraceRecorder trace;
    // Taken before the tap, since the piece has to start from where the icon was at that moment.
    const Vec2 iconCentre = centreOf(columnItem(2));
    tap(columnItem(2));
    engine::Node* layer = m_screen->getDecorationLayer();
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* model = static_cast<FillMaterialModel*>(layer->getChildren().front());
    EXPECT_EQ(model->getName(), "candy2");
    EXPECT_EQ(model->getUserData(), 1);
    EXPECT_EQ(model->getLocalZOrder(), 10);
    EXPECT_LT(worldOf(model).distance(iconCentre), 40.0f);
    const engine::Size visible = director()->getVisibleSize();
    // The piece may be dragged anywhere but the lowest 100 of the screen. On a height of 960 the
    // rectangle runs from 100 to 960.
    EXPECT_EQ(model->m_limitRect, engine::Rect(0, 100, visible.width, visible.height - 100));
    // Both the strip and the column lock for the flight, so no second piece can start and no
    // category can change under the one in the air.
    EXPECT_FALSE(m_screen->getStrip()->isEnable());
    EXPECT_FALSE(m_screen->getColumn()->isEnable());
    // A second piece during the flight: nothing.
    tap(columnItem(3));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    seconds(0.5f);
    // The piece has grown to full size halfway through, well before the landing that plays the
    // sound and lifts the locks at about 0.97 s.
    EXPECT_NEAR(model->getScaleX(), 1.0f, 0.001f);
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/all star .mp3"), 0u);
    seconds(0.47f);
    EXPECT_EQ(trace.countStarting("effect kelvra/sound/all star .mp3"), 1u);
    EXPECT_TRUE(m_screen->getStrip()->isEnable());
    EXPECT_TRUE(m_screen->getColumn()->isEnable());
    // The sparkle is a child of the screen and not of the decoration layer. Layer children can
    // therefore be counted as pieces, as placeItem() does.
    size_t sparkles = 0;
    for (engine::Node* child : m_screen->getChildren())
        sparkles += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(sparkles, 1u);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    // The landing x is random, so the expected trace line is built from where the piece really is.
    // The height is fixed at 480 on this frame.
    const float x = worldOf(model).x;
    EXPECT_EQ(trace.count("decoration placed candy2 " + engine::format("%.1f", x) + " 480.0"), 1u);
}

TEST_F(CakeDecorationTest, PiecesLandOnOneOfFourSpots) {
    for (const engine::Size frame : {engine::Size(640, 960), engine::Size(1080, 1920)}) {
        useFrame(frame.width, frame.height);
        // The spots are given in a centred 640 by 960 area. Half of what the visible size has
        // beyond that is the shift from those coordinates to the screen.
        const float offx = (director()->getVisibleSize().width - 640) / 2;
        const float offy = (director()->getVisibleSize().height - 960) / 2;
        enterAndWait();
        openCategory(kCandy);
        std::set<int> spots;
        // The set must hold all four spots, so the loop needs enough pieces to draw each one. Were
        // the choice even, 20 draws would miss a spot for about one seed in eighty.
        for (int i = 0; i < 20; ++i) {
            // The first three icons lie wholly inside the column's clip.
            FillMaterialModel* model = placeItem(i % 3);
            ASSERT_NE(model, nullptr);
            const Vec2 at = worldOf(model);
            EXPECT_NEAR(at.y, 480 + offy, 0.01f);
            // Rounding removes float noise from the positions, which would otherwise make several
            // set entries out of one spot.
            spots.insert(int(std::lround(at.x - offx)));
        }
        EXPECT_EQ(spots, (std::set<int>{280, 325, 370, 415}));
        director()->reset();
    }
}

// --- Plates ------------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, APlateLandsOnTheStandAndBecomesTheCakesPlate) {
    enterAndWait();
    openCategory(kPlates);
    TraceRecorder trace;
    engine::Node* cake = m_screen->getStand()->getChildByName("cake");
    // Kept to show that swapping the stand's texture leaves the cake, a child of the stand, where
    // it was.
    const Vec2 cakeBefore = worldOf(cake);
    tap(columnItem(2));
    EXPECT_FALSE(m_screen->getStrip()->isEnable());
    // Unlike a piece, a flying plate locks only the strip.
    EXPECT_TRUE(m_screen->getColumn()->isEnable());
    engine::Node* root = m_screen->getSceneRoot();
    // A plate in flight has no getter. It flies in the scene root beside the stand, so it is found
    // as the child that is not the stand.
    engine::Sprite* plate = nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child != m_screen->getStand())
            plate = static_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(plate, nullptr);
    // The landing removes the flying sprite, and the test still needs it to check that it lost its
    // parent.
    plate->retain();
    // The plate has reached the stand by 1.45 s but is not yet the cake's plate. The change of
    // texture and path comes within the next 0.1 s.
    seconds(1.45f);
    EXPECT_LT(worldOf(plate).distance(worldOf(m_screen->getStand())), 0.5f);
    EXPECT_EQ(trace.count("decoration plate kelvra/png/cake/dec/plates/plates2.png"), 0u);
    seconds(0.1f);
    EXPECT_EQ(plate->getParent(), nullptr);
    plate->release();
    EXPECT_EQ(trace.count("decoration plate kelvra/png/cake/dec/plates/plates2.png"), 1u);
    EXPECT_EQ(PelmoraFoodData::getPlatePath(), "kelvra/png/cake/dec/plates/plates2.png");
    // The texture cache returns the same object for the same path, so comparing pointers tells
    // which picture the stand shows.
    EXPECT_EQ(m_screen->getStand()->getTexture(), engine::TextureCache::getInstance()->addImage(
                                                      "kelvra/png/cake/dec/plates/plates2.png"));
    EXPECT_TRUE(m_screen->getStrip()->isEnable());
    EXPECT_LT(worldOf(cake).distance(cakeBefore), 0.01f);
    for (engine::Node* child : m_screen->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 300);
            EXPECT_LT(worldOf(child).distance(worldOf(m_screen->getStand()) - Vec2(50, 0)), 0.5f);
        }
    }
    // A second plate replaces the first, and the stored path follows the latest one.
    tap(columnItem(0));
    seconds(1.6f);
    EXPECT_EQ(PelmoraFoodData::getPlatePath(), "kelvra/png/cake/dec/plates/plates0.png");
}

// --- Reset and back ------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, ResetYesClearsEverythingAndNoKeepsIt) {
    // Both answers run on the same setup, a plate and a piece, so that each thing a reset clears
    // is there to be cleared or kept.
    for (const char* button : {"btn_no", "btn_yes"}) {
        SCOPED_TRACE(button);
        const bool yes = std::string(button) == "btn_yes";
        enterAndWait();
        openCategory(kPlates);
        tap(columnItem(2));
        seconds(1.6f);
        openCategory(kCandy);
        placeItem(1);
        // Created after the setup so that its counts cover the question and its answer alone.
        TraceRecorder trace;
        tap(m_screen->getResetButton());
        answer(button);
        EXPECT_EQ(trace.countStarting("effect kelvra/sound/reset.mp3"), yes ? 1u : 0u);
        EXPECT_EQ(trace.count("decoration reset"), yes ? 1u : 0u);
        EXPECT_EQ(PelmoraFoodData::getPlatePath().empty(), yes);
        EXPECT_EQ(m_screen->getDecorationLayer()->getChildrenCount(), yes ? 0u : 1u);
        EXPECT_EQ(m_screen->getOpenCategory(), yes ? -1 : kCandy);
        EXPECT_EQ(
            m_screen->getStand()->getTexture() ==
                engine::TextureCache::getInstance()->addImage("kelvra/png/cake/cream/stands.png"),
            yes);
        if (yes) {
            EXPECT_LT(m_screen->getItemPanel()->getPosition().distance(
                          m_screen->getItemPanelHome() + Vec2(500, 0)),
                      0.5f);
            EXPECT_EQ(icon(kCandy)->getColor(), engine::Color3B::WHITE);
        }
        EXPECT_FALSE(m_screen->isDialogOpen());
        director()->reset();
    }
}

TEST_F(CakeDecorationTest, AResetDuringAFlightLeavesTheColumnUsable) {
    enterAndWait();
    openCategory(kCandy);
    // No wait follows: the reset arrives while the column is locked by the flight, and the landing
    // that would unlock it belongs to a piece the reset clears.
    tap(columnItem(1));
    tap(m_screen->getResetButton());
    answer("btn_yes");
    EXPECT_TRUE(m_screen->getColumn()->isEnable());
    // The reset closed the category, so this tap opens it. Had it stayed open, the same tap would
    // have closed it.
    openCategory(kCandy);
    EXPECT_NE(placeItem(0), nullptr);
}

// Five requests are made but only three questions appear, since a request is dropped while a
// dialog is up.
TEST_F(CakeDecorationTest, OneQuestionAtATimeAndTheBackKeysYesGoesHome) {
    enterAndWait();
    TraceRecorder trace;
    tap(m_screen->getResetButton());
    seconds(0.6f);
    backKey();
    EXPECT_EQ(dialogsOn(m_screen).size(), 1u);
    answer("btn_no");
    backKey();
    backKey();
    EXPECT_EQ(dialogsOn(m_screen).size(), 1u);
    answer("btn_no");
    backKey();
    EXPECT_EQ(dialogsOn(m_screen).size(), 1u);
    std::vector<std::string> asked;
    for (const std::string& line : trace.events()) {
        if (line.rfind("dialog ", 0) == 0)
            asked.push_back(line);
    }
    // The message is the same for both sources and only the number at the end differs: 102 for the
    // reset button, 101 for the back key.
    EXPECT_EQ(asked, (std::vector<std::string>{"dialog 你是想要重新装饰吗? 102",
                                               "dialog 你是想要重新装饰吗? 101",
                                               "dialog 你是想要重新装饰吗? 101"}));
    answer("btn_yes");
    frames(2);
    // Home at once: one scene, and no transition on the way.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
}

// --- Highlight -----------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, OnlyTheLastTappedPieceIsHighlighted) {
    enterAndWait();
    openCategory(kCandy);
    placeItem(0);
    placeItem(2);
    // Adds up over all items, because a single look at the last tapped one would not notice a
    // highlight left on the first.
    size_t highlights = 0;
    for (engine::MenuItem* item : m_screen->getColumn()->getItems()) {
        for (engine::Node* child : item->getChildren())
            highlights += child == m_screen->getHighlight();
    }
    EXPECT_EQ(highlights, 1u);
    EXPECT_EQ(m_screen->getHighlight()->getParent(), columnItem(2));
}

// --- Next ----------------------------------------------------------------------------------------

TEST_F(CakeDecorationTest, NextSavesTheCakeAndItsPiecesOnATransparentScreen) {
    for (const engine::Size frame : {engine::Size(640, 960), engine::Size(1080, 1920)}) {
        SCOPED_TRACE(frame.width);
        useFrame(frame.width, frame.height);
        enterAndWait();
        openCategory(kPlates);
        // A plate is put on so that its absence from the saved picture can be checked further
        // down.
        tap(columnItem(1));
        seconds(1.6f);
        openCategory(kCandy);
        FillMaterialModel* model = placeItem(0);
        // The piece is enlarged and turned to save it in a changed state. Both act around its
        // centre, so its middle can still be sampled at its position.
        model->setScale(1.5f);
        model->setRotation(45);
        // Selected just before next: its box must stay out of the picture.
        tapAt(worldOf(model));
        ASSERT_TRUE(model->isSelected());
        // Both positions are noted while the screen is still at rest, before next takes the
        // picture and starts the change of scene.
        const Vec2 cakeAt = worldOf(m_screen->getStand()->getChildByName("cake"));
        const Vec2 pieceAt = worldOf(model);
        tap(m_screen->getNextButton());
        EXPECT_EQ(PelmoraFoodData::eatFoodPath[0], "eatFood0.png");
        // Read with no wait after the tap, which holds next to writing the file before it returns
        // control to the test.
        std::unique_ptr<engine::Image> saved = savedPicture();
        ASSERT_NE(saved, nullptr);
        const engine::Size visible = director()->getVisibleSize();
        EXPECT_EQ(saved->getWidth(), int(visible.width));
        EXPECT_EQ(saved->getHeight(), int(visible.height));
        const int w = saved->getWidth();
        const int h = saved->getHeight();
        // Straight RGBA, counted from the lower-left corner as the screen is.
        auto pixel = [&](float x, float y) {
            // Rows are stored from the top down, so y is flipped. In a picture of 640 by 960 the
            // point (10, 0) lies in row 959, at byte (959 * 640 + 10) * 4 = 2455080.
            const uint8_t* p =
                saved->getData() + (size_t(h - 1 - int(y)) * size_t(w) + size_t(x)) * 4;
            return engine::Color4B(p[0], p[1], p[2], p[3]);
        };
        // Clear corners show that the background was left out of the picture.
        for (const Vec2 corner : {Vec2(0, 0), Vec2(w - 1, 0), Vec2(0, h - 1), Vec2(w - 1, h - 1)})
            EXPECT_EQ(pixel(corner.x, corner.y).a, 0);
        EXPECT_EQ(pixel(cakeAt.x - 160, cakeAt.y).a, 255);  // the cake, beside the piece
        EXPECT_EQ(pixel(pieceAt.x, pieceAt.y).r, 250);      // the piece over the cake
        // Neither stand nor plate: the stand's foot is clear.
        EXPECT_EQ(pixel(cakeAt.x, cakeAt.y - 200).a, 0);
        // Counts exact matches of the three solid colours writePack() gave to the box, the cross
        // and the handle, over the whole picture.
        size_t boxPixels = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = pixel(float(x), float(y));
                boxPixels += c.r == 255 && c.g == 0 && c.b == 255;
                boxPixels += c.r == 230 && c.g == 40 && c.b == 40;
                boxPixels += c.r == 40 && c.g == 120 && c.b == 230;
            }
        }
        EXPECT_EQ(boxPixels, 0u);
        director()->reset();
    }
}

TEST_F(CakeDecorationTest, NextPushesTheEatingScreenOnceWithAWhiteFade) {
    enterAndWait();
    TraceRecorder trace;
    tap(m_screen->getNextButton());
    // This tap comes while the change of scene is under way and must neither save nor push again.
    tap(m_screen->getNextButton());
    EXPECT_EQ(trace.countStarting("saved"), 1u);
    // The stack is the root scene, the decoration screen and the eating screen, already complete
    // while the fade runs.
    EXPECT_EQ(director()->getSceneStackSize(), 3u);
    seconds(0.9f);
    // The fade is over after 0.9 s, so the running scene is the eating scene itself and its first
    // child can be examined.
    engine::Node* top = director()->getRunningScene()->getChildren().front();
    EXPECT_NE(dynamic_cast<EatLayer*>(top), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 3u);
    // Only the eating screen hears the back key now.
    backKey();
    EXPECT_TRUE(dialogsOn(m_screen).empty());
    EXPECT_FALSE(m_screen->isDialogOpen());
}

// --- Back from eating ----------------------------------------------------------------------------

TEST_F(CakeDecorationTest, BackFromEatingFindsTheScreenAsItWasAndUsable) {
    enterAndWait();
    openCategory(kCandy);
    FillMaterialModel* model = placeItem(2);
    // The piece is deleted at the end of this test, and its parent is read after that.
    model->retain();
    tap(m_screen->getNextButton());
    seconds(1.0f);
    director()->popScene();
    frames(2);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front(), m_screen);
    EXPECT_EQ(model->getParent(), m_screen->getDecorationLayer());
    EXPECT_TRUE(m_screen->getColumn()->isEnable());
    EXPECT_TRUE(m_screen->getNextButton()->isTouchEnabled());
    EXPECT_EQ(m_screen->getColumn()->getItems().size(), 15u);
    // A touched piece can be taken off again.
    tapAt(worldOf(model));
    ASSERT_TRUE(model->getDeleteButton()->isEnabled());
    tap(model->getDeleteButton());
    EXPECT_EQ(model->getParent(), nullptr);
    model->release();
    // The reloaded column carries no highlight from before; a tap is clean.
    EXPECT_EQ(m_screen->getHighlight(), nullptr);
    placeItem(0);
    EXPECT_EQ(m_screen->getHighlight()->getParent(), columnItem(0));
}

TEST_F(CakeDecorationTest, TheOvenHandsOverWithAOneSecondFade) {
    // The fade needs a running scene to start from. It is replaced and not covered, which is why
    // the stack ends with one scene.
    director()->runWithScene(engine::Scene::create());
    frames(1);
    TraceRecorder trace;
    SceneManager::getInstance()->enterDecScene();
    seconds(0.9f);
    // Still fading at 0.9 s and finished at 1.05 s, which encloses the one second.
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    seconds(0.15f);
    engine::Scene* running = director()->getRunningScene();
    EXPECT_NE(dynamic_cast<DecorationScene*>(running), nullptr);
    EXPECT_NE(dynamic_cast<SL_DecorationLayer*>(running->getChildren().front()), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    for (const std::string& line : trace.events())
        EXPECT_EQ(line.find("not built yet"), std::string::npos) << line;
}

TEST_F(CakeDecorationTest, PlaysCanStartHereWithAChosenFlavour) {
    // A value other than 0, so the check below shows that the start option itself chose the cake.
    PelmoraFoodData::setFoodIndex(2);
    std::string error;
    engine::Node* screen = StartOption::createStartScreen(
        {{"start-at", "SL_DecorationLayer"}, {"food", "cakeFlavor=greentea"}}, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_NE(dynamic_cast<SL_DecorationLayer*>(screen), nullptr);
    EXPECT_EQ(PelmoraFoodData::getFoodIndex(), 0u);
    EXPECT_EQ(g_choose_waste, "greentea");
}

// --- Missing pictures ----------------------------------------------------------------------------

TEST_F(CakeDecorationTest, AMissingPictureIsLoggedAndTheScreenStaysUsable) {
    const std::vector<std::string> files = {
        "png/Fruit Tart/4/bg.jpg",
        "png/cake/cream/stands.png",
        "png/cake/cream/cream_vanilla.png",
        "png/cake/dec/dec_icon_candy.png",
        "png/cake/dec/icon/icon_candy/candy1.png",
        "png/cake/dec/candy/candy1.png",
        "png/cake/dec/plates/plates1.png",
        "ui/dec/zoombox/box.png",
        "ui/public/public_btn_next.png",
        "particles/decorateParticle.plist",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Restores the file removed in the previous round, so that exactly one is missing each
        // time.
        writePack();
        CakePack::get().picture("ui/public/public_btn_next.png", 120, 100);
        CakePack::get().remove(file);
        // A texture cached by an earlier round would stand in for the removed file and hide its
        // absence.
        engine::TextureCache::getInstance()->removeAllTextures();
        test_support::LogCapture log;
        enterAndWait();
        openCategory(kCandy);
        // The result is ignored on purpose: with its picture or the box missing there may be no
        // piece. What counts is that the locks lift regardless.
        placeItem(1);
        EXPECT_TRUE(m_screen->getStrip()->isEnable());
        EXPECT_TRUE(m_screen->getColumn()->isEnable());
        openCategory(kPlates);
        tap(columnItem(1));
        seconds(1.6f);
        EXPECT_TRUE(m_screen->getStrip()->isEnable());
        EXPECT_TRUE(m_screen->getColumn()->isEnable());
        tap(m_screen->getNextButton());
        EXPECT_EQ(director()->getSceneStackSize(), 3u);
        // Either form of the name is accepted, the full path or the last part, such as
        // "candy1.png".
        EXPECT_TRUE(log.has({file}) || log.has({file.substr(file.rfind('/') + 1)}));
        director()->reset();
    }
    // The pack is shared, so the last removed file is put back for the tests that follow.
    writePack();
}

TEST_F(CakeDecorationTest, TheDestructorReportsTheDecorationLayer) {
    enterAndWait();
    test_support::LogCapture log;
    director()->reset();
    // References waiting in the autorelease pool can outlive the reset. Clearing the pool lets the
    // destructor run while the log is still being captured.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(log.has({"SL_DecorationLayer-----2"}));
    EXPECT_TRUE(log.has({"······················~SL_DecorationLayer()"}));
}

}  // namespace
