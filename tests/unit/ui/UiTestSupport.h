#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

// A running scene to put widgets on, and fingers to touch them with.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2::ZERO);
        engine::Director::getInstance()->reset();
    }

    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(kFrame, false);
    }
    static void tap(const engine::Vec2& point) {
        engine::input::touchBegan(point);
        engine::input::touchEnded(point);
    }
    // Down at `from`, `steps` even moves to `to`, up there.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
        engine::input::touchBegan(from);
        for (int i = 1; i <= steps; ++i)
            engine::input::touchMoved(from + (to - from) * (float(i) / float(steps)));
        engine::input::touchEnded(to);
    }

    engine::Scene* scene = nullptr;
};

// Writes the touch events a widget reports.
struct EventLog {
    std::vector<engine::ui::TouchEventType> events;
    engine::ui::Widget::TouchEventCallback recorder() {
        return [this](engine::Ref*, engine::ui::TouchEventType type) { events.push_back(type); };
    }
};

}  // namespace uitest
