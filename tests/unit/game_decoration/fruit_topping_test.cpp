// The fruit topping on the built pack with a GL context: choosing a fruit, dropping it where
// the finger lifts, the rim that hides what lands on the crust, reset, and next, which saves
// the topped tart for the decoration screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "ChangeLoading.h"
#include "DecorationLayer/DecorationLayer.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/EventSprite.h"
#include "common/MyDialog.h"
#include "common/MyScollView.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/support/BuiltPackGLTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec2;

engine::Director* director() {
    return engine::Director::getInstance();
}

using test_support::frames;
using test_support::seconds;
using test_support::tap;
using test_support::worldCentre;

// Blueberries (fruit 2) are the only blue on the tart.
bool isBlue(const uint8_t* rgba) {
    // True when blue exceeds red by more than 40 and the pixel is nearly opaque; green is not
    // looked at. White fails, since 255 is not above 255 + 40, while (40, 60, 120, 255) passes
    // because 120 is above 80.
    return rgba[2] > rgba[0] + 40 && rgba[3] > 200;
}

// Each test calls enter() first, then acts through choose(), tapFood() or direct handler calls.
// Results are read mostly from the children of the rim clip, one for each dropped fruit, and from
// the pixels drawn or saved.
class FruitToppingTest : public test_support::BuiltPackGLTest {
  protected:
    void SetUp() override {
        BuiltPackGLTest::SetUp();
        // The food index is static, so it is set before enter() creates the screen, and TearDown
        // puts it back to 1 to keep it from leaking into later tests.
        PelmoraFoodData::setFoodIndex(2);
        // A fixed seed makes rand() give the same sequence on every run; the tests still accept
        // any of the four final scales.
        std::srand(7);
    }
    void TearDown() override {
        // The sinks set by the tests capture local counters by reference, so the sink is dropped
        // before the base teardown can send events to counters that no longer exist.
        engine::setTraceSink(nullptr);
        BuiltPackGLTest::TearDown();
        PelmoraFoodData::foodIndex = 1;
    }

    // The screen with the tart and the fruit column in.
    void enter() {
        m_screen = FruitTartAddFruit::create();
        ASSERT_NE(m_screen, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_screen);
        director()->runWithScene(scene);
        frames(1);
        // Gives the entrance time to finish, so that later taps meet the fruit column and the
        // buttons in their final places.
        seconds(2.5f);
    }
    engine::Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    void choose(size_t index) { tap(worldCentre(m_screen->getItemList()->getItem(index))); }
    // A tap at the point of "food" given in its own space.
    void tapFood(const Vec2& inFood) { tap(find("food")->convertToWorldSpace(inFood)); }
    engine::ClippingNode* clip() const { return m_screen->getRimClip(); }
    // What the screen shows, drawn into a picture of the visible size (rows top to bottom).
    engine::Image* drawScreen() const {
        const engine::Size visible = director()->getVisibleSize();
        engine::RenderTexture* picture =
            engine::RenderTexture::create(visible.width, visible.height);
        picture->beginWithClear(0, 0, 0, 1);
        director()->getRunningScene()->visit(director()->getRenderer(),
                                             engine::AffineTransform::IDENTITY);
        picture->end();
        director()->flushRenderer();
        return picture->newImage();
    }
    std::string savedPath() const {
        return engine::FileUtils::getInstance()->getWritablePath() + "addFruitFritTart.png";
    }

    FruitTartAddFruit* m_screen = nullptr;
};

// A point on the filling, and one beside the tart's side that the rim stencil covers but the
// crust drawn on top does not: only the clip can hide a fruit there.
const Vec2 kOnFilling(222, 290);
const Vec2 kBesideTheCrust(20, 110);

TEST_F(FruitToppingTest, TheColumnHoldsTheEightFruitsAndTheButtonsComeIn) {
    enter();
    ASSERT_NE(m_screen->getItemList(), nullptr);
    EXPECT_EQ(m_screen->getItemList()->getItemCount(), 8u);
    EXPECT_EQ(m_screen->getCurrentCategory(), "fruit");
    EXPECT_TRUE(find("foodCotainer")->isVisible());
    EXPECT_TRUE(find("btn_next")->isVisible());
    EXPECT_TRUE(find("btn_reset")->isVisible());
    EXPECT_FALSE(find("finger")->isVisible());
}

// The tapped point is one that takes a fruit in the other tests, so only the missing choice can
// explain the empty clip.
TEST_F(FruitToppingTest, ATapOnTheTartBeforeAChoiceAddsNothing) {
    enter();
    tapFood(kOnFilling);
    EXPECT_EQ(clip()->getChildrenCount(), 0u);
    EXPECT_EQ(m_screen->getFruitIndex(), FruitTartAddFruit::kNoFruit);
}

TEST_F(FruitToppingTest, AChosenFruitDropsUnturnedWhereTheFingerLiftsAndGrowsToARandomSize) {
    enter();
    engine::Sprite* finger = m_screen->getPrompt();
    choose(2);
    EXPECT_EQ(m_screen->getFruitIndex(), 2);
    EXPECT_TRUE(finger->isVisible());
    // Choosing again while the prompt is still showing must restart its rocking, not stack a
    // second action on it.
    choose(1);
    EXPECT_EQ(m_screen->getFruitIndex(), 1);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 1u) << "one rocking, not two";
    choose(2);
    tapFood(kOnFilling);
    ASSERT_EQ(clip()->getChildrenCount(), 1u);
    engine::Node* fruit = clip()->getChildren().front();
    EXPECT_EQ(fruit->getName(), "fruit2");
    auto* sprite = dynamic_cast<engine::Sprite*>(fruit);
    ASSERT_NE(sprite, nullptr);
    const std::string picture =
        engine::FileUtils::getInstance()->fullPathForFilename("category/fruit/fruit2.png");
    // Textures are cached under the full path, so comparing pointers proves which picture file the
    // fruit uses.
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance()->getTextureForKey(picture));
    EXPECT_NEAR(fruit->getPositionX(), kOnFilling.x, 0.01f);
    EXPECT_NEAR(fruit->getPositionY(), kOnFilling.y, 0.01f);
    EXPECT_FLOAT_EQ(fruit->getRotation(), 0.0f);
    EXPECT_FALSE(finger->isVisible()) << "the drop stops the prompt";
    // The scale is random and reached by an action, so it is read only after the whole growing
    // time has passed.
    seconds(FruitTartAddFruit::kStampGrowSeconds);
    const float scale = fruit->getScale();
    EXPECT_TRUE(scale == 0.7f || scale == 0.8f || scale == 0.9f || scale == 1.0f) << scale;
}

TEST_F(FruitToppingTest, TheRimHidesFruitOnTheCrustOnScreenAndInTheSavedTopping) {
    enter();
    choose(2);
    tapFood(kOnFilling);
    // This fruit is added like the first, which is why two children are expected: the rim hides it
    // when drawing and does not refuse the drop.
    tapFood(kBesideTheCrust);
    ASSERT_EQ(clip()->getChildrenCount(), 2u);
    engine::Node* late = clip()->getChildren().back();
    // A short wait leaves the newest fruit below 0.7, the smallest final scale, so that next is
    // pressed in the middle of its growth.
    seconds(0.1f);
    EXPECT_LT(late->getScale(), 0.7f) << "still growing when next is pressed";

    engine::Image* screen = drawScreen();
    ASSERT_NE(screen, nullptr);
    auto screenPixel = [&](const Vec2& inFood) {
        const Vec2 world = find("food")->convertToWorldSpace(inFood);
        // World y runs up while image rows run down, hence the flip: in a picture 960 high, y =
        // 290 lands on row 669.
        const int x = static_cast<int>(world.x), y = screen->getHeight() - 1 - int(world.y);
        return screen->getData() + 4 * (size_t(y) * screen->getWidth() + x);
    };
    EXPECT_TRUE(isBlue(screenPixel(kOnFilling)));
    EXPECT_FALSE(isBlue(screenPixel(kBesideTheCrust)));
    screen->release();

    // Calling the handler directly lets no frame pass, so the growth cannot end by itself. The
    // checks that follow therefore show that next brings the fruit to its final scale, removes the
    // growing action and writes the file before it returns.
    m_screen->touchEnd(static_cast<engine::ui::Widget*>(find("btn_next")));
    const float final = late->getScale();
    EXPECT_TRUE(final == 0.7f || final == 0.8f || final == 0.9f || final == 1.0f) << final;
    EXPECT_EQ(late->getActionByTag(BaseDecorationLayer::kStampGrowTag), nullptr);
    engine::Image saved;
    ASSERT_TRUE(saved.initWithImageFile(savedPath()));
    EXPECT_EQ(saved.getWidth(), 444);
    EXPECT_EQ(saved.getHeight(), 482);
    auto savedPixel = [&](const Vec2& inFood) {
        // The saved picture covers the food's own space, so no world conversion is needed, only
        // the row flip: kOnFilling (222, 290) reads column 222, row 482 - 1 - 290 = 191.
        const int y = saved.getHeight() - 1 - int(inFood.y);
        return saved.getData() + 4 * (size_t(y) * saved.getWidth() + int(inFood.x));
    };
    EXPECT_TRUE(isBlue(savedPixel(kOnFilling)));
    EXPECT_FALSE(isBlue(savedPixel(kBesideTheCrust)));
    EXPECT_EQ(PelmoraFoodData::getDecorationFood(), savedPath());
}

TEST_F(FruitToppingTest, NextGoesThroughTheCurtainOnceToTheDecorationOfTheSavedTart) {
    enter();
    choose(2);
    tapFood(kOnFilling);
    int saves = 0;
    engine::setTraceSink(
        [&](const std::string& event, const engine::TraceFields&) { saves += event == "saved"; });
    auto* next = static_cast<engine::ui::Widget*>(find("btn_next"));
    m_screen->touchEnd(next);
    // No frame has run since the first release, so this screen is still there to receive the
    // second one.
    m_screen->touchEnd(next);
    EXPECT_EQ(saves, 1) << "two releases in one frame save once";
    frames(1);
    engine::Scene* curtain = director()->getRunningScene();
    ASSERT_FALSE(curtain->getChildren().empty());
    EXPECT_NE(dynamic_cast<ChangeLoading*>(curtain->getChildren().front()), nullptr);
    // Long enough for the curtain to play and hand over to the decoration scene.
    seconds(4.5f);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    auto* decoration = dynamic_cast<DecorationLayer*>(running->getChildren().front());
    ASSERT_NE(decoration, nullptr);
    engine::Node* food = decoration->getStudioLayer()->getNodeByName("food");
    engine::Sprite* picture = nullptr;
    for (engine::Node* child : food->getChildren()) {
        // The saved tart is recognised by its z order of -2 under "food"; if no sprite is found
        // there, picture stays null and the assertion below stops the test.
        if (child->getLocalZOrder() == -2)
            picture = dynamic_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(picture, nullptr);
    const std::string saved = engine::FileUtils::getInstance()->fullPathForFilename(savedPath());
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->getTextureForKey(saved));
    EXPECT_NE(decoration->getRimClip(), nullptr);
}

TEST_F(FruitToppingTest, ResetAsksFirstThenClearsTheFruitAndKeepsTheChoice) {
    enter();
    choose(2);
    tapFood(kOnFilling);
    int resets = 0;
    engine::setTraceSink([&](const std::string& event, const engine::TraceFields& fields) {
        // Adds one for each field of an "effect" event that names the reset sound, so playing it
        // once gives 1.
        for (const auto& [key, value] : fields)
            resets += event == "effect" && value.find("sound/Sound/reset.mp3") != std::string::npos;
    });
    // Opens the dialog with the reset button, waits for it to come in, presses the named answer
    // and waits again, so that the next call starts with the dialog gone.
    auto answer = [this](const char* button) {
        tap(worldCentre(find("btn_reset")));
        seconds(0.6f);
        engine::Node* found = nullptr;
        // The dialog hangs on the scene and not on the studio layer, so find() is not used to
        // reach its buttons.
        for (engine::Node* child : m_screen->getScene()->getChildren()) {
            if (dynamic_cast<MyDialog*>(child))
                found = child->findDescendantByName(button);
        }
        ASSERT_NE(found, nullptr) << button;
        tap(worldCentre(found));
        seconds(0.6f);
    };
    answer("btn_no");
    EXPECT_EQ(clip()->getChildrenCount(), 1u) << "no keeps the fruit";
    EXPECT_EQ(resets, 0);
    answer("btn_yes");
    EXPECT_EQ(clip()->getChildrenCount(), 0u);
    // Clearing the fruit must leave the stencil in place, because fruit dropped afterwards still
    // has to be cut at the rim.
    EXPECT_NE(clip()->getStencil(), nullptr);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m_screen->getFruitIndex(), 2);
    EXPECT_FALSE(m_screen->getPrompt()->isVisible());
    tapFood(kOnFilling);
    EXPECT_EQ(clip()->getChildrenCount(), 1u) << "the fruit stays chosen";
}

TEST_F(FruitToppingTest, AFruitWithoutAPictureDropsNothingAndSaysSo) {
    enter();
    // The column holds only items 0 to 7, so index 9 cannot be tapped and is passed straight to
    // the click handler.
    m_screen->freeClick(nullptr, 9, nullptr);
    // Capture starts after the choice, so the message found must come from the drop.
    test_support::LogCapture log;
    tapFood(kOnFilling);
    EXPECT_EQ(clip()->getChildrenCount(), 0u);
    EXPECT_TRUE(log.has({"category/fruit/fruit9"}));
}

}  // namespace
