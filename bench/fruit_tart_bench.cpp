// The fruit tart's four screens, headless on the build's asset pack:
// - BM_FillingTableDragMove: one touch-move of the sugar held by the finger, with all seven
//   ingredients and their pour components on the table.
// - BM_FillingStirFrameAt1080x1920, BM_PourStreamFrameAt1080x1920 (a second into the pour:
//   the stream running, the filling fading in, "inner" shrinking), BM_BakingFrameAt1080x1920
//   (the light flickering, the baked look fading in) and BM_ToppingFrameAt1080x1920/40 (that
//   many fruits in the inverted rim clip): one drawn frame, finished on the GPU, with the
//   renderer's draw calls.
// - BM_FruitDrop: taps on the tart with a fruit chosen and its picture cached, forty to an
//   iteration; per_drop is the time of one.
// - BM_SaveToppedTart: "food" drawn into its picture, read back and written as a PNG into the
//   writable folder; counters width and height of the file.
// - BM_FruitTartScreenEntryWarm/<screen>: a new screen from create() to its first drawn frame,
//   every picture cached before.
// - BM_FruitTartTextureBytes: the texture cache along ingredients, pour, oven, topping, curtain
//   and decoration. Per screen, in bytes (exact in --benchmark_format=json): <screen>_peak, the
//   most the cache held at the end of a frame from the previous screen's entry until this
//   screen's entry purge; <screen>_bytes right after that purge, <screen>_next_frame_bytes a
//   frame later, <screen>_1s_bytes a second after the entry; <screen>_textures at those three
//   moments too; <screen>_stale_1s, the pictures of the pack cached a second after the entry
//   that the same screen entered alone (from an empty cache) did not hold at that moment.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChangeLoading.h"
#include "DecorationLayer/DecorationLayer.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "FruitTartBake/FruitTartBake.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "FruitTartPour/FruitTartPour.h"
#include "HandOverFigures.h"
#include "PelmoraFoodData.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

using engine::Vec2;

namespace {

using bench_support::bytesCounter;
using bench_support::cachedBytes;
using bench_support::centreOf;
using bench_support::frames;
using bench_support::HeadlessGame;
using bench_support::showAlone;
using bench_support::silenceLog;

constexpr unsigned kTart = 2;
// Every screen's entrance is over by then: bowl and first batch, shell, door, fruit column.
constexpr int kEntranceFrames = 150;

engine::Node* sceneNode(BaseStepLayer* screen, const std::string& name) {
    return screen->getStudioLayer() ? screen->getStudioLayer()->getNodeByName(name) : nullptr;
}

engine::ui::Widget* sceneWidget(BaseStepLayer* screen, const std::string& name) {
    return dynamic_cast<engine::ui::Widget*>(sceneNode(screen, name));
}

void drag(engine::Node* thing, engine::Node* target) {
    engine::input::touchBegan(centreOf(thing));
    engine::input::touchMoved(centreOf(thing) + Vec2(0, 20));
    engine::input::touchMoved(centreOf(target));
}

void tapAt(const Vec2& point) {
    engine::input::touchBegan(point);
    engine::input::touchEnded(point);
}

// A tart screen alone on a headless frame, run until its entrance is over.
template <typename Step>
class TartScreen {
  public:
    bool start(int width, int height) {
        if (!m_game.start(width, height))
            return false;
        silenceLog();
        PelmoraFoodData::setFoodIndex(kTart);
        m_screen = Step::create();
        if (!m_screen || !m_screen->getStudioLayer())
            return false;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_screen);
        engine::Director::getInstance()->runWithScene(scene);
        frames(kEntranceFrames);
        return true;
    }
    ~TartScreen() { bench_support::endScreen(); }
    Step* screen() const { return m_screen; }
    engine::Node* node(const std::string& name) const { return sceneNode(m_screen, name); }
    // Draws a frame per iteration, finished on the GPU, after `beforeEach` moves the finger;
    // reports the last frame's draw calls.
    void drawFrames(benchmark::State& state, const std::function<void(int)>& beforeEach = {}) {
        int frame = 0;
        for (auto _ : state) {
            if (beforeEach)
                beforeEach(frame++);
            HeadlessGame::drawnFrame();
        }
        state.counters["draw_calls"] = m_game.drawCalls();
    }

  private:
    HeadlessGame m_game;
    Step* m_screen = nullptr;
};

// --- The filling ---------------------------------------------------------------------------

// The first batch is in; the second is brought at once, so all seven are on the table.
bool allSevenOnTheTable(TartScreen<FruitTartIngredients>& table, int width, int height) {
    if (!table.start(width, height))
        return false;
    for (const char* name : {"flour", "vanilla", "martha"})
        table.screen()->showThing(name, 0.0f);
    frames(60);
    for (const char* name : {"milk", "egg0", "egg1", "sugar", "flour", "vanilla", "martha"}) {
        if (!table.node(name) || !table.node(name)->getComponent("DragFall"))
            return false;
    }
    return true;
}

void BM_FillingTableDragMove(benchmark::State& state) {
    TartScreen<FruitTartIngredients> table;
    if (!allSevenOnTheTable(table, 640, 960)) {
        state.SkipWithError("no GL context, or not seven pourable ingredients");
        return;
    }
    engine::Node* sugar = table.node("sugar");
    const Vec2 grab = centreOf(sugar);
    const Vec2 held = grab + Vec2(0, 40);  // lifted, away from the bowl
    engine::input::touchBegan(grab);
    engine::input::touchMoved(held);
    float step = 1.0f;
    for (auto _ : state) {
        step = -step;
        engine::input::touchMoved(held + Vec2(step, 0));
    }
    if (centreOf(sugar).distance(grab) < 20.0f)
        state.SkipWithError("the sugar did not follow the finger");
}
BENCHMARK(BM_FillingTableDragMove)->Unit(benchmark::kMicrosecond);

void BM_FillingStirFrameAt1080x1920(benchmark::State& state) {
    TartScreen<FruitTartIngredients> table;
    if (!allSevenOnTheTable(table, 1080, 1920)) {
        state.SkipWithError("no GL context, or not seven pourable ingredients");
        return;
    }
    table.screen()->showSpoon();
    frames(60);
    engine::Node* spoon = table.node("spoon");
    engine::Node* area = table.node("spoonLImit");
    if (!spoon || !area) {
        state.SkipWithError("no spoon or no stirring area");
        return;
    }
    const Vec2 middle = centreOf(area);
    drag(spoon, area);
    frames(1);
    MoveHideShade* mover = table.screen()->getSpoonMover();
    if (!mover || mover->getMoveType() != 1) {
        state.SkipWithError("the spoon did not reach the bowl");
        return;
    }
    table.drawFrames(state, [middle](int frame) {
        // Round the bowl, a twelfth of a turn per frame.
        const float angle = float(frame % 12) * 0.5236f;
        engine::input::touchMoved(middle + Vec2(std::cos(angle), std::sin(angle)) * 40.0f);
    });
}
// Two seconds of stirring: the filling is smooth after 6.2 s and then hands over.
BENCHMARK(BM_FillingStirFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(120);

// --- The pour ------------------------------------------------------------------------------

void BM_PourStreamFrameAt1080x1920(benchmark::State& state) {
    TartScreen<FruitTartPour> pour;
    if (!pour.start(1080, 1920) || !pour.node("mixThing") || !pour.node("limit")) {
        state.SkipWithError("no GL context, or no bowl or no place to pour");
        return;
    }
    drag(pour.node("mixThing"), pour.node("limit"));
    frames(60);  // a second into the pour
    engine::Node* stream = pour.node("pour0");
    if (!stream || !stream->isVisible()) {
        state.SkipWithError("the bowl is not pouring");
        return;
    }
    pour.drawFrames(state);
}
// The filling fades in from 1.0 s to 2.5 s into the pour; "inner" has shrunk by 2.2 s.
BENCHMARK(BM_PourStreamFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(60);

// --- The oven ------------------------------------------------------------------------------

void BM_BakingFrameAt1080x1920(benchmark::State& state) {
    TartScreen<FruitTartBake> oven;
    engine::ui::Widget* button = nullptr;
    if (oven.start(1080, 1920))
        button = sceneWidget(oven.screen(), "button");
    if (!button) {
        state.SkipWithError("no GL context or no oven button");
        return;
    }
    oven.screen()->touchEnd(button);
    frames(1);
    if (!oven.node("light") || !oven.node("light")->isVisible()) {
        state.SkipWithError("the oven did not start");
        return;
    }
    oven.drawFrames(state);
}
// The baked look takes 3.5 s to come.
BENCHMARK(BM_BakingFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Iterations(180);

// --- The topping ---------------------------------------------------------------------------

// The topping with its first fruit chosen.
bool fruitChosen(TartScreen<FruitTartAddFruit>& topping, int width, int height) {
    if (!topping.start(width, height) || !topping.node("food") || !topping.node("fruitLayer") ||
        !topping.screen()->getRimClip())
        return false;
    topping.screen()->freeClick(nullptr, 0, nullptr);
    return true;
}

// `count` taps on a grid over the tart, from its middle outwards to the crust.
void dropFruits(TartScreen<FruitTartAddFruit>& topping, int count) {
    const Vec2 middle = centreOf(topping.node("food"));
    for (int drop = 0; drop < count; ++drop)
        tapAt(middle + Vec2(float(drop % 8 - 4) * 45.0f, float(drop / 8 % 6 - 3) * 45.0f));
}

void BM_ToppingFrameAt1080x1920(benchmark::State& state) {
    TartScreen<FruitTartAddFruit> topping;
    if (!fruitChosen(topping, 1080, 1920)) {
        state.SkipWithError("no GL context, or no tart to top");
        return;
    }
    const int fruits = static_cast<int>(state.range(0));
    dropFruits(topping, fruits);
    frames(15);  // grown
    if (static_cast<int>(topping.screen()->getRimClip()->getChildrenCount()) != fruits) {
        state.SkipWithError("not every tap dropped a fruit");
        return;
    }
    topping.drawFrames(state);
}
BENCHMARK(BM_ToppingFrameAt1080x1920)->Unit(benchmark::kMillisecond)->Arg(40);

// Forty taps on the tart per iteration, from none to forty fruits on it; per_drop is one tap's
// share of the time.
void BM_FruitDrop(benchmark::State& state) {
    constexpr int kDrops = 40;
    TartScreen<FruitTartAddFruit> topping;
    if (!fruitChosen(topping, 640, 960)) {
        state.SkipWithError("no GL context, or no tart to top");
        return;
    }
    engine::ClippingNode* clip = topping.screen()->getRimClip();
    dropFruits(topping, 1);  // its picture is cached from here on
    for (auto _ : state) {
        state.PauseTiming();
        clip->removeAllChildren();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
        dropFruits(topping, kDrops);
    }
    state.counters["per_drop"] = benchmark::Counter(
        kDrops, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (clip->getChildrenCount() != kDrops)
        state.SkipWithError("not one fruit per tap");
}
BENCHMARK(BM_FruitDrop)->Unit(benchmark::kMicrosecond);

// The topping's own drawing of its food, as its next button makes it.
class SavingTopping : public FruitTartAddFruit {
  public:
    ENGINE_CREATE_FUNC(SavingTopping)
    using BaseDecorationLayer::drawFood;
};

// The width and height in a PNG file's header; zeros when it is none.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return {0, 0};
    auto word = [&header](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
               uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

void BM_SaveToppedTart(benchmark::State& state) {
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / "fruit_tart_bench_writable";
    std::filesystem::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    TartScreen<SavingTopping> topping;
    if (!topping.start(1080, 1920) || !topping.screen()->getRimClip()) {
        state.SkipWithError("no GL context, or no tart to top");
        return;
    }
    topping.screen()->freeClick(nullptr, 3, nullptr);
    const Vec2 middle = centreOf(topping.node("food"));
    for (int drop = 0; drop < 12; ++drop)
        tapAt(middle + Vec2(float(drop % 4 - 2) * 50.0f, float(drop / 4 - 1) * 50.0f));
    frames(15);
    for (auto _ : state) {
        if (engine::RenderTexture* picture = topping.screen()->drawFood())
            PelmoraFoodData::saveAddFruitFritTart(picture);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    const auto [width, height] = pngSize((writable / "addFruitFritTart.png").string());
    state.counters["width"] = width;
    state.counters["height"] = height;
    if (width == 0)
        state.SkipWithError("no topped tart was written");
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_SaveToppedTart)->Unit(benchmark::kMillisecond)->Iterations(30);

// --- Entering each screen ------------------------------------------------------------------

template <typename Step>
void BM_FruitTartScreenEntryWarm(benchmark::State& state) {
    PelmoraFoodData::setFoodIndex(kTart);
    bench_support::screenEntry<Step>(state, false);
}
BENCHMARK_TEMPLATE(BM_FruitTartScreenEntryWarm, FruitTartIngredients)
    ->Name("BM_FruitTartScreenEntryWarm/Ingredients")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FruitTartScreenEntryWarm, FruitTartPour)
    ->Name("BM_FruitTartScreenEntryWarm/Pour")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FruitTartScreenEntryWarm, FruitTartBake)
    ->Name("BM_FruitTartScreenEntryWarm/Bake")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FruitTartScreenEntryWarm, FruitTartAddFruit)
    ->Name("BM_FruitTartScreenEntryWarm/Topping")
    ->Unit(benchmark::kMillisecond);

// --- Texture memory along the line ----------------------------------------------------------

struct ScreenFigures {
    size_t peak = 0;
    size_t peakTextures = 0;
    size_t afterPurge = 0, texturesAfterPurge = 0;
    size_t nextFrame = 0, texturesNextFrame = 0;
    size_t oneSecond = 0, texturesOneSecond = 0;
    std::set<std::string> heldAtOneSecond;  // the pack's pictures then cached
    int staleOneSecond = -1;
};

size_t cachedTextures() {
    return engine::TextureCache::getInstance()->getTextureCount();
}

// The pack's pictures, named as the game names them ("kelvra/png/...").
const std::vector<std::string>& packPictures() {
    static const std::vector<std::string> pictures = [] {
        const std::filesystem::path pack = bench_support::buildFolder() / "assets/pack";
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(pack)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg"))
                found.push_back(entry.path().lexically_relative(pack).generic_string());
        }
        return found;
    }();
    return pictures;
}

std::set<std::string> cachedPackPictures() {
    std::set<std::string> cached;
    for (const std::string& picture : packPictures()) {
        if (bench_support::cachedOf({picture}) == 1)
            cached.insert(picture);
    }
    return cached;
}

// Steps the line frame by frame, keeping the peak of the screen that runs.
class LineWatch {
  public:
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Steps until a settled `Step` runs, its entry's purge done, and on to a second after its
    // entry. Null when it never came.
    template <typename Step>
    Step* enter(ScreenFigures& figures) {
        for (int i = 0; i < bench_support::kMaxHandOverFrames; ++i) {
            frame();
            if (Step* step = bench_support::settledScreen<Step>()) {
                m_current = &figures;
                figures.afterPurge = figures.peak = cachedBytes();
                figures.texturesAfterPurge = figures.peakTextures = cachedTextures();
                frame();
                figures.nextFrame = cachedBytes();
                figures.texturesNextFrame = cachedTextures();
                frames(58);
                figures.oneSecond = cachedBytes();
                figures.texturesOneSecond = cachedTextures();
                figures.heldAtOneSecond = cachedPackPictures();
                return step;
            }
        }
        return nullptr;
    }

  private:
    void frame() {
        engine::Director::getInstance()->mainLoop(bench_support::kStep, false);
        if (!m_current)
            return;
        m_current->peak = std::max(m_current->peak, cachedBytes());
        m_current->peakTextures = std::max(m_current->peakTextures, cachedTextures());
    }

    ScreenFigures* m_current = nullptr;
};

// The pictures a `Step` holds a second after its entry when it comes alone to an empty cache.
template <typename Step>
std::set<std::string> ownPictures() {
    showAlone(engine::Scene::create());
    frames(2);
    engine::TextureCache::getInstance()->removeAllTextures();
    showAlone(Step::create());
    frames(60);
    return cachedPackPictures();
}

int staleCount(const std::set<std::string>& held, const std::set<std::string>& own) {
    int stale = 0;
    for (const std::string& picture : held)
        stale += own.count(picture) ? 0 : 1;
    return stale;
}

void report(benchmark::State& state, const std::string& screen, const ScreenFigures& figures) {
    state.counters[screen + "_peak"] = bytesCounter(figures.peak);
    state.counters[screen + "_bytes"] = bytesCounter(figures.afterPurge);
    state.counters[screen + "_next_frame_bytes"] = bytesCounter(figures.nextFrame);
    state.counters[screen + "_1s_bytes"] = bytesCounter(figures.oneSecond);
    state.counters[screen + "_peak_textures"] = double(figures.peakTextures);
    state.counters[screen + "_textures"] = double(figures.texturesAfterPurge);
    state.counters[screen + "_next_frame_textures"] = double(figures.texturesNextFrame);
    state.counters[screen + "_1s_textures"] = double(figures.texturesOneSecond);
    if (figures.staleOneSecond >= 0)
        state.counters[screen + "_stale_1s"] = figures.staleOneSecond;
}

// The line played with the touches a child makes, the filling ended by its mixing callback.
// Empty when a screen did not come.
std::string playTheLine(ScreenFigures& filling, ScreenFigures& pour, ScreenFigures& oven,
                        ScreenFigures& topping, ScreenFigures& curtain, ScreenFigures& decoration) {
    LineWatch line;
    engine::TextureCache::getInstance()->removeAllTextures();
    showAlone(FruitTartIngredients::create());
    auto* ingredients = line.enter<FruitTartIngredients>(filling);
    if (!ingredients)
        return "no filling screen";
    line.frames(kEntranceFrames);
    ingredients->mixEnd(nullptr, nullptr, nullptr);
    auto* pouring = line.enter<FruitTartPour>(pour);
    if (!pouring)
        return "the filling did not hand over to the pour";
    drag(sceneNode(pouring, "mixThing"), sceneNode(pouring, "limit"));
    auto* baking = line.enter<FruitTartBake>(oven);
    engine::input::touchEnded(Vec2());
    if (!baking || !sceneWidget(baking, "button"))
        return "the pour did not hand over to the oven";
    baking->touchEnd(sceneWidget(baking, "button"));
    auto* topped = line.enter<FruitTartAddFruit>(topping);
    if (!topped || !sceneNode(topped, "food") || !sceneWidget(topped, "btn_next"))
        return "the oven did not hand over to the topping";
    line.frames(kEntranceFrames - 60);
    topped->freeClick(nullptr, 0, nullptr);
    const Vec2 middle = centreOf(sceneNode(topped, "food"));
    for (const Vec2& offset : {Vec2(0, 0), Vec2(-60, 30), Vec2(60, -30)})
        tapAt(middle + offset);
    line.frames(15);
    topped->touchEnd(sceneWidget(topped, "btn_next"));
    if (!line.enter<ChangeLoading>(curtain))
        return "the topping did not hand over to the curtain";
    if (!line.enter<DecorationLayer>(decoration))
        return "the curtain did not hand over to the decoration";
    return "";
}

void BM_FruitTartTextureBytes(benchmark::State& state) {
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / "fruit_tart_bench_line";
    std::filesystem::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    silenceLog();
    PelmoraFoodData::setFoodIndex(kTart);
    ScreenFigures filling, pour, oven, topping, curtain, decoration;
    std::string failed;
    for (auto _ : state)
        failed = playTheLine(filling, pour, oven, topping, curtain, decoration);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
    } else {
        pour.staleOneSecond = staleCount(pour.heldAtOneSecond, ownPictures<FruitTartPour>());
        oven.staleOneSecond = staleCount(oven.heldAtOneSecond, ownPictures<FruitTartBake>());
        topping.staleOneSecond =
            staleCount(topping.heldAtOneSecond, ownPictures<FruitTartAddFruit>());
        decoration.staleOneSecond =
            staleCount(decoration.heldAtOneSecond, ownPictures<DecorationLayer>());
    }
    showAlone(engine::Scene::create());
    frames(2);
    engine::AutoreleasePool::getInstance()->clear();
    report(state, "filling", filling);
    report(state, "pour", pour);
    report(state, "bake", oven);
    report(state, "topping", topping);
    report(state, "curtain", curtain);
    report(state, "decoration", decoration);
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_FruitTartTextureBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
