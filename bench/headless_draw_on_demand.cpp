// How much faster than real time a headless run of an idle scene goes, drawing every frame
// and drawing on demand. Each iteration runs the real pelmora binary for a stretch of game
// time; the "realtime" counter is game seconds per wall-clock second, start-up included.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench_support::runPelmora;

void idleRun(benchmark::State& state, bool drawOnDemand) {
    bench_support::useHeadlessEnvironment();
    std::string seconds = std::to_string(state.range(0));
    std::string folder = std::filesystem::temp_directory_path() / "pelmora-bench";
    std::vector<std::string> arguments = {"--headless",       "--seconds",          seconds,
                                          "--writable",       folder + "/writable", "--storage",
                                          folder + "/storage"};
    if (drawOnDemand)
        arguments.push_back("--draw-on-demand");
    for (auto _ : state) {
        if (!runPelmora(arguments)) {
            state.SkipWithError("pelmora failed");
            return;
        }
    }
    state.counters["realtime"] = benchmark::Counter(double(state.range(0)) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

void BM_IdleDrawingEveryFrame(benchmark::State& state) {
    idleRun(state, false);
}
void BM_IdleDrawingOnDemand(benchmark::State& state) {
    idleRun(state, true);
}

BENCHMARK(BM_IdleDrawingEveryFrame)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IdleDrawingOnDemand)
    ->Arg(10)
    ->Arg(60)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
