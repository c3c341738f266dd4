// The home screen and the food choice at 1080x1920, headless, with the real asset pack:
// - BM_ChooseFoodEntry/cold and /warm: a new food choice screen from its scene file to its
//   first drawn frame, finished on the GPU; cold starts from an empty texture cache, so its
//   pictures are decoded, warm finds them cached;
// - BM_HomeIdleFrame: one drawn frame of the home screen once its entrance is over (mascot
//   loop, breathing play button), with the renderer's draw calls per frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "AdapterScreen.h"
#include "ChooseFood.h"
#include "HomeLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetReaders.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The game's start-up conditions without the loading screen, drawing at 1080x1920.
class HeadlessGame {
  public:
    bool start() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("EGL_PLATFORM", "surfaceless", 1);
        if (!m_context.init(1080, 1920))
            return false;
        // The renderer builds its programs at once, so it needs the context first.
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(m_context.getScreen());
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(m_renderer.get());
        const std::filesystem::path build =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        engine::FileUtils::getInstance()->setResourceRoot((build / "assets/pack").string());
        engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        engine::ui::registerWidgetReaders();
        engine::registerEffectKinds();
        engine::AudioEngine::getInstance()->useSilentBackend();
        director->setFrameSize(engine::Size(1080, 1920));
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
    unsigned drawCalls() const { return m_renderer->getDrawCallCount(); }

  private:
    engine::HeadlessGLContext m_context;
    std::unique_ptr<engine::GLRenderer> m_renderer;
};

void showAlone(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void BM_ChooseFoodEntry(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    HeadlessGame game;
    if (!game.start()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    showAlone(ChooseFood::create());
    HeadlessGame::drawnFrame();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            showAlone(engine::Scene::create());
            HeadlessGame::drawnFrame();
            engine::TextureCache::getInstance()->removeAllTextures();
            state.ResumeTiming();
        }
        showAlone(ChooseFood::create());
        HeadlessGame::drawnFrame();
    }
}
BENCHMARK(BM_ChooseFoodEntry)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HomeIdleFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    showAlone(HomeLayer::create());
    for (int frame = 0; frame < 6 * 60; ++frame)
        engine::Director::getInstance()->mainLoop(kStep, false);
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    state.counters["draw_calls"] = game.drawCalls();
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
