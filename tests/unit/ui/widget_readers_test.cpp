/*
 * Feeds small JSON scenes to SceneReader and checks the widgets that come out. Each test runs
 * after registerWidgetReaders(), looks children up by name and casts them to the expected class
 * before reading their properties. One scene is well formed and covers the property values; the
 * other holds faulty values and checks the warnings as well as the surviving widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/studio/SceneReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetReaders.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetReadersTest : public ::testing::Test {
  protected:
    void SetUp() override { registerWidgetReaders(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(WidgetReadersTest, SceneFileBuildsEveryWidgetKindWithItsProperties) {
    const char* scene = R"({"root": {"kind": "Node", "children": [
        {"kind": "Button", "name": "btn_next", "size": [80, 40],
         "properties": {"title": "Go", "titleFontSize": 30, "titleColor": [0, 0, 255]}},
        {"kind": "CheckBox", "name": "button", "size": [50, 50],
         "properties": {"selected": true, "enabled": false}},
        {"kind": "ImageView", "name": "food_0", "properties": {"touchEnabled": true}},
        {"kind": "Text", "name": "text", "properties": {"text": "Hi", "fontName": "Verdana"}},
        {"kind": "TextBMFont", "name": "pop_Text", "properties": {"text": "Saved"}},
        {"kind": "Panel", "name": "container", "size": [300, 200],
         "properties": {"clipping": true, "backgroundColor": [255, 0, 0, 128]}},
        {"kind": "ScrollView", "name": "ScrollView_1", "size": [200, 100],
         "properties": {"direction": "horizontal", "innerSize": [600, 100], "bounce": true},
         "children": [{"kind": "Button", "name": "inside"}]}
    ]}})";
    // The second argument names the scene; the faulty-scene test relies on such a name turning up
    // in the warnings.
    Node* root = SceneReader::createNodeFromText(scene, "widgets.csb");
    // Only direct children count: the button "inside" is nested in the scroll view, so the total
    // is 7 and not 8. The assertion ends the test before the lookups by name.
    ASSERT_EQ(root->getChildrenCount(), 7u);

    // The cast gives null both for a missing name and for a widget of another class, so one check
    // covers both.
    auto* next = dynamic_cast<Button*>(root->getChildByName("btn_next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getContentSize(), Size(80, 40));
    EXPECT_EQ(next->getTitleText(), "Go");
    EXPECT_EQ(next->getTitleFontSize(), 30);
    EXPECT_EQ(next->getTitleColor(), Color3B::BLUE);

    auto* box = dynamic_cast<CheckBox*>(root->getChildByName("button"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(box->isEnabled());

    // Cast only as far as Widget, so the exact sort is checked through getWidgetKind() instead.
    auto* food = dynamic_cast<Widget*>(root->getChildByName("food_0"));
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->getWidgetKind(), WidgetKind::ImageView);
    EXPECT_TRUE(food->isTouchEnabled());

    auto* text = dynamic_cast<Text*>(root->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hi");
    EXPECT_EQ(text->getFontName(), "Verdana");
    EXPECT_NE(dynamic_cast<TextBMFont*>(root->getChildByName("pop_Text")), nullptr);

    // The scene says "Panel", but the class built for it is Layout.
    auto* panel = dynamic_cast<Layout*>(root->getChildByName("container"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackgroundColor(), Color4B(255, 0, 0, 128));

    auto* view = dynamic_cast<ScrollView*>(root->getChildByName("ScrollView_1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), ScrollDirection::HORIZONTAL);
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 100));
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_NE(view->getInnerContainer()->getChildByName("inside"), nullptr)
        << "children of a scroll view entry go into its container";
}

TEST_F(WidgetReadersTest, WrongPropertyTypeOrMissingPictureIsLoggedAndTheWidgetStays) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector and keeps warnings only, so other priorities
    // cannot disturb the count.
    setLogSink([&](LogPriority priority, const std::string&, const std::string& line) {
        if (priority == LogPriority::Warn)
            warnings.push_back(line);
    });
    Node* root = SceneReader::createNodeFromText(
        R"({"root": {"kind": "Node", "children": [
            {"kind": "Button", "name": "b", "picture": "no/such.png",
             "properties": {"titleFontSize": "big"}},
            {"kind": "ScrollView", "name": "s", "properties": {"direction": "sideways"}}]}})",
        "bad.csb");
    // Must come before the assertions: a failing ASSERT returns from the test at once, and the
    // sink would then outlive the vector it writes to.
    setLogSink(nullptr);
    ASSERT_NE(root->getChildByName("b"), nullptr);
    ASSERT_NE(root->getChildByName("s"), nullptr);
    // "sideways" is no known direction, so the view is expected to be vertical.
    EXPECT_EQ(dynamic_cast<ScrollView*>(root->getChildByName("s"))->getDirection(),
              ScrollDirection::VERTICAL);
    // Counts the warnings that carry the scene's name; each comparison adds 0 or 1. The scene has
    // three faults, and other warnings may occur without breaking the test.
    int naming = 0;
    for (const std::string& line : warnings)
        naming += line.find("bad.csb") != std::string::npos;
    EXPECT_EQ(naming, 3) << "picture, font size and direction";
}

}  // namespace
