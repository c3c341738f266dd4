// The texture cache's bytes around the curtain at 1080x1920, headless: their peak while the
// curtain shows (background, six curtain frames, beads, table, the mascot's pictures), and
// what stays after the purge at the entry of the step screen that the curtain hands over to,
// with its 0.8 s fade ("fade") or with a plain replace ("replace"). The next screen brings no
// pictures beyond the framework's finger prompt, so the second figure is what the curtain
// leaves behind. Counters, in bytes: peak_bytes, after_purge_bytes (exact in
// --benchmark_format=json), and the texture counts at those two moments; live_textures and
// live_texture_bytes count every texture still alive after the purge, cached or not.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>

#include "AppShell.h"
#include "ChangeLoading.h"
#include "common/BaseStepLayer.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TransitionFade.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kFadeSeconds = 0.8f;
// The curtain lasts about 3.1 s and the fade 0.8 s; this bound is well past both.
constexpr int kMaxFrames = 600;

struct CacheFigures {
    size_t bytes = 0;
    size_t textures = 0;
    size_t liveTextures = 0;
    size_t liveBytes = 0;
};

CacheFigures cacheFigures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    return {cache->getCachedTextureBytes(), cache->getTextureCount(),
            engine::Texture2D::getLiveCount(), engine::Texture2D::getLiveBytes()};
}

// Notes the cache right after its own entry's purge.
class NextStep : public BaseStepLayer {
  public:
    ENGINE_CREATE_FUNC(NextStep)

    void onEnterTransitionDidFinish() override {
        BaseStepLayer::onEnterTransitionDidFinish();
        afterPurge = cacheFigures();
        entered = true;
    }

    static inline CacheFigures afterPurge;
    static inline bool entered = false;
};

benchmark::Counter bytesCounter(size_t bytes) {
    return benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kDefaults,
                              benchmark::Counter::kIs1024);
}

void handOverToNextStep(bool fade) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(NextStep::create());
    engine::Director::getInstance()->replaceScene(
        fade ? engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::WHITE) : scene);
}

// Frames are stepped without drawing: what the cache holds does not depend on it.
CacheFigures curtainPeak(bool fade) {
    engine::Director* director = engine::Director::getInstance();
    NextStep::entered = false;
    ChangeLoading::loading([fade] { handOverToNextStep(fade); });
    CacheFigures peak;
    for (int frame = 0; frame < kMaxFrames && !NextStep::entered; ++frame) {
        director->mainLoop(kFrameSeconds, false);
        const CacheFigures now = cacheFigures();
        if (!NextStep::entered && now.bytes > peak.bytes)
            peak = now;
    }
    return peak;
}

void BM_CurtainTextureBytes(benchmark::State& state, bool fade) {
    engine::HeadlessGLContext context;
    if (!context.init(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::GLRenderer renderer;
    renderer.setScreen(context.getScreen());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->setFrameSize(engine::Size(1080, 1920));
    engine::FileUtils::getInstance()->setResourceRoot(
        (bench_support::buildFolder() / "assets/pack").string());
    // The game as it starts: the loading screen is the root the curtain replaces.
    AppShell shell;
    shell.applicationDidFinishLaunching();
    director->mainLoop(kFrameSeconds, false);

    CacheFigures peak;
    for (auto _ : state)
        peak = curtainPeak(fade);
    if (!NextStep::entered)
        state.SkipWithError("the curtain never handed over");
    state.counters["peak_bytes"] = bytesCounter(peak.bytes);
    state.counters["peak_textures"] = static_cast<double>(peak.textures);
    state.counters["after_purge_bytes"] = bytesCounter(NextStep::afterPurge.bytes);
    state.counters["after_purge_textures"] = static_cast<double>(NextStep::afterPurge.textures);
    state.counters["live_textures"] = static_cast<double>(NextStep::afterPurge.liveTextures);
    state.counters["live_texture_bytes"] = bytesCounter(NextStep::afterPurge.liveBytes);

    director->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    director->setRenderer(nullptr);
}
BENCHMARK_CAPTURE(BM_CurtainTextureBytes, fade, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CurtainTextureBytes, replace, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
