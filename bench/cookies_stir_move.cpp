// The dough table while the player stirs, headless on the build's asset pack:
// - BM_StirringMoveOnTheDoughTable: one touch-move of the spoon, with the six ingredients and
//   their pour components and the spoon with its mover and distance meter all attached: the
//   move reaches the spoon's mover, moves the spoon inside the bowl and keeps the dough going.
// - BM_StirringFrameAt1080x1920: one drawn frame during stirring, finished on the GPU, with
//   the renderer's draw calls per frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "CookieIngredients/CookieIngredients.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

using bench_support::frames;
using bench_support::kStep;
using bench_support::silenceLog;
const Vec2 kBowlCentre(330, 430);

// The dough table with every ingredient attached and the spoon already in the bowl, on a
// frame of the given size.
class StirringTable {
  public:
    bool start(int width, int height) {
        if (!m_game.start(width, height))
            return false;
        engine::Director* director = engine::Director::getInstance();
        silenceLog();

        m_table = CookieIngredients::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_table);
        director->runWithScene(scene);
        frames(1);
        for (const char* name : {"flour", "egg", "butter"})
            m_table->showThing(name, 0.0f);
        frames(120);
        m_table->showSpoon();
        frames(60);
        engine::input::touchBegan(spoon()->getPosition() + Vec2(5, 5));
        engine::input::touchMoved(kBowlCentre);
        engine::input::touchEnded(kBowlCentre);
        frames(1);
        return m_table->getSpoonMover() && m_table->getSpoonMover()->getMoveType() == 1;
    }
    ~StirringTable() { bench_support::endScreen(); }
    engine::Node* spoon() const { return m_table->getStudioLayer()->getNodeByName("spoon"); }
    void gripSpoon() const { engine::input::touchBegan(spoon()->getPosition() + Vec2(5, 5)); }
    unsigned drawCalls() const { return m_game.drawCalls(); }

  private:
    bench_support::HeadlessGame m_game;
    CookieIngredients* m_table = nullptr;
};

void BM_StirringMoveOnTheDoughTable(benchmark::State& state) {
    StirringTable table;
    if (!table.start(640, 960)) {
        state.SkipWithError("no GL context, or the spoon did not reach the bowl");
        return;
    }
    table.gripSpoon();
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;  // back and forth, so the spoon stays in the bowl
        engine::input::touchMoved(kBowlCentre + Vec2(step, 0));
    }
    if (table.spoon()->getPosition().distance(kBowlCentre) > 2.0f)
        state.SkipWithError("the spoon did not follow the finger");
}
BENCHMARK(BM_StirringMoveOnTheDoughTable)->Unit(benchmark::kMicrosecond);

void BM_StirringFrameAt1080x1920(benchmark::State& state) {
    StirringTable table;
    if (!table.start(1080, 1920)) {
        state.SkipWithError("no GL context, or the spoon did not reach the bowl");
        return;
    }
    table.gripSpoon();
    int turn = 0;
    for (auto _ : state) {
        // Round the bowl, a twelfth of a turn per frame.
        const float angle = float(turn++ % 12) * 0.5236f;
        engine::input::touchMoved(kBowlCentre + Vec2(std::cos(angle), std::sin(angle)) * 40.0f);
        engine::Director::getInstance()->mainLoop(kStep, true);
        glFinish();
    }
    state.counters["draw_calls"] = table.drawCalls();
}
BENCHMARK(BM_StirringFrameAt1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
