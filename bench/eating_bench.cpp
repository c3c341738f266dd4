// The bite node and the eaten-share check, headless, with the pack's bite picture and crumbs.
// The foods are drawn here at the sizes the eating screens give them: a 400-unit cookie; for
// the party, a screen-sized and mostly clear cake picture, the cookie and a 606 x 513 tart.
// - BM_EatenShareCheck/<foods>/<frame>: one check (the foods drawn one by one, flushed, the
//   drawn rectangles read back and counted), finished on the GPU: the cookie with a dozen
//   bites and the party with 40. `full_target` 1 draws every food into the target at once and
//   reads the whole target back straight, as a check without drawn rectangles would;
//   `frame_pixels` 1 draws the cookie into a target of the frame's pixels instead of the
//   visible size. Counters: counted and read-back pixels, and whether the check's count equals
//   the sum of each food counted alone over the whole target.
// - BM_EatenShareReadBack/<foods>/<full_target>: the read-back and count of the same check
//   alone at 1080x1920, the drawing done beforehand.
// - BM_OneBite: a press and release on the cookie (crumbs from their file, two stencil bites,
//   the sound).
// The screens themselves, on the pack with its stand-ins of the three finished foods:
// - BM_PartyFrame/<bites>: one drawn frame of the party at 1080x1920 (background, plates, the
//   three foods with both clippings, the dancing crowd, the buttons), finished on the GPU, with
//   0 or 40 bites spread over the three foods and their crumbs gone. Counter: draw calls.
// - BM_ScreenEntry/<party>/<cold>: from create() to the first drawn frame of the cookie's
//   eating screen or the party at 1080x1920; cold starts from an empty texture cache.
// - BM_PhotoPageOpen: the camera pressed on the party to the page's first drawn frame.
// - BM_AlbumSave and BM_SharePicture: the 640 x 1137 photo kept as the album's JPEG, and
//   written as the share PNG without alpha.
// - BM_EatingTextureBytes: texture bytes (all live textures, in the cache or not) on the
//   cookie's eating screen over the live decoration screen, on the party with the photo page
//   open, on the food choice after the party's curtain, and on a fresh food choice.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChooseFood.h"
#include "EatLayer/AblumLayer.h"
#include "EatLayer/EatLayer1.h"
#include "PelmoraFoodData.h"
#include "common/CheckEatPercent.h"
#include "common/EatSprite.h"
#include "common/systemfunction/STSystemFunction.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/GamePlay.h"
#include "tests/unit/platform/TestSupport.h"

namespace {

using bench_support::HeadlessGame;
using engine::Vec2;

using Shape = std::function<bool(float x, float y)>;  // from the picture's middle, y down

engine::Sprite* foodPicture(int width, int height, const Shape& inside, uint32_t colour) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f))
                continue;
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            bool chip = (x / 23 + y / 31) % 5 == 0;
            p[0] = chip ? 110 : uint8_t(colour >> 16);
            p[1] = chip ? 70 : uint8_t(colour >> 8);
            p[2] = chip ? 40 : uint8_t(colour);
            p[3] = 255;
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(std::move(rgba), width, height);
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
    image->release();
    return sprite;
}

engine::Sprite* cookie() {
    return foodPicture(
        400, 400, [](float x, float y) { return x * x + y * y < 195.0f * 195.0f; }, 0xe0a860);
}
// The cake decoration saves the whole screen; the cake stands in its middle.
engine::Sprite* cake() {
    return foodPicture(
        640, 960, [](float x, float y) { return std::fabs(x) < 150 && std::fabs(y + 20) < 160; },
        0xf4b8c8);
}
engine::Sprite* tart() {
    return foodPicture(
        606, 513,
        [](float x, float y) { return x * x / (300.0f * 300.0f) + y * y / (250.0f * 250.0f) < 1; },
        0xe8b060);
}

struct Food {
    engine::Sprite* (*picture)();
    Vec2 at;
    int bites;
};

// Eating nodes with their foods and inside pictures, under one parent that gets the crumbs,
// bitten on a grid over each food's middle.
class Table {
  public:
    explicit Table(const std::vector<Food>& foods) {
        m_parent = engine::Node::create();
        m_parent->retain();
        for (const Food& food : foods) {
            EatSprite* eater = EatSprite::create();
            eater->setCheckEnable(false);
            eater->biteSound = "sound/eat.mp3";
            eater->setPosition(food.at);
            eater->addSprite(food.picture());
            eater->addDownSprite(food.picture());
            m_parent->addChild(eater);
            m_eaters.push_back(eater);
            for (int i = 0; i < food.bites; ++i) {
                Vec2 spot = food.at + Vec2(-120.0f + 60.0f * (i % 5), -90.0f + 60.0f * (i / 5));
                bite(eater, spot);
            }
        }
        dropCrumbs();
    }
    ~Table() { m_parent->release(); }
    static void bite(EatSprite* eater, const Vec2& at) {
        engine::Touch touch;
        touch.begin(at);
        if (eater->onTouchBegin(&touch, nullptr))
            eater->onTouchEnded(&touch, nullptr);
    }
    void dropCrumbs() {
        engine::Vector<engine::Node*> children = m_parent->getChildren();
        for (engine::Node* child : children) {
            if (engine::ParticleSystem::isParticleSystem(child))
                child->removeFromParent();
        }
    }
    const std::vector<EatSprite*>& eaters() const { return m_eaters; }

  private:
    engine::Node* m_parent = nullptr;
    std::vector<EatSprite*> m_eaters;
};

const Vec2 kMiddle(320, 568);

std::vector<Food> foodsOf(int party) {
    if (!party)
        return {{cookie, kMiddle, 12}};
    return {{cake, kMiddle, 14}, {cookie, Vec2(180, 420), 13}, {tart, Vec2(470, 420), 13}};
}

// The whole target's count, the foods drawn into it at once and read back straight.
size_t wholeTargetCount(engine::RenderTexture* target, const std::vector<EatSprite*>& eaters) {
    target->beginWithClear(0, 0, 0, 0);
    for (EatSprite* eater : eaters)
        target->drawNode(eater);
    target->end();
    engine::Image* image = target->newImage();
    size_t count = engine::countVisiblePixels(*image);
    image->release();
    return count;
}

void BM_EatenShareCheck(benchmark::State& state) {
    const bool party = state.range(0) == 1;
    const int width = int(state.range(1)), height = int(state.range(2));
    const bool fullTarget = state.range(3) == 1, framePixels = state.range(4) == 1;
    HeadlessGame game;
    if (!game.start(width, height)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Table table(foodsOf(party));
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::RenderTexture* target = engine::RenderTexture::create(
        framePixels ? float(width) : visible.width, framePixels ? float(height) : visible.height);
    target->retain();
    CheckEatPercent* check = CheckEatPercent::create();
    check->retain();
    for (EatSprite* eater : table.eaters())
        check->addCheckNode(eater);
    check->setEnabled(true);
    check->checkSchedle(0);  // the whole, and the check's own target made
    HeadlessGame::drawnFrame();

    // Each food alone over the whole target, and the rectangles the check reads.
    size_t readBack = 0, fullCount = 0;
    for (EatSprite* eater : table.eaters()) {
        fullCount += wholeTargetCount(target, {eater});
        engine::Rect drawn = target->getDrawnRect();
        readBack += size_t(drawn.size.width * drawn.size.height);
    }
    for (auto _ : state) {
        if (fullTarget) {
            benchmark::DoNotOptimize(wholeTargetCount(target, table.eaters()));
        } else if (framePixels) {
            target->beginWithClear(0, 0, 0, 0);
            target->drawNode(table.eaters()[0]);
            target->end();
            benchmark::DoNotOptimize(target->countVisiblePixels(target->getDrawnRect()));
        } else {
            check->checkSchedle(0);
        }
        glFinish();
    }
    state.counters["counted_pixels"] = double(check->getWholeCount());
    state.counters["read_back_pixels"] =
        fullTarget ? double(target->getPixelsWide()) * target->getPixelsHigh() : double(readBack);
    state.counters["equals_full_count"] = check->getWholeCount() == fullCount ? 1 : 0;
    check->release();
    target->release();
}
BENCHMARK(BM_EatenShareCheck)
    ->ArgNames({"party", "w", "h", "full_target", "frame_pixels"})
    ->Args({0, 1080, 1920, 0, 0})
    ->Args({0, 1080, 1920, 1, 0})
    ->Args({0, 1080, 1920, 0, 1})
    ->Args({0, 640, 960, 0, 0})
    ->Args({1, 1080, 1920, 0, 0})
    ->Args({1, 1080, 1920, 1, 0})
    ->Args({1, 640, 960, 0, 0})
    ->Unit(benchmark::kMillisecond);

// The read-back and count alone, the foods drawn beforehand: each food's drawn rectangle
// counted on GL's rows, against the whole target read back straight and counted.
void BM_EatenShareReadBack(benchmark::State& state) {
    const bool party = state.range(0) == 1, fullTarget = state.range(1) == 1;
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Table table(foodsOf(party));
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<engine::RenderTexture*> targets;
    for (size_t i = 0; i < (fullTarget ? 1 : table.eaters().size()); ++i) {
        engine::RenderTexture* target =
            engine::RenderTexture::create(visible.width, visible.height);
        target->retain();
        target->beginWithClear(0, 0, 0, 0);
        for (size_t food = 0; food < table.eaters().size(); ++food) {
            if (fullTarget || food == i)
                target->drawNode(table.eaters()[food]);
        }
        target->end();
        targets.push_back(target);
    }
    HeadlessGame::drawnFrame();
    size_t counted = 0;
    for (auto _ : state) {
        counted = 0;
        for (engine::RenderTexture* target : targets) {
            if (fullTarget) {
                engine::Image* image = target->newImage();
                counted += engine::countVisiblePixels(*image);
                image->release();
            } else {
                counted += target->countVisiblePixels(target->getDrawnRect());
            }
        }
        benchmark::DoNotOptimize(counted);
    }
    state.counters["counted_pixels"] = double(counted);
    for (engine::RenderTexture* target : targets)
        target->release();
}
BENCHMARK(BM_EatenShareReadBack)
    ->ArgNames({"party", "full_target"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_OneBite(benchmark::State& state) {
    HeadlessGame game;
    if (!game.start(1080, 1920)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Table table({{cookie, kMiddle, 0}});
    EatSprite* eater = table.eaters()[0];
    Table::bite(eater, kMiddle);  // the bite picture and the crumbs' picture cached
    int bites = 0;
    for (auto _ : state) {
        Table::bite(eater, kMiddle + Vec2(float(bites % 9) * 20 - 80, 0));
        if (++bites % 50 == 0) {
            state.PauseTiming();
            eater->reset();
            table.dropCrumbs();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OneBite)->Unit(benchmark::kMicrosecond);

// A writable and a storage folder of the run's own, the pack's stand-ins of the three
// finished foods saved into the writable one and recorded.
class FinishedFoods {
  public:
    FinishedFoods() {
        std::filesystem::create_directories(m_folder.path() + "storage");
        engine::FileUtils::getInstance()->setWritablePath(m_folder.path());
        engine::Device::setExternalStoragePath(m_folder.path() + "storage");
        test_support::GamePlay::placeFinishedFoods({0, 1, 2});
        for (unsigned food = 0; food < PelmoraFoodData::FOOD_COUNT; ++food)
            PelmoraFoodData::setEatFoodPath(food, PelmoraFoodData::eatFoodName(food));
        PelmoraFoodData::foodIndex = 1;
    }
    ~FinishedFoods() {
        PelmoraFoodData::eatFoodPath = {};
        engine::Device::setExternalStoragePath("");
    }
    const std::string& folder() const { return m_folder.path(); }

  private:
    platform_test::TempFolder m_folder;
};

// The game at 1080x1920 with the three finished foods, or the benchmark skipped.
struct EatingRun {
    HeadlessGame game;
    std::unique_ptr<FinishedFoods> foods;
    bool start(benchmark::State& state) {
        if (!game.start(1080, 1920)) {
            state.SkipWithError("no headless GL context");
            return false;
        }
        foods = std::make_unique<FinishedFoods>();
        return true;
    }
};

void steps(float seconds) {
    for (int frame = 0; frame < int(seconds * 60.0f + 0.5f); ++frame)
        engine::Director::getInstance()->mainLoop(bench_support::kStep, false);
}

// The party entered at the frame shape, its bites on.
EatLayer1* enterParty() {
    EatLayer1* party = EatLayer1::create();
    bench_support::showAlone(party);
    steps(2.8f);
    return party;
}

// `count` bites spread over the party's three foods, on the cake where its picture has cake.
void biteTheParty(EatLayer1* party, int count) {
    const Vec2 middles[] = {Vec2(-51, -40), Vec2(0, 0), Vec2(0, 0)};
    const float spread[] = {120, 140, 230};
    for (int bite = 0; bite < count; ++bite) {
        const int food = bite % 3, spot = bite / 3;
        EatSprite* eater = party->getEatSprites().at(food);
        const Vec2 local = middles[food] + Vec2(spread[food] * (float(spot % 4) / 3.0f - 0.5f),
                                                spread[food] * (float(spot / 4 % 4) / 3.0f - 0.5f));
        Table::bite(eater, eater->convertToWorldSpace(local));
    }
}

void BM_PartyFrame(benchmark::State& state) {
    EatingRun run;
    if (!run.start(state))
        return;
    EatLayer1* party = enterParty();
    biteTheParty(party, int(state.range(0)));
    steps(1.0f);  // the crumbs have flown
    HeadlessGame::drawnFrame();
    for (auto _ : state)
        HeadlessGame::drawnFrame();
    state.counters["draw_calls"] = double(run.game.drawCalls());
}
BENCHMARK(BM_PartyFrame)->ArgName("bites")->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_ScreenEntry(benchmark::State& state) {
    const bool party = state.range(0) == 1, cold = state.range(1) == 1;
    EatingRun run;
    if (!run.start(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::showAlone(engine::Node::create());
        HeadlessGame::drawnFrame();
        engine::AutoreleasePool::getInstance()->clear();
        if (cold)
            engine::TextureCache::getInstance()->removeUnusedTextures();
        state.ResumeTiming();
        bench_support::showAlone(party ? static_cast<engine::Node*>(EatLayer1::create())
                                       : static_cast<engine::Node*>(EatLayer::create()));
        HeadlessGame::drawnFrame();
    }
}
BENCHMARK(BM_ScreenEntry)
    ->ArgNames({"party", "cold"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

AblumLayer* photoPageOf(engine::Node* screen) {
    for (engine::Node* child : screen->getChildren()) {
        if (auto* page = dynamic_cast<AblumLayer*>(child))
            return page;
    }
    return nullptr;
}

void BM_PhotoPageOpen(benchmark::State& state) {
    EatingRun run;
    if (!run.start(state))
        return;
    EatLayer1* party = enterParty();
    for (auto _ : state) {
        party->saveAbumle();
        HeadlessGame::drawnFrame();
        state.PauseTiming();
        if (AblumLayer* page = photoPageOf(party))
            page->removeFromParent();
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
        HeadlessGame::drawnFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhotoPageOpen)->Unit(benchmark::kMillisecond);

// The party's photo at 1080x1920, as the page keeps it.
engine::Image* partyPhoto() {
    EatLayer1* party = enterParty();
    party->saveAbumle();
    AblumLayer* page = photoPageOf(party);
    engine::Image* photo = page ? page->getPhoto() : nullptr;
    if (photo)
        photo->retain();
    return photo;
}

// The party's photo kept by `keep` at every iteration.
void benchPhoto(benchmark::State& state,
                const std::function<bool(engine::Image*, const std::string& folder)>& keep) {
    EatingRun run;
    if (!run.start(state))
        return;
    engine::Image* photo = partyPhoto();
    if (!photo) {
        state.SkipWithError("no photo page");
        return;
    }
    bool kept = true;
    for (auto _ : state)
        kept = keep(photo, run.foods->folder()) && kept;
    if (!kept)
        state.SkipWithError("the photo could not be kept");
    state.counters["photo_pixels"] = double(photo->getWidth()) * photo->getHeight();
    photo->release();
}

void BM_AlbumSave(benchmark::State& state) {
    STSystemFunction device;
    benchPhoto(state, [&device](engine::Image* photo, const std::string&) {
        bool saved = false;
        device.saveToAlbum(
            photo, [&saved](bool ok) { saved = ok; }, AblumLayer::kAlbumName);
        return saved;
    });
}
BENCHMARK(BM_AlbumSave)->Unit(benchmark::kMillisecond);

void BM_SharePicture(benchmark::State& state) {
    benchPhoto(state, [](engine::Image* photo, const std::string& folder) {
        return photo->savePng(folder + "share.png", false);
    });
}
BENCHMARK(BM_SharePicture)->Unit(benchmark::kMillisecond);

void BM_EatingTextureBytes(benchmark::State& state) {
    EatingRun run;
    if (!run.start(state))
        return;
    test_support::GamePlay play;
    PelmoraFoodData::eatFoodPath = {};
    auto bytes = [] { return double(engine::Texture2D::getLiveBytes()); };
    for (auto _ : state) {
        if (!play.toEatingBeforeTheParty()) {
            state.SkipWithError(play.failure().c_str());
            return;
        }
        state.counters["eating_over_decoration"] = bytes();
        if (!play.eatingToTheParty()) {
            state.SkipWithError(play.failure().c_str());
            return;
        }
        play.seconds(2.8f);
        play.running<EatLayer1>()->saveAbumle();
        play.seconds(0.5f);
        state.counters["party_with_photo_page"] = bytes();
        if (!play.tap("btn_close"))
            return;
        play.seconds(0.5f);
        if (!play.partyToTheFoodChoice()) {
            state.SkipWithError(play.failure().c_str());
            return;
        }
        play.frames(2);
        state.counters["food_choice_after_party"] = bytes();
        // A food choice of its own, from an empty cache, to compare with.
        bench_support::showAlone(engine::Node::create());
        play.frames(2);
        engine::TextureCache::getInstance()->removeUnusedTextures();
        bench_support::showAlone(ChooseFood::create());
        play.frames(2);
        state.counters["fresh_food_choice"] = bytes();
    }
}
BENCHMARK(BM_EatingTextureBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
