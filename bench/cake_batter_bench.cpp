// The cake batter at 1080x1920, headless on the build's asset pack:
// - BM_CakeScreenEntry/MakeScene/cold and /warm: a new batter screen from create() to its first
//   drawn frame, finished on the GPU; cold starts from an empty texture cache, warm finds every
//   picture cached.
// - BM_CakeFrame/whisking: one drawn frame while the whisk stirs the batter (the batter picture
//   in the moved bowl, the whisk's frames turning), with the renderer's draw calls per frame.
// - BM_ToolMoveOnTheBatterTable: one touch move of the dragged sugar beside the bowl with the
//   ten tools and the whisk listening: the hit test, the judge point, the rectangle test and
//   the screen's reports.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "HandOverFigures.h"
#include "MakeScene/MakeScene.h"
#include "SharedGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"
#include "tests/support/GamePlay.h"

using engine::Vec2;

namespace {

using bench_support::HeadlessGame;
using bench_support::QuietLog;
using bench_support::showAlone;
using test_support::GamePlay;

// The batter with every ingredient in and the finger holding the whisk's head in the moved
// bowl, `moves` moves into the stirring.
class Whisking {
  public:
    bool start(int moves) {
        if (!m_game.start(1080, 1920))
            return false;
        g_choose_waste = "chocolate";
        showAlone(MakeScene::create());
        GamePlay::frames(1);
        m_screen = GamePlay::running<MakeScene>();
        if (!m_screen || !GamePlay::waitUntil([&] { return !m_screen->getTool(0)->isBusy(); }, 4))
            return false;
        if (!m_play.putInEveryIngredient())
            return false;
        ToolSprite* whisk = m_screen->getWhisk();
        if (!GamePlay::waitUntil([&] { return !whisk->isBusy(); }, 4))
            return false;
        m_finger = GamePlay::centreOf(whisk);
        engine::input::touchBegan(m_finger);
        GamePlay::frames(1);
        m_finger.x -= 2;
        engine::input::touchMoved(m_finger);
        GamePlay::seconds(1.6f);
        const engine::Rect& bowl = m_screen->getBowlRect();
        m_finger += Vec2(bowl.getMidX(), bowl.getMidY()) - whisk->getJudgePosition();
        while (m_screen->getWhiskMoves() < moves)
            stir(false);
        return true;
    }
    ~Whisking() {
        if (engine::input::isTouchDown())
            engine::input::touchEnded(m_finger);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // One move of the finger round the bowl's middle and one frame, drawn or not.
    void stir(bool drawn) {
        engine::input::touchMoved(m_finger + Vec2(m_turn++ % 2 ? 20.0f : -20.0f, 0));
        if (drawn)
            HeadlessGame::drawnFrame();
        else
            GamePlay::frames(1);
    }
    unsigned drawCalls() const { return m_game.drawCalls(); }
    MakeScene* screen() const { return m_screen; }

  private:
    QuietLog m_quiet;
    HeadlessGame m_game;
    GamePlay m_play;
    MakeScene* m_screen = nullptr;
    Vec2 m_finger;
    int m_turn = 0;
};

void BM_MakeSceneEntry(benchmark::State& state, bool cold) {
    bench_support::screenEntry<MakeScene>(state, cold);
}
BENCHMARK_CAPTURE(BM_MakeSceneEntry, cold, true)
    ->Name("BM_CakeScreenEntry/MakeScene/cold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSceneEntry, warm, false)
    ->Name("BM_CakeScreenEntry/MakeScene/warm")
    ->Unit(benchmark::kMillisecond);

// Past the first batter picture, and ending before the last: 160 frames from move 90.
void BM_CakeFrameWhisking(benchmark::State& state) {
    Whisking batter;
    if (!batter.start(90)) {
        state.SkipWithError("no GL context, or the batter could not be made");
        return;
    }
    for (auto _ : state)
        batter.stir(true);
    state.counters["draw_calls"] = batter.drawCalls();
    if (!batter.screen()->getBatter() || batter.screen()->getWhiskMoves() >= 260)
        state.SkipWithError("not stirring the batter");
}
BENCHMARK(BM_CakeFrameWhisking)
    ->Name("BM_CakeFrame/whisking")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(160);

void BM_ToolMoveOnTheBatterTable(benchmark::State& state) {
    QuietLog quiet;
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    showAlone(MakeScene::create());
    GamePlay::frames(1);
    MakeScene* screen = GamePlay::running<MakeScene>();
    ToolSprite* sugar = screen ? screen->getTool(0) : nullptr;
    if (!sugar || !GamePlay::waitUntil([&] { return !sugar->isBusy(); }, 4)) {
        state.SkipWithError("the sugar never came");
        return;
    }
    // Beside its place, away from the bowl.
    const Vec2 finger = GamePlay::centreOf(sugar) + Vec2(0, 60);
    engine::input::touchBegan(GamePlay::centreOf(sugar));
    engine::input::touchMoved(finger);
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(finger + Vec2(step, 0));
    }
    engine::input::touchEnded(finger);
    if (screen->getStep() != 0 || screen->getBowlRect().containsPoint(sugar->getJudgePosition()))
        state.SkipWithError("the sugar went into the bowl");
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ToolMoveOnTheBatterTable)->Unit(benchmark::kMicrosecond);

}  // namespace
