// The rolling table and the oven, headless on the build's asset pack at 1080x1920: one drawn
// frame, finished on the GPU, with the renderer's draw calls and the share of the screen its
// pictures cover ("covered", in whole screens):
// - BM_RollingFrameAt1080x1920: the pin rolling, the four dough pictures cross-fading;
// - BM_BakingFrameAt1080x1920: the tray baking behind the closed door, the light flickering;
// - BM_PanFrameAt1080x1920: the pan out of the oven and its six cookies popping;
// - BM_CoveredPixelsReference/N: N full-screen pictures, the cost of covering the same pixels.
// And on their own, without drawing:
// - BM_PinMoveOnTheDough: one touch move of the pin on the dough (its mover, and the dough's
//   pictures and group resumed);
// - BM_BakedCookiesPlaced: six baked cookies put on the pan with their touch components, their
//   pictures cached.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CookieBake/CookieBake.h"
#include "CookieRoll/CookieRoll.h"
#include "PelmoraFoodData.h"
#include "common/MoveHideShade.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

using engine::Vec2;

namespace {

using bench_support::frames;
using bench_support::HeadlessGame;
using bench_support::kStep;
using bench_support::silenceLog;

bool shownWithAncestors(engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// How many screens' worth of pixels the shown pictures of the running scene cover.
float coveredScreens() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect screen(Vec2(), visible);
    float covered = 0.0f;
    NodeHelper::visitAllNode(
        engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (!sprite || sprite->getDisplayedOpacity() == 0 || !shownWithAncestors(sprite))
                return;
            const engine::Size& size = sprite->getContentSize();
            Vec2 low = sprite->convertToWorldSpace(Vec2());
            Vec2 high = sprite->convertToWorldSpace(Vec2(size.width, size.height));
            const float left = std::max(std::min(low.x, high.x), 0.0f);
            const float right = std::min(std::max(low.x, high.x), visible.width);
            const float bottom = std::max(std::min(low.y, high.y), 0.0f);
            const float top = std::min(std::max(low.y, high.y), visible.height);
            if (right > left && top > bottom)
                covered += (right - left) * (top - bottom);
        });
    return covered / (screen.size.width * screen.size.height);
}

// A step screen running on a 1080x1920 frame, its entry over.
class Screen {
  public:
    bool start(engine::Node* (*make)()) {
        if (!m_game.start(1080, 1920))
            return false;
        silenceLog();
        m_layer = dynamic_cast<BaseStepLayer*>(make());
        if (!m_layer)
            return false;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_layer);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
        return true;
    }
    ~Screen() { bench_support::endScreen(); }
    engine::Node* node(const std::string& name) const {
        return m_layer->getStudioLayer()->getNodeByName(name);
    }
    template <typename T>
    T* layer() const {
        return static_cast<T*>(m_layer);
    }
    void report(benchmark::State& state) const {
        state.counters["draw_calls"] = m_game.drawCalls();
        state.counters["covered"] = coveredScreens();
    }

  private:
    HeadlessGame m_game;
    BaseStepLayer* m_layer = nullptr;
};

void BM_RollingFrameAt1080x1920(benchmark::State& state) {
    PelmoraFoodData::setCookieFlavor(6);
    Screen table;
    if (!table.start([]() -> engine::Node* { return CookieRoll::create(); })) {
        state.SkipWithError("no GL context or no rolling screen");
        return;
    }
    frames(120);
    engine::Node* pin = table.node("tool");
    engine::Node* dough = table.node("dough");
    const Vec2 middle = dough->convertToWorldSpace(NodeHelper::getNodeCenterLocal(dough));
    engine::input::touchBegan(pin->convertToWorldSpace(NodeHelper::getNodeCenterLocal(pin)));
    engine::input::touchMoved(middle);
    // Into the first cross-fade.
    frames(80);
    int turn = 0;
    for (auto _ : state) {
        const float angle = float(turn++ % 12) * 0.5236f;
        engine::input::touchMoved(middle + Vec2(std::cos(angle), std::sin(angle)) * 15.0f);
        HeadlessGame::drawnFrame();
    }
    table.report(state);
}
BENCHMARK(BM_RollingFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_PinMoveOnTheDough(benchmark::State& state) {
    PelmoraFoodData::setCookieFlavor(6);
    Screen table;
    if (!table.start([]() -> engine::Node* { return CookieRoll::create(); })) {
        state.SkipWithError("no GL context or no rolling screen");
        return;
    }
    frames(120);  // the pin has come
    engine::Node* pin = table.node("tool");
    engine::Node* dough = table.node("dough");
    const Vec2 middle = dough->convertToWorldSpace(NodeHelper::getNodeCenterLocal(dough));
    engine::input::touchBegan(pin->convertToWorldSpace(NodeHelper::getNodeCenterLocal(pin)));
    engine::input::touchMoved(middle);
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(middle + Vec2(step, 0));
    }
    // The first move on the dough keeps the pin on it from then on, under the finger.
    const Vec2 finger = middle + Vec2(step, 0);
    if (table.layer<CookieRoll>()->getPinMover()->getMoveType() != 1 ||
        pin->getParent()->convertToWorldSpace(pin->getPosition()).distance(finger) > 0.01f)
        state.SkipWithError("the pin did not follow the finger on the dough");
}
BENCHMARK(BM_PinMoveOnTheDough)->Unit(benchmark::kMicrosecond);

// The oven with the tray in and the button pressed.
bool startBaking(Screen& oven) {
    PelmoraFoodData::setCookieFlavor(7);
    PelmoraFoodData::setCookieShapes({2, 2, 5, 0, 1, 3});
    if (!oven.start([]() -> engine::Node* { return CookieBake::create(); }))
        return false;
    frames(50);
    auto* button = dynamic_cast<engine::ui::Widget*>(oven.node("button"));
    if (!button)
        return false;
    oven.layer<CookieBake>()->touchEnd(button);
    frames(1);
    return true;
}

void BM_BakingFrameAt1080x1920(benchmark::State& state) {
    Screen oven;
    if (!startBaking(oven)) {
        state.SkipWithError("no GL context or no oven");
        return;
    }
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    oven.report(state);
}
BENCHMARK(BM_BakingFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_PanFrameAt1080x1920(benchmark::State& state) {
    Screen oven;
    if (!startBaking(oven)) {
        state.SkipWithError("no GL context or no oven");
        return;
    }
    // The door opens; the first cookie pops 1.5 s later, the last 1.75 s after that.
    frames(270 + 85);
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    oven.report(state);
}
BENCHMARK(BM_PanFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_BakedCookiesPlaced(benchmark::State& state) {
    PelmoraFoodData::setCookieFlavor(7);
    PelmoraFoodData::setCookieShapes({2, 2, 5, 0, 1, 3});
    Screen oven;
    if (!oven.start([]() -> engine::Node* { return CookieBake::create(); })) {
        state.SkipWithError("no GL context or no oven");
        return;
    }
    std::vector<engine::Node*> places;
    for (int place = 0; place < CookieBake::kPlaces; ++place)
        places.push_back(oven.node("cookie_" + std::to_string(place)));
    auto* bake = oven.layer<CookieBake>();
    bake->placeBakedCookies();  // the pictures are cached from here on
    size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::Node* place : places)
            place->removeAllChildren();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
        bake->placeBakedCookies();
    }
    for (engine::Node* place : places)
        placed += place->getChildrenCount();
    if (placed != CookieBake::kPlaces)
        state.SkipWithError("not six cookies on the pan");
}
BENCHMARK(BM_BakedCookiesPlaced)->Unit(benchmark::kMicrosecond);

void BM_CoveredPixelsReference(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no GL context");
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Scene* scene = engine::Scene::create();
    for (int64_t layer = 0; layer < state.range(0); ++layer) {
        engine::Sprite* picture = engine::Sprite::create("png/cookies/3/bg.jpg");
        if (!picture) {
            state.SkipWithError("no picture in the asset pack");
            return;
        }
        picture->setPosition(visible.width / 2, visible.height / 2);
        picture->setScale(std::max(visible.width / picture->getContentSize().width,
                                   visible.height / picture->getContentSize().height));
        scene->addChild(picture);
    }
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    state.counters["draw_calls"] = game.drawCalls();
    state.counters["covered"] = coveredScreens();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_CoveredPixelsReference)->Unit(benchmark::kMillisecond)->DenseRange(1, 5);

}  // namespace
