// The cutting table, headless on the build's asset pack:
// - BM_CutterDragFrameAt1080x1920/<scrolled>: one drawn frame while a cutter is dragged over
//   the dough, with ten cutters in the bar and five cookies stamped, finished on the GPU, with
//   the renderer's draw calls; /1 has the bar scrolled to its end, so other cutters lie beyond
//   its clip (the draw calls must not grow with them).
// - BM_CutterDragCoveredPixelsReference: the same number of full-screen pictures as the drag
//   frame covers screens' worth of pixels, drawn the same way: the cost of those pixels alone.
// - BM_CutterPullMove, BM_CutterListScrollMove: one touch move of a pulled cutter, of a scroll.
// - BM_CutterListLayout: the bar taking a new adapter of ten cutters, pictures cached.
// - BM_CutterStamp: a drop on a free place (search, stamp, actions, touch switch).
// - BM_GetFileNumCutters: the desktop count of the cutter icons.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BenchSupport.h"
#include "CookieCut/CookieCut.h"
#include "CookieCut/CutterAdapter.h"
#include "PelmoraFoodData.h"
#include "common/EventSprite.h"
#include "common/FilePathUtil.h"
#include "common/MoveSprite.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

using bench_support::centreOf;
using bench_support::frames;
using bench_support::kStep;
using bench_support::silenceLog;

// The cutting table with its bar in, on a frame of the given size.
class CuttingTable {
  public:
    bool start(int width, int height) {
        if (!m_game.start(width, height))
            return false;
        silenceLog();
        PelmoraFoodData::setCookieFlavor(3);
        return openScreen();
    }
    // A new cutting table replaces the running one.
    bool openScreen() {
        m_screen = CookieCut::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_screen);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        frames(1 + 150);  // the bar, its cutters and the text are in
        return list() && list()->getItemCount() == 10;
    }
    ~CuttingTable() {
        bench_support::endScreen();
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    }
    KDS::MyScollView* list() const { return m_screen->getCutterList(); }
    CookieCut* screen() const { return m_screen; }
    engine::Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    Vec2 placeCentre(int place) const { return centreOf(find("limit_" + std::to_string(place))); }
    KDS::MoveSprite* cutter(unsigned number) const {
        return static_cast<KDS::MoveSprite*>(list()->getItem(number));
    }
    // Finger down on the cutter and up 20: it is pulled out and follows the finger.
    void pull(unsigned number) const {
        const Vec2 from = centreOf(cutter(number));
        engine::input::touchBegan(from);
        engine::input::touchMoved(from + Vec2(0, 20));
    }
    void stampFive() const {
        for (int place = 0; place < 5; ++place) {
            pull(unsigned(place));
            engine::input::touchMoved(placeCentre(place));
            engine::input::touchEnded(placeCentre(place));
            frames(30);
        }
    }
    void scrollToTheEnd() const { list()->setContentOffset(list()->getMinContentOffset()); }
    // How many screens' worth of pixels the pictures drawn now cover.
    float coveredScreens() const {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Rect screen(engine::Director::getInstance()->getVisibleOrigin(), visible);
        float covered = 0.0f;
        NodeHelper::visitAllNode(
            engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
                auto* sprite = dynamic_cast<engine::Sprite*>(node);
                auto* item = dynamic_cast<KDS::EventSprite*>(node);
                if (!sprite || !sprite->getTexture() || !sprite->isVisibleInTree() ||
                    sprite->getDisplayedOpacity() == 0 || (item && item->isCulled()))
                    return;
                covered += area(screen, worldBox(sprite));
            });
        return covered / (visible.width * visible.height);
    }
    unsigned drawCalls() const { return m_game.drawCalls(); }

  private:
    static engine::Rect worldBox(engine::Node* node) {
        return node->getNodeToWorldTransform().applyToRect(
            engine::Rect(Vec2::ZERO, node->getContentSize()));
    }
    static float area(const engine::Rect& screen, const engine::Rect& box) {
        const float width =
            std::min(screen.getMaxX(), box.getMaxX()) - std::max(screen.getMinX(), box.getMinX());
        const float height =
            std::min(screen.getMaxY(), box.getMaxY()) - std::max(screen.getMinY(), box.getMinY());
        return width > 0 && height > 0 ? width * height : 0.0f;
    }

    bench_support::HeadlessGame m_game;
    CookieCut* m_screen = nullptr;
};

// Ten cutters in the bar, five stamped, the sixth held over the dough.
bool prepareDrag(CuttingTable& table, bool scrolled) {
    if (!table.start(1080, 1920))
        return false;
    table.stampFive();
    if (scrolled)
        table.scrollToTheEnd();
    table.pull(scrolled ? 9 : 3);
    engine::input::touchMoved(centreOf(table.find("dough")));
    return table.cutter(scrolled ? 9 : 3)->isPulled();
}

void BM_CutterDragFrameAt1080x1920(benchmark::State& state) {
    CuttingTable table;
    if (!prepareDrag(table, state.range(0) != 0)) {
        state.SkipWithError("no GL context, or no cutter to drag");
        return;
    }
    const Vec2 middle = centreOf(table.find("dough"));
    int step = 0;
    for (auto _ : state) {
        engine::input::touchMoved(middle + Vec2(float(step++ % 2), 0));
        bench_support::HeadlessGame::drawnFrame();
    }
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["covered_screens"] = table.coveredScreens();
}
BENCHMARK(BM_CutterDragFrameAt1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CutterDragCoveredPixelsReference(benchmark::State& state) {
    CuttingTable table;
    if (!prepareDrag(table, false)) {
        state.SkipWithError("no GL context, or no cutter to drag");
        return;
    }
    const int quads = int(std::ceil(table.coveredScreens()));
    engine::Director* director = engine::Director::getInstance();
    engine::input::touchEnded(Vec2());
    engine::Scene* reference = engine::Scene::create();
    const engine::Size visible = director->getVisibleSize();
    for (int quad = 0; quad < quads; ++quad) {
        // One picture per quad, so that none of them share a draw call.
        engine::Sprite* sprite =
            engine::Sprite::create("png/cookies/4/cutter_big/cutter_small/cutter_small" +
                                   std::to_string(quad % 10) + ".png");
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(director->getVisibleOrigin());
        sprite->setScale(visible.width / sprite->getContentSize().width,
                         visible.height / sprite->getContentSize().height);
        reference->addChild(sprite);
    }
    director->replaceScene(reference);
    frames(2);
    for (auto _ : state)
        bench_support::HeadlessGame::drawnFrame();
    state.counters["quads"] = quads;
    state.counters["draw_calls"] = table.drawCalls();
}
BENCHMARK(BM_CutterDragCoveredPixelsReference)->Unit(benchmark::kMillisecond);

void BM_CutterPullMove(benchmark::State& state) {
    CuttingTable table;
    if (!table.start(640, 960)) {
        state.SkipWithError("no GL context, or no cutters");
        return;
    }
    table.pull(1);
    const Vec2 middle = centreOf(table.find("dough"));
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(middle + Vec2(step, 0));
    }
    if (!table.cutter(1)->isPulled())
        state.SkipWithError("the cutter was not pulled");
}
BENCHMARK(BM_CutterPullMove)->Unit(benchmark::kMicrosecond);

void BM_CutterListScrollMove(benchmark::State& state) {
    CuttingTable table;
    if (!table.start(640, 960)) {
        state.SkipWithError("no GL context, or no cutters");
        return;
    }
    const Vec2 from = centreOf(table.cutter(2));
    engine::input::touchBegan(from);
    engine::input::touchMoved(from + Vec2(-20, 0));
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(from + Vec2(-20 + step, 0));
    }
    if (!table.list()->isDragging())
        state.SkipWithError("the bar did not scroll");
}
BENCHMARK(BM_CutterListScrollMove)->Unit(benchmark::kMicrosecond);

void BM_CutterListLayout(benchmark::State& state) {
    CuttingTable table;
    if (!table.start(640, 960)) {
        state.SkipWithError("no GL context, or no cutters");
        return;
    }
    for (auto _ : state) {
        table.list()->changeAdapter(CutterAdapter::create(10));
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_CutterListLayout)->Unit(benchmark::kMicrosecond);

void BM_CutterStamp(benchmark::State& state) {
    CuttingTable table;
    if (!table.start(640, 960)) {
        state.SkipWithError("no GL context, or no cutters");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        int place = 0;
        while (place < CookieCut::kPlaceCount &&
               table.screen()->freePlaceAt(table.placeCentre(place)) < 0)
            ++place;
        // The sixth cut ends the step; a new table takes the next five.
        if (place == CookieCut::kPlaceCount - 1) {
            table.openScreen();
            place = 0;
        }
        KDS::MoveSprite* cutter = table.cutter(0);
        cutter->pullStarted(centreOf(cutter), table.placeCentre(place));
        state.ResumeTiming();
        table.screen()->dropCutter(cutter, 0);
        state.PauseTiming();
        frames(30);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CutterStamp)->Unit(benchmark::kMicrosecond);

void BM_GetFileNumCutters(benchmark::State& state) {
    bench_support::HeadlessGame game;
    if (!game.start(64, 96)) {
        state.SkipWithError("no GL context");
        return;
    }
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = FilePathUtil::getFileNum(CutterAdapter::kIconFolder));
    if (count != 10)
        state.SkipWithError("the pack does not hold ten cutter icons");
}
BENCHMARK(BM_GetFileNumCutters)->Unit(benchmark::kMicrosecond);

}  // namespace
