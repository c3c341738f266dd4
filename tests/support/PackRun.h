#pragma once

// What a unit test that plays the game's own screens needs: the test process's GL context with
// a renderer, the build's asset pack, the scene files' node kinds, silent audio, the 640x960
// design frame and a writable folder of the test's own. stop() leaves nothing of the run behind
// for the next test.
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

class PackRun {
  public:
    // False without a GL context or without the pack.
    bool start(const std::string& writable) {
        if (!sharedGLContext())
            return false;
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(sharedGLContext()->getScreen());
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(m_renderer.get());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (!files->setResourceRoot(PELMORA_PACK_DIR))
            return false;
        files->setSearchPaths({"kelvra/"});
        files->setWritablePath(writable);
        engine::ui::registerWidgetReaders();
        engine::registerEffectKinds();
        engine::AudioEngine::getInstance()->useSilentBackend();
        director->setFrameSize(engine::Size(640, 960));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        BaseStepLayer::keyBack = nullptr;
        return true;
    }
    void stop() {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2());
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->getEventDispatcher()->setEnabled(true);
        director->getEventDispatcher()->removeAllEventListeners();
        engine::AutoreleasePool::getInstance()->clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        director->setRenderer(nullptr);
        m_renderer.reset();
    }

  private:
    std::unique_ptr<engine::GLRenderer> m_renderer;
};

}  // namespace test_support
