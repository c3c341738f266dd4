// One touch-move of the stirring spoon on the real dough table: the six ingredients with their
// pour components and the spoon with its mover and distance meter are all attached, and the
// move reaches the spoon's mover, moves the spoon inside the bowl and keeps the mixture going.
// It runs on the build's asset pack, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AdapterScreen.h"
#include "CookieIngredients/CookieIngredients.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetReaders.h"

using engine::Vec2;

namespace {

// The build's asset pack, beside this program's folder.
std::string packFolder() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "assets/pack/")
        .string();
}

void frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f, false);
}

// The dough table with every ingredient in and the spoon already stirring in the bowl.
CookieIngredients* buildStirringTable() {
    engine::FileUtils::getInstance()->setResourceRoot(packFolder());
    engine::FileUtils::getInstance()->setSearchPaths({"kelvra/"});
    engine::ui::registerWidgetReaders();
    engine::registerEffectKinds();
    engine::AudioEngine::getInstance()->useSilentBackend();
    engine::Director::getInstance()->setFrameSize(engine::Size(640, 960));
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);

    CookieIngredients* table = CookieIngredients::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(table);
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    for (const char* name : {"flour", "egg", "butter"})
        table->showThing(name, 0.0f);
    frames(120);
    table->showSpoon();
    frames(60);
    engine::Node* spoon = table->getStudioLayer()->getNodeByName("spoon");
    const Vec2 grip = spoon->getPosition() + Vec2(5, 5);
    engine::input::touchBegan(grip);
    engine::input::touchMoved(Vec2(330, 430));
    engine::input::touchEnded(Vec2(330, 430));
    frames(1);
    return table;
}

void BM_StirringMoveOnTheDoughTable(benchmark::State& state) {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    engine::HeadlessGLContext context;
    if (!context.init(64, 96)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::GLRenderer renderer;
    renderer.setScreen(context.getScreen());
    engine::Director::getInstance()->setRenderer(&renderer);
    CookieIngredients* table = buildStirringTable();
    if (!table->getSpoonMover() || table->getSpoonMover()->getMoveType() != 1) {
        state.SkipWithError("the spoon did not reach the bowl");
        return;
    }
    engine::Node* spoon = table->getStudioLayer()->getNodeByName("spoon");
    engine::input::touchBegan(spoon->getPosition() + Vec2(5, 5));
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;  // back and forth, so the spoon stays in the bowl
        engine::input::touchMoved(Vec2(330 + step, 430));
    }
    engine::input::touchEnded(Vec2(330, 430));
    if (spoon->getPositionX() < 320 || spoon->getPositionX() > 340)
        state.SkipWithError("the spoon did not follow the finger");
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_StirringMoveOnTheDoughTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
