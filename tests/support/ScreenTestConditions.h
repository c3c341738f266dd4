#pragma once

// The game's start-up conditions for screen tests, without the loading screen, and what such a
// test leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdapterScreen.h"
#include "common/BaseStepLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/SharedGLContext.h"

namespace test_support {

// The frame of `width` x `height` adapted to the 640x960 design.
inline void useFrame(float width, float height) {
    engine::Director::getInstance()->setFrameSize(engine::Size(width, height));
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
}

// The pack at `root` with its asset search path, the scene-file kinds, silent audio, the design
// frame and no back-key handler. False when the pack is not there.
inline bool useGameConditions(const std::string& root) {
    if (!engine::FileUtils::getInstance()->setResourceRoot(root))
        return false;
    engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
    engine::ui::registerWidgetReaders();
    engine::registerEffectKinds();
    engine::AudioEngine::getInstance()->useSilentBackend();
    useFrame(640, 960);
    BaseStepLayer::keyBack = nullptr;
    return true;
}

// No finger left down, no scene, the event dispatcher on and empty, no autorelease pending.
inline void endScreens() {
    engine::Director* director = engine::Director::getInstance();
    if (engine::input::isTouchDown())
        engine::input::touchCancelled(engine::Vec2());
    director->reset();
    director->getEventDispatcher()->setEnabled(true);
    director->getEventDispatcher()->removeAllEventListeners();
    engine::AutoreleasePool::getInstance()->clear();
}

// `count` frames at the fixed 1/60 s step, drawn when `draw`.
inline void frames(int count, bool draw = false) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f, draw);
}

inline void seconds(float duration) {
    frames(static_cast<int>(duration * 60.0f + 0.5f));
}

// The world point of the middle of the node's own rectangle.
inline engine::Vec2 worldCentre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// A finger down and up at `point`, each followed by a frame.
inline void tap(const engine::Vec2& point) {
    engine::input::touchBegan(point);
    frames(1);
    engine::input::touchEnded(point);
    frames(1);
}

// The game's conditions with the test process's GL context, so pictures load and can be drawn
// and read back. A fixture calls startOn() in its SetUp.
class GLScreenTest : public ::testing::Test {
  protected:
    void startOn(const std::string& packRoot) {
        ASSERT_NE(sharedGLContext(), nullptr);
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(sharedGLContext()->getScreen());
        director()->setRenderer(m_renderer.get());
        ASSERT_TRUE(useGameConditions(packRoot)) << packRoot;
    }
    void TearDown() override {
        endScreens();
        engine::TextureCache::getInstance()->removeAllTextures();
        director()->setRenderer(nullptr);
        m_renderer.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void useFrame(float width, float height) { test_support::useFrame(width, height); }

    std::unique_ptr<engine::GLRenderer> m_renderer;
};

}  // namespace test_support
