// The memory of the game's headless tour (scripts/play.script) at 1080x1920, played by the
// real pelmora binary, drawing every frame (on_demand:0) or on demand (on_demand:1):
// - BM_TourPeakRss: ten consecutive runs of the tour on the same writable folder, as a
//   player's starts one after another; the peak RSS of the first and of the tenth run, the
//   highest of the ten, tenth over first, and the wall time of a run;
// - BM_TourCyclesRss: one long run that plays the tour 36 times over, starting over from the
//   food choice it ends on with the back key each time; the RSS is sampled every millisecond,
//   and each cycle (from one home screen to the next) gives its low and its peak: those of the
//   first, the middle and the last cycle, last over first, and for the lows last over middle.
//   A heap that fragments shows as lows that keep rising; the first cycles also take what the
//   game and the GL driver keep once made.
// Run: ./bench_tour_memory_bench; the cycles drawing every frame take several minutes, the
// rest about a minute (--benchmark_filter='Peak|on_demand:1'). Another allocator can be
// compared through the environment, which the runs inherit: LD_PRELOAD=libmimalloc.so.2 or
// libjemalloc.so.2, from Debian's libmimalloc2.0 or libjemalloc2 (glibc's own set-up then
// does nothing).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kConsecutiveRuns = 10;
constexpr int kTourCycles = 36;
constexpr auto kSamplePeriod = std::chrono::milliseconds(1);
// From the food choice the tour ends on back to a fresh home screen: the back key asks, yes
// starts over.
constexpr const char* kStartOver =
    "back\nexpect-node btn_yes visible 1\nwait 0.6\ntap @btn_yes\nexpect-screen HomeLayer 3\n";

std::string workFolder() {
    return std::filesystem::temp_directory_path() / "pelmora-bench-tour";
}

std::vector<std::string> tourArguments(const std::string& script, bool onDemand) {
    const std::string folder = workFolder();
    std::filesystem::create_directories(folder + "/shots");
    std::vector<std::string> arguments = {
        "--headless",       "--frame-size",    "1080x1920",  "--script",           script,
        "--shots",          folder + "/shots", "--writable", folder + "/writable", "--storage",
        folder + "/storage"};
    if (onDemand)
        arguments.push_back("--draw-on-demand");
    return arguments;
}

std::string tourScript() {
    return PELMORA_SOURCE_DIR "/scripts/play.script";
}

bool startsWith(const std::string& line, const std::string& start) {
    return line.compare(0, start.size(), start) == 0;
}

// The tour up to its first home screen, then `cycles` times the rest of it and a start over,
// all without pictures. Empty when the tour has no home screen.
std::string cyclingScript(int cycles) {
    std::ifstream tour(tourScript());
    std::string line, opening, cycle;
    bool pastHome = false;
    while (std::getline(tour, line)) {
        if (startsWith(line, "shot "))
            continue;
        (pastHome ? cycle : opening) += line + "\n";
        pastHome = pastHome || startsWith(line, "expect-screen HomeLayer");
    }
    if (!pastHome)
        return {};
    std::string script = opening;
    for (int i = 0; i < cycles; ++i)
        script += cycle + kStartOver;
    return script;
}

double megabytes(long kilobytes) {
    return double(kilobytes) / 1024.0;
}

// Waits for the child; its peak RSS in kilobytes, or -1 when it did not exit with 0.
long reapPeakKilobytes(pid_t child) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return test_support::exitedWithZero(status) ? usage.ru_maxrss : -1;
}

void BM_TourPeakRss(benchmark::State& state) {
    bench_support::useHeadlessEnvironment();
    const std::vector<std::string> arguments = tourArguments(tourScript(), state.range(0) == 1);
    std::vector<long> peaks;
    double seconds = 0;
    for (auto _ : state) {
        peaks.clear();
        auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < kConsecutiveRuns; ++run) {
            peaks.push_back(reapPeakKilobytes(
                test_support::startProgram(bench_support::pelmoraPath(), arguments)));
            if (peaks.back() < 0) {
                state.SkipWithError("the tour failed");
                return;
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["first_peak_MB"] = megabytes(peaks.front());
    state.counters["tenth_peak_MB"] = megabytes(peaks.back());
    state.counters["highest_peak_MB"] = megabytes(*std::max_element(peaks.begin(), peaks.end()));
    state.counters["tenth_per_first"] = double(peaks.back()) / double(peaks.front());
    state.counters["seconds_per_run"] = seconds / kConsecutiveRuns;
}
BENCHMARK(BM_TourPeakRss)
    ->ArgName("on_demand")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

long residentKilobytes(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (startsWith(line, "VmRSS:"))
            return std::stol(line.substr(6));
    }
    return 0;
}

// Counts the home screens in a trace file while the run is still writing it.
class HomeScreenCounter {
  public:
    explicit HomeScreenCounter(const std::string& path)
        : m_file(open(path.c_str(), O_RDONLY | O_CREAT, 0644)) {}
    ~HomeScreenCounter() { close(m_file); }

    int count() {
        char buffer[4096];
        ssize_t read = 0;
        while ((read = ::read(m_file, buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, size_t(read));
        size_t end = 0;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            const std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            m_homes += line.find("\"screen\"") != std::string::npos &&
                       line.find("\"HomeLayer\"") != std::string::npos;
        }
        return m_homes;
    }

  private:
    int m_file;
    std::string m_pending;  // a line not yet written to its end
    int m_homes = 0;
};

struct CycleRss {
    long low = std::numeric_limits<long>::max();
    long peak = 0;
};

// Samples the run until it ends; the cycles it got through. False when it failed.
bool sampleCycles(pid_t child, const std::string& tracePath, std::vector<CycleRss>& cycles) {
    HomeScreenCounter homes(tracePath);
    rusage usage{};
    int status = 0;
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        const long resident = residentKilobytes(child);
        const int cycle = homes.count();  // the cycle n runs from home screen n to n + 1
        if (resident > 0 && cycle >= 1 && cycle <= int(cycles.size())) {
            CycleRss& now = cycles[size_t(cycle - 1)];
            now.low = std::min(now.low, resident);
            now.peak = std::max(now.peak, resident);
        }
        std::this_thread::sleep_for(kSamplePeriod);
    }
    return test_support::exitedWithZero(status) && homes.count() > int(cycles.size());
}

void BM_TourCyclesRss(benchmark::State& state) {
    bench_support::useHeadlessEnvironment();
    const std::string folder = workFolder();
    std::filesystem::create_directories(folder);
    const std::string scriptPath = folder + "/cycles.script";
    const std::string tracePath = folder + "/cycles.jsonl";
    std::ofstream(scriptPath) << cyclingScript(kTourCycles);
    std::vector<std::string> arguments = tourArguments(scriptPath, state.range(0) == 1);
    arguments.insert(arguments.end(), {"--trace", tracePath});
    std::vector<CycleRss> cycles(kTourCycles);
    for (auto _ : state) {
        std::filesystem::remove(tracePath);
        pid_t child = test_support::startProgram(bench_support::pelmoraPath(), arguments);
        if (!sampleCycles(child, tracePath, cycles)) {
            state.SkipWithError("the cycles of the tour failed");
            return;
        }
    }
    const CycleRss& first = cycles.front();
    const CycleRss& half = cycles[kTourCycles / 2 - 1];
    const CycleRss& last = cycles.back();
    state.counters["first_low_MB"] = megabytes(first.low);
    state.counters["half_low_MB"] = megabytes(half.low);
    state.counters["last_low_MB"] = megabytes(last.low);
    state.counters["low_growth"] = double(last.low) / double(first.low);
    state.counters["second_half_low_growth"] = double(last.low) / double(half.low);
    state.counters["first_peak_MB"] = megabytes(first.peak);
    state.counters["last_peak_MB"] = megabytes(last.peak);
    state.counters["peak_growth"] = double(last.peak) / double(first.peak);
}
BENCHMARK(BM_TourCyclesRss)
    ->ArgName("on_demand")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
