// The three foods in one run, as the end-to-end play plays them: the real pelmora binary,
// headless and drawing on demand, at 1080x1920, playing tests/e2e/three_foods_script.sh from
// launch through the cookie, the cake and the fruit tart to the party and back to the food
// choice ("again": the three foods once more, each of them leading to the party again). The
// script's screenshots are part of the run. Counters: the game seconds the run played (its
// trace's last time), its wall seconds, the speed-up over real time, and the peak resident
// memory of the game's process, in MB, from the child's own resource usage (wait4), so a
// run's figure is not the peak of an earlier run of the same benchmark process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double peakMegabytes = 0;
};

fs::path runFolder() {
    return fs::temp_directory_path() / "pelmora-bench-three-foods";
}

// Writes the play's script for the frame, as the end-to-end play builds it from its fragments.
bool writeScript(const fs::path& script, const std::string& frame, bool again) {
    std::string command = "bash '" PELMORA_SOURCE_DIR "/tests/e2e/three_foods_script.sh' " + frame +
                          (again ? " again" : "") + " >'" + script.string() + "'";
    return std::system(command.c_str()) == 0;
}

Run runPlay(const fs::path& script, const std::string& frame) {
    const fs::path folder = runFolder();
    for (const char* sub : {"writable", "storage", "shots"}) {
        fs::remove_all(folder / sub);
        fs::create_directories(folder / sub);
    }
    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = test_support::startProgram(
        bench_support::pelmoraPath(),
        {"--headless", "--draw-on-demand", "--seed", "7", "--frame-size", frame, "--script",
         script.string(), "--trace", (folder / "trace.jsonl").string(), "--writable",
         (folder / "writable").string(), "--storage", (folder / "storage").string(), "--shots",
         (folder / "shots").string()});
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.ok = test_support::exitedWithZero(status);
    return run;
}

// The game time of the trace's last line ({"t":SECONDS,...}).
double lastGameSecond() {
    std::ifstream trace(runFolder() / "trace.jsonl");
    std::string line, last;
    while (std::getline(trace, line))
        if (!line.empty())
            last = line;
    const std::string key = "{\"t\":";
    return last.rfind(key, 0) == 0 ? std::atof(last.c_str() + key.size()) : 0.0;
}

void threeFoodRun(benchmark::State& state, const std::string& frame, bool again) {
    bench_support::useHeadlessEnvironment();
    fs::create_directories(runFolder());
    const fs::path script = runFolder() / (again ? "again.script" : "once.script");
    if (!writeScript(script, frame, again)) {
        state.SkipWithError("the three-food script could not be written");
        return;
    }
    double gameSeconds = 0, wallSeconds = 0, peak = 0;
    for (auto _ : state) {
        Run run = runPlay(script, frame);
        if (!run.ok) {
            state.SkipWithError("pelmora failed the three-food play");
            return;
        }
        gameSeconds += lastGameSecond();
        wallSeconds += run.wallSeconds;
        peak = std::max(peak, run.peakMegabytes);
    }
    const double runs = double(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["speedup"] = gameSeconds / wallSeconds;
    state.counters["peak_rss_MB"] = peak;
}

void BM_ThreeFoodRun(benchmark::State& state) {
    threeFoodRun(state, "1080x1920", false);
}
void BM_ThreeFoodRunTwice(benchmark::State& state) {
    threeFoodRun(state, "1080x1920", true);
}

BENCHMARK(BM_ThreeFoodRun)
    ->Name("BM_ThreeFoodRun/1080x1920")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_ThreeFoodRunTwice)
    ->Name("BM_ThreeFoodRunTwice/1080x1920")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
