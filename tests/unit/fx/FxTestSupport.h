#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SharedGLContext.h"

namespace fx_test {

// Pictures need the process's GL context; the scenes and textures of the tests go at the end.
class GLEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_NE(test_support::sharedGLContext(), nullptr); }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
    }
};

using test_support::LogCapture;

// Files come from tests/data/fx; a running scene takes the nodes under test.
class FxTest : public ::testing::Test {
  protected:
    // Steps small enough for frame-exact checks and exact in binary.
    static constexpr float STEP = 0.125f;

    void SetUp() override {
        ASSERT_TRUE(engine::FileUtils::getInstance()->setResourceRoot(PELMORA_TEST_DATA "/fx/"));
        engine::FileUtils::getInstance()->setSearchPaths({});
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        frames(1);  // makes the scene the running one
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Runs the frame loop (actions and timers, no drawing) `count` times.
    static void frames(int count, float dt = STEP) {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(dt, false);
    }
    static std::string dataPath(const std::string& relative) {
        return PELMORA_TEST_DATA "/fx/" + relative;
    }

    engine::Scene* m_scene = nullptr;
};

}  // namespace fx_test
