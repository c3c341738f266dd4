#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "common/BaseStepLayer.h"
#include "common/KeyBackEvent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/ScreenTestConditions.h"
#include "tests/support/SharedGLContext.h"

namespace screens_test {

// The game's own files where the tests need them: the real dialog scene files and the mascot
// from the asset sources, plain pictures of the sizes the layouts rely on.
class TestPack {
  public:
    static const TestPack& get() {
        static TestPack pack;
        return pack;
    }
    const std::string& root() const { return m_folder.path(); }
    void write(const std::string& relative, const std::string& contents) const {
        m_folder.write("kelvra/" + relative, contents);
    }

  private:
    TestPack() {
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        for (const char* scene : {"pop_yesno.csb", "pop_ok.csb"})
            m_folder.write(std::string("kelvra/") + scene,
                           platform_test::readFile(sources + "scenes/" + scene));
        const std::string mascot = "png/Home page/ACG/pelmora/pelmora/pelmora.ExportJson";
        m_folder.write("kelvra/" + mascot,
                       platform_test::readFile(sources + "armatures/" + mascot));
        picture("kelvra/hand.png", 110, 140);
        picture("kelvra/png/cake/dialog/popup_bg.png", 517, 452);
        for (const char* button : {"popup_btn_yes", "ui02_btn_yes", "popup_btn_no", "popup_btn_ok"})
            picture(std::string("kelvra/png/cake/dialog/") + button + ".png", 180, 80);
        picture("kelvra/png/cake/loadingAnimation/bg.jpg", 64, 96);
        for (int frame = 0; frame < 6; ++frame)
            picture("kelvra/png/cake/loadingAnimation/curtain" + std::to_string(frame) + ".png", 64,
                    96);
        for (const char* part : {"body", "legs", "head", "arm"})
            picture(
                "kelvra/png/Home page/ACG/pelmora/pelmora/pelmora_" + std::string(part) + ".png",
                30, 30);
        picture("kelvra/button.png", 100, 60);
        picture("kelvra/bg.png", 64, 96);
    }
    void picture(const std::string& relative, int width, int height) {
        std::filesystem::path path = m_folder.path() + relative;
        std::filesystem::create_directories(path.parent_path());
        engine::Image image;
        image.initWithRawData(std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200), width,
                              height);
        image.savePng(path.string(), true);
    }

    platform_test::TempFolder m_folder;
};

// Collects "event path" of the trace (effects and music).
class TraceRecorder {
  public:
    TraceRecorder() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            for (const auto& [name, value] : fields) {
                if (name == "path")
                    m_events.push_back(event + " " + value);
            }
        });
    }
    ~TraceRecorder() { engine::setTraceSink(nullptr); }
    const std::vector<std::string>& events() const { return m_events; }

  private:
    std::vector<std::string> m_events;
};

// The game's start-up conditions without the loading screen: a GL context for the pictures
// (nothing is drawn), the asset search path, the scene-file kinds, silent audio, and a frame
// adapted to the design frame. The loop runs at the fixed 1/60 s step.
class ScreensTest : public test_support::GLScreenTest {
  protected:
    void SetUp() override { startOn(TestPack::get().root()); }
    void TearDown() override {
        GLScreenTest::TearDown();
        BaseStepLayer::keyBack = nullptr;
    }

    static void frame() { director()->mainLoop(1.0f / 60.0f, false); }
    static void seconds(float duration) {
        for (int i = 0; i < int(duration * 60.0f + 0.5f); ++i)
            frame();
    }
    // A scene holding `layer`, running and past its first frame.
    static engine::Scene* runWith(engine::Node* layer) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        frame();
        return scene;
    }
    // A tap at a node's centre, one frame down and one frame up, as a finger would.
    static void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 centre =
            node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        engine::input::touchBegan(centre);
        frame();
        engine::input::touchEnded(centre);
        frame();
    }
    static void backKey() {
        engine::input::keyPressed(engine::KeyCode::KEY_BACK);
        engine::input::keyReleased(engine::KeyCode::KEY_BACK);
        frame();
    }
};

}  // namespace screens_test
