/*
 * Loads a scene file or builds a single node, applies layout rules against a parent size, and
 * checks the position and content size that come out. The scene tests set the size of a parent and
 * then call layoutChildren, which has to reach grandchildren too. The rule tests skip the file and
 * the tree: they attach a LayoutComponent to a lone node and pass the parent size straight to
 * layoutNode. Positions are those of the node's anchor point, so the expected numbers include
 * anchor and scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "StudioTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"

using namespace engine;

namespace {

class LayoutTest : public studio_test::StudioTest {};
class LayoutRulesTest : public studio_test::StudioTest {};

// Compares within 0.001, because layout works in floats. The node's name is printed on failure,
// since one test checks several nodes in a row.
void expectAt(const Node* node, const Vec2& position) {
    EXPECT_NEAR(node->getPositionX(), position.x, 1e-3) << node->getName();
    EXPECT_NEAR(node->getPositionY(), position.y, 1e-3) << node->getName();
}

void expectSize(const Node* node, const Size& size) {
    EXPECT_NEAR(node->getContentSize().width, size.width, 1e-3) << node->getName();
    EXPECT_NEAR(node->getContentSize().height, size.height, 1e-3) << node->getName();
}

// kitchen.csb: "bg" stretches over the screen; "btn_next" (100 x 60, centred anchor) is pinned
// 20 from the right and 30 from the top; "panel" (anchor at its bottom middle) is half the width
// and a quarter of the height, centred, 10 above the bottom; its "label" sits 8 from the panel's
// left at half its height.
TEST_F(LayoutTest, TheSceneFitsTwoScreenShapes) {
    // The shapes are two portrait sizes of different proportions and one landscape size, so a
    // result that merely scaled the authored layout would fail on at least one of them.
    for (Size screen : {Size(640, 960), Size(768, 1024), Size(1280, 720)}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        Node* root = SceneReader::createNode("kitchen.csb");
        // The size has to be set before layoutChildren, because margins and percentages are worked
        // out from the parent's current size.
        root->setContentSize(screen);
        layoutChildren(root);

        Node* bg = root->getChildByName("bg");
        expectAt(bg, {0, 0});
        expectSize(bg, screen);

        Node* button = root->getChildByName("btn_next");
        // The margin runs to the button's edge while the position is its centre, so half its size
        // comes off as well. On 640 x 960 that gives x = 640 - 20 - 50 = 570 and y = 960 - 30 - 30
        // = 900.
        expectAt(button, {screen.width - 20 - 50, screen.height - 30 - 30});
        expectSize(button, {100, 60});

        Node* panel = root->getChildByName("panel");
        expectSize(panel, {screen.width * 0.5f, screen.height * 0.25f});
        expectAt(panel, {screen.width / 2, 10});

        // The label is measured against the panel's new size, so the panel must be sized before
        // its children are placed. On a screen 960 high the panel is 240 high and the label sits
        // at y = 120.
        expectAt(panel->getChildByName("label"), {8, screen.height * 0.25f / 2});

        // Nodes without rules keep their authored place.
        expectAt(root->getChildByName("particle"), {320, 100});
    }
}

TEST_F(LayoutTest, ANodeLaidOutAgainAfterAResizePlacesItsChildrenAnew) {
    Node* root = SceneReader::createNode("kitchen.csb");
    root->setContentSize({640, 960});
    layoutChildren(root);
    Node* panel = root->getChildByName("panel");
    // The panel gets a size its own rules would not give it: on this screen they make it 320 x
    // 240.
    panel->setContentSize({500, 100});
    // Laying out the panel's children applies their rules and leaves the panel's own alone. The
    // label moves to y = 100 / 2 = 50, and the panel keeps 500 x 100.
    layoutChildren(panel);
    expectAt(panel->getChildByName("label"), {8, 50});
    expectSize(panel, {500, 100});
}

// One node (40 x 20) in a 400 x 300 parent, by rule.
TEST_F(LayoutRulesTest, EachRulePlacesOrSizesTheNode) {
    struct Case {
        const char* what;
        LayoutRules rules;
        Vec2 anchor;
        Vec2 scale;
        Vec2 position;
        Size size;
    };
    // Starts from default rules and applies the given change, so a case spells out just the fields
    // that matter to it.
    auto rules = [](auto change) {
        LayoutRules r;
        change(r);
        return r;
    };
    // Scale counts towards the edge a margin is measured to, but the content size stays unscaled.
    // Scaled twice, the node is 80 wide and its left anchor lands at 400 - 10 - 80 = 310. Flipped,
    // it extends leftwards from its anchor, so the anchor itself sits at 400 - 10 = 390. Centring
    // gives (400 - 40) / 2 = 180 whatever the margin.
    const Case cases[] = {
        {"no rules keep the place", LayoutRules(), {0.5f, 0.5f}, {1, 1}, {7, 9}, {40, 20}},
        {"left",
         rules([](LayoutRules& r) { r.horizontal = HorizontalEdge::Left, r.marginLeft = 5; }),
         {0, 0},
         {1, 1},
         {5, 9},
         {40, 20}},
        {"left with centred anchor",
         rules([](LayoutRules& r) { r.horizontal = HorizontalEdge::Left, r.marginLeft = 5; }),
         {0.5f, 0.5f},
         {1, 1},
         {25, 9},
         {40, 20}},
        {"right, scaled twice",
         rules([](LayoutRules& r) { r.horizontal = HorizontalEdge::Right, r.marginRight = 10; }),
         {0, 0},
         {2, 1},
         {310, 9},
         {40, 20}},
        {"right, flipped",
         rules([](LayoutRules& r) { r.horizontal = HorizontalEdge::Right, r.marginRight = 10; }),
         {0, 0},
         {-1, 1},
         {390, 9},
         {40, 20}},
        {"centre ignores margins",
         rules([](LayoutRules& r) { r.horizontal = HorizontalEdge::Centre, r.marginLeft = 99; }),
         {0, 0},
         {1, 1},
         {180, 9},
         {40, 20}},
        {"top",
         rules([](LayoutRules& r) { r.vertical = VerticalEdge::Top, r.marginTop = 4; }),
         {0, 1},
         {1, 1},
         {7, 296},
         {40, 20}},
        {"bottom",
         rules([](LayoutRules& r) { r.vertical = VerticalEdge::Bottom, r.marginBottom = 4; }),
         {0, 0.5f},
         {1, 1},
         {7, 14},
         {40, 20}},
        {"vertical centre",
         rules([](LayoutRules& r) { r.vertical = VerticalEdge::Centre; }),
         {0, 0},
         {1, 1},
         {7, 140},
         {40, 20}},
        {"percent position",
         rules([](LayoutRules& r) { r.percentX = 0.25f, r.percentY = 0.5f; }),
         {0, 0},
         {1, 1},
         {100, 150},
         {40, 20}},
        {"an edge wins over a percentage",
         rules([](LayoutRules& r) { r.percentX = 0.25f, r.horizontal = HorizontalEdge::Left; }),
         {0, 0},
         {1, 1},
         {0, 9},
         {40, 20}},
        {"percent size",
         rules([](LayoutRules& r) { r.percentWidth = 0.5f, r.percentHeight = 0.1f; }),
         {0, 0},
         {1, 1},
         {7, 9},
         {200, 30}},
        {"stretch uses both margins",
         rules([](LayoutRules& r) {
             // The width is what the margins leave over, 400 - 10 - 30 = 360. The position follows
             // from the left edge rule, not from stretching.
             r.stretchWidth = true, r.marginLeft = 10, r.marginRight = 30;
             r.horizontal = HorizontalEdge::Left;
         }),
         {0, 0},
         {1, 1},
         {10, 9},
         {360, 20}},
        {"stretch wins over a percentage",
         rules([](LayoutRules& r) { r.stretchHeight = true, r.percentHeight = 0.1f; }),
         {0, 0},
         {1, 1},
         {7, 9},
         {40, 300}},
        {"margins wider than the parent give no size",
         rules([](LayoutRules& r) {
             // 400 - 300 - 300 would be -200, so the width stops at 0. No horizontal edge is set,
             // which is why x stays at 7.
             r.stretchWidth = true, r.marginLeft = 300, r.marginRight = 300;
         }),
         {0, 0},
         {1, 1},
         {7, 9},
         {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(7, 9);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale.x, c.scale.y);
        node->addComponent(LayoutComponent::create(c.rules));
        // The node has no parent here; the size passed in takes that role.
        layoutNode(node, {400, 300});
        expectAt(node, c.position);
        expectSize(node, c.size);
    }
}

TEST_F(LayoutRulesTest, APositionGivenForTheLowerLeftCornerIgnoresTheAnchor) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    // The position now means the lower left corner, so x = 400 - 40 = 360. Counting the centred
    // anchor would give 380.
    node->setIgnoreAnchorPointForPosition(true);
    LayoutRules rules;
    rules.horizontal = HorizontalEdge::Right;
    node->addComponent(LayoutComponent::create(rules));
    layoutNode(node, {400, 300});
    EXPECT_NEAR(node->getPositionX(), 360, 1e-3);
}

TEST_F(LayoutRulesTest, ANullNodeIsIgnored) {
    // There is nothing to compare: the test passes if both calls return without crashing.
    layoutChildren(nullptr);
    layoutNode(nullptr, {10, 10});
}

}  // namespace
