#pragma once

// The game played from its start, as a player would: taps, drags and the back key through the
// engine's input, frames at the fixed 1/60 s step without drawing. Every step returns false
// when it did not get where it was going, and failure() says which step that was. The caller
// provides the conditions of a run (GL context and renderer, asset pack, silent audio).
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "ChooseFood.h"
#include "CookieBake/CookieBake.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "CookieCut/CookieCut.h"
#include "CookieIngredients/CookieIngredients.h"
#include "CookieRoll/CookieRoll.h"
#include "DecorationLayer/DecorationLayer.h"
#include "EatLayer/EatLayer.h"
#include "EatLayer/EatLayer1.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "FruitTartBake/FruitTartBake.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "FruitTartPour/FruitTartPour.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SelectLayer/SelectLayer.h"
#include "SharedGlobals.h"
#include "SpriteButton.h"
#include "common/Dialog.h"
#include "common/DragFall.h"
#include "common/KDGridView.h"
#include "common/LQPolygon.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "tests/support/SavedCake.h"

namespace test_support {

class GamePlay {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(kFrame, false);
    }
    static void seconds(float duration) { frames(static_cast<int>(duration * 60.0f + 0.5f)); }

    // The first step that went wrong; empty while all went well.
    const std::string& failure() const { return m_failure; }

    // The screen of type T once it runs with its entry finished (no transition on screen).
    template <typename T>
    static T* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || director()->isInTransition())
            return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<T*>(child))
                return screen;
        }
        return nullptr;
    }
    // Frames until the screen of type T runs, at most `limit` seconds.
    template <typename T>
    bool waitFor(float limit, const char* screen) {
        return expect(waitUntil([] { return running<T>() != nullptr; }, limit),
                      std::string(screen) + " never came");
    }
    static bool waitUntil(const std::function<bool()>& done, float limit) {
        for (int frame = 0; frame < int(limit * 60.0f) && !done(); ++frame)
            frames(1);
        return done();
    }

    static engine::Node* onScreen(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? scene->findDescendantByName(name) : nullptr;
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    static void tap(const engine::Node* node) { tapAt(centreOf(node)); }
    static void tapAt(const engine::Vec2& at) {
        engine::input::touchBegan(at);
        frames(1);
        engine::input::touchEnded(at);
        frames(1);
    }
    bool tap(const std::string& name) {
        engine::Node* node = onScreen(name);
        if (!expect(node != nullptr, "no \"" + name + "\" on screen"))
            return false;
        tap(node);
        return true;
    }
    // A finger pressed at `from`, moved to `to` over ten frames and lifted there.
    static void drag(const engine::Vec2& from, const engine::Vec2& to) {
        engine::input::touchBegan(from);
        frames(1);
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            engine::input::touchMoved(from + (to - from) * (float(step) / kSteps));
            frames(1);
        }
        engine::input::touchEnded(to);
        frames(1);
    }
    static void backKey() {
        engine::input::keyPressed(engine::KeyCode::KEY_BACK);
        engine::input::keyReleased(engine::KeyCode::KEY_BACK);
        frames(1);
    }

    // --- The journey, each step from the start of the game ----------------------------------

    bool startGame() {
        m_shell = std::make_unique<AppShell>();
        m_shell->applicationDidFinishLaunching();
        frames(1);
        return expect(running<LoadingLayer>() != nullptr, "the loading screen never came");
    }
    bool toHome() { return startGame() && waitFor<HomeLayer>(3.5f, "the home screen"); }
    bool toChooseFood() {
        return toHome() && playFromHome() && waitFor<ChooseFood>(5.0f, "the food choice") &&
               touchesOnWithin(3.0f, "the food choice");
    }
    bool toCookieFlavour() { return toChooseFood() && toCookieFlavourFromChooseFood(); }
    bool toCakeFlavour() { return toChooseFood() && toCakeFlavourFromChooseFood(); }
    bool toBatter() { return toCakeFlavour() && toBatterFromCakeFlavour(); }
    bool toWhiskedBatter() { return toBatter() && putInEveryIngredient() && whiskTheBatter(); }
    bool toDoughTable() { return toCookieFlavour() && toDoughTableFromFlavour(); }
    bool toMixedDough() { return toDoughTable() && pourEverything() && stirToTheEnd(); }
    bool toRollingTable() {
        return toMixedDough() && waitFor<CookieRoll>(3.0f, "the rolling table");
    }
    // The game launched straight at a making screen (the start option), cookies cut as
    // 2, 2, 5, 0, 1, 3, with `moreFood` as a second food record setting.
    template <typename T>
    bool startAt(const char* screen, const std::string& moreFood = "") {
        m_shell = std::make_unique<AppShell>();
        engine::LaunchOptions options = {{"start-at", screen},
                                         {"food", "cookieShapes=2,2,5,0,1,3"}};
        if (!moreFood.empty())
            options.emplace("food", moreFood);
        m_shell->setLaunchOptions(options);
        m_shell->applicationDidFinishLaunching();
        frames(1);
        return expect(running<T>() != nullptr, std::string(screen) + " did not start");
    }
    bool toOven() { return startAt<CookieBake>("CookieBake"); }
    // The cake's oven with a green-tea tin come to rest, ready to be dragged in; the game starts
    // at the oven, which is quicker than whisking a batter first.
    bool toCakeOven() {
        return startAt<OvenScene>("OvenScene", "cakeFlavor=greentea") && theTinWaits();
    }
    // The tin arrived on the oven's counter, ready to be grabbed.
    bool theTinWaits() {
        return expect(waitUntil(
                          [] {
                              OvenScene* oven = running<OvenScene>();
                              ToolSprite* tin = oven ? oven->getMould() : nullptr;
                              return tin && !tin->isBusy();
                          },
                          3.0f),
                      "the cake tin never came");
    }
    // The tin dragged into the oven and the light pressed: baking.
    bool startBakingTheCake() {
        OvenScene* oven = running<OvenScene>();
        if (!expect(oven != nullptr, "not at the cake oven"))
            return false;
        const engine::Rect& rect = oven->getOvenRect();
        drag(centreOf(oven->getMould()), engine::Vec2(rect.getMidX(), rect.getMidY()));
        auto lightOn = [oven] { return !oven->getLight()->isBusy(); };
        if (!expect(waitUntil(lightOn, 1.5f), "the oven's door never shut"))
            return false;
        tap(oven->getLight());
        return expect(oven->getLight()->isBusy(), "the light's press did not start the bake");
    }
    // Baked, and the light on again.
    bool bakeTheCake() {
        if (!startBakingTheCake())
            return false;
        OvenScene* oven = running<OvenScene>();
        return expect(
            waitUntil([oven] { return !oven->isNotYetBaked() && !oven->getLight()->isBusy(); },
                      6.5f),
            "the cake never baked");
    }
    // The baked cake taken out at the light's press; two seconds after its stars the oven
    // fades over to the cake decoration by itself.
    bool ovenHandsOverTheCake() {
        OvenScene* oven = running<OvenScene>();
        if (!expect(oven != nullptr, "not at the cake oven"))
            return false;
        tap(oven->getLight());
        return waitFor<SL_DecorationLayer>(6.0f, "the cake decoration");
    }
    // The tart baked at a press of the oven button, then topped.
    bool bakeTheTart() {
        seconds(0.8f);
        return tap("button") && waitFor<FruitTartAddFruit>(7.0f, "the fruit topping");
    }
    // The topping screen with its fruit column in.
    bool toTopping() {
        if (!startAt<FruitTartAddFruit>("FruitTartAddFruit"))
            return false;
        seconds(2.5f);
        return true;
    }
    // A fruit dropped on the tart, then next: the curtain and the decoration screen.
    bool topTheTart() {
        if (!tap("item0") || !tap("fruitLayer"))
            return false;
        seconds(0.3f);
        return tap("btn_next") && waitFor<DecorationLayer>(5.0f, "the tart's decoration");
    }
    // From the home screen through the whole cookie line built so far, and home again.
    bool cookieTourFromHome() {
        return playFromHome() && waitFor<ChooseFood>(5.0f, "the food choice") &&
               touchesOnWithin(3.0f, "the food choice") && toCookieFlavourFromChooseFood() &&
               toDoughTableFromFlavour() && pourEverything() && stirToTheEnd() &&
               startOverByButton();
    }

    // --- One screen to the next ---------------------------------------------------------------

    bool playFromHome() {
        const bool ready = waitUntil(
            [] {
                auto* play = dynamic_cast<SpriteButton*>(onScreen("btn_play"));
                return play && play->isEnabled();
            },
            8.0f);
        return expect(ready, "the play button never took taps") && tap("btn_play");
    }
    bool toCookieFlavourFromChooseFood() {
        return chooseAndGoOn("food_1") && waitFor<CookieChooseFlavor>(1.0f, "the flavour row") &&
               touchesOnWithin(3.0f, "the flavour row");
    }
    // Behind a 1.0 s fade; the strip takes taps once it has swept past.
    bool toCakeFlavourFromChooseFood() {
        return chooseAndGoOn("food_0") && waitFor<SelectLayer>(1.5f, "the cake flavours") &&
               waitUntil([] { return running<SelectLayer>()->getGrid()->isEnable(); }, 2.0f);
    }
    // The chocolate cake, then next: the batter behind a 1.0 s fade, its tools live.
    bool toBatterFromCakeFlavour() {
        return chooseAndGoOn("choose_chocolate") && waitFor<MakeScene>(1.5f, "the batter") &&
               waitUntil([] { return !running<MakeScene>()->getTool(0)->isBusy(); }, 3.0f);
    }
    // The whisked batter's next: the oven behind a 1.0 s fade.
    bool batterToTheOven() {
        return tap(GameBaseScene::kNextButtonName) && waitFor<OvenScene>(2.0f, "the cake oven");
    }
    // Through the curtain.
    bool toDoughTableFromFlavour() {
        return chooseAndGoOn("cookie_2") && waitFor<CookieIngredients>(6.0f, "the dough table");
    }
    // A studio screen's choice, then its next button.
    bool chooseAndGoOn(const std::string& choice) {
        if (!tap(choice))
            return false;
        seconds(0.3f);
        return tap("btn_next");
    }

    // Every ingredient of the dough dragged into the bowl, in the order they come.
    bool pourEverything() {
        return pourEach({"milk", "vanilla", "whitesugar", "flour", "egg", "butter"});
    }
    // On a bowl screen, each of these dragged into the bowl in turn.
    bool pourEach(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (!pour(name))
                return false;
        }
        return true;
    }
    bool pour(const std::string& name) {
        BaseMakeLayer* table = running<BaseMakeLayer>();
        if (!expect(table != nullptr, "not on a bowl screen"))
            return false;
        DragFall* fall = pourable(table, name);
        if (!fall)
            return false;
        const int poured = table->getPouredCount();
        if (!dragCheckPointToTarget(fall->getMover()))
            return false;
        return expect(waitUntil([&] { return table->getPouredCount() > poured; }, 4.0f),
                      name + " never poured");
    }
    // The pouring component of the screen's node of that name once it can be grabbed.
    DragFall* pourable(BaseStepLayer* screen, const std::string& name) {
        DragFall* fall = nullptr;
        const bool came = waitUntil(
            [&] {
                engine::Node* container = screen->getStudioLayer()->getNodeByName(name);
                fall = container ? dynamic_cast<DragFall*>(container->getComponent("DragFall"))
                                 : nullptr;
                return fall && fall->isEnabled();
            },
            4.0f);
        return expect(came, name + " never came") ? fall : nullptr;
    }
    // Brings the spoon into the bowl and stirs in small circles until the dough is mixed.
    bool stirToTheEnd() {
        BaseMakeLayer* table = running<BaseMakeLayer>();
        if (!expect(table != nullptr, "not on a bowl screen") ||
            !expect(waitUntil([&] { return table->getSpoonMover() != nullptr; }, 3.0f),
                    "the spoon never came"))
            return false;
        MoveHideShade* spoon = table->getSpoonMover();
        if (!dragCheckPointToTarget(spoon))
            return false;
        const engine::Vec2 centre = spoon->getOwner()->convertToWorldSpaceAR(engine::Vec2::ZERO);
        engine::input::touchBegan(centre);
        frames(1);
        for (int step = 0; step < 15 * 60 && spoon->isEnabled(); ++step) {
            const float angle = step * 0.3f;
            engine::input::touchMoved(centre +
                                      engine::Vec2(std::cos(angle), std::sin(angle)) * 8.0f);
            frames(1);
        }
        engine::input::touchEnded(centre);
        frames(1);
        return expect(!spoon->isEnabled(), "the bowl never got mixed");
    }
    // The pin onto the dough, held there until the dough is rolled, then the cutting.
    bool rollToTheEnd() {
        CookieRoll* table = running<CookieRoll>();
        if (!expect(table != nullptr, "not on the rolling table") ||
            !expect(waitUntil([&] { return table->getPinMover() != nullptr; }, 3.0f),
                    "the pin never came") ||
            !dragCheckPointToTarget(table->getPinMover()))
            return false;
        const engine::Vec2 pin = centreOf(table->getPinMover()->getOwner());
        engine::input::touchBegan(pin);
        engine::input::touchMoved(pin + engine::Vec2(3, 0));
        seconds(8.0f);
        engine::input::touchEnded(pin);
        return waitFor<CookieCut>(1.0f, "the cutting");
    }
    // The rolling table's reset: a fresh rolling table.
    bool resetRolling() { return resetTable<CookieRoll>("rolling table"); }
    // The screen's reset button: a fresh screen of the same kind replaces it.
    template <typename T>
    bool resetTable(const char* screen) {
        T* table = running<T>();
        if (!expect(table != nullptr, std::string("not on the ") + screen) || !tap("btn_reset"))
            return false;
        return expect(
            waitUntil([table] { return running<T>() != table; }, 1.0f) && running<T>() != nullptr,
            std::string("no fresh ") + screen);
    }
    // An oven screen started, its door closed after `doorSeconds`, its button pressed.
    template <typename Oven>
    bool startTheOven(const char* screen, float doorSeconds) {
        if (!startAt<Oven>(screen))
            return false;
        seconds(doorSeconds);
        return tap("button") &&
               expect(running<Oven>()->getLoopSoundId() != -1, "the oven did not start");
    }
    // The tray in, the oven button pressed, the cookies baked and out on the pan.
    bool toBakedCookies() {
        return startTheOven<CookieBake>("CookieBake", 1.0f) && touchesOnWithin(7.0f, "the pan");
    }
    // The cutting table as the rolling hands it over, its bar of cutters in.
    bool toCuttingTable() {
        if (!toRollingTable() || !rollToTheEnd())
            return false;
        seconds(1.5f);
        return true;
    }
    // A cutter pulled from the bar by its middle and dropped on the middle of a free place,
    // then the pause until touches come back.
    bool cut(unsigned cutter, int place) {
        CookieCut* table = running<CookieCut>();
        engine::Node* from = onScreen("cutter_small" + std::to_string(cutter));
        engine::Node* to = onScreen("limit_" + std::to_string(place));
        if (!expect(table && from && to, "no cutter or place to cut"))
            return false;
        drag(centreOf(from), centreOf(to));
        seconds(0.45f);
        return expect(table->freePlaceAt(centreOf(to)) == -1,
                      "place " + std::to_string(place) + " was not cut");
    }
    bool cutOnce() { return cut(1, 0) && waitForVisible("btn_reset", 1.0f); }
    bool cutEveryPlace() {
        for (int place = 0; place < CookieCut::kPlaceCount; ++place) {
            if (!cut(unsigned(place % 4), place))
                return false;
        }
        return waitForVisible("btn_next", 1.5f);
    }
    bool toCutCookies() { return toCuttingTable() && cutEveryPlace(); }
    // The cut cookies' next button: the curtain, then the oven fades in.
    bool cutToTheOven() { return tap("btn_next") && waitFor<CookieBake>(6.0f, "the oven"); }
    bool resetCutting() { return cutOnce() && resetTable<CookieCut>("cutting table"); }

    // The decoration screen started with a cookie, its tab row in.
    bool toDecoration() {
        if (!startAt<DecorationLayer>("DecorationLayer"))
            return false;
        seconds(2.3f);
        return touchesOnWithin(1.0f, "the decoration screen");
    }
    // Icing painted across the food, a candy tapped on and a fruit piece flown onto it.
    bool decorate() {
        engine::Node* food = onScreen("food");
        if (!expect(food != nullptr, "no food to decorate") || !openTab("tab_icing") ||
            !tap("item1"))
            return false;
        seconds(0.3f);
        const engine::Vec2 middle = centreOf(food);
        for (float y : {80.0f, 0.0f, -90.0f})
            drag(middle + engine::Vec2(-260, y), middle + engine::Vec2(260, y));
        if (!openTab("tab_candy") || !tap("item2"))
            return false;
        seconds(0.3f);
        for (const engine::Vec2& offset : {engine::Vec2(0, 0), engine::Vec2(40, 40)})
            tapAt(middle + offset);
        if (!openTab("tab_cookie_fruit") || !tap("item3"))
            return false;
        seconds(2.3f);
        engine::Node* stamps = onScreen("food_0");
        return expect(stamps && stamps->getChildrenCount() >= 3, "the food got no stamps or fruit");
    }
    // The reset button's question answered yes: the food is bare again, on the same screen.
    bool resetDecoration() {
        if (!tap("btn_reset"))
            return false;
        seconds(1.2f);
        if (!tap("btn_yes"))
            return false;
        seconds(1.0f);
        engine::Node* stamps = onScreen("food_0");
        return expect(running<DecorationLayer>() && stamps && stamps->getChildrenCount() == 0,
                      "the reset left the decoration");
    }
    // Next saves the picture of the food and pushes the eating screen over the decoration.
    bool saveDecoration() {
        if (!tap("btn_next") || !waitFor<EatLayer>(2.0f, "the eating screen"))
            return false;
        seconds(0.5f);
        return true;
    }
    // The decorated cookie on the eating screen, the hint gone and the bites on.
    bool toEating() { return toDecoration() && decorate() && eatFromDecoration(); }
    bool eatFromDecoration() { return saveDecoration() && firstBite(); }
    // The cake's eating screen, pushed over the home screen as the cake decoration's next
    // pushes it over itself, with a saved cake, the hint gone and the bites on.
    bool toCakeEating() {
        if (!toHome())
            return false;
        PelmoraFoodData::setFoodIndex(0);
        writeSavedCake();
        PelmoraFoodData::eatFoodPath[0] = kSavedCakeFile;
        director()->pushScene(engine::TransitionFade::create(
            EatLayer::kFadeSeconds, EatLayer::createScene(), engine::Color3B::WHITE));
        if (!waitFor<EatLayer>(2.0f, "the cake's eating screen"))
            return false;
        seconds(0.5f);
        return firstBite();
    }
    // Once the food has landed and the hint is in, a tap on the food takes the first bite.
    bool firstBite() {
        seconds(1.4f);
        return tap("food") && expect(running<EatLayer>()->getEatSprites().at(0)->getEnable(),
                                     "the bites never began");
    }
    // Back to the decoration below.
    bool eatingBack() {
        return tap("btn_pre") && waitFor<DecorationLayer>(1.0f, "the decoration screen");
    }
    // Eaten (as the share check would find it), and next to the food choice.
    bool eatingToTheFoodChoice() {
        return eatenThenNext<EatLayer, ChooseFood>(2.0f, "the food choice");
    }
    // Eaten past the share of `Eating`, then its next, until the screen of type `Next` runs.
    template <typename Eating, typename Next>
    bool eatenThenNext(float limit, const char* next) {
        Eating* eating = running<Eating>();
        if (!expect(eating != nullptr, "not on the eating screen"))
            return false;
        eating->checkEnd();
        return waitForVisible("btn_next", 1.0f) && tap("btn_next") && waitFor<Next>(limit, next);
    }
    // Eaten, and next to the party: the cake and the fruit tart were finished before.
    bool eatingToTheParty() { return eatenThenNext<EatLayer, EatLayer1>(2.0f, "the party"); }
    // The cookies eaten after a cake and a fruit tart of the same run.
    bool toEatingBeforeTheParty() {
        const std::vector<unsigned> cakeAndTart = {0, 2};
        if (!placeFinishedFoods(cakeAndTart) || !toDecoration() || !decorate())
            return false;
        for (unsigned food : cakeAndTart)
            PelmoraFoodData::setEatFoodPath(food, PelmoraFoodData::eatFoodName(food));
        return eatFromDecoration();
    }
    // The party started with all three foods, the bites on.
    bool toParty() {
        if (!placeFinishedFoods({0, 1, 2}) ||
            !startAt<EatLayer1>("EatLayer1", "finishedFoods=0,1,2"))
            return false;
        seconds(2.8f);
        return expect(running<EatLayer1>()->getEatSprites().at(0)->getEnable(),
                      "the party's bites never began");
    }
    // Eaten past the party's share, next: the curtain, then the food choice.
    bool partyToTheFoodChoice() {
        return eatenThenNext<EatLayer1, ChooseFood>(5.0f, "the food choice after the party");
    }
    // The pack's stand-ins of finished foods put into the writable folder, as a run would have
    // saved them (the pack keeps them under "testfood/").
    static bool placeFinishedFoods(const std::vector<unsigned>& foods) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (unsigned food : foods) {
            const std::string name = PelmoraFoodData::eatFoodName(food);
            std::error_code failed;
            std::filesystem::copy_file(files->fullPathForFilename("testfood/" + name),
                                       files->getWritablePath() + name,
                                       std::filesystem::copy_options::overwrite_existing, failed);
            if (failed)
                return false;
        }
        return true;
    }
    // The home button's question answered yes.
    bool eatingHome() {
        if (!tap("btn_home"))
            return false;
        seconds(0.6f);
        return tap("btn_yes") && waitFor<HomeLayer>(2.5f, "the home screen");
    }

    // The cake decoration as the oven leaves it, past its opening.
    bool toCakeDecoration() {
        if (!startAt<SL_DecorationLayer>("SL_DecorationLayer"))
            return false;
        seconds(2.6f);
        return true;
    }
    // A sweet jumped onto the cake and a plate under it.
    bool decorateCake() {
        for (const char* category : {"dec_icon_candy", "dec_icon_plates"}) {
            if (!tap(category))
                return false;
            seconds(0.6f);
            if (!tap("item2"))
                return false;
            seconds(1.7f);
        }
        SL_DecorationLayer* screen = running<SL_DecorationLayer>();
        return expect(screen && screen->getDecorationLayer()->getChildrenCount() == 1,
                      "no sweet on the cake");
    }
    // The reset question answered yes: the cake is bare again, on the same screen.
    bool resetCake() {
        if (!tap("btn_reset"))
            return false;
        seconds(0.6f);
        if (!tap("btn_yes"))
            return false;
        seconds(1.3f);
        SL_DecorationLayer* screen = running<SL_DecorationLayer>();
        return expect(screen && screen->getDecorationLayer()->getChildrenCount() == 0,
                      "the reset left the cake decoration");
    }
    // Next saves the cake and pushes its eating screen; its back returns to the decoration.
    bool eatTheCake() {
        if (!tap("btn_next") || !waitFor<EatLayer>(2.0f, "the cake's eating screen"))
            return false;
        seconds(1.5f);
        return true;
    }
    bool eatingBackToTheCake() {
        return tap("btn_pre") && waitFor<SL_DecorationLayer>(1.0f, "the cake decoration");
    }
    // The back key's question answered yes: a new home screen, at once.
    bool cakeDecorationHome() {
        backKey();
        seconds(0.6f);
        return tap("btn_yes") && waitFor<HomeLayer>(2.0f, "the home screen");
    }

    // The fruit tart's filling table, the first batch in.
    bool toFilling() {
        return startAt<FruitTartIngredients>("FruitTartIngredients") &&
               touchesOnWithin(1.0f, "the filling table");
    }
    // All seven in and stirred smooth: the pour replaces the filling table.
    bool fillingToThePour() {
        return pourEach({"milk", "egg0", "egg1", "sugar", "flour", "vanilla", "martha"}) &&
               stirToTheEnd() && waitFor<FruitTartPour>(3.0f, "the pour");
    }
    bool toTartPour() { return startAt<FruitTartPour>("FruitTartPour"); }
    // The bowl dragged over the shell pours; the oven replaces the pour.
    bool pourToTheOven() {
        FruitTartPour* pour = running<FruitTartPour>();
        if (!expect(pour != nullptr, "not on the pour"))
            return false;
        DragFall* fall = pourable(pour, "mixThing");
        return fall && dragCheckPointToTarget(fall->getMover()) &&
               waitFor<FruitTartBake>(7.0f, "the tart's oven");
    }
    bool toTartOven() { return startAt<FruitTartBake>("FruitTartBake"); }
    // The door closed, the button pressed, the tart baked and on its way to the middle, a
    // second and a half before the topping fades in.
    bool toBakedTart() {
        if (!startTheOven<FruitTartBake>("FruitTartBake", 0.8f))
            return false;
        seconds(3.5f + 0.1f);
        return expect(running<FruitTartBake>()->getLoopSoundId() == -1, "the tart never baked");
    }

    // From where the thing stands, the finger moves it so that its check point reaches the
    // middle of its first target.
    bool dragCheckPointToTarget(TouchMoveComponent* mover) {
        auto* target = mover->getTargets().empty()
                           ? nullptr
                           : dynamic_cast<LQRect*>(mover->getTargets().at(0));
        if (!expect(target != nullptr, "nowhere to drag to"))
            return false;
        engine::Node* node = mover->getOwner();
        const engine::Rect& rect = target->getRect();
        const engine::Vec2 goal(rect.getMidX(), rect.getMidY());
        const engine::Vec2 from = centreOf(node);
        drag(from, from + goal - mover->getCheckPointInPoints(node->getPosition()));
        return true;
    }

    // The batter's ingredients dragged by their middles to the bowl's middle, each once the one
    // before is counted, the second batch once it has come.
    bool putInEveryIngredient() {
        if (!putInTheBowl({"sugar", "flour", "egg", "egg"}) ||
            !expect(waitUntil([] { return running<MakeScene>()->getStep() == 5; }, 1.0f),
                    "the second batch never came"))
            return false;
        seconds(3.5f);
        return putInTheBowl({"milk", "butter", g_choose_waste});
    }
    bool putInTheBowl(const std::vector<std::string>& names) {
        MakeScene* batter = running<MakeScene>();
        if (!expect(batter != nullptr, "not on the batter"))
            return false;
        for (const std::string& name : names) {
            const int step = batter->getStep();
            drag(centreOf(onScreen(name)), centreOf(batter->getBowl()));
            if (!expect(waitUntil([&] { return batter->getStep() > step; }, 5.0f),
                        name + " never went into the bowl"))
                return false;
        }
        return true;
    }
    // The whisk taken as a child holds it, by its middle: a first move sends the bowl to the
    // middle, the head goes into it once it is there, and the finger stirs until it is smooth.
    bool whiskTheBatter() {
        MakeScene* batter = running<MakeScene>();
        ToolSprite* whisk = batter->getWhisk();
        if (!expect(waitUntil([&] { return !whisk->isBusy(); }, 4.0f), "the whisk never came"))
            return false;
        engine::Vec2 finger = centreOf(whisk);
        engine::input::touchBegan(finger);
        frames(1);
        finger.x -= 2;
        engine::input::touchMoved(finger);
        seconds(1.6f);
        const engine::Rect& bowl = batter->getBowlRect();
        finger += engine::Vec2(bowl.getMidX(), bowl.getMidY()) - whisk->getJudgePosition();
        for (int move = 0; move < 300 && !whisk->isBusy(); ++move) {
            engine::input::touchMoved(finger + engine::Vec2(move % 2 ? 20.0f : -20.0f, 0));
            frames(1);
        }
        engine::input::touchEnded(finger);
        frames(1);
        return waitForVisible("btn_next", 2.0f);
    }

    // --- Going home ---------------------------------------------------------------------------

    // The back key's question on a step screen, answered yes: a fresh home screen fades in.
    bool startOverByBackKey() {
        backKey();
        seconds(1.0f);
        return tap("btn_yes") && waitFor<HomeLayer>(3.0f, "the home screen");
    }
    // A cake making screen's home button and its question, answered yes.
    bool startOverByHomeButton() {
        if (!tap(GameBaseScene::kHomeButtonName))
            return false;
        seconds(0.6f);
        return tap("btn_yes") && waitFor<HomeLayer>(3.0f, "the home screen");
    }
    // The step screen's own start-over button and its question, answered yes.
    bool startOverByButton() {
        BaseStepLayer* table = running<BaseStepLayer>();
        if (!expect(table != nullptr, "not on a step screen"))
            return false;
        tap(table->getChildByTag(BaseStepLayer::kStartOverTag));
        Dialog* question = nullptr;
        for (engine::Node* child : table->getChildren())
            question = question ? question : dynamic_cast<Dialog*>(child);
        if (!expect(question != nullptr, "no start-over question"))
            return false;
        seconds(0.6f);
        question->onBack();
        return waitFor<HomeLayer>(3.0f, "the home screen");
    }

  private:
    bool expect(bool ok, const std::string& what) {
        if (!ok && m_failure.empty())
            m_failure = what;
        return ok;
    }
    bool waitForVisible(const std::string& name, float limit) {
        return expect(waitUntil(
                          [&] {
                              engine::Node* node = onScreen(name);
                              return node && node->isVisible();
                          },
                          limit),
                      "\"" + name + "\" never showed");
    }
    // A tab of the decoration screen and the time its column takes to slide in.
    bool openTab(const std::string& tab) {
        if (!tap(tab))
            return false;
        seconds(1.2f);
        return true;
    }
    bool touchesOnWithin(float limit, const char* screen) {
        return expect(
            waitUntil([] { return director()->getEventDispatcher()->isEnabled(); }, limit),
            std::string(screen) + " never took taps");
    }

    std::unique_ptr<AppShell> m_shell;
    std::string m_failure;
};

}  // namespace test_support
