// Our CPU time to draw one frame of every built screen at 1080x1920, headless on the build's
// asset pack: the visit of the scene, batching, vertex building and the GL calls that submit
// it, on the main thread, with the draw calls of the frame. The GL driver underneath is
// Mesa's no-op one, so the rasteriser does no work and nothing waits for it: what is left is
// what a phone's CPU would spend on the frame besides the game's update.
//
// Each screen runs alone in a scene from its entry; once its entrance is over, 120 frames
// (2 s) are stepped, and the drawing of each is timed in thread CPU time. The "Time" column
// is the mean per frame; the goal is at most 0.5 ms on every screen. GALLIUM_NOOP=0 in the
// environment draws with the real rasteriser instead: the main thread then also does its
// vertex and binning work.
//
// The rows: the screens before the making lines and the curtain, then every screen that the game
// can be started at, in the game's own order, made as a start at it makes it (with its food
// record): a new making screen is measured once it can be started at.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChangeLoading.h"
#include "ChooseFood.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "StartOption.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

using bench_support::HeadlessGame;
using bench_support::kStep;
using bench_support::QuietLog;

constexpr int kTimedFrames = 120;
// The making screens' entrances (sliding tables, bowls, ovens) are over by then.
constexpr float kMakingScreenSettleSeconds = 3.0f;

struct ScreenRow {
    std::string name;
    std::function<engine::Node*()> create;
    // From the entry until the screen stands as a player sees it waiting for a touch.
    float settleSeconds;
};

std::vector<ScreenRow> screenRows() {
    // The loading screen and the curtain hand over after 3 s: their frames are taken before.
    std::vector<ScreenRow> rows = {
        {"LoadingLayer", [] { return LoadingLayer::create(); }, 0.5f},
        {"HomeLayer", [] { return HomeLayer::create(); }, 6.0f},
        {"ChooseFood", [] { return ChooseFood::create(); }, 1.5f},
        {"ChangeLoading", [] { return ChangeLoading::create(); }, 0.8f},
    };
    for (const std::string& name : StartOption::startableScreens()) {
        auto startAt = [name]() -> engine::Node* {
            std::string error;
            return StartOption::createStartScreen({{"start-at", name}}, error);
        };
        rows.push_back({name, startAt, kMakingScreenSettleSeconds});
    }
    return rows;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void stepWithoutDrawing(float seconds) {
    for (int frame = 0; frame < int(seconds / kStep); ++frame)
        engine::Director::getInstance()->mainLoop(kStep, false);
}

void BM_ScreenFrameCpu(benchmark::State& state, const ScreenRow& row) {
    setenv("GALLIUM_NOOP", "1", 0);
    QuietLog quiet;
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::Node* screen = row.create();
    if (!screen) {
        state.SkipWithError("the screen cannot be made");
        return;
    }
    bench_support::showAlone(screen);
    stepWithoutDrawing(row.settleSeconds);
    game.drawRunningScene();  // the first drawing makes the labels' pictures
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(kStep, false);
        const double start = threadCpuSeconds();
        game.drawRunningScene();
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    state.counters["draw_calls"] = game.drawCalls();
}

const bool kRegistered = [] {
    for (const ScreenRow& row : screenRows()) {
        benchmark::RegisterBenchmark(("BM_ScreenFrameCpu/" + row.name).c_str(), BM_ScreenFrameCpu,
                                     row)
            ->Iterations(kTimedFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
