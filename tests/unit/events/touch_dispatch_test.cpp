/*
 * Checks which listeners hear a touch, in what order and for how long. Touches go in through the
 * input functions, the dispatcher asks listeners in priority and draw order, and recorders write
 * each phase they hear into the fixture's log. A listener that returns true from its began
 * callback claims the touch and hears the later phases; one that also swallows keeps it from those
 * after it. Other tests change the tree, the listeners or the switches, some in the middle of a
 * dispatch, and check who is still called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The helpers are public because the draw-order table builds its trees from lambdas outside the
// class.
class TouchDispatchTest : public ::testing::Test {
  public:
    void SetUp() override {
        scene = Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(1.0f / 60.0f, false);
    }
    void TearDown() override {
        // began() leaves the finger down, and the input state outlives the fixture. Without this
        // cancel the first touch of the next test would count as a second finger and be ignored.
        if (input::isTouchDown())
            input::touchCancelled(Vec2());
        dispatcher()->setEnabled(true);
        director()->reset();
        // Removes fixed-priority listeners as well, which no node takes with it; their callbacks
        // point into this fixture.
        dispatcher()->removeAllEventListeners();
    }
    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener that writes "<name>.<phase>" for every touch phase it hears.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims = true,
                                         bool swallows = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ".began");
            // The answer decides the rest of the touch: with false the listener hears no moved,
            // ended or cancelled.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + ".cancelled");
        };
        return listener;
    }
    // A node under `parent` whose recorder is named after it.
    Node* listeningNode(Node* parent, const std::string& name, int z = 0, bool claims = true,
                        bool swallows = false) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows),
                                                             node);
        return node;
    }
    // A whole touch at one point, with no move and no frame in between. Returns only what this
    // touch logged.
    Log tap() {
        log.clear();
        input::touchBegan(Vec2(10, 10));
        input::touchEnded(Vec2(10, 10));
        return log;
    }
    // Only the start of a touch, to see the order in which listeners are asked. The finger stays
    // down, so a test must end the touch itself or leave it to TearDown.
    Log began() {
        log.clear();
        input::touchBegan(Vec2(10, 10));
        return log;
    }

    Scene* scene = nullptr;
    Log log;
};

struct DrawOrderCase {
    const char* name;
    // Builds listening nodes under the scene and returns the names in the expected order.
    std::function<Log(TouchDispatchTest&, Scene*)> build;
};

// Lets GoogleTest print the case name rather than the bytes of the struct.
void PrintTo(const DrawOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrderTest : public TouchDispatchTest,
                      public ::testing::WithParamInterface<DrawOrderCase> {};

// Each row builds a small tree on a scene that is already on stage. The nodes claim without
// swallowing, so the touch goes on to all of them and the log shows the complete order.
const DrawOrderCase kDrawOrderCases[] = {
    {"later_sibling_on_top",
     [](TouchDispatchTest& t, Scene* s) {
         t.listeningNode(s, "a");
         t.listeningNode(s, "b");
         return Log{"b.began", "a.began"};
     }},
    {"higher_local_z_on_top",
     [](TouchDispatchTest& t, Scene* s) {
         // A higher z beats the later sibling, which would be on top if both were equal.
         t.listeningNode(s, "a", 2);
         t.listeningNode(s, "b", 1);
         return Log{"a.began", "b.began"};
     }},
    {"child_over_parent",
     [](TouchDispatchTest& t, Scene* s) {
         Node* p = t.listeningNode(s, "p");
         t.listeningNode(p, "c");
         return Log{"c.began", "p.began"};
     }},
    {"negative_z_child_behind_parent",
     [](TouchDispatchTest& t, Scene* s) {
         Node* p = t.listeningNode(s, "p");
         // A child is normally asked before its parent; a negative z puts it behind.
         t.listeningNode(p, "c", -1);
         return Log{"p.began", "c.began"};
     }},
    {"reorder_raises_a_sibling",
     [](TouchDispatchTest& t, Scene* s) {
         Node* a = t.listeningNode(s, "a");
         t.listeningNode(s, "b");
         a->setLocalZOrder(5);
         return Log{"a.began", "b.began"};
     }},
    {"equal_z_after_reorder_goes_on_top",
     [](TouchDispatchTest& t, Scene* s) {
         Node* a = t.listeningNode(s, "a", 1);
         t.listeningNode(s, "b", 1);
         // The z does not change, but reordering makes the node count as the latest arrival among
         // its equals, so it moves above b.
         s->reorderChild(a, 1);
         return Log{"a.began", "b.began"};
     }},
    {"parent_z_outranks_a_grandchild_z",
     [](TouchDispatchTest& t, Scene* s) {
         Node* low = Node::create();
         s->addChild(low, 0);
         // The 100 only ranks this node among the children of low. Low itself has z 0 and "high"
         // has 1, so the whole subtree of low lies beneath it.
         t.listeningNode(low, "deep", 100);
         t.listeningNode(s, "high", 1);
         return Log{"high.began", "deep.began"};
     }},
};

TEST_P(DrawOrderTest, TopMostDrawnNodeIsAskedFirst) {
    // The tree is built inside the test body, after SetUp has put the scene on stage, so the
    // listeners are active straight away.
    Log expected = GetParam().build(*this, scene);
    EXPECT_EQ(began(), expected);
}

INSTANTIATE_TEST_SUITE_P(Trees, DrawOrderTest, ::testing::ValuesIn(kDrawOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, NegativeFixedPrioritiesComeFirstAndPositiveOnesLast) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("+3", false), 3);
    dispatcher()->addEventListenerWithFixedPriority(recorder("-1", false), -1);
    listeningNode(scene, "node", 0, false);
    dispatcher()->addEventListenerWithFixedPriority(recorder("+1", false), 1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("-5", false), -5);
    // Listeners were added out of order on purpose. Nodes stand between the negative and the
    // positive priorities, as if at zero, and nobody claims, so all five are asked.
    EXPECT_EQ(began(), (Log{"-5.began", "-1.began", "node.began", "+1.began", "+3.began"}));
}

TEST_F(TouchDispatchTest, FixedPriorityZeroIsRefused) {
    auto* listener = recorder("zero");
    dispatcher()->addEventListenerWithFixedPriority(listener, 0);
    // A refused listener is not registered at all, so the tap below finds nobody to ask.
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_TRUE(tap().empty());
}

TEST_F(TouchDispatchTest, OnlyClaimersHearTheRestAndASwallowingClaimerStopsIt) {
    listeningNode(scene, "lowest");
    listeningNode(scene, "swallower", 0, true, true);
    listeningNode(scene, "passer", 0, false);
    listeningNode(scene, "sharer", 0, true, false);
    log.clear();
    input::touchBegan(Vec2(1, 1));
    input::touchMoved(Vec2(2, 2));
    input::touchEnded(Vec2(3, 3));
    // Later siblings are on top, so the order is sharer, passer, swallower, lowest. Sharer claims
    // but lets the touch through, passer declines and hears no more, and swallower claims and
    // stops it before lowest. The moves and the end go to the two claimers in the same order.
    EXPECT_EQ(log, (Log{"sharer.began", "passer.began", "swallower.began", "sharer.moved",
                        "swallower.moved", "sharer.ended", "swallower.ended"}));
}

TEST_F(TouchDispatchTest, CancelGoesToClaimersAndClaimsEndWithTheTouch) {
    listeningNode(scene, "claimer");
    listeningNode(scene, "other", 0, false);
    log.clear();
    input::touchBegan(Vec2(1, 1));
    input::touchCancelled(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"other.began", "claimer.began", "claimer.cancelled"}));
    // A move after the touch is over reaches nobody, not even the old claimer.
    log.clear();
    Touch touch;
    // Built by hand and sent to the dispatcher directly, because the input functions drop a move
    // while no finger is down. This way the dispatcher's own record of claims is tested.
    EventTouch moved(EventTouch::EventCode::MOVED, &touch);
    dispatcher()->dispatchEvent(&moved);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    listeningNode(scene, "bottom");
    Node* middle = listeningNode(scene, "middle");
    auto* top = EventListenerTouchOneByOne::create();
    // Two ways of losing a listener in mid-dispatch: one node leaves the stage, the other keeps
    // its place but has its listeners removed. Both were due to be asked after this callback.
    top->onTouchBegan = [this, middle](Touch*, Event*) {
        log.push_back("top.began");
        middle->removeFromParent();  // off stage: its listener pauses at once
        dispatcher()->removeEventListenersForTarget(scene->getChildByName("bottom"));
        return true;
    };
    Node* topNode = Node::create();
    scene->addChild(topNode);
    dispatcher()->addEventListenerWithSceneGraphPriority(top, topNode);
    // Top claims the touch but has only a began callback, so its end adds no entry.
    EXPECT_EQ(tap(), (Log{"top.began"}));
}

TEST_F(TouchDispatchTest, ListenerRemovedAndAddedAgainDuringDispatchWaitsForTheNextTouch) {
    Node* lower = Node::create();
    scene->addChild(lower);
    auto* lowerListener = recorder("lower", false);
    // The callback below removes this listener before adding it again; the extra reference keeps
    // it alive in between.
    lowerListener->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(lowerListener, lower);
    auto* top = EventListenerTouchOneByOne::create();
    top->onTouchBegan = [this, lower, lowerListener](Touch*, Event*) {
        log.push_back("top.began");
        dispatcher()->removeEventListener(lowerListener);
        dispatcher()->addEventListenerWithSceneGraphPriority(lowerListener, lower);
        return false;
    };
    Node* topNode = Node::create();
    scene->addChild(topNode, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(top, topNode);
    EXPECT_EQ(tap(), (Log{"top.began"}));
    // The second tap gives the same result because top removes and adds the listener again on each
    // touch, so it is new every time.
    EXPECT_EQ(tap(), (Log{"top.began"}));
    // With top disabled nobody touches the registration any more, and the listener added during
    // the previous tap is now asked. It declines, so only its began is logged.
    top->setEnabled(false);
    EXPECT_EQ(tap(), (Log{"lower.began"}));
    lowerListener->release();
}

TEST_F(TouchDispatchTest, ListenerAddedDuringDispatchJoinsFromTheNextTouch) {
    auto* adder = EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("adder.began");
        // Adds the node on the first touch only; later touches find it by name.
        if (!scene->getChildByName("added"))
            listeningNode(scene, "added", -10);  // below the adder: asked after it if present
        return false;
    };
    Node* adderNode = Node::create();
    scene->addChild(adderNode);
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, adderNode);
    EXPECT_EQ(tap(), (Log{"adder.began"}));
    // The new node claims by default and so hears the end, while the adder declines and does not.
    EXPECT_EQ(tap(), (Log{"adder.began", "added.began", "added.ended"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOffStageArePaused) {
    Node* loose = Node::create();
    auto* listener = recorder("loose");
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, loose);
    // The node has no parent yet. The listener is accepted but stays paused until the node goes on
    // stage.
    EXPECT_TRUE(listener->isPaused());
    EXPECT_TRUE(tap().empty());

    scene->addChild(loose);
    EXPECT_EQ(tap(), (Log{"loose.began", "loose.ended"}));

    // The parent's reference goes with the removal, so the node is held here while its listener is
    // examined.
    loose->retain();
    // Without cleanup the listener is only paused and stays registered, ready for the node to
    // return.
    loose->removeFromParentAndCleanup(false);
    EXPECT_TRUE(tap().empty());
    EXPECT_TRUE(listener->isRegistered());
    loose->release();
}

TEST_F(TouchDispatchTest, DisabledListenerIsSkippedAndLosesItsClaim) {
    listeningNode(scene, "below");
    auto* above = recorder("above");
    Node* aboveNode = Node::create();
    scene->addChild(aboveNode, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(above, aboveNode);

    above->setEnabled(false);
    // Disabled before the touch, the upper listener is passed over and the one below gets the
    // touch from start to end.
    EXPECT_EQ(tap(), (Log{"below.began", "below.ended"}));

    above->setEnabled(true);
    EXPECT_EQ(began(), (Log{"above.began", "below.began"}));
    // Disabled while it holds a claim: the finger is still down from began(), yet only the lower
    // listener hears the end.
    above->setEnabled(false);
    log.clear();
    input::touchEnded(Vec2());
    EXPECT_EQ(log, (Log{"below.ended"}));
}

TEST_F(TouchDispatchTest, GlobalSwitchOffBlocksEveryTouchUntilTheGameTurnsItOn) {
    listeningNode(scene, "node");
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed"), -1);
    dispatcher()->setEnabled(false);
    EXPECT_TRUE(tap().empty());
    // Runs a frame to show that the main loop does not turn the switch back on by itself.
    director()->mainLoop(1.0f / 60.0f, false);
    EXPECT_FALSE(dispatcher()->isEnabled());
    dispatcher()->setEnabled(true);
    EXPECT_EQ(tap(), (Log{"fixed.began", "node.began", "fixed.ended", "node.ended"}));
}

TEST_F(TouchDispatchTest, TouchesReachNobodyDuringATransitionButTheSwitchStaysOn) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed"), 1);
    auto* transition = new TransitionScene();
    ASSERT_TRUE(transition->initWithDuration(1.0f, Scene::create()));
    director()->replaceScene(transition);
    // The director holds the transition from here on, so the reference from new is given back.
    transition->release();
    // One frame starts the transition and is far short of its 1 s, so the tap falls in the middle
    // of it.
    director()->mainLoop(1.0f / 60.0f, false);
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_TRUE(tap().empty());
    // The block during a transition is separate from the switch, so the game's own setting is not
    // overwritten.
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(TouchDispatchTest, CurrentTargetIsTheListenersNode) {
    Node* node = listeningNode(scene, "node");
    Node* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch*, Event* event) {
        seen = event->getCurrentTarget();
        return false;
    };
    Node* child = Node::create();
    node->addChild(child);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    tap();
    // The parent has a listener too, but the child's is asked first and sees its own node as the
    // target.
    EXPECT_EQ(seen, child);
}

TEST_F(TouchDispatchTest, TouchCarriesStartPreviousLocationAndDelta) {
    // Holds copies, one per phase, so that all three states can be compared once the touch is
    // over.
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* touch, Event*) {
        seen.push_back(*touch);
        return true;
    };
    listener->onTouchMoved = [&seen](Touch* touch, Event*) { seen.push_back(*touch); };
    listener->onTouchEnded = [&seen](Touch* touch, Event*) { seen.push_back(*touch); };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);

    input::touchBegan(Vec2(10, 20));
    input::touchMoved(Vec2(15, 18));
    input::touchEnded(Vec2(15, 30));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].getLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[0].getDelta(), Vec2(0, 0));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(10, 20));
    // The delta is measured from the previous location: (15 - 10, 18 - 20) = (5, -2). At the end
    // it is (15 - 15, 30 - 18) = (0, 12), while the start location remains (10, 20).
    EXPECT_EQ(seen[1].getDelta(), Vec2(5, -2));
    EXPECT_EQ(seen[2].getLocation(), Vec2(15, 30));
    EXPECT_EQ(seen[2].getDelta(), Vec2(0, 12));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(10, 20));
}

TEST_F(TouchDispatchTest, OnlyTheFirstFingerIsDelivered) {
    listeningNode(scene, "node");
    log.clear();
    input::touchMoved(Vec2(1, 1));  // no finger down yet
    input::touchBegan(Vec2(1, 1));
    input::touchBegan(Vec2(200, 200));  // a second finger
    EXPECT_TRUE(input::isTouchDown());
    input::touchEnded(Vec2(1, 1));
    // The touch already ended with the first finger, so lifting the second one is ignored and the
    // log holds a single end.
    input::touchEnded(Vec2(200, 200));
    EXPECT_FALSE(input::isTouchDown());
    EXPECT_EQ(log, (Log{"node.began", "node.ended"}));
}

}  // namespace
