// The cake line as a whole, and its flavour screen, at 1080x1920, headless on the build's pack:
// - BM_CakeScreenEntry/SelectLayer/cold and /warm: a new flavour screen from create() to its
//   first drawn frame, finished on the GPU; cold starts from an empty texture cache, warm finds
//   every picture cached. Goal: warm at most 100 ms.
// - BM_CakeFrame/flavour: one drawn frame of the strip at rest with a chosen cake jumping and
//   sparkling, with the renderer's draw calls per frame. Goals: at most 16 draw calls, at most
//   1.2 times BM_StirringFrameAt1080x1920 of the same run.
// - BM_CakeLineTextureBytes: the texture cache played from the food choice (the home screen
//   alive beneath) through the flavours, the whole batter and the oven while it bakes:
//   peak_bytes (at the end of every frame of each hand-over, and at the end of the batter,
//   which purges nothing), after_select_purge_bytes (the flavours' entry purge done) and
//   at_oven_bytes, with texture counts. Goal: peak at most 48 MB.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchSupport.h"
#include "HandOverFigures.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "SelectLayer/SelectLayer.h"
#include "SharedGlobals.h"
#include "common/KDGridView.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GamePlay.h"

namespace {

using bench_support::HeadlessGame;
using test_support::GamePlay;

// The screens' log lines would drown the table.
struct QuietLog {
    QuietLog() { bench_support::silenceLog(); }
    ~QuietLog() { engine::setLogSink(nullptr); }
};

void BM_SelectLayerEntry(benchmark::State& state, bool cold) {
    bench_support::screenEntry<SelectLayer>(state, cold);
}
BENCHMARK_CAPTURE(BM_SelectLayerEntry, cold, true)
    ->Name("BM_CakeScreenEntry/SelectLayer/cold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectLayerEntry, warm, false)
    ->Name("BM_CakeScreenEntry/SelectLayer/warm")
    ->Unit(benchmark::kMillisecond);

void BM_CakeFrameFlavour(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietLog quiet;
    bench_support::showAlone(SelectLayer::create());
    GamePlay::frames(1);
    // Past the opening sweep, then the vanilla cake taken: it hops and sparkles.
    if (!GamePlay::waitUntil(
            [] {
                SelectLayer* flavours = GamePlay::running<SelectLayer>();
                return flavours && flavours->getGrid()->isEnable();
            },
            3.0f)) {
        state.SkipWithError("the strip never took taps");
        return;
    }
    engine::Node* vanilla = GamePlay::onScreen("choose_vanilla");
    if (!vanilla) {
        state.SkipWithError("no vanilla cake on the strip");
        return;
    }
    GamePlay::tap(vanilla);
    GamePlay::seconds(0.2f);
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    state.counters["draw_calls"] = game.drawCalls();
}
BENCHMARK(BM_CakeFrameFlavour)->Name("BM_CakeFrame/flavour")->Unit(benchmark::kMillisecond);

// The cache's figures along the line, from the food choice to the baking oven.
struct LineFigures {
    size_t peak = 0;
    size_t afterSelectPurge = 0;
    size_t afterSelectPurgeTextures = 0;
    size_t atBatterEnd = 0;
    size_t atOven = 0;
    size_t atOvenTextures = 0;
};

bool playTheLine(GamePlay& play, LineFigures& figures) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    bench_support::HandOver toFlavours, toBatter, toOven;
    if (!play.toChooseFood() || !play.chooseAndGoOn("food_0") ||
        !bench_support::handOverTo<SelectLayer>(toFlavours))
        return false;
    figures.afterSelectPurge = toFlavours.afterPurge;
    figures.afterSelectPurgeTextures = cache->getTextureCount();
    if (!GamePlay::waitUntil([] { return GamePlay::running<SelectLayer>()->getGrid()->isEnable(); },
                             2.0f) ||
        !play.chooseAndGoOn("choose_chocolate") ||
        !bench_support::handOverTo<MakeScene>(toBatter) ||
        !GamePlay::waitUntil([] { return !GamePlay::running<MakeScene>()->getTool(0)->isBusy(); },
                             3.0f) ||
        !play.putInEveryIngredient() || !play.whiskTheBatter())
        return false;
    figures.atBatterEnd = bench_support::cachedBytes();
    if (!play.tap(MakeScene::kNextButtonName) || !bench_support::handOverTo<OvenScene>(toOven) ||
        !play.theTinWaits() || !play.startBakingTheCake())
        return false;
    GamePlay::seconds(1.0f);
    figures.atOven = bench_support::cachedBytes();
    figures.atOvenTextures = cache->getTextureCount();
    figures.peak = std::max(
        {toFlavours.peak, toBatter.peak, toOven.peak, figures.atBatterEnd, figures.atOven});
    return true;
}

void BM_CakeLineTextureBytes(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietLog quiet;
    LineFigures figures;
    for (auto _ : state) {
        GamePlay play;
        if (!playTheLine(play, figures)) {
            state.SkipWithError(play.failure().empty() ? "a hand-over never came"
                                                       : play.failure().c_str());
            return;
        }
    }
    state.counters["peak_bytes"] = bench_support::bytesCounter(figures.peak);
    state.counters["after_select_purge_bytes"] =
        bench_support::bytesCounter(figures.afterSelectPurge);
    state.counters["after_select_purge_textures"] = double(figures.afterSelectPurgeTextures);
    state.counters["at_batter_end_bytes"] = bench_support::bytesCounter(figures.atBatterEnd);
    state.counters["at_oven_bytes"] = bench_support::bytesCounter(figures.atOven);
    state.counters["at_oven_textures"] = double(figures.atOvenTextures);
}
BENCHMARK(BM_CakeLineTextureBytes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
