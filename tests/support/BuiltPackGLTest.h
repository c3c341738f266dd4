#pragma once

// The game's screens on the build's own asset pack with the test process's GL context, so
// pictures load and can be compared or drawn: a temporary writable folder, the scene-file
// kinds, silent audio and the design frame. Frames run at the fixed 1/60 s step.
#include <gtest/gtest.h>

#include <memory>

#include "../unit/platform/TestSupport.h"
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

class BuiltPackGLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(sharedGLContext(), nullptr);
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(sharedGLContext()->getScreen());
        director()->setRenderer(m_renderer.get());
        ASSERT_TRUE(engine::FileUtils::getInstance()->setResourceRoot(PELMORA_PACK_DIR));
        engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        engine::FileUtils::getInstance()->setWritablePath(m_writable.path());
        engine::ui::registerWidgetReaders();
        engine::registerEffectKinds();
        engine::AudioEngine::getInstance()->useSilentBackend();
        director()->setFrameSize(engine::Size(640, 960));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        BaseStepLayer::keyBack = nullptr;
    }
    void TearDown() override {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2());
        director()->reset();
        director()->getEventDispatcher()->setEnabled(true);
        director()->getEventDispatcher()->removeAllEventListeners();
        engine::AutoreleasePool::getInstance()->clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        director()->setRenderer(nullptr);
        m_renderer.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    platform_test::TempFolder m_writable;
    std::unique_ptr<engine::GLRenderer> m_renderer;
};

}  // namespace test_support
