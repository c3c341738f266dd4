/*
 * Puts cake screens on a test director and checks the scaffolding they share: the back key's
 * start-over question, the home and next buttons, the depth layers and the freeing of unused
 * textures. A test makes a layer, pushes it with pushWith, drives it through backKey, tap, answer
 * and frames, then reads the dialogs, the scene stack or a button's state. Two tables of screens
 * feed the tests that loop, while BareStep and BareScreen add next to nothing to the two base
 * classes, so those can be checked alone. Loops that push several screens reset the director and
 * clear the autorelease pool after each round.
 */
#include <functional>
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "CakeTest.h"
#include "GameBaseScene.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "SelectLayer/SelectLayer.h"
#include "common/MyDialog.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using cake_test::CakePack;
using cake_test::CakeTest;

namespace {

// A making screen with nothing of its own: it counts its next steps.
class BareStep : public GameBaseScene {
  public:
    ENGINE_CREATE_FUNC(BareStep)
    void nextStep() override { ++nextSteps; }
    int nextSteps = 0;
};

struct CakeScreen {
    const char* name;
    // Makes a fresh layer on each call, so a screen is built only when its round begins, after the
    // round before it has reset the director.
    std::function<engine::Node*()> create;
    // The making screens' own yes goes home behind a fade.
    bool yesFades = false;
};

// Every cake screen with the back key's start-over question.
const std::vector<CakeScreen>& screensWithTheQuestion() {
    // Built once, on the first call. Entries that leave out the third field take its default of
    // false, so OvenScene is the one screen here expected to be in a transition straight after
    // yes.
    static const std::vector<CakeScreen> screens = {
        {"GameBaseScene", [] { return BareStep::create(); }},
        {"SelectLayer", [] { return SelectLayer::create(); }},
        {"OvenScene", [] { return OvenScene::create(); }, true},
    };
    return screens;
}

// The same, with the making screens that go home after a fade.
const std::vector<CakeScreen>& screensThatAskAgain() {
    static const std::vector<CakeScreen> screens = [] {
        // Works on a copy, so the shared table keeps its three entries and the yes test does not
        // run on MakeScene. The added entry leaves yesFades at its default, which the test that
        // walks this list does not read.
        std::vector<CakeScreen> all = screensWithTheQuestion();
        all.push_back({"MakeScene", [] { return MakeScene::create(); }});
        return all;
    }();
    return screens;
}

class ScaffoldingTest : public CakeTest {};

TEST_F(ScaffoldingTest, TheBackKeyAsksOnceAndAgainAfterNo) {
    for (const CakeScreen& screen : screensThatAskAgain()) {
        SCOPED_TRACE(screen.name);
        engine::Node* layer = screen.create();
        ASSERT_NE(layer, nullptr);
        pushWith(layer);
        // The two presses follow each other with no frames asked for in between, so the second
        // meets a question that has only just been opened. The frames after them let deferred work
        // finish before the dialogs are counted.
        backKey();
        backKey();
        frames(2);
        ASSERT_EQ(dialogsOn(layer).size(), 1u) << "two back presses, one question";
        answer(layer, MyDialog::noName);
        EXPECT_TRUE(dialogsOn(layer).empty());
        backKey();
        EXPECT_EQ(dialogsOn(layer).size(), 1u) << "after no, the back key asks again";
        // The loop stays inside one test, so the fixture's tear-down does not run between screens
        // and each round has to clean up for itself. The layer must not be used after this.
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(ScaffoldingTest, YesLeavesOnlyANewRootScene) {
    for (const CakeScreen& screen : screensWithTheQuestion()) {
        SCOPED_TRACE(screen.name);
        engine::Node* layer = screen.create();
        engine::Scene* cakeScene = pushWith(layer);
        ASSERT_EQ(director()->getSceneStackSize(), 2u);
        // Two scenes are on the stack here: the front one was there first and lies beneath the
        // cake scene. Both pointers are kept only to be compared with the running scene at the
        // end.
        engine::Scene* root = director()->getSceneStack().front();
        backKey();
        answer(layer, MyDialog::yesName);
        EXPECT_EQ(director()->isInTransition(), screen.yesFades);
        // The stack must be down to one scene at once, even while a fade is still running. Only
        // then does a fading screen get its second to finish, because the running scene is
        // compared after the transition is over.
        ASSERT_EQ(director()->getSceneStackSize(), 1u);
        if (screen.yesFades)
            seconds(1.0f);
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_NE(director()->getRunningScene(), cakeScene);
        EXPECT_NE(director()->getRunningScene(), root) << "the root is replaced by a new home";
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
}

// The home button and the back key ask the same question: while one is open, neither opens a
// second, and the question's veil lies over the home button.
TEST_F(ScaffoldingTest, TheHomeButtonAndTheBackKeyShareOneQuestion) {
    OvenScene* oven = OvenScene::create();
    pushWith(oven);
    engine::Node* home = oven->getChildByName(GameBaseScene::kHomeButtonName);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getTag(), GameBaseScene::kHomeButtonTag);
    backKey();
    tap(home);
    ASSERT_EQ(dialogsOn(oven).size(), 1u) << "the home button under the back key's question";
    answer(oven, MyDialog::noName);
    ASSERT_TRUE(dialogsOn(oven).empty());
    // With the question answered, the same button must open one again. This shows that the earlier
    // tap was stopped by the open question and not by a button that does nothing.
    tap(home);
    ASSERT_EQ(dialogsOn(oven).size(), 1u);
    backKey();
    EXPECT_EQ(dialogsOn(oven).size(), 1u) << "the back key under the home button's question";
    answer(oven, MyDialog::noName);
    backKey();
    EXPECT_EQ(dialogsOn(oven).size(), 1u) << "after no, the back key asks again";
}

TEST_F(ScaffoldingTest, TheQuestionIsTheScreensTopChild) {
    BareStep* step = BareStep::create();
    pushWith(step);
    backKey();
    std::vector<Dialog*> dialogs = dialogsOn(step);
    ASSERT_EQ(dialogs.size(), 1u);
    // Equal depths are accepted, so the dialog passes when it is compared with itself; a sibling
    // at the same depth would pass too.
    for (engine::Node* child : step->getChildren())
        EXPECT_LE(child->getLocalZOrder(), dialogs[0]->getLocalZOrder());
}

TEST_F(ScaffoldingTest, ThreeLayersAndOneNextButton) {
    BareStep* step = BareStep::create();
    pushWith(step);
    std::vector<int> layerDepths;
    for (engine::Node* child : step->getChildren())
        layerDepths.push_back(child->getLocalZOrder());
    // The whole vector is compared, so a fourth direct child, or the same three in another order,
    // fails as well as a wrong depth.
    EXPECT_EQ(layerDepths, (std::vector<int>{0, 5, 10}));
    int nextButtons = 0;
    // The lambda calls itself, so it needs a declared type and captures its own variable by
    // reference; auto would not compile here. It visits every node below the one it is given, so a
    // button at any depth counts, and the comparison adds 1 for a match and 0 otherwise.
    std::function<void(engine::Node*)> count = [&](engine::Node* node) {
        nextButtons += node->getName() == GameBaseScene::kNextButtonName;
        for (engine::Node* child : node->getChildren())
            count(child);
    };
    count(step);
    EXPECT_EQ(nextButtons, 1);
    EXPECT_FALSE(step->getNextButton()->isVisible());
    EXPECT_EQ(step->getNextButton()->getTag(), GameBaseScene::kNextButtonTag);
}

TEST_F(ScaffoldingTest, TheNextButtonKeepsItsMarginsOnEveryFrame) {
    const engine::Size frameSizes[] = {{640, 960}, {1080, 1920}, {1536, 2048}};
    for (const engine::Size& frameSize : frameSizes) {
        SCOPED_TRACE(std::to_string(int(frameSize.width)) + "x" +
                     std::to_string(int(frameSize.height)));
        // The frame has to be set before the step is made and pushed, so that the layout being
        // measured belongs to this size.
        useFrame(frameSize.width, frameSize.height);
        BareStep* step = BareStep::create();
        pushWith(step);
        engine::ui::Button* next = step->getNextButton();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        const engine::Size visible = director()->getVisibleSize();
        const engine::Size& size = next->getContentSize();
        // Both corners go through the button's own transform, so its anchor and scale and the
        // offsets of its parents are all counted in.
        const engine::Vec2 lowerLeft = next->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 upperRight =
            next->convertToWorldSpace(engine::Vec2(size.width, size.height));
        // The margins are measured from the visible area, whose origin need not be zero. With an
        // origin of 0 and a visible width of 640, for example, the button's right edge must lie at
        // 630 and its lower edge at 160.
        EXPECT_NEAR(origin.x + visible.width - upperRight.x, 10.0f, 0.01f);
        EXPECT_NEAR(lowerLeft.y - origin.y, 160.0f, 0.01f);
        director()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(ScaffoldingTest, AShownNextButtonTakesTapsAndAHiddenOneKeepsPulsing) {
    BareStep* step = BareStep::create();
    pushWith(step);
    engine::ui::Button* next = step->getNextButton();
    tap(next);
    EXPECT_EQ(step->nextSteps, 0) << "hidden, it takes no tap";

    step->showNextButton(true);
    seconds(0.25f);
    EXPECT_GT(next->getScaleX(), 1.02f) << "the pulse swells";
    // This second show comes 0.25 seconds into the pulse. The scale is then held to a higher
    // bound, 1.05 after 1.02, because the swelling has to go on from where it was and not begin
    // again.
    step->showNextButton(false);
    seconds(0.2f);
    EXPECT_GT(next->getScaleX(), 1.05f) << "a second show keeps the pulse";
    tap(next);
    EXPECT_EQ(step->nextSteps, 1);

    step->hideNextButton();
    EXPECT_FALSE(next->isVisible());
    EXPECT_GT(next->getNumberOfRunningActions(), 0u) << "the pulse runs on unseen";
    // Only a change is asked for, not a direction, since the pulse may be growing or shrinking at
    // this moment.
    const float scale = next->getScaleX();
    frames(3);
    EXPECT_NE(next->getScaleX(), scale);
    tap(next);
    EXPECT_EQ(step->nextSteps, 1) << "a hidden button takes no tap";
}

TEST_F(ScaffoldingTest, OnlyTheNextButtonsReleaseGoesOn) {
    BareStep* step = BareStep::create();
    pushWith(step);
    engine::ui::Button* other = engine::ui::Button::create("ui/public/public_btn_home.png");
    other->setTag(7);
    // The handler is called directly, so it does not matter that the next button is still hidden.
    // Sender and event type must both fit: a release from another button and a press of the right
    // one leave the count at 0, and only the last call raises it to 1.
    step->touchEvent(other, engine::ui::TouchEventType::ENDED);
    step->touchEvent(step->getNextButton(), engine::ui::TouchEventType::BEGAN);
    EXPECT_EQ(step->nextSteps, 0);
    step->touchEvent(step->getNextButton(), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(step->nextSteps, 1);
}

// A screen of the non-making kind with nothing of its own.
class BareScreen : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(BareScreen)
};

TEST_F(ScaffoldingTest, EnteringAScreenFreesThePicturesNothingUses) {
    CakePack::get().picture("png/cake/old_screen.png", 64, 64);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Sprite* held = engine::Sprite::create("png/cake/old_screen.png");
    ASSERT_NE(held, nullptr);
    // Holds the sprite by hand while its texture is looked up. The matching release comes before
    // the screen is pushed, so that by then nothing in this test keeps the picture in use.
    held->retain();
    // The cache is asked by the resolved path and not by the short name the sprite was made from.
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename("png/cake/old_screen.png");
    // Proves that the key is right and the texture is loaded; without this, the null at the end
    // could just as well come from a wrong path.
    ASSERT_NE(cache->getTextureForKey(path), nullptr);
    held->release();
    BareScreen* screen = BareScreen::create();
    std::vector<int> layerDepths;
    for (engine::Node* child : screen->getChildren())
        layerDepths.push_back(child->getLocalZOrder());
    EXPECT_EQ(layerDepths, (std::vector<int>{0, 5, 10}));
    pushWith(screen);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
}

}  // namespace
