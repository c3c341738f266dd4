// One touch-move of the stirring spoon on the ingredients screen: the touch reaches the
// spoon's mover through the dispatcher, the mover moves the spoon and hands its event to the
// screen's listeners, with six pourable ingredients and the spoon's distance meter attached.
#include <benchmark/benchmark.h>

#include "common/DistanceToTarget.h"
#include "common/DragFall.h"
#include "common/MoveHideShade.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

const char* const kIngredients[] = {"milk", "whitesugar", "flour", "egg", "butter", "vanilla"};
const engine::Rect kBowlLimit(220, 300, 200, 160);

engine::Node* addPicture(engine::Node* parent, const std::string& name, const Vec2& position) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setContentSize(engine::Size(120, 120));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(position);
    parent->addChild(node);
    engine::Node* noShade = engine::Node::create();
    noShade->setName("noshade");
    node->addChild(noShade);
    return node;
}

void ignore(engine::Node*, LQComponent*, OperateListner*, const DynAny&) {}

// The screen as the mixing-bowl step leaves it while the player stirs; returns the moves seen.
int* buildStirringScreen() {
    static int moves;
    moves = 0;
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 6; ++i) {
        engine::Node* ingredient = addPicture(scene, kIngredients[i], Vec2(80 + 95 * i, 800));
        DragFall* fall = DragFall::create();
        fall->setTargetRect(kBowlLimit);
        fall->addListners("FallThingfallEnd", ignore);
        ingredient->addComponent(fall);
        fall->getComponent("MoveHideShade")->addListners("ComponentTouchMove", ignore);
    }
    engine::Node* spoon = addPicture(scene, "spoon", Vec2(320, 380));
    auto* distance = DistanceToTarget::create();
    distance->setTargetRect(kBowlLimit);
    distance->setCheckPoint(Vec2(0.2f, 0.2f));
    spoon->addComponent(distance);
    auto* mover = MoveHideShade::create();
    mover->setTarget(LQRect::create(kBowlLimit));
    mover->setCheckPoint(Vec2(0.2f, 0.2f));
    mover->setMoveType(0);
    spoon->addComponent(mover);
    mover->addListners("ComponentTouchMove",
                       [](engine::Node*, LQComponent* sender, OperateListner*, const DynAny&) {
                           moves += static_cast<MoveHideShade*>(sender)->checkInlimit();
                       });
    mover->addListners("ComponentTouchEnd", ignore);
    mover->addListners("ComponentTouchCancle", ignore);

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f, false);
    distance->startUpdate();
    return &moves;
}

void BM_SpoonTouchMoveWithSixIngredients(benchmark::State& state) {
    int* moves = buildStirringScreen();
    engine::input::touchBegan(Vec2(320, 380));
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;  // back and forth, so the spoon stays in the bowl
        engine::input::touchMoved(Vec2(320 + step, 380));
    }
    engine::input::touchEnded(Vec2(320, 380));
    if (*moves != static_cast<int>(state.iterations()))
        state.SkipWithError("the spoon's mover missed moves");
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_SpoonTouchMoveWithSixIngredients)->Unit(benchmark::kMicrosecond);

}  // namespace
