// Start-up's check of the asset pack against its manifest (presence of every listed file),
// on the pack this build generated. It runs before the first frame, so it must stay well
// under 2 ms.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/platform/PackManifest.h"

namespace {

void BM_PackCheck(benchmark::State& state) {
    std::string pack = (bench_support::buildFolder() / "assets/pack/").string();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto check = engine::checkPackFiles(pack);
        if (!check || !check->missing.empty()) {
            state.SkipWithError("the pack is not built or misses files");
            return;
        }
        listed = check->listed;
    }
    state.counters["files"] = static_cast<double>(listed);
}
BENCHMARK(BM_PackCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
