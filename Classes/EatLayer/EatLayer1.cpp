/*
 * Runs the party, where several foods are eaten from one table. It builds on EatLayer: init adds
 * one eating sprite per food, entry flies them in one after another, and the last landing brings
 * the buttons, the hint and then the inherited beginEating. Bites, the share check and the ending
 * are the base's, while goOn is replaced for "btn_next". Beside this, danceForEver repeats a timer
 * of its own that switches the crowd's animation.
 */
#include "EatLayer/EatLayer1.h"

#include <string>
#include <vector>

#include "ChangeLoading.h"
#include "ChooseFood.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kDanceNames[EatLayer1::kDances] = {"Animation2", "Animation3", "Animation4",
                                                     "Animation5"};

engine::Node* childNamed(engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

engine::Node* EatLayer1::food(unsigned index) const {
    return sceneNode("food" + std::to_string(index));
}

bool EatLayer1::init() {
    if (!initScreen(kSceneFile, kEatenShare))
        return false;
    const std::vector<std::string> pictures = PelmoraFoodData::getAllEatPath();
    const auto plates = PelmoraFoodData::getAllPlatePath();
    for (unsigned index = 0; index < PelmoraFoodData::FOOD_COUNT; ++index) {
        engine::Node* holder = food(index);
        if (!holder)
            logMissing("food" + std::to_string(index));
        if (auto* plate = dynamic_cast<engine::Sprite*>(childNamed(holder, "plates"));
            plate && !plates[index].empty())
            plate->setTexture(plates[index]);
        // A disabled widget takes no touches, which leaves them to the food.
        if (auto* cover = dynamic_cast<engine::ui::Widget*>(childNamed(holder, "food_0")))
            cover->setEnabled(false);
        // Added for every index even without its holder, because a sprite's place in the list is
        // its food index in beginEating. With no holder the sprite hangs on the screen itself.
        addEatSprite(pictures[index], childNamed(holder, "food"), holder);
    }
    return true;
}

void EatLayer1::onEnterTransitionDidFinish() {
    // Not EatLayer's entry, which would fly in "foodCotainer" and its own buttons.
    enterCommon();
    if (m_flownIn)
        return;
    m_flownIn = true;
    m_studioLayer->playNodeSound("eat_again");
    SoundPlayer::getInstance()->playBackGroundMusic(kMusic);
    SoundPlayer::getInstance()->playEffect(kSwishSound);
    if (engine::Node* back = sceneNode("btn_pre"))
        back->setPositionY(back->getPositionY() + kPreRaise);
    for (unsigned index = 0; index < PelmoraFoodData::FOOD_COUNT; ++index) {
        const bool last = index + 1 == PelmoraFoodData::FOOD_COUNT;
        // Flights start at 0, 0.5 and 1.0 seconds and take 0.65 each, so the last food lands at
        // 1.65 with the others already down; its landing alone calls buttonsIn.
        ActionHelper::delayFunc(this, kFlightGap * static_cast<float>(index), [this, index, last] {
            SoundPlayer::getInstance()->playEffect(kFlyInSound);
            flyIn(food(index), "food" + std::to_string(index), [this, last] {
                if (last)
                    buttonsIn();
            });
        });
    }
    danceForEver();
}

void EatLayer1::buttonsIn() {
    enter(sceneNode("btn_home"), ActionHelper::kShowFromLeft);
    enter(sceneNode("btn_camer"), ActionHelper::kShowFromRight);
    ActionHelper::delayFunc(this, kHintDelay, [this] {
        SoundPlayer::getInstance()->playEffect(kFlyInSound);
        engine::Node* hint = sceneNode("tap_eat");
        if (!hint)
            logMissing("tap_eat");
        enter(hint, ActionHelper::kShowFromTop, [this] { beginEating(); });
    });
}

void EatLayer1::danceForEver() {
    // Checked before the timer starts, so a missing crowd is logged once instead of every 2.5
    // seconds.
    auto* crowd = dynamic_cast<engine::Armature*>(sceneNode("people"));
    if (!crowd) {
        logMissing("people");
        return;
    }
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kDanceGap), engine::CallFunc::create([this] { dance(); }))));
}

void EatLayer1::dance() {
    // Stepped before use: from 0 the first dance is Animation3, then 4 and 5, and 3 + 1 wraps to 0
    // for Animation2.
    m_danceCounter = (m_danceCounter + 1) % kDances;
    if (auto* crowd = dynamic_cast<engine::Armature*>(sceneNode("people")))
        crowd->getAnimation()->play(kDanceNames[m_danceCounter], -1, 0);
}

void EatLayer1::goOn() {
    ChangeLoading::curtainThenFade([] {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ChooseFood::create());
        return scene;
    });
}
