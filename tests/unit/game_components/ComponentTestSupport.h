/*
 * Gives component tests a running scene, a clock they step by hand and a log of the events that
 * components send. A test adds nodes, names the events it wants with listen, runs frames or
 * seconds, and then reads heard, keys or count. TearDown puts the shared engine state back, so
 * that one test does not leak into the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LQComponent.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

namespace component_test {

constexpr float kFrame = 1.0f / 60.0f;

// One event as a listener heard it.
struct Heard {
    std::string key;
    // Empty when the event came without an owner, and also when the owner has no name.
    std::string owner;
    DynAny data;
};

// A running scene, frames on demand, and a record of every event the listeners hear.
class ComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(kFrame, false);
    }
    void TearDown() override {
        // A finger left down by a test is lifted before the director is reset, while the scene
        // that was touched is still there.
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2());
        director()->reset();
        director()->getEventDispatcher()->removeAllEventListeners();
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogSink(nullptr);
        engine::setTraceSink(nullptr);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(kFrame, false);
    }
    // Adding a half before the cut to int rounds to the nearest frame: 0.25 seconds gives 15.5 and
    // runs 15 frames. Less than half a frame runs none.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A named node with a content size at `position`, on stage under the scene.
    engine::Node* addNode(const std::string& name, const engine::Vec2& position,
                          const engine::Size& size = engine::Size(100, 100),
                          engine::Node* parent = nullptr) {
        // The position is read in the parent's space and marks the node's centre, because of the
        // anchor set below.
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setContentSize(size);
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(position);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    // Records every event of `key` that `component` sends.
    OperateListner* listen(LQComponent* component, const std::string& key) {
        // The key is captured by copy, since the caller's string may be gone when the event
        // arrives. The callback also writes into this fixture, so it must not be called once the
        // fixture has been destroyed.
        return component->addListners(key, [this, key](engine::Node* owner, LQComponent*,
                                                       OperateListner*, const DynAny& data) {
            heard.push_back({key, owner ? owner->getName() : "", data});
        });
    }

    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const Heard& event : heard)
            result.push_back(event.key);
        return result;
    }
    size_t count(const std::string& key) const {
        size_t n = 0;
        for (const Heard& event : heard)
            n += event.key == key;
        return n;
    }

    engine::Scene* scene = nullptr;
    std::vector<Heard> heard;
};

}  // namespace component_test
