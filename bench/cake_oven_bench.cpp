// The cake's oven at 1080x1920, headless on the build's asset pack:
// - BM_CakeScreenEntry/OvenScene/cold:1 and /cold:0: a new oven screen from create() to its
//   first drawn frame, finished on the GPU; cold starts from an empty texture cache, warm finds
//   every picture cached. Goal: warm at most 100 ms.
// - BM_CakeFrame/baking: one drawn frame of the oven while it bakes (the background, the oven in
//   its holder, the closed door, the glow and the flickering fire over the tin), finished on
//   the GPU, with the renderer's draw calls per frame. Goals: at most 14 draw calls, at most
//   2.5 times BM_StirringFrameAt1080x1920 of the same run.
// - BM_CakeOvenTextureBytes: the texture cache while the oven bakes, the oven alone on the
//   stack (the batter that leads to it is not built yet): at_oven_bytes and at_oven_textures.
//   Goal: the oven's own pictures at most 20 MB.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "HandOverFigures.h"
#include "OvenScene/OvenScene.h"
#include "SharedGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace {

using bench_support::HeadlessGame;
using bench_support::kStep;
using bench_support::QuietLog;
using bench_support::showAlone;

void frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(kStep, false);
}

void seconds(float duration) {
    frames(int(duration / kStep + 0.5f));
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// An oven with the tin dragged in and the light pressed: baking, as a child left it.
OvenScene* startBaking() {
    g_choose_waste = "strawberry";
    OvenScene* oven = OvenScene::create();
    showAlone(oven);
    seconds(2.1f);
    const engine::Vec2 from = centreOf(oven->getMould());
    const engine::Rect& rect = oven->getOvenRect();
    const engine::Vec2 to(rect.getMidX(), rect.getMidY());
    engine::input::touchBegan(from);
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        engine::input::touchMoved(from + (to - from) * (float(step) / 10));
        frames(1);
    }
    engine::input::touchEnded(to);
    seconds(1.1f);
    const engine::Vec2 light = centreOf(oven->getLight());
    engine::input::touchBegan(light);
    frames(1);
    engine::input::touchEnded(light);
    seconds(1.0f);
    return oven->getTicks() > 0 ? oven : nullptr;
}

void BM_CakeScreenEntry(benchmark::State& state) {
    bench_support::screenEntry<OvenScene>(state, state.range(0) == 1);
}
BENCHMARK(BM_CakeScreenEntry)
    ->Name("BM_CakeScreenEntry/OvenScene")
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_CakeFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietLog quiet;
    OvenScene* oven = startBaking();
    if (!oven) {
        state.SkipWithError("the oven never started baking");
        return;
    }
    for (auto _ : state) {
        HeadlessGame::drawnFrame();
        if (!oven->isNotYetBaked()) {
            // Six seconds are over: bake again, off the clock.
            state.PauseTiming();
            oven = startBaking();
            state.ResumeTiming();
            if (!oven) {
                state.SkipWithError("the oven never started baking");
                return;
            }
        }
    }
    state.counters["draw_calls"] = game.drawCalls();
}
BENCHMARK(BM_CakeFrame)->Name("BM_CakeFrame/baking")->Unit(benchmark::kMillisecond);

void BM_CakeOvenTextureBytes(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietLog quiet;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    size_t bytes = 0;
    size_t textures = 0;
    for (auto _ : state) {
        showAlone(engine::Scene::create());
        HeadlessGame::drawnFrame();
        cache->removeAllTextures();
        if (!startBaking()) {
            state.SkipWithError("the oven never started baking");
            return;
        }
        HeadlessGame::drawnFrame();
        bytes = cache->getCachedTextureBytes();
        textures = cache->getTextureCount();
    }
    state.counters["at_oven_bytes"] = double(bytes);
    state.counters["at_oven_textures"] = double(textures);
}
BENCHMARK(BM_CakeOvenTextureBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
