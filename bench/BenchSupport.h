#pragma once

// What several benchmarks share: where the build tree is, running the real binary, and the
// game's start-up conditions on a headless frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "common/NodeHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/RunProgram.h"

namespace bench_support {

constexpr float kStep = 1.0f / 60.0f;

// The benchmarks sit in <build>/bench.
inline std::filesystem::path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// What a headless run of the binary needs: silent audio, EGL without a display, and Mesa's
// shader cache off as in the tests (or on, for a player's second start).
inline void useHeadlessEnvironment(bool shaderCache = false) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", shaderCache ? "false" : "true", 1);
    setenv("EGL_PLATFORM", "surfaceless", 1);
}

inline std::string pelmoraPath() {
    return (buildFolder() / "platform/desktop/pelmora").string();
}

// Runs <build>/platform/desktop/pelmora with the arguments; true when it exits with 0.
inline bool runPelmora(std::vector<std::string> arguments) {
    return test_support::runProgram(pelmoraPath(), std::move(arguments));
}

// Steps the game `count` frames without drawing.
inline void frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(kStep, false);
}

// The world point of a node's middle, where a finger grabs it.
inline engine::Vec2 centreOf(engine::Node* node) {
    return node->convertToWorldSpace(NodeHelper::getNodeCenterLocal(node));
}

// Runs `screen` alone in a new scene, replacing the running one at once.
inline void showAlone(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

// The screens' log lines would drown the table: silenced until endScreen() or a QuietLog's end.
inline void silenceLog() {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
}

// Silences the log for its lifetime.
struct QuietLog {
    QuietLog() { silenceLog(); }
    ~QuietLog() { engine::setLogSink(nullptr); }
};

// What a benchmark that ran a screen leaves behind it: no finger down, no scene, no pending
// autoreleases, the log back to normal.
inline void endScreen() {
    if (engine::input::isTouchDown())
        engine::input::touchEnded(engine::Vec2());
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    engine::setLogSink(nullptr);
}

// The world rectangle of `box` (in `space`) within `clip`.
inline engine::Rect clippedBox(const engine::Node* space, const engine::Rect& box,
                               const engine::Rect& clip) {
    const engine::Rect world = space->getNodeToWorldTransform().applyToRect(box);
    const float left = std::max(world.getMinX(), clip.getMinX());
    const float bottom = std::max(world.getMinY(), clip.getMinY());
    const float right = std::min(world.getMaxX(), clip.getMaxX());
    const float top = std::min(world.getMaxY(), clip.getMaxY());
    return engine::Rect(left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f));
}

// The area that the shown pictures and the stencils of `node` cover within `clip` (the screen,
// narrowed by clipping layouts), counted once per picture; turned pictures by their upright
// boxes.
inline double coveredArea(const engine::Node* node, engine::Rect clip) {
    if (!node->isVisible())
        return 0.0;
    const engine::Rect own(engine::Vec2::ZERO, node->getContentSize());
    if (auto* layout = dynamic_cast<const engine::ui::Layout*>(node);
        layout && layout->isClippingEnabled())
        clip = clippedBox(node, own, clip);
    auto areaOf = [](const engine::Rect& box) { return double(box.size.width) * box.size.height; };
    double area = 0.0;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        sprite && sprite->getTexture() && sprite->getDisplayedOpacity() > 0)
        area += areaOf(clippedBox(node, own, clip));
    if (auto* stencil = dynamic_cast<const engine::ClippingNode*>(node);
        stencil && stencil->getStencil())
        area += areaOf(clippedBox(node, stencil->getStencil()->getBoundingBox(), clip));
    for (const engine::Node* child : node->getChildren())
        area += coveredArea(child, clip);
    return area;
}

// How many screens' worth of pixels the running scene's pictures cover: what blitting each of
// them once would cost.
inline double coveredScreens() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    return coveredArea(director->getRunningScene(), screen) /
           (double(screen.size.width) * screen.size.height);
}

// The game's start-up conditions without the loading screen: a headless frame of the given
// size, the renderer, the asset pack, the scene-file kinds, silent audio, the 640x960 design.
class HeadlessGame {
  public:
    bool start(int width, int height) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("EGL_PLATFORM", "surfaceless", 1);
        if (!m_context.init(width, height))
            return false;
        // The renderer builds its programs at once, so it needs the context first.
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(m_context.getScreen());
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(m_renderer.get());
        engine::FileUtils::getInstance()->setResourceRoot((buildFolder() / "assets/pack").string());
        engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        engine::ui::registerWidgetReaders();
        engine::registerEffectKinds();
        engine::AudioEngine::getInstance()->useSilentBackend();
        director->setFrameSize(engine::Size(float(width), float(height)));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        return true;
    }
    ~HeadlessGame() {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static void drawnFrame() {
        engine::Director::getInstance()->mainLoop(kStep, true);
        glFinish();
    }
    // Draws the running scene once, without stepping the game and without waiting for the GL.
    void drawRunningScene() {
        m_renderer->renderFrame(engine::Director::getInstance()->getRunningScene());
    }
    unsigned drawCalls() const { return m_renderer->getDrawCallCount(); }

  private:
    engine::HeadlessGLContext m_context;
    std::unique_ptr<engine::GLRenderer> m_renderer;
};

}  // namespace bench_support
