/*
 * Checks child order, name search, life-cycle callbacks, transforms, opacity, lifetime and timers
 * on real nodes. Time moves only when a test calls frame(), which runs the Director's main loop
 * for a sixtieth of a second; that also starts a waiting scene and empties the autorelease pool. A
 * node that must outlast a frame therefore needs a parent on stage or a retain. The Director is
 * shared, so tear-down resets it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records its life-cycle callbacks into a shared log.
class RecordingNode : public Node {
  public:
    // The log is borrowed and set after creation, so the node must not enter a scene before this
    // returns, and must leave the stage before the log is destroyed.
    static RecordingNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = createWithInit<RecordingNode>();
        node->m_log = log;
        node->setName(name);
        return node;
    }
    // Enter lines are written after the base call and exit lines before it, so anything the base
    // call logs lands before the former and after the latter.
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_log->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(getName() + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(getName() + ".exit");
        Node::onExit();
    }

  private:
    std::vector<std::string>* m_log = nullptr;
};

class NodeTreeTest : public ::testing::Test {
  protected:
    void TearDown() override { Director::getInstance()->reset(); }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60.0f, false); }
};

TEST_F(NodeTreeTest, NullChildIsIgnored) {
    Node* parent = Node::create();
    parent->addChild(nullptr);
    parent->addChild(nullptr, 3, "x");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, DescendantSearchIsDepthFirstBelowTheNode) {
    Node* root = Node::create();
    // The root bears the searched name itself, which shows that the search starts below it.
    root->setName("button");
    Node* panel = Node::create();
    Node* deepButton = Node::create();
    Node* laterButton = Node::create();
    root->addChild(panel, 0, "panel");
    panel->addChild(deepButton, 0, "button");
    root->addChild(laterButton, 0, "button");
    // The panel's own child comes before the panel's next sibling; the root is not searched.
    EXPECT_EQ(root->findDescendantByName("button"), deepButton);
    EXPECT_EQ(root->findDescendantByName("panel"), panel);
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);
    // A node without children finds nothing, even when its own name matches.
    EXPECT_EQ(deepButton->findDescendantByName("button"), nullptr);
}

TEST_F(NodeTreeTest, ChildAddedToRunningSceneEntersAtOnce) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The scene is running only after this frame; before it, an added child would not enter at
    // once.
    frame();
    ASSERT_TRUE(scene->isRunning());
    scene->addChild(RecordingNode::create(&log, "late"));
    // With no transition under way, both enter callbacks come within addChild, without another
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter", "late.enterDone"}));
    scene->removeChildByName("late");
    EXPECT_EQ(log.back(), "late.exit");
    EXPECT_EQ(log[log.size() - 2], "late.exitStart");
}

TEST_F(NodeTreeTest, ChildrenDrawInZOrderThenInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    // Children are sorted here before the order is read: b at -1 leads, and a and c, tied at 1,
    // keep the order in which they were added.
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().at(0), b);
    EXPECT_EQ(parent->getChildren().at(1), a);
    EXPECT_EQ(parent->getChildren().at(2), c);
    parent->reorderChild(a, 1);  // re-inserted: now after c
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().at(2), a);
}

TEST_F(NodeTreeTest, TransformsRoundTripThroughAnchorRotationAndScale) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    child->setScale(2.0f);
    // The anchor sits on the position.
    Vec2 anchorWorld = child->convertToWorldSpace(Vec2(20, 10));
    // The anchor is half of 40 by 20, so local (20, 10) lands on the child's position in the
    // parent: 100 + 10 = 110 and 50 + 10 = 60.
    EXPECT_NEAR(anchorWorld.x, 110, 1e-4);
    EXPECT_NEAR(anchorWorld.y, 60, 1e-4);
    // Local +x turns to world -y under a clockwise quarter turn.
    Vec2 right = child->convertToWorldSpace(Vec2(21, 10)) - anchorWorld;
    EXPECT_NEAR(right.x, 0, 1e-4);
    // One local unit becomes 2 through the scale.
    EXPECT_NEAR(right.y, -2, 1e-4);
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 7)));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);
    Rect box = child->getBoundingBox();
    // Scaling makes 40 by 20 into 80 by 40, and the quarter turn swaps the sides.
    EXPECT_NEAR(box.size.width, 40, 1e-4);
    EXPECT_NEAR(box.size.height, 80, 1e-4);
}

TEST_F(NodeTreeTest, CascadingOpacityMultipliesDownTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64. Once the parent stops cascading, the child shows its
    // own 128 again.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTreeTest, AutoreleasedNodeDiesAtFrameEndUnlessRetained) {
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    // Both nodes wait in the pool. The exact count needs a pool that was empty when the test
    // began.
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 2u);
    frame();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // The pool has dropped its reference and the one from retain is left, so the release below
    // destroys the node.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(NodeTreeTest, OffStageTimersArePausedUntilEntry) {
    Node* node = Node::create();
    // The node has no parent during the first frames, so the pool would destroy it without this.
    node->retain();
    int calls = 0;
    // An interval of 0 fires once a frame while the node is on stage.
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    frame();
    EXPECT_EQ(calls, 0);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
    scene->addChild(node);
    frame();
    EXPECT_EQ(calls, 1);
    // Passing false keeps the timer with the detached node: it stops firing but stays scheduled.
    node->removeFromParentAndCleanup(false);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->release();
}

}  // namespace
