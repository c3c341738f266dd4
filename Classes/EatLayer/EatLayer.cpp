/*
 * Runs the eating screen from the food's entrance to the choice of what comes next. init loads the
 * scene and puts the saved food picture into an EatSprite; entering flies the food in, then the
 * buttons, then the hint, and after that beginEating switches on bites and the share check. When
 * the eaten share passes m_eatenShare, checkEnd offers "eat_again" and "btn_next", and eatAgain
 * resets the sprites and the check for another round. The steps chain through callbacks, so a
 * missing node is replaced by a delay where something waits for it. EatLayer1 reuses these parts
 * with several foods.
 */
#include "EatLayer/EatLayer.h"

#include "ChooseFood.h"
#include "EatLayer/AblumLayer.h"
#include "EatLayer/EatLayer1.h"
#include "PelmoraFoodData.h"
#include "SceneManager.h"
#include "common/ActionHelper.h"
#include "common/CheckEatPercent.h"
#include "common/EatSprite.h"
#include "common/MyDialog.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionFade.h"

namespace {

// Shown when the saved picture of the food cannot be read.
const char* const kStandInFood = "png/cookies/6/cookies0/cookies0_0.png";
const char* const kHiddenAtFirst[] = {"btn_home", "btn_camer", "btn_next", "btn_pre", "tap_eat"};

void fadeTo(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(EatLayer::kFadeSeconds, scene, engine::Color3B::WHITE));
}

}  // namespace

engine::Scene* EatLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(EatLayer::create());
    return scene;
}

EatLayer::~EatLayer() = default;

bool EatLayer::initScreen(const std::string& sceneFile, float eatenShare) {
    if (!BaseStepLayer::init())
        return false;
    m_studioLayer = StudioLayer::create(sceneFile);
    if (!m_studioLayer)
        return false;
    addChild(m_studioLayer);
    m_eatenShare = eatenShare;
    for (const char* name : kHiddenAtFirst) {
        if (engine::Node* node = sceneNode(name))
            node->setVisible(false);
    }
    m_check = CheckEatPercent::create();
    addComponent(m_check);
    // Off until beginEating has registered the eating sprites.
    m_check->setEnabled(false);
    m_check->shareCallback = [this](float share) {
        // The comparison is strict: with a limit of 0.6, a share of 0.6 goes on and a larger one
        // ends the meal. It can hold for several reports in a row, so checkEnd must bear repeated
        // calls.
        if (share > m_eatenShare)
            checkEnd();
    };
    return true;
}

// Only the screen's own scene file is required; without the container, the food scene or its
// "food" node the eating sprite falls back to another parent.
bool EatLayer::init() {
    if (!initScreen(kSceneFile, kEatenShare))
        return false;
    engine::Node* container = sceneNode("foodCotainer");
    if (!container)
        logMissing("foodCotainer");
    const std::string foodFile = PelmoraFoodData::getEatLayerPath();
    StudioLayer* foodScene = StudioLayer::createNoLayout(foodFile);
    engine::Node* food = nullptr;
    if (foodScene && container) {
        container->addChild(foodScene);
        food = foodScene->getNodeByName("food");
    }
    // Hidden until flyIn shows it on its way in.
    if (container)
        container->setVisible(false);
    if (!food)
        engine::log("EatLayer: no \"food\" from \"%s\" to hold the food; it stands in the middle",
                    foodFile.c_str());
    addEatSprite(PelmoraFoodData::getEatPath(), food, container);

    const std::string plate = PelmoraFoodData::getPlatePath();
    if (!plate.empty())
        m_studioLayer->changeNode("plates", plate);
    const std::string fork = PelmoraFoodData::getForksPath();
    if (!fork.empty()) {
        m_studioLayer->changeNode("forks", fork);
        if (engine::Node* forks = sceneNode("forks"))
            forks->setVisible(true);
    }
    return true;
}

// Sprites are kept in the order added, and beginEating uses that position as the food's index when
// there are several.
EatSprite* EatLayer::addEatSprite(const std::string& path, engine::Node* food,
                                  engine::Node* fallback) {
    EatSprite* eating = EatSprite::create();
    eating->biteSound = kBiteSound;
    engine::Sprite* picture = NodeHelper::spriteCreateWithNoCache(path);
    if (!picture) {
        engine::log("EatLayer: the food's picture \"%s\" cannot be shown; the stand-in instead",
                    path.c_str());
        picture = NodeHelper::spriteCreateWithNoCache(kStandInFood);
    }
    eating->addSprite(picture);
    eating->setEnable(false);
    eating->setCheckEnable(false);
    if (food) {
        const engine::Size& size = food->getContentSize();
        eating->setPosition(size.width * 0.5f, size.height * 0.5f);
        food->addChild(eating);
    } else {
        engine::Node* parent = fallback ? fallback : static_cast<engine::Node*>(this);
        eating->setPosition(NodeHelper::visibleCentreIn(parent));
        parent->addChild(eating);
    }
    m_eatSprites.pushBack(eating);
    return eating;
}

// Calls the base step's entry directly, not EatLayer's own, so EatLayer1 can use it without
// starting the single-food flight.
void EatLayer::enterCommon() {
    BaseStepLayer::onEnterTransitionDidFinish();
    if (engine::Node* next = sceneNode("btn_next"))
        ActionHelper::stopActionsToRest(next);
    // Remembered because the button leaves downwards in eatAgain, and checkEnd needs the resting
    // place to drop it in again.
    if (engine::Node* again = sceneNode("eat_again"))
        m_eatAgainPlace = again->getPosition();
}

void EatLayer::onEnterTransitionDidFinish() {
    enterCommon();
    if (m_flownIn)
        return;
    m_flownIn = true;
    SoundPlayer::getInstance()->playEffect(kSwishSound);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    flyIn(sceneNode("foodCotainer"), "foodCotainer", [this] { buttonsIn(); });
    // Raised once, under the m_flownIn guard, and before buttonsIn reads the position as the place
    // to enter to.
    if (engine::Node* back = sceneNode("btn_pre"))
        back->setPositionY(back->getPositionY() + kPreRaise);
}

void EatLayer::flyIn(engine::Node* node, const std::string& name, std::function<void()> done) {
    if (!node) {
        logMissing(name);
        ActionHelper::delayFunc(this, kFlySeconds, std::move(done));
        return;
    }
    ActionHelper::showBezier(node, node->getPosition(), ActionHelper::kShowFromLeft,
                             std::move(done), kFlySeconds);
    node->setVisible(true);
}

// With no node, done still runs after the same kEnterSeconds; without that, a scene lacking
// "tap_eat" would never reach beginEating. With neither node nor done there is nothing to wait
// for.
void EatLayer::enter(engine::Node* node, int direction, std::function<void()> done) {
    if (!node) {
        if (done)
            ActionHelper::delayFunc(this, kEnterSeconds, std::move(done));
        return;
    }
    ActionHelper::showBackInOut(node, node->getPosition(), direction, std::move(done),
                                kEnterSeconds);
    node->setVisible(true);
}

void EatLayer::buttonsIn() {
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    enter(sceneNode("btn_home"), ActionHelper::kShowFromLeft);
    enter(sceneNode("btn_pre"), ActionHelper::kShowFromRight);
    enter(sceneNode("btn_camer"), ActionHelper::kShowFromRight);
    // Eating starts 0.3 + 0.75 = 1.05 seconds after the buttons begin to enter, and 1.7 seconds
    // after the food took off.
    ActionHelper::delayFunc(this, kHintDelay, [this] {
        engine::Node* hint = sceneNode("tap_eat");
        if (!hint)
            logMissing("tap_eat");
        enter(hint, ActionHelper::kShowFromLeft, [this] { beginEating(); });
    });
}

void EatLayer::beginEating() {
    if (m_eatSprites.empty())
        return;
    m_eatSprites.at(0)->touchCallback = [this] { removeHint(); };
    for (size_t index = 0; index < m_eatSprites.size(); ++index) {
        EatSprite* eating = m_eatSprites.at(index);
        // A lone sprite is the food just made, so its index comes from PelmoraFoodData; in a group
        // the sprites stand in food order, so the sprite at 2 is food 2.
        const unsigned food = m_eatSprites.size() == 1 ? PelmoraFoodData::getFoodIndex()
                                                       : static_cast<unsigned>(index);
        eating->addDownSprite(PelmoraFoodData::createEatDonwFood(food));
        eating->setEnable(true);
        m_check->addCheckNode(eating);
    }
    m_check->setEnabled(true);
}

void EatLayer::removeHint() {
    // Cleared so that later touches do not start the hide again.
    m_eatSprites.at(0)->touchCallback = nullptr;
    engine::Node* hint = sceneNode("tap_eat");
    if (!hint)
        return;
    ActionHelper::stopActionsToRest(hint);
    ActionHelper::hide(
        hint, ActionHelper::kShowFromTop, [hint] { hint->setVisible(false); }, false,
        kLeaveSeconds);
}

void EatLayer::checkEnd() {
    engine::Node* again = sceneNode("eat_again");
    if (!again) {
        // Reports can keep coming while the share is above the limit, so this is logged once.
        if (!m_missingEatAgainLogged)
            engine::log("EatLayer: the scene has no \"eat_again\"; the food stays on the table");
        m_missingEatAgainLogged = true;
        return;
    }
    // Already offered, or still leaving after eatAgain, since it stays visible until its exit
    // ends.
    if (again->isVisible())
        return;
    m_studioLayer->playNodeSound("eat_again");
    ActionHelper::showBackInOut(again, m_eatAgainPlace, ActionHelper::kShowFromTop, nullptr,
                                kEnterSeconds);
    again->setVisible(true);
    // Undoes the disabling in eatAgain; without it the button would return but ignore taps.
    if (auto* button = dynamic_cast<engine::ui::Widget*>(again))
        button->setEnabled(true);
    enter(sceneNode("btn_next"), ActionHelper::kShowFromRight);
}

void EatLayer::touchEnd(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == "btn_pre") {
        // popScene returns to the scene below, so this screen has to be pushed over the
        // decoration, not replace it.
        handOverOnce(0.0f, [] { engine::Director::getInstance()->popScene(); });
    } else if (name == "btn_camer") {
        saveAbumle();
        SoundPlayer::getInstance()->playEffect(kCameraSound);
    } else if (name == "btn_home") {
        homeClick();
    } else if (name == "eat_again") {
        eatAgain();
    } else if (name == "btn_next") {
        handOverOnce(0.0f, [this] { goOn(); });
    }
}

void EatLayer::eatAgain() {
    // Sprites and check are reset together, so the share is counted from whole food again.
    for (EatSprite* eating : m_eatSprites)
        eating->reset();
    m_check->reset();
    engine::Node* again = sceneNode("eat_again");
    // Disabled while it leaves, so a second tap cannot restart this during those 0.6 seconds.
    if (auto* button = dynamic_cast<engine::ui::Widget*>(again))
        button->setEnabled(false);
    // Still dropping in, it would end up on screen but invisible.
    ActionHelper::stopActionsToRest(again);
    ActionHelper::hide(
        again, ActionHelper::kShowFromBottom, [again] { again->setVisible(false); }, false,
        kLeaveSeconds);
}

void EatLayer::goOn() {
    // The stack is first cut to its root, which the fade then replaces; otherwise the scenes below
    // would stay under the new one.
    engine::Director::getInstance()->popToRootScene();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* party = PelmoraFoodData::checkPlayAllFoods() ? EatLayer1::create() : nullptr;
    // A null party is an error only when all foods were made; otherwise it is the plain way to the
    // food choice.
    if (PelmoraFoodData::checkPlayAllFoods() && !party)
        engine::log("EatLayer: the party screen cannot be built; the food choice instead");
    scene->addChild(party ? party : ChooseFood::create());
    fadeTo(scene);
}

void EatLayer::homeClick() {
    MyDialog* dialog = MyDialog::create(kHomeQuestion, MyDialog::twoBtnPath);
    engine::Scene* scene = getScene();
    if (!dialog || !scene)
        return;
    dialog->setCallback([this](MyDialog*, int result) {
        if (result != MyDialog::kFirstAnswer)
            return;
        m_studioLayer->setIsChange(true);
        handOverOnce(0.0f, [] {
            engine::Director::getInstance()->popToRootScene();
            fadeTo(SceneManager::createHomeScene());
        });
    });
    scene->addChild(dialog);
}

void EatLayer::saveAbumle() {
    setAllTouches(false);
    engine::Node* buttons = sceneNode("uiLayer");
    engine::Node* hint = sceneNode("centerCotatner");
    // The earlier state is noted and restored, since simply showing a node that was hidden before
    // would change the screen.
    const bool buttonsShown = buttons && buttons->isVisible();
    const bool hintShown = hint && hint->isVisible();
    if (buttons)
        buttons->setVisible(false);
    if (hint)
        hint->setVisible(false);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    engine::RenderTexture* photo =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (photo) {
        // This layer and its children are drawn alone, over a transparent ground.
        photo->beginWithClear(0, 0, 0, 0);
        visit(engine::Director::getInstance()->getRenderer(), engine::AffineTransform::IDENTITY);
        photo->end();
        // Drawing commands are queued, so they are carried out here, before setRender copies the
        // pixels into an image.
        engine::Director::getInstance()->flushRenderer();
    }
    if (buttons)
        buttons->setVisible(buttonsShown);
    if (hint)
        hint->setVisible(hintShown);
    AblumLayer* page = photo ? AblumLayer::create() : nullptr;
    if (!page) {
        engine::log("EatLayer: the photo page cannot be opened");
        setAllTouches(true);
        return;
    }
    addChild(page, kPhotoZOrder);
    page->setRender(photo);
    SoundPlayer::getInstance()->playEffect(kPopUpSound);
}

void EatLayer::logMissing(const std::string& name) {
    engine::log("EatLayer: the scene has no \"%s\"; the screen goes on without it", name.c_str());
}
