/*
 * Drives widgets with simulated touches and checks which listeners fire, in what order and with
 * what state left behind. Most touch tests place a button under the fixture's scene, attach an
 * EventLog recorder and compare the recorded events with an exact list. The remaining tests read
 * defaults, sizes, colours and kinds straight from newly created widgets. Coordinates matter
 * throughout: a tap is given in world coordinates, while a widget's position is relative to its
 * parent.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::EventLog;
using uitest::UiTest;

namespace {

using T = TouchEventType;

// A 100 x 50 button centred on (200, 300).
Button* placedButton(Node* parent) {
    // In its parent's coordinates the button covers x 150 to 250 and y 275 to 325; the touch
    // points in the tests are chosen against these edges.
    Button* button = Button::create();
    button->setContentSize(Size(100, 50));
    button->setPosition(Vec2(200, 300));
    parent->addChild(button);
    return button;
}

class WidgetTest : public UiTest {};

// The points lie one unit inside or outside an edge, apart from the centre, so an error of a few
// units in the rectangle shows up.
struct HitCase {
    Vec2 point;
    bool hits;
};

TEST_F(WidgetTest, ButtonTakesTapsOnItsOwnRectangleOnly) {
    const HitCase cases[] = {
        {{200, 300}, true},  {{151, 276}, true},  {{249, 324}, true},  {{149, 300}, false},
        {{251, 300}, false}, {{200, 274}, false}, {{200, 326}, false},
    };
    Button* button = placedButton(scene);
    for (const HitCase& c : cases) {
        // A new log for each point keeps the events of earlier taps out of the comparison.
        EventLog log;
        button->addTouchEventListener(log.recorder());
        tap(c.point);
        // Stays empty for a miss, which demands that no event at all arrives, not even a cancel.
        std::vector<T> expected;
        if (c.hits)
            expected = {T::BEGAN, T::ENDED};
        EXPECT_EQ(log.events, expected) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(WidgetTest, HitTestFollowsTheParentsTransform) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 0));
    parent->setScale(2.0f);
    scene->addChild(parent);
    Button* button = placedButton(parent);  // now centred on (500, 600), 200 x 100
    // Undoing the parent's shift and scale gives ((590 - 100) / 2, 640 / 2) = (245, 320), just
    // inside the button's own rectangle.
    EXPECT_TRUE(button->hitTest(Vec2(590, 640)));
    // This point would hit if the parent's transform were ignored; in the parent's coordinates it
    // is (50, 150), well outside.
    EXPECT_FALSE(button->hitTest(Vec2(200, 300)));
}

TEST_F(WidgetTest, HiddenWidgetOrHiddenAncestorTakesNoTouchAndLetsItThrough) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Button* below = placedButton(scene);
    // Puts this button behind the other one although it is added to the scene after that one's
    // parent.
    below->setLocalZOrder(-1);
    Button* button = placedButton(parent);
    EventLog buttonLog, belowLog;
    button->addTouchEventListener(buttonLog.recorder());
    below->addTouchEventListener(belowLog.recorder());

    parent->setVisible(false);
    tap(Vec2(200, 300));
    // The ancestor is shown again before the button is hidden, so the second tap depends on the
    // button's own flag alone.
    parent->setVisible(true);
    button->setVisible(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(buttonLog.events.empty());
    // Two taps passed through, one for each way of hiding, and each gave a BEGAN and an ENDED.
    EXPECT_EQ(belowLog.events, (std::vector<T>{T::BEGAN, T::ENDED, T::BEGAN, T::ENDED}));

    button->setVisible(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(buttonLog.events, (std::vector<T>{T::BEGAN, T::ENDED}));
    EXPECT_EQ(belowLog.events.size(), 4u) << "the button swallows the touch it takes";
}

TEST_F(WidgetTest, DisabledOrTouchDisabledWidgetIgnoresTouchesAndDoesNotSwallow) {
    Button* below = placedButton(scene);
    below->setLocalZOrder(-1);
    Button* button = placedButton(scene);
    EventLog buttonLog, belowLog;
    button->addTouchEventListener(buttonLog.recorder());
    below->addTouchEventListener(belowLog.recorder());

    // The two switches are tried one at a time, with the first restored before the second is
    // cleared, so each has to block the touch by itself.
    button->setEnabled(false);
    tap(Vec2(200, 300));
    button->setEnabled(true);
    button->setTouchEnabled(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(buttonLog.events.empty());
    // Two taps with two events each reached the button behind.
    EXPECT_EQ(belowLog.events.size(), 4u);
}

// Only the kinds meant for interaction accept touches from the start; a panel or picture must be
// switched on with setTouchEnabled() and otherwise does not get in the way of what lies behind it.
TEST_F(WidgetTest, PlainWidgetsAndPanelsStartUntouchable) {
    EXPECT_FALSE(Widget::create()->isTouchEnabled());
    EXPECT_FALSE(Layout::create()->isTouchEnabled());
    EXPECT_FALSE(ImageView::create()->isTouchEnabled());
    EXPECT_TRUE(Button::create()->isTouchEnabled());
    EXPECT_TRUE(CheckBox::create()->isTouchEnabled());
    EXPECT_TRUE(ScrollView::create()->isTouchEnabled());
}

TEST_F(WidgetTest, ReleaseOffTheWidgetReportsCanceledAndNoClick) {
    Button* button = placedButton(scene);
    EventLog log;
    int clicks = 0;
    button->addTouchEventListener(log.recorder());
    button->addClickEventListener([&](Ref*) { ++clicks; });
    input::touchBegan(Vec2(200, 300));
    EXPECT_TRUE(button->isHighlighted());
    // x = 400 is far beyond the right edge at 250. The highlight goes as soon as the touch leaves,
    // before the release.
    input::touchMoved(Vec2(400, 300));
    EXPECT_FALSE(button->isHighlighted());
    input::touchEnded(Vec2(400, 300));
    EXPECT_EQ(log.events, (std::vector<T>{T::BEGAN, T::MOVED, T::CANCELED}));
    EXPECT_EQ(clicks, 0);

    // A full tap afterwards shows that the cancelled touch left the button usable and that the
    // click listener was attached all along.
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TouchPositionsAreInWorldCoordinates) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(50, 50));
    scene->addChild(parent);
    Button* button = placedButton(parent);
    // The parent's shift moves the button's centre to (250, 350), so all three points lie on it.
    // They differ from one another, so a getter returning the wrong phase would be noticed, and in
    // the parent's coordinates the first would read (190, 290).
    input::touchBegan(Vec2(240, 340));
    input::touchMoved(Vec2(245, 345));
    input::touchEnded(Vec2(230, 330));
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(240, 340));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(245, 345));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(230, 330));
}

TEST_F(WidgetTest, OwnerCanRemoveTheListenerForGood) {
    Button* button = placedButton(scene);
    EventLog log;
    button->addTouchEventListener(log.recorder());
    ASSERT_NE(button->getTouchListener(), nullptr);
    // Removal goes through the dispatcher and not through the widget, so the widget must notice
    // the loss: getTouchListener() has to be null at the end.
    button->getEventDispatcher()->removeEventListener(button->getTouchListener());
    button->removeFromParentAndCleanup(false);
    scene->addChild(button);  // entering again must not bring the listener back
    tap(Vec2(200, 300));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(button->getTouchListener(), nullptr);
}

TEST_F(WidgetTest, CheckBoxTogglesOnEachTapAndReportsTheNewState) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(60, 60));
    box->setPosition(Vec2(100, 100));
    scene->addChild(box);
    std::vector<CheckBoxEventType> events;
    box->addEventListener([&](Ref*, CheckBoxEventType type) { events.push_back(type); });

    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());
    input::touchBegan(Vec2(100, 100));
    // The box covers 70 to 130 on both axes, so the release is outside. The event list checked
    // below must still hold just the two entries from the taps.
    input::touchEnded(Vec2(300, 300));  // released elsewhere: no toggle
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBoxEventType>{CheckBoxEventType::SELECTED,
                                                      CheckBoxEventType::UNSELECTED}));

    // A change made by code must not reach the listener, or a handler that sets the box itself
    // would be called again by its own change.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(events.size(), 2u) << "setting the state is not a tap";
}

TEST_F(WidgetTest, DisabledCheckBoxIsGrayAndKeepsItsState) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(60, 60));
    box->setPosition(Vec2(100, 100));
    scene->addChild(box);
    box->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());
    // The grey is checked on the child renderers, since they are what shows the box's pictures.
    for (Node* renderer : box->getChildren())
        EXPECT_EQ(renderer->getDisplayedColor(), Color3B::GRAY);

    box->setEnabled(true);
    box->setColor(Color3B(128, 128, 128));
    for (Node* renderer : box->getChildren())
        EXPECT_EQ(renderer->getDisplayedColor(), Color3B(128, 128, 128))
            << "the box's colour cascades to its pictures";
}

TEST_F(WidgetTest, KindsTellWidgetsApart) {
    struct KindCase {
        Widget* widget;
        WidgetKind kind;
    };
    const KindCase cases[] = {
        {Button::create(), WidgetKind::Button},         {CheckBox::create(), WidgetKind::CheckBox},
        {ImageView::create(), WidgetKind::ImageView},   {Text::create(), WidgetKind::Text},
        {TextBMFont::create(), WidgetKind::TextBMFont}, {Layout::create(), WidgetKind::Layout},
        {ScrollView::create(), WidgetKind::ScrollView},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(c.widget->getWidgetKind(), c.kind);
    // The cast starts from the shared base, as it would in code that holds just a Widget*. Null
    // means that TextBMFont does not derive from Text, so a search for Text will not find bitmap
    // text.
    EXPECT_EQ(dynamic_cast<Text*>(static_cast<Widget*>(TextBMFont::create())), nullptr);
}

TEST_F(WidgetTest, MissingPictureIsLoggedAndLeavesAnEmptyWidget) {
    std::vector<std::string> warnings;
    // Filters by tag as well as priority, so that warnings from elsewhere do not change the exact
    // count of two, one for each widget.
    setLogSink([&](LogPriority priority, const std::string& tag, const std::string& line) {
        if (priority == LogPriority::Warn && tag == "ui")
            warnings.push_back(line);
    });
    Button* button = Button::create("no/such/picture.png");
    ImageView* image = ImageView::create("no/such/picture.png");
    // Reset before the assertions, which may leave the test early while the sink still refers to
    // the local vector.
    setLogSink(nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
    EXPECT_EQ(image->getVirtualRenderer()->getTexture(), nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no/such/picture.png"), std::string::npos);
}

TEST_F(WidgetTest, ButtonTitleTakesTextSizeAndColourAndSitsInTheMiddle) {
    Button* link = Button::create();
    link->setTitleText("联系我们");
    link->setTitleFontSize(30);
    link->setTitleColor(Color3B::BLUE);
    link->setContentSize(Size(80, 40));
    // Setting the size last must win over whatever size the title asks for.
    EXPECT_EQ(link->getContentSize(), Size(80, 40));
    EXPECT_EQ(link->getTitleText(), "联系我们");
    EXPECT_EQ(link->getTitleFontSize(), 30);
    EXPECT_EQ(link->getTitleRenderer()->getDisplayedColor(), Color3B::BLUE);
    // Half of the 80 x 40 button: the title's position is the middle of the content size.
    EXPECT_EQ(link->getTitleRenderer()->getPosition(), Vec2(40, 20));
}

TEST_F(WidgetTest, TextSizeFollowsItsStringUnlessGivenAnArea) {
    Text* text = Text::create("Hi", "Verdana", 20);
    float shortWidth = text->getContentSize().width;
    text->setString("Hello there");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    EXPECT_EQ(text->getFontName(), "Verdana");

    TextBMFont* bitmapText = TextBMFont::create("Saved!", "fonts/title.fnt");
    // With an area set, the widget takes that size whatever the string measures. Alignment is
    // never set here, so CENTER below is the default.
    bitmapText->setTextAreaSize(Size(380, 130));
    EXPECT_EQ(bitmapText->getContentSize(), Size(380, 130));
    EXPECT_EQ(bitmapText->getVirtualRenderer()->getHorizontalAlignment(), TextHAlignment::CENTER);
}

TEST_F(WidgetTest, ClippingPanelKeepsTouchesOfItsChildrenInsideIt) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(100, 100));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    Button* button = placedButton(panel);  // mostly outside the panel
    // Measured from the panel's corner, the 100-wide button now covers x 40 to 140, while the
    // panel ends at 100.
    button->setPosition(Vec2(90, 50));
    EventLog log;
    button->addTouchEventListener(log.recorder());
    // On the button but past the panel's edge, so the clipped part must not react; x = 80 in the
    // next tap lies within both.
    tap(Vec2(120, 50));
    EXPECT_TRUE(log.events.empty());
    tap(Vec2(80, 50));
    EXPECT_EQ(log.events, (std::vector<T>{T::BEGAN, T::ENDED}));
}

}  // namespace
