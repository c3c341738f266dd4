// What stays alive as the cookie line is played again and again, headless at 640x960: from the
// home screen through the food choice, the flavour row, the curtain and the dough table (every
// ingredient poured, the dough stirred until mixed), then home by the start-over button. The
// counters are taken on the home screen after its entry purge, at the end of the first and of
// the last cycle: live nodes, live textures and their bytes, the texture cache's bytes, and the
// allocator's bytes in use (the live heap). A line that frees what it leaves shows the same
// figures after 1 and after `cycles` cycles.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "BenchSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "tests/support/GamePlay.h"

namespace {

struct LiveFigures {
    size_t nodes = 0;
    size_t textures = 0;
    size_t textureBytes = 0;
    size_t cachedBytes = 0;
    size_t heapBytes = 0;
};

LiveFigures liveFigures() {
    const struct mallinfo2 heap = mallinfo2();
    return {engine::Node::getLiveCount(), engine::Texture2D::getLiveCount(),
            engine::Texture2D::getLiveBytes(),
            engine::TextureCache::getInstance()->getCachedTextureBytes(),
            heap.uordblks + heap.hblkhd};
}

void report(benchmark::State& state, const char* when, const LiveFigures& figures) {
    const std::string suffix = std::string("_") + when;
    state.counters["nodes" + suffix] = double(figures.nodes);
    state.counters["textures" + suffix] = double(figures.textures);
    state.counters["texture_bytes" + suffix] = double(figures.textureBytes);
    state.counters["cached_bytes" + suffix] = double(figures.cachedBytes);
    state.counters["heap_bytes" + suffix] = double(figures.heapBytes);
}

void BM_CookieTourLiveObjects(benchmark::State& state) {
    const int cycles = int(state.range(0));
    bench_support::HeadlessGame game;
    if (!game.start(640, 960)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    test_support::GamePlay play;
    if (!play.toHome()) {
        state.SkipWithError(play.failure().c_str());
        return;
    }
    LiveFigures first, last;
    for (auto _ : state) {
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            if (!play.cookieTourFromHome()) {
                state.SkipWithError(play.failure().c_str());
                return;
            }
            // Past the fade's last frame, so that the pool has let go of the dough table.
            play.frames(2);
            (cycle == 1 ? first : last) = liveFigures();
        }
    }
    report(state, "after_1", first);
    report(state, "after_n", last);
}
BENCHMARK(BM_CookieTourLiveObjects)->Arg(36)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
