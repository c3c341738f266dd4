/*
 * Base fixture for the action tests: puts a fresh scene on the stage, advances time by hand
 * without drawing, and resets the director afterwards so that no scene carries over.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene and a frame stepper at the fixed 1/60 s step.
class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        // The new scene is only checked after one main loop pass, which completes the change of
        // scene.
        frame();
        ASSERT_TRUE(m_scene->isRunning());
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f, false); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // A plain node on the running scene.
    engine::Node* addNode(float x = 0.0f, float y = 0.0f) {
        engine::Node* node = engine::Node::create();
        node->setPosition(x, y);
        m_scene->addChild(node);
        return node;
    }

    engine::Scene* m_scene = nullptr;
};

// The do-while makes both checks one statement, also after an if; `actual` is evaluated twice.
#define EXPECT_VEC2_NEAR(actual, ex, ey, tol) \
    do {                                      \
        EXPECT_NEAR((actual).x, (ex), (tol)); \
        EXPECT_NEAR((actual).y, (ey), (tol)); \
    } while (0)
