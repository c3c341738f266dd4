// Finger painting on a 1080x1920 headless frame: one stamp, a fast finger's frame of stamps,
// and a new canvas up to its first stamp (program compiled and linked, llvmpipe's first draw).
// The canvas is a 300 x 300 cookie, the brush a 60 x 60 soft disc (a stamp every 15 points).
//
// Run: ./bench_scribble_bench, and with LP_NUM_THREADS=2 for a small phone's share.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "common/ScribbleWithCallBack.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kCookie = 300;
constexpr int kBrush = 60;

// Straight RGBA pictures in a folder of their own, written once.
struct Pictures {
    std::string brush, icing;

    Pictures() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "pelmora-scribble-bench";
        std::filesystem::create_directories(folder);
        brush = write(folder / "brush.png", kBrush, [](float r) {
            return std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);  // soft outer quarter
        });
        icing =
            write(folder / "icing.png", kCookie, [](float r) { return r < 0.95f ? 1.0f : 0.0f; });
    }

    template <typename Alpha>
    static std::string write(const std::filesystem::path& path, int size, Alpha alpha) {
        std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float r =
                    std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
                p[0] = 250, p[1] = 120 + uint8_t(x % 64), p[2] = 170;
                p[3] = static_cast<uint8_t>(alpha(r) * 255.0f);
            }
        }
        Image image;
        image.initWithRawData(std::move(rgba), size, size);
        image.savePng(path.string(), true);
        return path.string();
    }
};

const Pictures& pictures() {
    static const Pictures made;
    return made;
}

// The decoration screen's set-up: anti-aliased brush of type 0 through the icing picture.
template <typename T = ScribbleNode>
T* icingCanvas() {
    T* node = T::create(Size(kCookie, kCookie));
    node->setAntiAliasingBrush(true);
    node->useBrush(pictures().brush, Scribble::kBrushPaint, 1.0f);
    node->useTarget(pictures().icing);
    return node;
}

// A running 1080x1920 game, where cookie canvases are put in the middle of the design frame.
class PaintingScreen {
  public:
    bool start(benchmark::State& state) {
        if (!m_game.start(1080, 1920)) {
            state.SkipWithError("no headless GL context");
            return false;
        }
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        bench_support::HeadlessGame::drawnFrame();
        return true;
    }
    template <typename T>
    T* addCanvas() {
        T* node = icingCanvas<T>();
        node->setPosition(320, 480);
        m_scene->addChild(node);
        bench_support::HeadlessGame::drawnFrame();
        return node;
    }
    unsigned drawCalls() const { return m_game.drawCalls(); }

  private:
    bench_support::HeadlessGame m_game;
    Scene* m_scene = nullptr;
};

// One stamp on the cookie, finished on the GPU.
void BM_PaintOneStamp(benchmark::State& state) {
    PaintingScreen screen;
    if (!screen.start(state))
        return;
    auto* node = screen.addCanvas<ScribbleNode>();
    const unsigned before = screen.drawCalls();
    int i = 0;
    for (auto _ : state) {
        node->paint(Vec2(250 + float(i++ % 140), 480));
        glFinish();
    }
    state.counters["draws_per_stamp"] =
        double(screen.drawCalls() - before) / double(state.iterations());
}
BENCHMARK(BM_PaintOneStamp)->Unit(benchmark::kMicrosecond);

// A fast finger's frame: three touch moves zig-zagging across the cookie, 20 stamps each, then
// the frame drawn and finished.
void BM_FastStrokeFrame(benchmark::State& state) {
    PaintingScreen screen;
    if (!screen.start(state))
        return;
    auto* node = screen.addCanvas<ScribbleWithCallBack>();
    node->m_bTouchEnabled = true;
    // The cookie spans (170..470, 330..630); each move is a little over 300 points long, 20
    // stamps of the 60-point brush.
    const std::vector<Vec2> zigzag = {{170, 400}, {470, 420}, {170, 440}, {470, 460}};
    unsigned stamps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        input::touchBegan(zigzag.front());
        const unsigned before = screen.drawCalls();
        state.ResumeTiming();
        for (size_t m = 1; m < zigzag.size(); ++m)
            input::touchMoved(zigzag[m]);
        stamps += screen.drawCalls() - before;
        bench_support::HeadlessGame::drawnFrame();
        state.PauseTiming();
        input::touchEnded(zigzag.back());
        state.ResumeTiming();
    }
    state.counters["stamps_per_frame"] = double(stamps) / double(state.iterations());
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations()) / 3.0;
}
BENCHMARK(BM_FastStrokeFrame)->Unit(benchmark::kMillisecond);

// A new canvas up to its first finished stamp, as after an icing choice; the counters split it
// into making the canvas and its first stamp. The first canvas of a renderer also builds the
// painting program, and its first stamp waits for llvmpipe to compile the draw code; later
// canvases share both.
void timeNewCanvases(benchmark::State& state, bool firstOfItsRenderer) {
    using Clock = std::chrono::steady_clock;
    PaintingScreen screen;
    if (!screen.start(state))
        return;
    if (!firstOfItsRenderer)
        screen.addCanvas<ScribbleNode>();
    Clock::duration making{}, stamping{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ScribbleNode* node = icingCanvas();
        node->setPosition(320, 480);
        glFinish();
        const Clock::time_point made = Clock::now();
        node->paint(Vec2(320, 480));
        glFinish();
        making += made - start;
        stamping += Clock::now() - made;
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    auto milliseconds = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               double(state.iterations());
    };
    state.counters["making_ms"] = milliseconds(making);
    state.counters["first_stamp_ms"] = milliseconds(stamping);
}

void BM_FirstCanvasOfARenderer(benchmark::State& state) {
    timeNewCanvases(state, true);
}
// Each repetition starts a new GL context and renderer.
BENCHMARK(BM_FirstCanvasOfARenderer)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_LaterCanvas(benchmark::State& state) {
    timeNewCanvases(state, false);
}
BENCHMARK(BM_LaterCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
