// Every screen is freed when it is left, by every hand-over it has: once the next screen runs,
// the only live nodes are those of the scenes on the stack, and the next step screen's purge
// has freed the pictures of the screen that was left.
//
// To add a screen: add one row per hand-over that leaves it to kScreensLeft. `enter` plays the
// game from its start to the screen (extend the journey in GamePlay.h with the new screen's
// step), `leave` plays the hand-over and waits for the screen that follows, and `ownPictures`
// names pictures that only the screen left uses (empty when the next screen shows them too).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PelmoraFoodData.h"
#include "common/BaseDecorationLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/fx/SoftDotTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GamePlay.h"
#include "tests/support/SharedGLContext.h"
#include "tests/unit/platform/TestSupport.h"

namespace {

using test_support::GamePlay;

struct ScreenLeft {
    const char* screen;
    const char* handOver;
    std::function<bool(GamePlay&)> enter;
    std::function<bool(GamePlay&)> leave;
    std::vector<std::string> ownPictures;
    // A hand-over that keeps the screen: `leave` plays once more what `enter` ended with, and
    // the nodes the screen holds off the stage must not grow.
    bool staysOnScreen = false;
};

void PrintTo(const ScreenLeft& row, std::ostream* out) {
    *out << row.screen << " left by " << row.handOver;
}

const ScreenLeft kScreensLeft[] = {
    {"LoadingLayer",
     "replace",
     &GamePlay::startGame,
     [](GamePlay& play) { return play.waitFor<HomeLayer>(3.5f, "the home screen"); },
     {}},
    {"HomeLayer",
     "curtain",
     &GamePlay::toCookieFlavour,
     &GamePlay::toDoughTableFromFlavour,
     {"png/Home page/bg.jpg", "png/Home page/table.png"}},
    {"HomeLayer", "start over", &GamePlay::toChooseFood, &GamePlay::startOverByBackKey, {}},
    {"ChooseFood",
     "push, then replace",
     &GamePlay::toChooseFood,
     &GamePlay::toCookieFlavourFromChooseFood,
     {"png/Home page/choose/bg.jpg", "png/Home page/choose/stand.png"}},
    {"ChooseFood",
     "push, then start over",
     &GamePlay::toChooseFood,
     &GamePlay::startOverByBackKey,
     {"png/Home page/choose/bg.jpg"}},
    {"SelectLayer",
     "start over",
     &GamePlay::toCakeFlavour,
     &GamePlay::startOverByBackKey,
     {"png/cookies/1/bg.jpg"}},
    // The batter purges nothing at its entry: the flavours' pictures go at the next purge.
    {"SelectLayer", "fade", &GamePlay::toCakeFlavour, &GamePlay::toBatterFromCakeFlavour, {}},
    {"MakeScene",
     "start over",
     &GamePlay::toBatter,
     &GamePlay::startOverByBackKey,
     {"png/cake/make/make_bowl.png", "png/cake/make/make_sugar0.png",
      "png/cake/make/make_whisk0.png"}},
    {"MakeScene",
     "home once whisked",
     &GamePlay::toWhiskedBatter,
     &GamePlay::startOverByHomeButton,
     {"png/cake/make/mix_chocolate3.png", "png/cake/make/make_bowl1.png",
      "png/cake/make/bowl_milk1.png", "png/cake/make/make_whisk1.png"}},
    // The oven purges nothing at its entry: the batter's pictures go at the next purge.
    {"MakeScene", "fade", &GamePlay::toWhiskedBatter, &GamePlay::batterToTheOven, {}},
    {"OvenScene",
     "start over",
     &GamePlay::toCakeOven,
     &GamePlay::startOverByBackKey,
     {"png/cake/oven/oven_bg.jpg", "png/cake/oven/oven.png", "png/cake/oven/mould0.png",
      "png/cake/oven/oven_open.png"}},
    {"OvenScene",
     "start over once baked",
     [](GamePlay& play) { return play.toCakeOven() && play.bakeTheCake(); },
     &GamePlay::startOverByHomeButton,
     {"png/cake/oven/oven_close.png", "png/cake/oven/oven_close1.png", "png/cake/oven/fire0.png",
      "png/cake/oven/bake_greentea1.png", "ui/tips/finger_2.png"}},
    // The decoration purges at its entry, while the oven still fades out with the baked cake
    // and its door open: what the oven shows then goes at the next purge.
    {"OvenScene",
     "fade once baked",
     [](GamePlay& play) { return play.toCakeOven() && play.bakeTheCake(); },
     &GamePlay::ovenHandsOverTheCake,
     {"png/cake/oven/oven_close.png", "png/cake/oven/green.png", "png/cake/oven/bake_greentea0.png",
      "ui/tips/finger_2.png"}},
    {"CookieChooseFlavor",
     "curtain",
     &GamePlay::toCookieFlavour,
     &GamePlay::toDoughTableFromFlavour,
     {"png/cookies/1/bg.jpg", "png/cookies/1/cookie_2.png"}},
    {"CookieChooseFlavor",
     "start over",
     &GamePlay::toCookieFlavour,
     &GamePlay::startOverByBackKey,
     {"png/cookies/1/bg.jpg"}},
    {"ChangeLoading",
     "fade",
     &GamePlay::toCookieFlavour,
     &GamePlay::toDoughTableFromFlavour,
     {"png/cake/loadingAnimation/curtain0.png", "png/cake/loadingAnimation/beads.png"}},
    {"CookieIngredients",
     "start over before any pour",
     &GamePlay::toDoughTable,
     &GamePlay::startOverByBackKey,
     {"png/cookies/2/bowl.png", "png/cookies/2/milk.png"}},
    {"CookieIngredients",
     "start over once mixed",
     &GamePlay::toMixedDough,
     &GamePlay::startOverByButton,
     {"png/cookies/2/bowl.png", "png/cookies/2/spoon.png"}},
    {"CookieIngredients",
     "fade",
     &GamePlay::toMixedDough,
     [](GamePlay& play) { return play.waitFor<CookieRoll>(3.0f, "the rolling table"); },
     {"png/cookies/2/bowl.png", "png/cookies/2/spoon.png"}},
    {"CookieRoll",
     "replace",
     &GamePlay::toRollingTable,
     &GamePlay::rollToTheEnd,
     {"png/cookies/3/pin.png", "png/cookies/3/cookies2_1.png", "png/cookies/3/arrow_h.png"}},
    {"CookieRoll", "reset", &GamePlay::toRollingTable, &GamePlay::resetRolling, {}},
    {"CookieRoll",
     "start over",
     &GamePlay::toRollingTable,
     &GamePlay::startOverByButton,
     {"png/cookies/3/pin.png", "png/cookies/3/bg.jpg"}},
    {"CookieBake",
     "start over",
     &GamePlay::toOven,
     &GamePlay::startOverByBackKey,
     {"png/cookies/5/oven.png", "png/cookies/5/cookies0.png"}},
    {"CookieBake",
     "start over with the cookies out",
     &GamePlay::toBakedCookies,
     &GamePlay::startOverByButton,
     {"png/cookies/5/oven.png", "png/cookies/5/pan.png", "png/cookies/6/cookies2/cookies2_5.png"}},
    {"CookieCut",
     "curtain",
     &GamePlay::toCutCookies,
     &GamePlay::cutToTheOven,
     {"png/cookies/4/tool_bg.png", "png/cookies/4/cutter_big/cutter_small/cutter_small0.png",
      "png/cookies/4/cutter_big/cutter_big1.png", "png/cookies/3/bg.jpg"}},
    {"CookieCut",
     "reset",
     &GamePlay::toCuttingTable,
     &GamePlay::resetCutting,
     {"png/cookies/4/cutter_big/cutter_big1.png"}},
    {"CookieCut",
     "start over",
     &GamePlay::toCuttingTable,
     &GamePlay::startOverByBackKey,
     {"png/cookies/4/tool_bg.png", "png/cookies/3/bg.jpg"}},
    {"DecorationLayer",
     "start over",
     [](GamePlay& play) { return play.toDecoration() && play.decorate(); },
     &GamePlay::startOverByButton,
     {"png/cookies/6/bg.jpg", "ui/dec/dec_bg.png", "png/cookies/6/hole_stencilsamll.png",
      "category/icing/icing1.png"}},
    // The decoration's reset and next keep the screen: what they take off the screen goes.
    {"DecorationLayer",
     "reset, staying",
     [](GamePlay& play) {
         return play.toDecoration() && play.decorate() && play.resetDecoration();
     },
     [](GamePlay& play) { return play.decorate() && play.resetDecoration(); },
     {},
     /*staysOnScreen=*/true},
    // The decoration's next pushes the eating screen, whose back returns to the decoration
    // as it was: counted from the decoration, with what it holds off the stage.
    {"EatLayer",
     "back to the decoration",
     [](GamePlay& play) { return play.toDecoration() && play.decorate(); },
     [](GamePlay& play) { return play.eatFromDecoration() && play.eatingBack(); },
     {},
     /*staysOnScreen=*/true},
    {"EatLayer",
     "next",
     &GamePlay::toEating,
     &GamePlay::eatingToTheFoodChoice,
     {"png/eat/bg.jpg", "ui/eat/btn_camer.png", "png/cookies/6/bg.jpg"}},
    {"EatLayer", "home", &GamePlay::toEating, &GamePlay::eatingHome, {"png/eat/bg.jpg"}},
    // The cake's eating screen, pushed over a stand-in for the cake decoration.
    {"EatLayer",
     "the cake's next",
     &GamePlay::toCakeEating,
     &GamePlay::eatingToTheFoodChoice,
     {"png/eat/bg.jpg", "ui/eat/btn_camer.png"}},
    {"SL_DecorationLayer",
     "home",
     [](GamePlay& play) { return play.toCakeDecoration() && play.decorateCake(); },
     &GamePlay::cakeDecorationHome,
     {"png/Fruit Tart/4/bg.jpg", "png/cake/dec/dec_bg1.png", "png/cake/dec/candy/candy2.png",
      "png/cake/dec/plates/plates2.png"}},
    // The cake decoration's reset keeps the screen: what it takes off the cake goes.
    {"SL_DecorationLayer",
     "reset, staying",
     [](GamePlay& play) {
         return play.toCakeDecoration() && play.decorateCake() && play.resetCake();
     },
     [](GamePlay& play) { return play.decorateCake() && play.resetCake(); },
     {},
     /*staysOnScreen=*/true},
    // Next pushes the cake's eating screen, whose back returns to the decoration as it was.
    {"EatLayer",
     "back to the cake decoration",
     [](GamePlay& play) { return play.toCakeDecoration() && play.decorateCake(); },
     [](GamePlay& play) { return play.eatTheCake() && play.eatingBackToTheCake(); },
     {},
     /*staysOnScreen=*/true},
    {"EatLayer",
     "next to the party",
     &GamePlay::toEatingBeforeTheParty,
     &GamePlay::eatingToTheParty,
     {"png/eat/bg.jpg", "png/cookies/6/bg.jpg"}},
    {"EatLayer1",
     "curtain",
     &GamePlay::toParty,
     &GamePlay::partyToTheFoodChoice,
     {"png/eat/party/bg.jpg", "png/eat/people/head0.png", "png/cake/cream/stands.png",
      "ui/eat/btn_camer.png"}},
    {"EatLayer1", "home", &GamePlay::toParty, &GamePlay::eatingHome, {"png/eat/party/bg.jpg"}},
    // The cake eaten, then next from a real decoration: both screens go with the pop.
    {"EatLayer",
     "the cake's next from its decoration",
     [](GamePlay& play) {
         return play.toCakeDecoration() && play.decorateCake() && play.eatTheCake();
     },
     &GamePlay::eatingToTheFoodChoice,
     {"png/eat/bg.jpg", "ui/eat/btn_camer.png", "png/Fruit Tart/4/bg.jpg",
      "png/cake/dec/candy/candy2.png", "png/cake/dec/plates/plates2.png"}},
    {"FruitTartIngredients",
     "replace",
     &GamePlay::toFilling,
     &GamePlay::fillingToThePour,
     {"png/cookies/2/milk.png", "png/cookies/2/spoon.png", "png/Fruit Tart/1/mix_0.png"}},
    {"FruitTartIngredients",
     "start over",
     &GamePlay::toFilling,
     &GamePlay::startOverByButton,
     {"png/Fruit Tart/1/bg.jpg", "png/cookies/2/bowl.png", "png/cookies/2/sugar.png"}},
    {"FruitTartPour",
     "replace",
     &GamePlay::toTartPour,
     &GamePlay::pourToTheOven,
     {"png/Fruit Tart/1/mix_3.png", "png/cookies/2/bowl.png", "png/cookies/2/pour0.png"}},
    {"FruitTartPour",
     "start over",
     &GamePlay::toTartPour,
     &GamePlay::startOverByBackKey,
     {"png/Fruit Tart/1/bg.jpg", "png/Fruit Tart/2/shell.png"}},
    {"FruitTartBake",
     "start over",
     &GamePlay::toTartOven,
     &GamePlay::startOverByBackKey,
     {"png/cookies/5/oven.png", "png/Fruit Tart/2/shell.png"}},
    {"FruitTartBake",
     "start over once baked",
     &GamePlay::toBakedTart,
     &GamePlay::startOverByButton,
     {"png/cookies/5/oven.png", "png/Fruit Tart/3/baked.png", "png/Fruit Tart/3/fire0.png"}},
    {"FruitTartBake",
     "fade",
     &GamePlay::toTartOven,
     &GamePlay::bakeTheTart,
     {"png/cookies/5/oven.png", "png/Fruit Tart/3/baked.png"}},
    {"FruitTartAddFruit",
     "curtain",
     &GamePlay::toTopping,
     &GamePlay::topTheTart,
     {"ui/dec/text_addfruit.png", "icon_category/fruit/fruit0.png", "category/fruit/fruit0.png"}},
    {"FruitTartAddFruit",
     "start over",
     &GamePlay::toTopping,
     &GamePlay::startOverByBackKey,
     {"ui/dec/text_addfruit.png", "png/Fruit Tart/4/send.png"}},
};

// The nodes of a tree, with those its nodes keep outside it: a clip's stencil, the frame a
// decoration screen keeps for the item that will be chosen.
size_t nodesIn(const engine::Node* node) {
    size_t count = 1;
    for (const engine::Node* child : node->getChildren())
        count += nodesIn(child);
    if (auto* clip = dynamic_cast<const engine::ClippingNode*>(node); clip && clip->getStencil())
        count += nodesIn(clip->getStencil());
    if (auto* screen = dynamic_cast<const BaseDecorationLayer*>(node)) {
        const engine::Node* frame = screen->getSelectionFrame();
        if (frame && !frame->getParent())
            count += nodesIn(frame);
    }
    return count;
}

size_t nodesOnTheStack() {
    size_t count = 0;
    for (const engine::Scene* scene : engine::Director::getInstance()->getSceneStack())
        count += nodesIn(scene);
    return count;
}

class ScreensLeftTest : public ::testing::TestWithParam<ScreenLeft> {
  protected:
    void SetUp() override {
        ASSERT_NE(test_support::sharedGLContext(), nullptr);
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(test_support::sharedGLContext()->getScreen());
        director()->setRenderer(m_renderer.get());
        ASSERT_TRUE(engine::FileUtils::getInstance()->setResourceRoot(PELMORA_PACK_DIR));
        engine::FileUtils::getInstance()->setWritablePath(m_writable.path());
        engine::AudioEngine::getInstance()->useSilentBackend();
        director()->setFrameSize(engine::Size(640, 960));
        PelmoraFoodData::setCookieFlavor(2);
        // No food finished in an earlier row: only the party rows lead to the party.
        PelmoraFoodData::eatFoodPath = {};
        // Each row starts from an empty cache; the particles' shared dot lives for the process.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::softDotTexture();
        m_nodesBefore = engine::Node::getLiveCount();
        m_texturesBefore = engine::Texture2D::getLiveCount();
    }
    void TearDown() override {
        if (engine::input::isTouchDown())
            engine::input::touchCancelled(engine::Vec2());
        tearDownScenes();
        director()->getEventDispatcher()->setEnabled(true);
        director()->setRenderer(nullptr);
        BaseStepLayer::keyBack = nullptr;
        m_renderer.reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void tearDownScenes() {
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::TextureCache::getInstance()->removeUnusedTextures();
    }

    GamePlay m_play;
    platform_test::TempFolder m_writable;
    std::unique_ptr<engine::GLRenderer> m_renderer;
    size_t m_nodesBefore = 0;
    size_t m_texturesBefore = 0;
};

TEST_P(ScreensLeftTest, TheScreenLeftIsFreedWithItsPictures) {
    const ScreenLeft& row = GetParam();
    ASSERT_TRUE(row.enter(m_play)) << m_play.failure();
    GamePlay::frames(2);
    const size_t heldOffStage =
        row.staysOnScreen ? engine::Node::getLiveCount() - m_nodesBefore - nodesOnTheStack() : 0;
    ASSERT_TRUE(row.leave(m_play)) << m_play.failure();
    // What the hand-over let go of goes with the next frame's pool.
    GamePlay::frames(2);
    EXPECT_EQ(engine::Node::getLiveCount(), m_nodesBefore + nodesOnTheStack() + heldOffStage)
        << "nodes outlive " << row.screen;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& picture : row.ownPictures) {
        const std::string path = files->fullPathForFilename(picture);
        ASSERT_TRUE(files->isFileExist(path)) << picture << " is not in the pack";
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(path), nullptr)
            << picture << " stays cached after the next screen's purge";
    }

    tearDownScenes();
    EXPECT_EQ(engine::Node::getLiveCount(), m_nodesBefore) << "nodes outlive the scene stack";
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u)
        << "textures are held outside the scene stack";
    EXPECT_EQ(engine::Texture2D::getLiveCount(), m_texturesBefore);
}

std::string rowName(const ::testing::TestParamInfo<ScreenLeft>& info) {
    std::string name = std::string(info.param.screen) + "_" + info.param.handOver;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryHandOver, ScreensLeftTest, ::testing::ValuesIn(kScreensLeft),
                         rowName);

}  // namespace
