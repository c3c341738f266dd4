#pragma once

// The game played from its start, as a player would: taps, drags and the back key through the
// engine's input, frames at the fixed 1/60 s step without drawing. Every step returns false
// when it did not get where it was going, and failure() says which step that was. The caller
// provides the conditions of a run (GL context and renderer, asset pack, silent audio).
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "AppShell.h"
#include "ChooseFood.h"
#include "CookieBake/CookieBake.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "CookieCut/CookieCut.h"
#include "CookieIngredients/CookieIngredients.h"
#include "CookieRoll/CookieRoll.h"
#include "DecorationLayer/DecorationLayer.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "FruitTartBake/FruitTartBake.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "SpriteButton.h"
#include "common/Dialog.h"
#include "common/DragFall.h"
#include "common/LQPolygon.h"
#include "common/MoveHideShade.h"
#include "common/StudioLayer.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/scene/Scene.h"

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

    static engine::Node* find(engine::Node* root, const std::string& name) {
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name)
                return child;
            if (engine::Node* found = find(child, name))
                return found;
        }
        return nullptr;
    }
    static engine::Node* onScreen(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? find(scene, name) : nullptr;
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    static void tap(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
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
    bool toDoughTable() { return toCookieFlavour() && toDoughTableFromFlavour(); }
    bool toMixedDough() { return toDoughTable() && pourEverything() && stirToTheEnd(); }
    bool toRollingTable() {
        return toMixedDough() && waitFor<CookieRoll>(3.0f, "the rolling table");
    }
    // The game launched straight at a cookie screen (the start option), cookies cut as
    // 2, 2, 5, 0, 1, 3.
    template <typename T>
    bool startAt(const char* screen) {
        m_shell = std::make_unique<AppShell>();
        m_shell->setLaunchOptions({{"start-at", screen}, {"food", "cookieShapes=2,2,5,0,1,3"}});
        m_shell->applicationDidFinishLaunching();
        frames(1);
        return expect(running<T>() != nullptr, std::string(screen) + " did not start");
    }
    bool toOven() { return startAt<CookieBake>("CookieBake"); }
    bool toTartOven() { return startAt<FruitTartBake>("FruitTartBake"); }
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

    // Every ingredient dragged into the bowl, in the order they come.
    bool pourEverything() {
        for (const char* name : {"milk", "vanilla", "whitesugar", "flour", "egg", "butter"}) {
            if (!pour(name))
                return false;
        }
        return true;
    }
    bool pour(const std::string& name) {
        CookieIngredients* table = running<CookieIngredients>();
        if (!expect(table != nullptr, "not on the dough table"))
            return false;
        DragFall* fall = nullptr;
        const bool came = waitUntil(
            [&] {
                engine::Node* container = table->getStudioLayer()->getNodeByName(name);
                fall = container ? dynamic_cast<DragFall*>(container->getComponent("DragFall"))
                                 : nullptr;
                return fall && fall->isEnabled();
            },
            4.0f);
        if (!expect(came, name + " never came"))
            return false;
        const int poured = table->getPouredCount();
        if (!dragCheckPointToTarget(fall->getMover()))
            return false;
        return expect(waitUntil([&] { return table->getPouredCount() > poured; }, 4.0f),
                      name + " never poured");
    }
    // Brings the spoon into the bowl and stirs in small circles until the dough is mixed.
    bool stirToTheEnd() {
        CookieIngredients* table = running<CookieIngredients>();
        if (!expect(table != nullptr, "not on the dough table") ||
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
        return expect(!spoon->isEnabled(), "the dough never got mixed");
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
    bool resetRolling() {
        CookieRoll* table = running<CookieRoll>();
        if (!expect(table != nullptr, "not on the rolling table") || !tap("btn_reset"))
            return false;
        return expect(waitUntil([table] { return running<CookieRoll>() != table; }, 1.0f) &&
                          running<CookieRoll>() != nullptr,
                      "no fresh rolling table");
    }
    // The tray in, the oven button pressed, the cookies baked and out on the pan.
    bool toBakedCookies() {
        if (!toOven())
            return false;
        seconds(1.0f);
        if (!tap("button") ||
            !expect(running<CookieBake>()->getLoopSoundId() != -1, "the oven did not start"))
            return false;
        return touchesOnWithin(7.0f, "the pan");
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
        const engine::Vec2 to = from + goal - mover->getCheckPointInPoints(node->getPosition());
        engine::input::touchBegan(from);
        frames(1);
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            engine::input::touchMoved(from + (to - from) * (float(step) / kSteps));
            frames(1);
        }
        engine::input::touchEnded(to);
        frames(1);
        return true;
    }

    // --- Going home ---------------------------------------------------------------------------

    // The back key's question on a step screen, answered yes: a fresh home screen fades in.
    bool startOverByBackKey() {
        backKey();
        seconds(1.0f);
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
    bool touchesOnWithin(float limit, const char* screen) {
        return expect(
            waitUntil([] { return director()->getEventDispatcher()->isEnabled(); }, limit),
            std::string(screen) + " never took taps");
    }

    std::unique_ptr<AppShell> m_shell;
    std::string m_failure;
};

}  // namespace test_support
