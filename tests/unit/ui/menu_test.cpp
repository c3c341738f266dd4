/*
 * Tests touch handling, alignment and pictures of menus and their items. In the touch tests a
 * finger event passes through the input functions to the menu's listener, the menu selects the
 * item under the finger, and on release that item's callback adds its name to a shared list, which
 * the tests compare in order. One test calls the menu's touch handlers directly instead. The
 * alignment and picture tests need no running scene.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using namespace engine;
using uitest::UiTest;

namespace {

// An image node of a given size, standing in for a picture.
Node* image(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// Items made outside a running scene: the pool is drained by hand.
class MenuItemTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

// Two 100 x 100 items, "a" at (100, 100) and "b" at (300, 100), on a menu at the origin.
class MenuTest : public UiTest {
  protected:
    void SetUp() override {
        // The base class creates the running scene that the menu is added to below, so it has to
        // go first.
        UiTest::SetUp();
        menu = Menu::create();
        a = item("a", Vec2(100, 100));
        b = item("b", Vec2(300, 100));
        scene->addChild(menu);
    }

    // The callback copies the name, since it runs long after the reference passed in here may have
    // ended.
    MenuItemSprite* item(const std::string& name, const Vec2& position) {
        MenuItemSprite* entry =
            MenuItemSprite::create(image(100, 100), image(100, 100), nullptr,
                                   [this, name](Ref*) { activated.push_back(name); });
        entry->setPosition(position);
        menu->addChild(entry);
        return entry;
    }

    Menu* menu = nullptr;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, TapActivatesTheItemUnderTheFinger) {
    tap(Vec2(300, 100));
    // Items are centred on their position, so "a" covers 50 to 150 both ways and a tap 20 points
    // off centre still hits it.
    tap(Vec2(120, 80));
    tap(Vec2(200, 100));  // between the items
    EXPECT_EQ(activated, (std::vector<std::string>{"b", "a"}));
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheSelectedPictureShows) {
    input::touchBegan(Vec2(100, 100));
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // One touch can move the selection: "a" is released and "b" taken without lifting the finger.
    input::touchMoved(Vec2(300, 100));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(b->isSelected());
    input::touchMoved(Vec2(200, 100));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // Lifting the finger where no item lies activates nothing, though two items were selected on
    // the way.
    input::touchEnded(Vec2(200, 100));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, DisabledMenuOrItemIgnoresTouches) {
    menu->setEnabled(false);
    EXPECT_FALSE(menu->isEnabled());
    tap(Vec2(100, 100));
    menu->setEnabled(true);
    // With the menu enabled again only "a" is off, so "b" must still respond at the end.
    a->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
    tap(Vec2(300, 100));
    EXPECT_EQ(activated, (std::vector<std::string>{"b"}));
}

TEST_F(MenuTest, HiddenMenuTakesNoTouch) {
    menu->setVisible(false);
    tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, HandFedTouchesWorkAfterTheListenerIsRemoved) {
    // Removing the listener also clears the menu's pointer to it. Input then no longer reaches the
    // menu, but its handlers still work when called directly.
    menu->getEventDispatcher()->removeEventListener(menu->getTouchListener());
    EXPECT_EQ(menu->getTouchListener(), nullptr);
    tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());

    Touch touch;
    touch.begin(Vec2(200, 100));
    EXPECT_FALSE(menu->onTouchBegan(&touch, nullptr)) << "no item under the finger";
    touch.begin(Vec2(100, 100));
    ASSERT_TRUE(menu->onTouchBegan(&touch, nullptr));
    touch.moveTo(Vec2(310, 90));
    menu->onTouchMoved(&touch, nullptr);
    // The release activates the item under the last position, "b", not the one where the touch
    // began.
    menu->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(activated, (std::vector<std::string>{"b"}));

    touch.begin(Vec2(100, 100));
    ASSERT_TRUE(menu->onTouchBegan(&touch, nullptr));
    menu->onTouchCancelled(&touch, nullptr);
    EXPECT_FALSE(a->isSelected());
    // An end that arrives after the cancel finds no selection, so the list keeps its single entry
    // from the earlier release.
    menu->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(activated.size(), 1u) << "a cancelled touch activates nothing";
}

TEST_F(MenuTest, ItemRemovingTheMenuInItsCallbackIsSafe) {
    // The callback runs while the menu is still handling the end of the touch, so the menu must
    // outlive its own removal until that handler returns. The frame after the tap then runs
    // without it.
    a->setCallback([this](Ref*) { menu->removeFromParent(); });
    tap(Vec2(100, 100));
    frame();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, RemovingAllItemsLeavesNothingToTap) {
    menu->removeAllChildren();
    tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
}

// The row's total width is centred on zero. For widths 60, 100, 40 and padding 10 it is 220 wide
// and starts at -110, which puts the centres at -110 + 30 = -80, -40 + 50 = 10 and 70 + 20 = 90.
struct AlignCase {
    std::vector<float> widths;
    float padding;
    std::vector<float> centres;
};

TEST(MenuAlignTest, ItemsSitSideBySideCentredOnTheMenu) {
    const AlignCase cases[] = {
        {{100}, 50, {0}},
        {{100, 100}, 50, {-75, 75}},
        {{60, 100, 40}, 10, {-80, 10, 90}},
    };
    for (const AlignCase& c : cases) {
        Menu* menu = Menu::create();
        for (float width : c.widths)
            menu->addChild(MenuItemSprite::create(image(width, 30)));
        menu->alignItemsHorizontallyWithPadding(c.padding);
        for (size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_FLOAT_EQ(menu->getChildren().at(i)->getPositionX(), c.centres[i]);
            EXPECT_FLOAT_EQ(menu->getChildren().at(i)->getPositionY(), 0.0f);
        }
    }
}

TEST_F(MenuItemTest, ReplacedNormalImageSetsTheSizeAndLeavesItsOldParent) {
    Node* oldParent = Node::create();
    Node* picture = image(40, 20);
    // The picture already has a parent, so the item must detach it there before adopting it.
    oldParent->addChild(picture);
    MenuItemSprite* entry = MenuItemSprite::create(image(10, 10));
    entry->setNormalImage(picture);
    EXPECT_EQ(picture->getParent(), entry);
    EXPECT_EQ(oldParent->getChildrenCount(), 0u);
    EXPECT_EQ(entry->getContentSize(), Size(40, 20));
    // A count of one shows that the first image was removed, not just covered.
    EXPECT_EQ(entry->getChildrenCount(), 1u);
}

TEST_F(MenuItemTest, ColourReachesTheImage) {
    MenuItemSprite* entry = MenuItemSprite::create(image(10, 10));
    entry->setColor(Color3B::GRAY);
    // The colour is set on the item, and the image takes it on as its displayed colour.
    EXPECT_EQ(entry->getNormalImage()->getDisplayedColor(), Color3B::GRAY);
}

TEST_F(MenuItemTest, MissingPicturesLeaveAnItemWithoutSize) {
    MenuItemImage* entry = MenuItemImage::create("no/such/yes.png", "no/such/yes_pressed.png");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getContentSize(), Size::ZERO);
    // The normal image exists even when its file cannot be loaded, so the item has a child without
    // size and not a null pointer.
    EXPECT_NE(entry->getNormalImage(), nullptr);
}

}  // namespace
