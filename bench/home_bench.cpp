// The home screen and the food choice at 1080x1920, headless, with the real asset pack:
// - BM_ChooseFoodEntry/cold and /warm: a new food choice screen from its scene file to its
//   first drawn frame, finished on the GPU; cold starts from an empty texture cache, so its
//   pictures are decoded, warm finds them cached;
// - BM_HomeIdleFrame: one drawn frame of the home screen once its entrance is over (mascot
//   loop, breathing play button), with the renderer's draw calls per frame.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ChooseFood.h"
#include "HomeLayer.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace {

using bench_support::HeadlessGame;
using bench_support::kStep;
using bench_support::showAlone;

void BM_ChooseFoodEntry(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    bench_support::measureScreenEntry(state, cold, [] { return ChooseFood::create(); });
}
BENCHMARK(BM_ChooseFoodEntry)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HomeIdleFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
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
