#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TestSupport.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/SharedGLContext.h"

namespace game_services_test {

// Collects the trace events ("effect", "music", ...) with one chosen field each.
class TraceRecorder {
  public:
    explicit TraceRecorder(std::string field = "path") : m_field(std::move(field)) {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            for (const auto& [name, value] : fields) {
                if (name == m_field)
                    m_events.push_back(event + " " + value);
            }
        });
    }
    ~TraceRecorder() { engine::setTraceSink(nullptr); }
    const std::vector<std::string>& events() const { return m_events; }

  private:
    std::string m_field;
    std::vector<std::string> m_events;
};

// Writes a w x h PNG of one colour to `path` (made with its folders by TempFolder::write).
inline void writePicture(const std::string& path, int width, int height, uint8_t red) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(std::move(rgba), width, height));
    ASSERT_TRUE(image.savePng(path, true));
}

// A running 640 x 960 scene with a GL context and renderer behind the director, stepped at the
// fixed 1/60 s frame.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(test_support::sharedGLContext(), nullptr);
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(test_support::sharedGLContext()->getScreen());
        director()->setRenderer(m_renderer.get());
        director()->setFrameSize(engine::Size(640, 960));
        director()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NoBorder);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        frame();
    }
    void TearDown() override {
        director()->reset();
        director()->setRenderer(nullptr);
        // Textures die with this context; the next test makes its own.
        engine::TextureCache::getInstance()->removeAllTextures();
        m_renderer.reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f, false); }
    static void seconds(float duration) {
        for (int i = 0; i < int(duration * 60.0f + 0.5f); ++i)
            frame();
    }

    std::unique_ptr<engine::GLRenderer> m_renderer;
    engine::Scene* m_scene = nullptr;
};

}  // namespace game_services_test
