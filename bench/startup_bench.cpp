// From launch to the first drawn frame of the loading screen at 1080x1920, headless; the
// loading screen's 3 s wait is not part of it. Two views:
// - BM_ProcessToFirstFrame: the real pelmora binary run for exactly one frame (process start,
//   EGL surface, asset root, launch, one drawn frame, exit), with Mesa's shader cache off as in
//   the tests, so that llvmpipe compiles the first draw's shaders with LLVM in every run;
// - BM_ProcessToFirstFrameWarmShaderCache: the same with Mesa's shader cache on, in a folder of
//   its own warmed by one untimed run, as a player's second start finds it. The difference of
//   the two is llvmpipe's compile of the first draw, which is Mesa's cost, not the game's;
// - BM_LaunchToFirstFrame: inside one process, the game's own part only (AppShell launch and
//   the first drawn frame, finished on the GPU), with the drawing context made once.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppShell.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/TextureCache.h"

namespace {

using bench_support::buildFolder;
using bench_support::runPelmora;
using bench_support::useHeadlessEnvironment;

std::string benchFolder() {
    return std::filesystem::temp_directory_path() / "pelmora-bench-startup";
}

bool runOneFrame() {
    const std::string folder = benchFolder();
    return runPelmora({"--headless", "--frame-size", "1080x1920", "--frames", "1", "--writable",
                       folder + "/w", "--storage", folder + "/s"});
}

void timeOneFrameRuns(benchmark::State& state) {
    for (auto _ : state) {
        if (!runOneFrame()) {
            state.SkipWithError("pelmora failed");
            return;
        }
    }
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
    useHeadlessEnvironment();
    timeOneFrameRuns(state);
}
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessToFirstFrameWarmShaderCache(benchmark::State& state) {
    useHeadlessEnvironment(true);
    setenv("MESA_SHADER_CACHE_DIR", (benchFolder() + "/mesa-shader-cache").c_str(), 1);
    if (!runOneFrame()) {
        state.SkipWithError("pelmora failed");
        return;
    }
    timeOneFrameRuns(state);
    unsetenv("MESA_SHADER_CACHE_DIR");
}
BENCHMARK(BM_ProcessToFirstFrameWarmShaderCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchToFirstFrame(benchmark::State& state) {
    useHeadlessEnvironment();
    engine::HeadlessGLContext context;
    if (!context.init(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::GLRenderer renderer;
    renderer.setScreen(context.getScreen());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    engine::FileUtils::getInstance()->setResourceRoot((buildFolder() / "assets/pack").string());
    for (auto _ : state) {
        director->setFrameSize(engine::Size(1080, 1920));
        AppShell shell;
        shell.initGLContextAttrs();
        shell.applicationDidFinishLaunching();
        director->mainLoop(1.0f / 60.0f, true);
        glFinish();
        state.PauseTiming();
        director->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
    }
    director->setRenderer(nullptr);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
