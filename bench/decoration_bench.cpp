// The decoration screen on a 1080x1920 headless frame with the build's pack: a stamp of icing,
// a fast finger's frame, the first stamp after an icing choice, an idle decorated frame against
// one blit of the frame's pixels, the warm entry, the saved picture and the memory it all takes.
// The canvas is in design units (one pixel per unit), so a stamp costs the same on any frame.
// - BM_PaintOneStamp: one paint(Vec2) on the cookie, flushed and finished.
// - BM_FastStrokeFrame: three touch moves across the cookie (20 stamps each), then the frame.
// - BM_FirstStampAfterIcingChoice: the tap on an icing item up to the first finished stamp, on
//   a new GL context each repetition (`first_of_renderer` 1, where `tab_tap_ms` is the tap on
//   the icing tab before, which compiles the painting's draw code) or after an earlier choice.
// - BM_DecorationFrameAt1080x1920: an idle frame (icing column open, a painted canvas, 10
//   stamps, 2 fruit pieces, one box showing); `covered_screens` is how many screens' worth of
//   pixels its pictures and stencils cover. BM_FrameBlitAt1080x1920: one picture covering the
//   frame, drawn once: the frame's goal is 1.2 x covered_screens x this.
// - BM_DecorationEntryWarm: create() through the first drawn frame, the pictures cached;
//   BM_DecorationEntryCold: the same on a new GL context with nothing cached.
// - BM_SaveDecoratedFood/<food>: the next button's picture (hideUi, "food" drawn, saved as PNG);
//   `png_ms` is the share of reading the picture back and encoding it.
// - BM_DecorationMemory: the texture cache's bytes on the screen (icing column and four icings
//   used), the canvas's bytes, what stays after the purge of the next step screen, peak RSS.
//
// Run: ./bench_decoration_bench, and with LP_NUM_THREADS=2 for a small phone's share.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DecorationLayer/DecorationLayer.h"
#include "PelmoraFoodData.h"
#include "common/BaseStepLayer.h"
#include "common/CheckBoxListView.h"
#include "common/EventSprite.h"
#include "common/MyScollView.h"
#include "common/ScribbleWithCallBack.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CheckBox.h"
#include "tests/support/GamePlay.h"
#include "tests/unit/platform/TestSupport.h"

using namespace engine;
using bench_support::HeadlessGame;
using test_support::GamePlay;
using Clock = std::chrono::steady_clock;

namespace {

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Makes the saved picture's work reachable from here.
class BenchDecoration : public DecorationLayer {
  public:
    ENGINE_CREATE_FUNC(BenchDecoration)
    using BaseDecorationLayer::drawFood;
};

// The decoration screen of a heart cookie (or of the tart), entered and ready for the tabs.
class Decorating {
  public:
    bool start(benchmark::State& state, unsigned food = 1) {
        if (!m_game.start(1080, 1920)) {
            state.SkipWithError("no headless GL context");
            return false;
        }
        FileUtils::getInstance()->setWritablePath(m_writable.path());
        BaseStepLayer::keyBack = nullptr;
        PelmoraFoodData::foodIndex = food;
        PelmoraFoodData::setCookieFlavor(3);
        PelmoraFoodData::setShape(1);
        std::srand(5);
        m_screen = enter();
        return true;
    }
    static BenchDecoration* enter() {
        BenchDecoration* screen = BenchDecoration::create();
        bench_support::showAlone(screen);
        HeadlessGame::drawnFrame();
        GamePlay::seconds(2.4f);
        return screen;
    }
    void openTab(size_t tab) {
        if (m_screen->getTabs()->getSelectedIndex() == tab)
            return;
        GamePlay::tapAt(GamePlay::centreOf(m_screen->getTabs()->getBox(tab)));
        GamePlay::seconds(1.1f);
    }
    void choose(size_t tab, size_t item) {
        openTab(tab);
        GamePlay::tapAt(GamePlay::centreOf(m_screen->getItemList()->getItem(item)));
    }
    Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    // A point of "food" from its middle, on the screen.
    Vec2 onFood(float x, float y) const { return GamePlay::centreOf(find("food")) + Vec2(x, y); }
    BenchDecoration* screen() const { return m_screen; }
    HeadlessGame& game() { return m_game; }

  private:
    HeadlessGame m_game;
    platform_test::TempFolder m_writable;
    BenchDecoration* m_screen = nullptr;
};

constexpr size_t kIcingTab = 0, kCandyTab = 1, kFruitTab = 3;

void BM_PaintOneStamp(benchmark::State& state) {
    Decorating deco;
    if (!deco.start(state))
        return;
    deco.choose(kIcingTab, 0);
    ScribbleWithCallBack* icing = deco.screen()->getDrawing();
    icing->paint(deco.onFood(0, 0));
    glFinish();
    const unsigned before = deco.game().drawCalls();
    int i = 0;
    for (auto _ : state) {
        icing->paint(deco.onFood(float(i++ % 140) - 70.0f, 0));
        glFinish();
    }
    state.counters["draws_per_stamp"] =
        double(deco.game().drawCalls() - before) / double(state.iterations());
}
BENCHMARK(BM_PaintOneStamp)->Unit(benchmark::kMicrosecond);

void BM_FastStrokeFrame(benchmark::State& state) {
    Decorating deco;
    if (!deco.start(state))
        return;
    deco.choose(kIcingTab, 0);
    GamePlay::seconds(0.3f);
    // Each move is a little over 300 units, 20 stamps of the 60-unit brush at its step of 15.
    const std::vector<Vec2> zigzag = {deco.onFood(-150, 30), deco.onFood(150, 10),
                                      deco.onFood(-150, -10), deco.onFood(150, -30)};
    unsigned stamps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        input::touchBegan(zigzag.front());
        const unsigned before = deco.game().drawCalls();
        state.ResumeTiming();
        for (size_t m = 1; m < zigzag.size(); ++m)
            input::touchMoved(zigzag[m]);
        stamps += deco.game().drawCalls() - before;
        HeadlessGame::drawnFrame();
        state.PauseTiming();
        input::touchEnded(zigzag.back());
        state.ResumeTiming();
    }
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations()) / 3.0;
}
BENCHMARK(BM_FastStrokeFrame)->Unit(benchmark::kMillisecond);

void BM_FirstStampAfterIcingChoice(benchmark::State& state) {
    const bool firstOfRenderer = state.range(0) == 1;
    Decorating deco;
    if (!deco.start(state))
        return;
    if (firstOfRenderer) {
        // The tab's tap is where the painting's draw code is compiled now.
        const Vec2 tab = GamePlay::centreOf(deco.screen()->getTabs()->getBox(kIcingTab));
        const Clock::time_point start = Clock::now();
        input::touchBegan(tab);
        input::touchEnded(tab);
        glFinish();
        state.counters["tab_tap_ms"] = milliseconds(Clock::now() - start);
        GamePlay::seconds(1.1f);
    } else {
        deco.choose(kIcingTab, 1);
    }
    const Vec2 item = GamePlay::centreOf(deco.screen()->getItemList()->getItem(0));
    Clock::duration choosing{}, stamping{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        input::touchBegan(item);
        input::touchEnded(item);
        glFinish();
        const Clock::time_point chosen = Clock::now();
        ScribbleWithCallBack* icing = deco.screen()->getDrawing();
        if (!icing) {
            state.SkipWithError("the icing tap made no canvas");
            return;
        }
        icing->paint(deco.onFood(0, 0));
        glFinish();
        choosing += chosen - start;
        stamping += Clock::now() - chosen;
    }
    state.counters["choice_ms"] = milliseconds(choosing) / double(state.iterations());
    state.counters["first_stamp_ms"] = milliseconds(stamping) / double(state.iterations());
}
// The first of its renderer starts a new GL context each repetition.
BENCHMARK(BM_FirstStampAfterIcingChoice)
    ->ArgName("first_of_renderer")
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStampAfterIcingChoice)
    ->ArgName("first_of_renderer")
    ->Arg(0)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Painted, stamped, two pieces on the cookie, the icing column open and the last piece's box
// showing: nothing moves, so each frame draws the same.
void decorate(Decorating& deco) {
    deco.choose(kIcingTab, 0);
    GamePlay::seconds(0.3f);
    for (float y : {-60.0f, 0.0f, 60.0f}) {
        input::touchBegan(deco.onFood(-200, y));
        GamePlay::frames(1);
        input::touchMoved(deco.onFood(200, y + 10));
        GamePlay::frames(1);
        input::touchEnded(deco.onFood(200, y + 10));
        GamePlay::frames(1);
    }
    deco.choose(kCandyTab, 0);
    for (int i = 0; i < 10; ++i)
        GamePlay::tapAt(deco.onFood(float(i % 5) * 40 - 80, float(i / 5) * 60 - 30));
    for (size_t piece : {0u, 1u}) {
        deco.choose(kFruitTab, piece);
        GamePlay::seconds(DecorationLayer::kFlySeconds + 0.1f);
    }
    deco.openTab(kIcingTab);
    Node* food0 = deco.find("food_0");
    GamePlay::tapAt(GamePlay::centreOf(food0->getChildren().back()));
    GamePlay::seconds(0.3f);
}

void BM_DecorationFrameAt1080x1920(benchmark::State& state) {
    Decorating deco;
    if (!deco.start(state))
        return;
    decorate(deco);
    for (auto _ : state) {
        deco.game().drawRunningScene();
        glFinish();
    }
    state.counters["draw_calls"] = deco.game().drawCalls();
    state.counters["covered_screens"] = bench_support::coveredScreens();
    state.counters["icons"] = double(deco.screen()->getItemList()->getItemCount());
    state.counters["pieces"] = double(deco.find("food_0")->getChildrenCount());
}
BENCHMARK(BM_DecorationFrameAt1080x1920)->Unit(benchmark::kMillisecond);

void BM_FrameBlitAt1080x1920(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    auto* image = new Image();
    image->initWithRawData(std::vector<uint8_t>(size_t(1080) * 1920 * 4, 180), 1080, 1920);
    Sprite* picture = Sprite::createWithTexture(Texture2D::createWithImage(image));
    image->release();
    picture->setScale(visible.width / 1080.0f, visible.height / 1920.0f);
    picture->setPosition(Director::getInstance()->getVisibleOrigin() +
                         Vec2(visible.width / 2, visible.height / 2));
    Scene* scene = Scene::create();
    scene->addChild(picture);
    bench_support::showAlone(scene);
    HeadlessGame::drawnFrame();
    for (auto _ : state) {
        game.drawRunningScene();
        glFinish();
    }
    state.counters["draw_calls"] = game.drawCalls();
}
BENCHMARK(BM_FrameBlitAt1080x1920)->Unit(benchmark::kMillisecond);

void BM_DecorationEntryWarm(benchmark::State& state) {
    Decorating deco;
    if (!deco.start(state))
        return;
    for (auto _ : state) {
        bench_support::showAlone(BenchDecoration::create());
        HeadlessGame::drawnFrame();
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DecorationEntryWarm)->Unit(benchmark::kMillisecond);

// The same on a new GL context with nothing cached: the pictures loaded, and the painting's
// draw code compiled ahead of the first stroke.
void BM_DecorationEntryCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessGame game;
        if (!game.start(1080, 1920)) {
            state.SkipWithError("no headless GL context");
            return;
        }
        PelmoraFoodData::foodIndex = 1;
        state.ResumeTiming();
        bench_support::showAlone(BenchDecoration::create());
        HeadlessGame::drawnFrame();
    }
}
BENCHMARK(BM_DecorationEntryCold)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_SaveDecoratedFood(benchmark::State& state) {
    const unsigned food = unsigned(state.range(0));
    Decorating deco;
    if (!deco.start(state, food))
        return;
    deco.choose(food == 2 ? 0 : kCandyTab, 0);
    for (int i = 0; i < 6; ++i)
        GamePlay::tapAt(deco.onFood(float(i) * 30 - 75, 20));
    Clock::duration png{};
    Size size;
    for (auto _ : state) {
        RenderTexture* picture = deco.screen()->drawFood();
        const Clock::time_point drawn = Clock::now();
        PelmoraFoodData::saveFood(picture);
        png += Clock::now() - drawn;
        size = Size(float(picture->getPixelsWide()), float(picture->getPixelsHigh()));
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["png_ms"] = milliseconds(png) / double(state.iterations());
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
}
BENCHMARK(BM_SaveDecoratedFood)->ArgName("food")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Notes the cache right after its own entry's purge.
class NextStep : public BaseStepLayer {
  public:
    ENGINE_CREATE_FUNC(NextStep)
    void onEnterTransitionDidFinish() override {
        BaseStepLayer::onEnterTransitionDidFinish();
        afterPurge = TextureCache::getInstance()->getCachedTextureBytes();
    }
    static inline size_t afterPurge = 0;
};

void BM_DecorationMemory(benchmark::State& state) {
    for (auto _ : state) {
        Decorating deco;
        if (!deco.start(state))
            return;
        for (size_t icing = 0; icing < 4; ++icing) {
            deco.choose(kIcingTab, icing);
            GamePlay::tapAt(deco.onFood(0, 0));
        }
        const size_t peak = TextureCache::getInstance()->getCachedTextureBytes();
        const RenderTexture* canvas = deco.screen()->getDrawing()->getCanvas();
        // RGBA8 colour and a 24-bit depth with 8-bit stencil buffer.
        const double canvasBytes = double(canvas->getPixelsWide()) * canvas->getPixelsHigh() * 8;
        bench_support::showAlone(NextStep::create());
        GamePlay::frames(2);
        state.counters["cache_peak_MB"] = double(peak) / (1024.0 * 1024.0);
        state.counters["canvas_MB"] = canvasBytes / (1024.0 * 1024.0);
        state.counters["after_next_purge_MB"] = double(NextStep::afterPurge) / (1024.0 * 1024.0);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DecorationMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
