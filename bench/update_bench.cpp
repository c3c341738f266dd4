// One frame of update (timers, actions, autorelease drain) on a running scene whose nodes
// each run RepeatForever(Sequence(MoveBy, ScaleTo, RotateBy)). Goal: < 0.5 ms per frame with
// 2,000 nodes on one core.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdateFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame, false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 640));
        scene->addChild(node);
        // Staggered durations so that the steps' boundaries fall on different frames.
        float d = 0.3f + 0.01f * static_cast<float>(i % 17);
        node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(d, Vec2(12, -5)),
                                                               ScaleTo::create(d, 1.25f),
                                                               RotateBy::create(d, 30.0f))));
    }
    director->mainLoop(kFrame, false);  // first steps, pool drained
    for (auto _ : state)
        director->mainLoop(kFrame, false);
    state.counters["nodes"] = count;
    state.SetItemsProcessed(state.iterations() * count);
    director->reset();
}

}  // namespace

BENCHMARK(BM_UpdateFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
