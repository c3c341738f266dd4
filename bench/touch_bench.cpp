// Touch dispatch over 500 scene-graph listeners: one began/ended pair per iteration.
#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kLayers = 25;
constexpr int kNodesPerLayer = 20;  // 500 listening nodes in all

// A screen-like tree: layers of sibling widgets, each with its own listener. Only the
// bottom-most widget claims, so every listener is asked on began.
void buildScreen(int* claims) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    bool first = true;
    for (int layerIndex = 0; layerIndex < kLayers; ++layerIndex) {
        Layer* layer = Layer::create();
        scene->addChild(layer, layerIndex % 3);
        for (int i = 0; i < kNodesPerLayer; ++i) {
            Node* widget = Node::create();
            layer->addChild(widget, (i * 7) % 5 - 2);
            auto* listener = EventListenerTouchOneByOne::create();
            bool claimer = first;
            first = false;
            listener->onTouchBegan = [claimer](Touch*, Event*) { return claimer; };
            listener->onTouchEnded = [claims](Touch*, Event*) { ++*claims; };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                   widget);
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f, false);
}

void BM_TouchPairOver500Listeners(benchmark::State& state) {
    int claims = 0;
    buildScreen(&claims);
    for (auto _ : state) {
        input::touchBegan(Vec2(100, 100));
        input::touchEnded(Vec2(100, 100));
    }
    benchmark::DoNotOptimize(claims);
    if (claims != static_cast<int>(state.iterations()))
        state.SkipWithError("the claiming listener did not get every touch end");
    // Seconds per single touch event.
    state.counters["per_event"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchPairOver500Listeners);

}  // namespace
