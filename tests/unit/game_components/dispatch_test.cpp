/*
 * Exercises the event side of LQComponent: listeners are registered under a string key, an event
 * is dispatched, and the callbacks leave entries in heard or in local counters for the test to
 * compare. DispatchTest hangs a fresh component on a node named "flour" before each test, so the
 * owner seen in events and traces is known. Further tests attach a DragFall to a second node to
 * follow enabling and removal down to its sub-component. The last two tests make components by
 * class name and measure points against an LQRect with no stage, so they empty the autorelease
 * pool themselves.
 */
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "common/BaseOnlyComponent.h"
#include "common/DragFall.h"
#include "common/LQPolygon.h"
#include "common/TouchNodeComponent.h"
#include "engine/director/Scheduler.h"

using namespace component_test;

namespace {

class DispatchTest : public ComponentTest {
  protected:
    void SetUp() override {
        ComponentTest::SetUp();
        owner = addNode("flour", engine::Vec2(100, 100));
        component = LQComponent::create();
        owner->addComponent(component);
    }
    engine::Node* owner = nullptr;
    LQComponent* component = nullptr;
};

TEST_F(DispatchTest, DisabledListenerIsSkippedUntilEnabledAgain) {
    OperateListner* listener = listen(component, "ComponentTouchEnd");
    listener->setEnable(false);
    component->dispatcherEvent("ComponentTouchEnd");
    EXPECT_TRUE(heard.empty());
    // An event sent while the listener was off is not kept for later: after this, heard ends with
    // one entry, the 2, and not with two.
    listener->setEnable(true);
    component->dispatcherEventWithData("ComponentTouchEnd", 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].owner, "flour");
    // The -1 is the fallback of get, so a lost or wrongly typed payload would show as -1 instead
    // of passing for a real value.
    EXPECT_EQ(heard[0].data.get<int>(-1), 2);
}

TEST_F(DispatchTest, OnlyListenersOfTheKeyHearInRegistrationOrder) {
    std::vector<std::string> order;
    for (const char* name : {"first", "second"}) {
        // The name is captured by value because the loop variable is gone by the time the event is
        // dispatched; order is shared by reference so that both callbacks append to one list.
        component->addListners("TimerChangeEnd",
                               [&order, name](engine::Node*, LQComponent*, OperateListner*,
                                              const DynAny&) { order.push_back(name); });
    }
    // This listener sits under another key on the same component, so an empty heard proves that
    // dispatch compares keys.
    listen(component, "TimerChangeFrame");
    component->dispatcherEvent("TimerChangeEnd");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(heard.empty());
}

// The walk starts over three listeners. The first switches itself off and adds a fourth, the
// second clears the list, and the third is still called from the copy, so heard gets one entry
// although the live list is already empty. The fourth was not in the copy and is never called. A
// walk over the live list would break under such changes.
TEST_F(DispatchTest, CallbacksMayChangeTheListDuringDispatch) {
    int onceCalls = 0, laterCalls = 0;
    // Runs once by switching itself off; adds a listener that must wait for the next event.
    component->addListners("FallThingfallEnd", [&](engine::Node*, LQComponent* sender,
                                                   OperateListner* self, const DynAny&) {
        ++onceCalls;
        self->setEnable(false);
        sender->addListners("FallThingfallEnd", [&](engine::Node*, LQComponent*, OperateListner*,
                                                    const DynAny&) { ++laterCalls; });
    });
    // Removes every listener, itself included, while the walk goes on over the copy.
    int removerCalls = 0;
    component->addListners("FallThingfallEnd",
                           [&](engine::Node*, LQComponent* sender, OperateListner*, const DynAny&) {
                               ++removerCalls;
                               sender->removeListner("FallThingfallEnd", true);
                           });
    listen(component, "FallThingfallEnd");
    component->dispatcherEvent("FallThingfallEnd");
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(removerCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(component->getListenerCount(), 0u);
}

// Each case begins with four listeners: three for ComponentTouchMove, two of which are the same
// object, and one for ComponentTouchEnd. Removing by listener takes one entry (3 left) or both
// entries of that object (2 left); removing by key takes one (3 left) or all three moves (1 left).
TEST_F(DispatchTest, RemovingByListenerOrKeyTakesTheFirstOrAll) {
    struct Case {
        bool byKey;
        bool all;
        size_t left;
    };
    for (const Case& c :
         {Case{false, false, 3}, Case{false, true, 2}, Case{true, false, 3}, Case{true, true, 1}}) {
        LQComponent* fresh = LQComponent::create();
        OperateListner* twice = OperateListner::create("ComponentTouchMove", nullptr);
        fresh->addListners(twice);
        fresh->addListners("ComponentTouchMove", nullptr);
        // The same object is registered twice on purpose: duplicates are kept as separate entries,
        // which is what makes the "all" flag matter for removal by listener.
        fresh->addListners(twice);
        fresh->addListners("ComponentTouchEnd", nullptr);
        // A null listener is ignored. If it were stored, each expected count would be one higher.
        fresh->addListners(nullptr);
        if (c.byKey)
            fresh->removeListner("ComponentTouchMove", c.all);
        else
            fresh->removeListner(twice, c.all);
        EXPECT_EQ(fresh->getListenerCount(), c.left) << "byKey " << c.byKey << " all " << c.all;
    }
}

// Here the component itself is off while its listener stays enabled, so the sender's own state is
// enough to silence an event.
TEST_F(DispatchTest, DisabledComponentSendsNothing) {
    listen(component, "MoveDistancePercent");
    component->setEnabled(false);
    component->dispatcherEventWithData("MoveDistancePercent", 0.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DispatchTest, EveryEventIsTracedWithItsKeyAndOwner) {
    std::vector<engine::TraceFields> traced;
    engine::setTraceSink([&](const std::string& event, const engine::TraceFields& fields) {
        if (event == "component")
            traced.push_back(fields);
    });
    // No listener is registered, yet the dispatch is traced: tracing does not depend on anyone
    // hearing the event.
    component->dispatcherEvent("TimerChangeEnd");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0], (engine::TraceFields{{"key", "TimerChangeEnd"}, {"owner", "flour"}}));
}

TEST_F(DispatchTest, SubComponentsMustBeOursAndUniquelyNamed) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& line) {
        lines.push_back(line);
    });
    engine::Component* foreign = engine::Component::create();
    foreign->setName("plain");
    // A plain engine component is turned away with a log line and reaches neither the component
    // nor its node.
    component->addComponent(foreign);
    EXPECT_EQ(owner->getComponent("plain"), nullptr);

    component->addComponent(TouchNodeComponent::create());
    // The second component has the name of the first and is refused, since sub-components are
    // looked up by name. The first stays reachable both through the node and through its parent
    // component.
    component->addComponent(TouchNodeComponent::create());
    EXPECT_NE(owner->getComponent("TouchNodeComponent"), nullptr);
    EXPECT_NE(component->getComponent("TouchNodeComponent"), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"err =======plain not LQComponent=====",
                                               "err =======TouchNodeComponent已存在====="}));
}

TEST_F(DispatchTest, EnablingReachesTheTouchListenerAndSubComponents) {
    DragFall* fall = DragFall::create();
    engine::Node* egg = addNode("egg", engine::Vec2(300, 300));
    egg->addComponent(fall);
    // DragFall brings its own MoveHideShade. The mover is found under the same name on the
    // component and on the node, so both lookups must give one object.
    LQComponent* mover = fall->getComponent("MoveHideShade");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(egg->getComponent("MoveHideShade"), mover);
    fall->setEnabled(false);
    EXPECT_FALSE(mover->isEnabled());
    // The touch listener has its own enabled flag, which must follow the component's; otherwise a
    // disabled mover would go on claiming touches.
    EXPECT_FALSE(mover->getTouchListener()->isEnabled());
    fall->setEnabled(true);
    EXPECT_TRUE(mover->getTouchListener()->isEnabled());
}

TEST_F(DispatchTest, RemovedComponentTakesItsCompanionAndSubComponentsAlong) {
    DragFall* fall = DragFall::create();
    engine::Node* egg = addNode("egg", engine::Vec2(300, 300));
    egg->addComponent(fall);
    size_t children = egg->getChildrenCount();
    ASSERT_EQ(children, 2u);  // the drag fall's companion and its mover's
    listen(fall, "FallThingfallEnd");
    // The removal has to undo what attaching did: two companion nodes, the sub-component on the
    // node and the registered listeners. No frame runs before the last check, which still reads
    // the removed component.
    egg->removeComponent(fall);
    EXPECT_EQ(egg->getChildrenCount(), 0u);
    EXPECT_EQ(egg->getComponent("MoveHideShade"), nullptr);
    EXPECT_EQ(fall->getListenerCount(), 0u);
}

// Every component of the game can be made by its class name and is named after it.
TEST(ComponentRegistryTest, EveryComponentIsMadeByItsClassName) {
    // The name records live in the component sources; this pulls in the base-only family.
    ASSERT_NE(AccleComponent::create(), nullptr);
    for (const char* name :
         {"LQComponent", "TimerChangeComponent", "MoveForeverComponent", "TouchMoveComponent",
          "TouchScaleRoteComponent", "TouchLineComonent", "TouchNodeComponent",
          "MoveInVisibleRectComponent", "TouchComponent", "AccleComponent", "AccleRoteComponent",
          "AccleMoveComponent", "DragFryCommonent", "DistanceToTarget", "TouchAccleRoteComponent",
          "MoveHideShade", "DragFall"}) {
        // The cast gives null both for a name that is not registered and for an object that is no
        // LQComponent, so the next assertion covers both.
        auto* component = dynamic_cast<LQComponent*>(DynObject::createDynObject(name));
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName(), name);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

namespace {

// The rectangle spans x 100 to 300 and y 100 to 200, edges included. Outside it the distance is
// the straight line to the nearest border point: (200, 230) is 30 above the top, and (330, 240) is
// 30 right of and 40 above the corner, which gives 50.
TEST(TargetAreaTest, RectangleHoldsItsEdgesAndMeasuresToTheNearestEdge) {
    LQRect* limit = LQRect::create(engine::Rect(100, 100, 200, 100));
    struct Case {
        engine::Vec2 point;
        bool inside;
        float distance;
    };
    for (const Case& c : {Case{{100, 100}, true, 0.0f}, Case{{300, 200}, true, 0.0f},
                          Case{{200, 150}, true, 0.0f}, Case{{99, 150}, false, 1.0f},
                          Case{{200, 230}, false, 30.0f}, Case{{330, 240}, false, 50.0f}}) {
        EXPECT_EQ(limit->containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(limit->distanceToPoint(c.point), c.distance)
            << c.point.x << "," << c.point.y;
    }
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
