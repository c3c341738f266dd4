#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "common/Dialog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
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
#include "tests/support/ScreenTestConditions.h"
#include "tests/support/SharedGLContext.h"
#include "tests/support/SoundStandIn.h"

namespace cake_test {

constexpr float kFrame = 1.0f / 60.0f;

// Plain pictures of the sizes the cake layouts rely on, in a temporary pack. Tests add the
// pictures only they need with picture().
class CakePack {
  public:
    static CakePack& get() {
        static CakePack pack;
        return pack;
    }
    const std::string& root() const { return m_folder.path(); }
    // A plain picture at kelvra/`relative`, light grey unless another straight RGBA colour is
    // given.
    void picture(const std::string& relative, int width, int height,
                 std::array<uint8_t, 4> colour = {200, 200, 200, 200}) const {
        std::filesystem::path path = m_folder.path() + "kelvra/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = colour[i % 4];
        engine::Image image;
        image.initWithRawData(pixels, width, height);
        image.savePng(path.string(), true);
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(m_folder.path() + "kelvra/" + relative);
    }
    // A sound the silent audio backend accepts, at kelvra/sound/`name`.
    void sound(const std::string& name) const {
        write("sound/" + name, test_support::soundStandIn());
    }
    void write(const std::string& relative, const std::string& contents) const {
        m_folder.write("kelvra/" + relative, contents);
    }
    void copyAsset(const std::string& folder, const std::string& relative) const {
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        write(relative, platform_test::readFile(sources + folder + "/" + relative));
    }

  private:
    CakePack() {
        picture("png/cake/dialog/popup_bg.png", 517, 452);
        for (const char* button : {"popup_btn_yes", "ui02_btn_yes", "popup_btn_no", "popup_btn_ok"})
            picture(std::string("png/cake/dialog/") + button + ".png", 180, 80);
        picture("ui/public/public_btn_next.png", 120, 100);
        picture("ui/public/public_btn_home.png", 90, 90);
        picture("ui/public/light.png", 200, 200);
        picture("png/cookies/1/bg.jpg", 768, 1136);
    }
    platform_test::TempFolder m_folder;
};

// Collects "event path" of the trace (effects and music), and the other events by name.
class TraceRecorder {
  public:
    TraceRecorder() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            std::string line = event;
            for (const auto& [name, value] : fields)
                line += " " + value;
            m_events.push_back(line);
        });
    }
    ~TraceRecorder() { engine::setTraceSink(nullptr); }
    const std::vector<std::string>& events() const { return m_events; }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const std::string& event : m_events)
            n += event == line;
        return n;
    }

    // The lines that begin with `prefix`, such as "effect kelvra/sound/add.mp3".
    size_t countStarting(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& event : m_events)
            n += event.rfind(prefix, 0) == 0;
        return n;
    }

  private:
    std::vector<std::string> m_events;
};

// The game's start-up conditions for the cake screens: a GL context for the pictures (nothing
// is drawn), the temporary pack, silent audio, a frame adapted to the design frame, frames at
// the fixed 1/60 s step.
class CakeTest : public test_support::GLScreenTest {
  protected:
    void SetUp() override { startOn(CakePack::get().root()); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(kFrame, false);
    }
    static void seconds(float duration) { frames(int(duration * 60.0f + 0.5f)); }

    // A scene holding `screen`, pushed over a root scene as the cake screens are, running and
    // past its first frame.
    static engine::Scene* pushWith(engine::Node* screen) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        scene->retain();
        director()->runWithScene(engine::Scene::create());
        frames(1);
        director()->pushScene(scene);
        scene->release();
        frames(2);
        return scene;
    }
    // The screen of the running scene, once no transition is on.
    static engine::Node* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || director()->isInTransition() || scene->getChildren().empty())
            return nullptr;
        return scene->getChildren().at(0);
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    static void tapAt(const engine::Vec2& at) {
        engine::input::touchBegan(at);
        frames(1);
        engine::input::touchEnded(at);
        frames(1);
    }
    static void tap(const engine::Node* node) { tapAt(centreOf(node)); }
    static void backKey() {
        engine::input::keyPressed(engine::KeyCode::KEY_BACK);
        engine::input::keyReleased(engine::KeyCode::KEY_BACK);
        frames(1);
    }
    // Taps a button of the open question once the card has sprung open, and lets it close.
    static void answer(engine::Node* screen, const std::string& button) {
        seconds(0.6f);
        engine::Node* item = screen->findDescendantByName(button);
        ASSERT_NE(item, nullptr) << button;
        tap(item);
        seconds(0.7f);
    }
    // The start-over questions open on `screen`.
    static std::vector<Dialog*> dialogsOn(const engine::Node* screen) {
        std::vector<Dialog*> dialogs;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child))
                dialogs.push_back(dialog);
        }
        return dialogs;
    }
};

}  // namespace cake_test
