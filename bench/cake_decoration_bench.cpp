// The cake decoration, headless on the build's pack at 1080x1920.
// - BM_CakeDecorationEntry/{cold,warm}: a new decoration scene from its creation to its first
//   drawn frame, finished on the GPU; cold empties the texture cache first.
// - BM_CakeDecorationFrame/{quiet,dragging}/{candy,icing}: one drawn frame with the column of
//   that category open (a highlight on one icon), a plate on the stand and ten pieces, all
//   quiet or one of them selected and moved every frame. Counter: draw calls.
// - BM_DecorationTouchMove/{move,scaleTurn}: one touch move on a placed piece among twelve,
//   both grids listening.
// - BM_CakeCategoryOpen/{candy,icing}/{cold,warm}: a category tap up to its column laid out.
// - BM_SaveDecoratedCake: next's work up to the push: the quiet looks, the cake and twelve
//   pieces drawn into the screen-sized target, the flush, the PNG written. Counter: its bytes.
// - BM_CakeDecorationTextureBytes: the live texture bytes with every category opened and a
//   plate placed, then with the cake's eating screen pushed over the decoration, then on the
//   food choice its next leads to (after that screen's purge), and on a fresh food choice.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "ChooseFood.h"
#include "DecorationScene.h"
#include "EatLayer/EatLayer.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SharedGlobals.h"
#include "common/FillMaterialModel.h"
#include "common/KDGridView.h"
#include "common/UnitScrollView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/GamePlay.h"
#include "tests/unit/platform/TestSupport.h"

namespace {

using bench_support::HeadlessGame;
using bench_support::silenceLog;
using engine::Vec2;

constexpr int kIcing = 1;
constexpr int kCandy = 3;
constexpr int kPlates = 4;

void frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(bench_support::kStep, false);
}

void seconds(float duration) {
    frames(int(duration * 60.0f + 0.5f));
}

Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void tap(const engine::Node* node) {
    engine::input::touchBegan(centreOf(node));
    frames(1);
    engine::input::touchEnded(centreOf(node));
    frames(1);
}

// The decoration screen at 1080x1920 on its own, past its opening.
class CakeDecoration {
  public:
    bool start() {
        silenceLog();
        if (!m_game.start(1080, 1920))
            return false;
        engine::FileUtils::getInstance()->setWritablePath(m_writable.path());
        g_choose_waste = "vanilla";
        PelmoraFoodData::setFoodIndex(0);
        m_scene = DecorationScene::create();
        if (!m_scene)
            return false;
        engine::Director::getInstance()->runWithScene(m_scene);
        seconds(2.6f);
        m_screen = static_cast<SL_DecorationLayer*>(m_scene->getChildren().front());
        return true;
    }
    ~CakeDecoration() {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(Vec2());
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogSink(nullptr);
    }
    void open(int category) {
        tap(m_screen->getCategoryIcons().at(size_t(category)));
        seconds(0.6f);
    }
    // `count` pieces of the candy column, then `category` open with a highlight on its first.
    void decorate(int count, int category) {
        open(kPlates);
        tap(m_screen->getColumn()->getItems().at(2));
        seconds(1.6f);
        open(kCandy);
        for (int i = 0; i < count; ++i) {
            tap(m_screen->getColumn()->getItems().at(size_t(i % 3)));
            seconds(1.05f);
        }
        open(category);
        tap(m_screen->getColumn()->getItems().at(0));
        seconds(1.8f);
    }
    FillMaterialModel* piece(size_t index) const {
        return static_cast<FillMaterialModel*>(
            m_screen->getDecorationLayer()->getChildren().at(index));
    }
    size_t pieces() const { return m_screen->getDecorationLayer()->getChildrenCount(); }
    SL_DecorationLayer* screen() const { return m_screen; }
    unsigned drawCalls() const { return m_game.drawCalls(); }
    std::string savedPicture() const { return m_writable.path() + "eatFood0.png"; }

  private:
    HeadlessGame m_game;
    platform_test::TempFolder m_writable;
    engine::Scene* m_scene = nullptr;
    SL_DecorationLayer* m_screen = nullptr;
};

void BM_CakeDecorationEntry(benchmark::State& state) {
    const bool cold = state.range(0) == 0;
    HeadlessGame game;
    silenceLog();
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no GL context");
        return;
    }
    g_choose_waste = "vanilla";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        if (cold)
            engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
        engine::Director::getInstance()->runWithScene(DecorationScene::create());
        HeadlessGame::drawnFrame();
    }
    engine::setLogSink(nullptr);
    state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(BM_CakeDecorationEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CakeDecorationFrame(benchmark::State& state) {
    const bool dragging = state.range(0) == 1;
    const int category = state.range(1) == 0 ? kCandy : kIcing;
    CakeDecoration deco;
    if (!deco.start()) {
        state.SkipWithError("no GL context or no decoration screen");
        return;
    }
    deco.decorate(10, category);
    if (deco.pieces() < 10) {
        state.SkipWithError("the pieces were not placed");
        return;
    }
    const Vec2 grip = centreOf(deco.piece(0)) + Vec2(-30, 30);
    if (dragging)
        engine::input::touchBegan(grip);
    float step = 1.0f;
    for (auto _ : state) {
        if (dragging) {
            step = -step;
            engine::input::touchMoved(grip + Vec2(step, 0));
        }
        HeadlessGame::drawnFrame();
    }
    if (dragging)
        engine::input::touchEnded(grip);
    state.counters["draw_calls"] = deco.drawCalls();
    state.SetLabel(std::string(dragging ? "dragging" : "quiet") + "/" + DEC_ITEM[category]);
}
BENCHMARK(BM_CakeDecorationFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DecorationTouchMove(benchmark::State& state) {
    const bool turning = state.range(0) == 1;
    CakeDecoration deco;
    if (!deco.start()) {
        state.SkipWithError("no GL context or no decoration screen");
        return;
    }
    deco.decorate(12, kCandy);
    FillMaterialModel* model = deco.piece(deco.pieces() - 1);
    const Vec2 grip = turning ? model->convertToWorldSpace(Vec2(200, 0))
                              : model->convertToWorldSpace(Vec2(60, 140));
    engine::input::touchBegan(grip);
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(grip + Vec2(step, step));
    }
    engine::input::touchEnded(grip);
    if (model->getMode() != FillMaterialModel::kNone)
        state.SkipWithError("the piece kept its gesture");
    state.SetLabel(turning ? "scaleTurn" : "move");
}
BENCHMARK(BM_DecorationTouchMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CakeCategoryOpen(benchmark::State& state) {
    const int category = state.range(0) == 0 ? kCandy : kIcing;
    const bool cold = state.range(1) == 0;
    CakeDecoration deco;
    if (!deco.start()) {
        state.SkipWithError("no GL context or no decoration screen");
        return;
    }
    SL_DecorationLayer* screen = deco.screen();
    engine::MenuItem* other = screen->getStrip()->getItems().at(kPlates);
    engine::MenuItem* item = screen->getStrip()->getItems().at(size_t(category));
    for (auto _ : state) {
        state.PauseTiming();
        // Another category first, so the tap opens rather than closes.
        screen->typeItemClick(0, other, kPlates);
        frames(1);
        if (cold)
            engine::TextureCache::getInstance()->removeUnusedTextures();
        state.ResumeTiming();
        screen->typeItemClick(0, item, category);
    }
    state.counters["icons"] = double(screen->getColumn()->getItems().size());
    state.SetLabel(std::string(DEC_ITEM[category]) + (cold ? "/cold" : "/warm"));
}
BENCHMARK(BM_CakeCategoryOpen)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SaveDecoratedCake(benchmark::State& state) {
    CakeDecoration deco;
    if (!deco.start()) {
        state.SkipWithError("no GL context or no decoration screen");
        return;
    }
    deco.decorate(12, kCandy);
    for (auto _ : state)
        deco.screen()->saveCake();
    std::error_code ignored;
    state.counters["bytes"] = double(std::filesystem::file_size(deco.savedPicture(), ignored));
}
BENCHMARK(BM_SaveDecoratedCake)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CakeDecorationTextureBytes(benchmark::State& state) {
    CakeDecoration deco;
    if (!deco.start()) {
        state.SkipWithError("no GL context or no decoration screen");
        return;
    }
    for (int category = 0; category < DEC_ITEM_COUNT; ++category)
        deco.open(category);
    deco.decorate(3, kPlates);
    const size_t decorating = engine::Texture2D::getLiveBytes();
    // The cake's eating screen over the decoration.
    deco.screen()->touchEvent(deco.screen()->getNextButton(), engine::ui::TouchEventType::ENDED);
    seconds(1.5f);
    const size_t eating = engine::Texture2D::getLiveBytes();
    // The eating screen's next: the food choice, with its purge, in place of both screens.
    auto* screen = test_support::GamePlay::running<EatLayer>();
    auto* next = dynamic_cast<engine::ui::Widget*>(test_support::GamePlay::onScreen("btn_next"));
    if (!screen || !next) {
        state.SkipWithError("no eating screen with its next button");
        return;
    }
    screen->touchEnd(next);
    seconds(1.5f);
    const size_t choosing = engine::Texture2D::getLiveBytes();
    // A food choice of its own, from an empty cache, to compare with.
    bench_support::showAlone(engine::Node::create());
    frames(2);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    bench_support::showAlone(ChooseFood::create());
    frames(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Texture2D::getLiveBytes());
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["decorating_MB"] = double(decorating) / kMB;
    state.counters["eating_MB"] = double(eating) / kMB;
    state.counters["food_choice_after_MB"] = double(choosing) / kMB;
    state.counters["fresh_food_choice_MB"] = double(engine::Texture2D::getLiveBytes()) / kMB;
}
BENCHMARK(BM_CakeDecorationTextureBytes)->Iterations(1);

}  // namespace
