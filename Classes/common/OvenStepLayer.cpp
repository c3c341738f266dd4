/*
 * Carries the shared course of an oven screen: prepareOven() locks the button, closeDoor() shuts
 * the door and unlocks it, the first release reaches the screen's startBaking(), startOven()
 * starts sound and light, and openDoor() ends the sound. The steps build on each other in that
 * order. Scene nodes are looked up by name at each use, and a missing door, light or button just
 * skips its part.
 */
#include "common/OvenStepLayer.h"

#include "common/ActionHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CheckBox.h"

namespace {

constexpr float kWiggleDistance = 10.0f;
constexpr float kWiggleSeconds = 0.35f;
constexpr float kLightFrameSeconds = 0.15f;

}  // namespace

void OvenStepLayer::prepareOven() {
    if (engine::ui::Widget* button = ovenButton())
        button->setEnabled(false);
    else
        engine::log("%s: the scene has no oven button \"button\"", m_screenName);
    takeScenePrompt();
    stopSceneParticles();
}

engine::ui::Widget* OvenStepLayer::ovenButton() const {
    // Null both when the node is missing and when it is not a widget.
    return dynamic_cast<engine::ui::Widget*>(sceneNode("button"));
}

void OvenStepLayer::closeDoor() {
    // Ten points right and ten back take 0.7 seconds a round and leave no drift. The prompt is
    // used unchecked, so it has to be set by now.
    m_prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kWiggleSeconds, engine::Vec2(kWiggleDistance, 0)),
        engine::MoveBy::create(kWiggleSeconds, engine::Vec2(-kWiggleDistance, 0)))));
    m_prompt->setVisible(true);
    if (engine::Node* open = sceneNode("open"))
        open->setVisible(false);
    if (engine::Node* close = sceneNode("close"))
        close->setVisible(true);
    m_studioLayer->playNodeSound("close");
    if (engine::ui::Widget* button = ovenButton())
        button->setEnabled(true);
}

void OvenStepLayer::touchEnd(engine::ui::Widget* widget) {
    // Nothing clears m_baking again, so a layer bakes once even if its button is enabled later.
    if (widget->getName() != "button" || m_baking)
        return;
    m_baking = true;
    startBaking(widget);
}

void OvenStepLayer::startOven(engine::ui::Widget* button) {
    // The press squashes the button; it must not stay squashed.
    ActionHelper::stopActionsToRest(button);
    stopPrompt();
    m_loopSoundId = m_studioLayer->playNodeSound("button");
    // The button runs this action itself, so the captured pointer is still valid when the call
    // comes.
    button->runAction(engine::CallFunc::create([button] { button->setEnabled(false); }));
    if (engine::Node* light = sceneNode("light")) {
        light->setVisible(true);
        light->runAction(engine::RepeatForever::create(ActionHelper::framesOrWait(
            {"png/Fruit Tart/3/fire0.png", "png/Fruit Tart/3/fire1.png"}, kLightFrameSeconds)));
    }
}

void OvenStepLayer::openDoor() {
    if (auto* button = dynamic_cast<engine::ui::CheckBox*>(sceneNode("button")))
        button->setSelected(!button->isSelected());
    if (engine::Node* close = sceneNode("close")) {
        close->stopAllActions();
        close->setVisible(false);
    }
    SoundPlayer::getInstance()->stopEffectLoop(m_loopSoundId);
    // Forgets the id, so that a sound already stopped is not addressed again.
    m_loopSoundId = -1;
    m_studioLayer->playNodeSound("open");
    if (engine::Node* open = sceneNode("open"))
        open->setVisible(true);
}
