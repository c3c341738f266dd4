// The rolling, cutting and baking screens at 1080x1920, headless on the build's asset pack:
// - BM_CookieRollEntry, BM_CookieCutEntry, BM_CookieBakeEntry, each /cold:1 and /cold:0: a new
//   screen from create() to its first drawn frame, finished on the GPU; cold starts from an
//   empty texture cache (the cutting screen's includes the folder count and its ten icons),
//   warm finds every picture cached.
// - BM_CookieMakingTextureBytes: the texture cache from the end of the mixing through the
//   rolling, the cutting, the curtain and the baking, played with the touches a child makes.
//   The dough table is ended by its mixing callback, so its mixing pictures are not loaded.
//   Counters, in bytes (exact in --benchmark_format=json): mixed_bytes, the dough table's cache
//   when the mixing ends; <screen>_peak, the most the cache
//   held at the end of any frame from the previous screen's purge until this screen's entry
//   purge (so it spans the hand-over); <screen>_bytes, right after that purge;
//   <screen>_next_frame_bytes, a frame later, after the step screen's second purge (a picture
//   its set-up let go of in its entry's frame, such as the scene file's dough that the cutting
//   table replaces by the flavour's, lives to the end of that frame).
//   cut_stale_pictures / cut_stale_next_frame count the rolling screen's own pictures (dough
//   stages _1, _3, _7, pin, arrows, text) still cached at those two moments,
//   bake_stale_pictures / bake_stale_next_frame the cutter pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CookieBake/CookieBake.h"
#include "CookieCut/CookieCut.h"
#include "CookieIngredients/CookieIngredients.h"
#include "CookieRoll/CookieRoll.h"
#include "PelmoraFoodData.h"
#include "common/MoveSprite.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

using engine::Vec2;

namespace {

using bench_support::HeadlessGame;
using bench_support::kStep;
using bench_support::showAlone;

constexpr int kCookieFlavour = 3;
constexpr int kCutters = 10;
// Each stage of the play is over well within this many frames.
constexpr int kMaxFrames = 60 * 12;

void silenceLog() {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
}

template <typename Step>
void BM_StepScreenEntry(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    silenceLog();
    PelmoraFoodData::setCookieFlavor(kCookieFlavour);
    bench_support::measureScreenEntry(state, cold, [] { return Step::create(); });
    engine::setLogSink(nullptr);
}
BENCHMARK_TEMPLATE(BM_StepScreenEntry, CookieRoll)
    ->Name("BM_CookieRollEntry")
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StepScreenEntry, CookieCut)
    ->Name("BM_CookieCutEntry")
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StepScreenEntry, CookieBake)
    ->Name("BM_CookieBakeEntry")
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// --- Texture memory along the line ---------------------------------------------------------

size_t cachedBytes() {
    return engine::TextureCache::getInstance()->getCachedTextureBytes();
}

Vec2 centreOf(engine::Node* node) {
    return node->convertToWorldSpace(NodeHelper::getNodeCenterLocal(node));
}

// The running screen when it is a settled `Step`: no transition on.
template <typename Step>
Step* settledScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene))
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* step = dynamic_cast<Step*>(child))
            return step;
    }
    return nullptr;
}

// How many of the files are still in the cache.
int cachedOf(const std::vector<std::string>& files) {
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    int cached = 0;
    for (const std::string& file : files)
        cached += cache->getTextureForKey(fileUtils->fullPathForFilename(file)) ? 1 : 0;
    return cached;
}

struct HandOver {
    size_t peak = 0;
    size_t afterPurge = 0;
    size_t nextFrame = 0;
    // Pictures the new screen should not hold, and how many are cached at those two moments.
    std::vector<std::string> stale;
    int staleAfterPurge = -1;
    int staleNextFrame = -1;
};

// Steps frames until a settled `Step` runs, its entry's purge done; the peak is the most the
// cache held at the end of a frame before it. Null when it never came.
template <typename Step>
Step* handOverTo(HandOver& figures) {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        figures.peak = std::max(figures.peak, cachedBytes());
        director->mainLoop(kStep, false);
        if (Step* step = settledScreen<Step>()) {
            figures.afterPurge = cachedBytes();
            figures.staleAfterPurge = cachedOf(figures.stale);
            director->mainLoop(kStep, false);
            figures.nextFrame = cachedBytes();
            figures.staleNextFrame = cachedOf(figures.stale);
            return step;
        }
    }
    return nullptr;
}

void frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::getInstance()->mainLoop(kStep, false);
}

// The pin onto the dough and held there: the dough rolls until the cutting comes.
void holdThePinOnTheDough(CookieRoll* roll) {
    engine::Node* pin = roll->getStudioLayer()->getNodeByName("tool");
    engine::Node* dough = roll->getStudioLayer()->getNodeByName("dough");
    engine::input::touchBegan(centreOf(pin));
    engine::input::touchMoved(centreOf(dough));
}

// Six cookies: the first five cutters, then the first again, each dropped on its place.
void cutSixCookies(CookieCut* cut) {
    for (int place = 0; place < CookieCut::kPlaceCount; ++place) {
        auto* cutter = cut->getCutterList()->getItem(unsigned(place % 5));
        const Vec2 target =
            centreOf(cut->getStudioLayer()->getNodeByName("limit_" + std::to_string(place)));
        engine::input::touchBegan(centreOf(cutter));
        engine::input::touchMoved(centreOf(cutter) + Vec2(0, 20));
        engine::input::touchMoved(target);
        engine::input::touchEnded(target);
        frames(40);
    }
}

std::vector<std::string> rollingOnlyPictures() {
    const std::string dough = "png/cookies/3/cookies" + std::to_string(kCookieFlavour);
    return {dough + "_1.png",
            dough + "_3.png",
            dough + "_7.png",
            "png/cookies/3/pin.png",
            "png/cookies/3/arrow_h.png",
            "png/cookies/3/arrow_v.png",
            "png/cookies/3/text.png"};
}

std::vector<std::string> cutterPictures() {
    std::vector<std::string> pictures;
    for (int cutter = 0; cutter < kCutters; ++cutter) {
        const std::string number = std::to_string(cutter);
        pictures.push_back("png/cookies/4/cutter_big/cutter_small/cutter_small" + number + ".png");
        pictures.push_back("png/cookies/4/cutter_big/cutter_big" + number + ".png");
    }
    return pictures;
}

benchmark::Counter bytesCounter(size_t bytes) {
    return benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kDefaults,
                              benchmark::Counter::kIs1024);
}

void report(benchmark::State& state, const std::string& screen, const HandOver& figures) {
    state.counters[screen + "_peak"] = bytesCounter(figures.peak);
    state.counters[screen + "_bytes"] = bytesCounter(figures.afterPurge);
    state.counters[screen + "_next_frame_bytes"] = bytesCounter(figures.nextFrame);
    if (figures.stale.empty())
        return;
    state.counters[screen + "_stale_pictures"] = figures.staleAfterPurge;
    state.counters[screen + "_stale_next_frame"] = figures.staleNextFrame;
}

void BM_CookieMakingTextureBytes(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    silenceLog();
    PelmoraFoodData::setCookieFlavor(kCookieFlavour);
    HandOver entry, rolling, cutting, baking;
    size_t mixedBytes = 0;
    cutting.stale = rollingOnlyPictures();
    baking.stale = cutterPictures();
    for (auto _ : state) {
        engine::TextureCache::getInstance()->removeAllTextures();
        showAlone(CookieIngredients::create());
        auto* ingredients = handOverTo<CookieIngredients>(entry);
        frames(150);  // its entry is over
        CookieRoll* roll = nullptr;
        if (ingredients) {
            ingredients->mixEnd(nullptr, nullptr, nullptr);
            mixedBytes = rolling.peak = cachedBytes();
            roll = handOverTo<CookieRoll>(rolling);
        }
        CookieCut* cut = nullptr;
        if (roll) {
            frames(100);  // the pin has come
            holdThePinOnTheDough(roll);
            cutting.peak = cachedBytes();
            cut = handOverTo<CookieCut>(cutting);
            engine::input::touchEnded(Vec2());
        }
        if (!cut) {
            state.SkipWithError("the rolling table did not hand over");
            break;
        }
        frames(150);  // the bar and its cutters are in
        cutSixCookies(cut);
        frames(60);  // the next button is in
        auto* next =
            dynamic_cast<engine::ui::Widget*>(cut->getStudioLayer()->getNodeByName("btn_next"));
        if (!next) {
            state.SkipWithError("no next button on the cutting table");
            break;
        }
        cut->touchEnd(next);
        baking.peak = cachedBytes();
        if (!handOverTo<CookieBake>(baking)) {
            state.SkipWithError("the cutting table did not hand over to the oven");
            break;
        }
        showAlone(engine::Scene::create());
        frames(2);
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.counters["mixed_bytes"] = bytesCounter(mixedBytes);
    report(state, "roll", rolling);
    report(state, "cut", cutting);
    report(state, "bake", baking);
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_CookieMakingTextureBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
