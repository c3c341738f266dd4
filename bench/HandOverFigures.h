#pragma once

// What the benchmarks of a line of step screens share: a screen's entry timed from create() to
// its first drawn frame, and the texture cache followed from one screen to the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace bench_support {

// Each stage of a play is over well within this many frames.
constexpr int kMaxHandOverFrames = 60 * 12;

// A new `Screen` from create() to its first drawn frame, finished on the GPU, at 1080x1920. A
// cold entry starts from an empty texture cache, a warm one finds every picture cached.
template <typename Screen>
void screenEntry(benchmark::State& state, bool cold) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    silenceLog();
    showAlone(Screen::create());
    HeadlessGame::drawnFrame();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            showAlone(engine::Scene::create());
            HeadlessGame::drawnFrame();
            engine::TextureCache::getInstance()->removeAllTextures();
            state.ResumeTiming();
        }
        showAlone(Screen::create());
        HeadlessGame::drawnFrame();
    }
    engine::setLogSink(nullptr);
}

inline size_t cachedBytes() {
    return engine::TextureCache::getInstance()->getCachedTextureBytes();
}

// The running screen when it is a settled `Step`: no transition on.
template <typename Step>
Step* settledScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene))
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* step = dynamic_cast<Step*>(child))
            return step;
    }
    return nullptr;
}

// How many of the files are still in the cache.
inline int cachedOf(const std::vector<std::string>& files) {
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    int cached = 0;
    for (const std::string& file : files)
        cached += cache->getTextureForKey(fileUtils->fullPathForFilename(file)) ? 1 : 0;
    return cached;
}

struct HandOver {
    size_t peak = 0;
    size_t afterPurge = 0;
    size_t nextFrame = 0;
    // Pictures the new screen should not hold, and how many are cached at those two moments.
    std::vector<std::string> stale;
    int staleAfterPurge = -1;
    int staleNextFrame = -1;
};

// Steps frames until a settled `Step` runs, its entry's purge done; the peak is the most the
// cache held at the end of a frame before it. Null when it never came.
template <typename Step>
Step* handOverTo(HandOver& figures) {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxHandOverFrames; ++frame) {
        figures.peak = std::max(figures.peak, cachedBytes());
        director->mainLoop(kStep, false);
        if (Step* step = settledScreen<Step>()) {
            figures.afterPurge = cachedBytes();
            figures.staleAfterPurge = cachedOf(figures.stale);
            director->mainLoop(kStep, false);
            figures.nextFrame = cachedBytes();
            figures.staleNextFrame = cachedOf(figures.stale);
            return step;
        }
    }
    return nullptr;
}

inline benchmark::Counter bytesCounter(size_t bytes) {
    return benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kDefaults,
                              benchmark::Counter::kIs1024);
}

inline void report(benchmark::State& state, const std::string& screen, const HandOver& figures) {
    state.counters[screen + "_peak"] = bytesCounter(figures.peak);
    state.counters[screen + "_bytes"] = bytesCounter(figures.afterPurge);
    state.counters[screen + "_next_frame_bytes"] = bytesCounter(figures.nextFrame);
    if (figures.stale.empty())
        return;
    state.counters[screen + "_stale_pictures"] = figures.staleAfterPurge;
    state.counters[screen + "_stale_next_frame"] = figures.staleNextFrame;
}

}  // namespace bench_support
