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
// A new screen is one more row in kScreens.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "ChooseFood.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "CookieIngredients/CookieIngredients.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

using bench_support::HeadlessGame;
using bench_support::kStep;

constexpr int kTimedFrames = 120;

struct ScreenRow {
    const char* name;
    std::function<engine::Node*()> create;
    // From the entry until the screen stands as a player sees it waiting for a touch.
    float settleSeconds;
};

// The loading screen hands over to home after 3 s: its frames are taken before.
const ScreenRow kScreens[] = {
    {"loading", [] { return LoadingLayer::create(); }, 0.5f},
    {"home", [] { return HomeLayer::create(); }, 6.0f},
    {"food_choice", [] { return ChooseFood::create(); }, 1.5f},
    {"flavour_choice", [] { return CookieChooseFlavor::create(); }, 1.5f},
    {"dough_table", [] { return CookieIngredients::create(); }, 3.0f},
};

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
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    bench_support::showAlone(row.create());
    stepWithoutDrawing(row.settleSeconds);
    game.drawRunningScene();  // the first drawing makes the labels' pictures
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(kStep, false);
        const double start = threadCpuSeconds();
        game.drawRunningScene();
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    state.counters["draw_calls"] = game.drawCalls();
    engine::setLogSink(nullptr);
}

const bool kRegistered = [] {
    for (const ScreenRow& row : kScreens) {
        benchmark::RegisterBenchmark(("BM_ScreenFrameCpu/" + std::string(row.name)).c_str(),
                                     BM_ScreenFrameCpu, row)
            ->Iterations(kTimedFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
