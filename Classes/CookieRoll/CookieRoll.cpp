/*
 * Rolls out the dough by letting prepared actions run only while the player works the pin. init
 * gives each dough picture two parallel sequences, one for its shape and one for its opacity, and
 * onEnter pauses them. Dragging the pin over the dough resumes them and letting go pauses them, so
 * the dough needs 7.8 seconds of rolling in all, however often the player stops. The sequences
 * report through changeFunc: stage 0 turns the pin, and stage 3 removes it and hands over to
 * CookieCut.
 */
#include "CookieRoll/CookieRoll.h"

#include <string>
#include <vector>

#include "CookieCut/CookieCut.h"
#include "PelmoraFoodData.h"
#include "common/ActionHelper.h"
#include "common/FrameStatus.h"
#include "common/LQPolygon.h"
#include "common/MoveHideShade.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/fx/ParticleSystem.h"

DYN_IMPLEMENT_CLASS(CookieRoll)

namespace {

// Seconds of rolling per stretch of the dough, and half of it for each cross-fade.
constexpr float kStretch = 2.6f;
constexpr float kFade = 1.3f;
// Halfway through a cross-fade the new picture stands at 215 and the old one near 128, so the
// dough stays well covered.
constexpr uint8_t kFadeInFrom = 175;
constexpr float kEntrySeconds = 0.75f;
constexpr float kLeaveSeconds = 0.6f;
constexpr float kResetRaise = 60.0f;
constexpr float kShakeDistance = 5.0f;
constexpr float kShakeStep = 0.05f;
constexpr float kShakePause = 2.0f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kTurnAngle = -90.0f;
constexpr int kStarsZOrder = 50;
constexpr float kCuttingWait = 0.6f;
// Both the index of the last picture and the stage that ends the rolling. Only picture 3's fade
// reports stage 3, so init has to reach that picture.
constexpr int kLastStage = 3;

std::string doughPicture(int k) {
    return "dough" + std::to_string(k);
}

std::string poseName(int k) {
    return std::to_string(k);
}

}  // namespace

bool CookieRoll::init() {
    // Unlike the cutting screen, this one fails without its scene.
    if (!BaseStepLayer::init() || !loadStudioScene(kSceneFile))
        return false;
    const std::vector<std::string> pictures = PelmoraFoodData::getRollCookie();
    for (int k = 0; k < kDoughPictures; ++k) {
        engine::Node* dough = sceneNode(doughPicture(k));
        if (!dough) {
            engine::log("CookieRoll: the scene has no \"%s\"", doughPicture(k).c_str());
            continue;
        }
        // With fewer flavour pictures than dough nodes, the remaining nodes keep what the scene
        // gave them.
        if (k < static_cast<int>(pictures.size()))
            m_studioLayer->changeNode(doughPicture(k), pictures[k]);
        FrameStatus* poses = FrameStatus::create(doughPicture(k));
        poses->setSearchAction(m_studioLayer->getAction());
        // Both sequences run on the same node, so pausing that node stops shape and opacity
        // together and they cannot drift apart.
        dough->runAction(shapeSequence(k, poses));
        dough->runAction(fadeSequence(k));
    }
    addStartOverButton();
    return true;
}

engine::FiniteTimeAction* CookieRoll::stageCall(int stage) {
    return engine::CallFunc::create([this, stage] { changeFunc(stage); });
}

// Picture k waits for the pictures before it, then stretches into pose k and (but the last)
// on into pose k + 1; the first only stretches into pose 1.
engine::FiniteTimeAction* CookieRoll::shapeSequence(int k, FrameStatus* poses) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (k == 0) {
        steps = {poses->createActionOrWait(kStretch, poseName(1)), stageCall(0)};
    } else {
        // The integer division is intended: pictures 0 to 3 give 0, 0, 1 and 1 stretches of
        // waiting. Picture 2 thus waits 2.6 seconds, reaches pose 2 at 5.2 and pose 3 at 7.8, in
        // step with picture 1, which reaches pose 2 at 5.2 as well.
        steps.push_back(engine::DelayTime::create(static_cast<float>(k / 2) * kStretch));
        steps.push_back(poses->createActionOrWait(kStretch, poseName(k)));
        if (k < kLastStage) {
            steps.push_back(poses->createActionOrWait(kStretch, poseName(k + 1)));
            steps.push_back(stageCall(k));
        }
    }
    return engine::Sequence::create(steps);
}

// Picture k fades in from 175 during [1.3 (2k - 1), 1.3 (2k)] and, but the last, out during
// [1.3 (2k + 1), 1.3 (2k + 2)]; the first only fades out during [1.3, 2.6].
engine::FiniteTimeAction* CookieRoll::fadeSequence(int k) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (k > 0) {
        // Picture 3 waits 1.3 × 5 = 6.5 seconds, jumps to 175, is full at 7.8 and then reports
        // stage 3, which ends the rolling.
        steps = {engine::DelayTime::create(kFade * static_cast<float>(2 * k - 1)),
                 engine::FadeTo::create(0.0f, kFadeInFrom), engine::FadeTo::create(kFade, 255),
                 stageCall(k)};
    }
    if (k < kLastStage) {
        // For picture 1, full at 2.6 seconds, this holds it until 3.9 and fades it out by 5.2,
        // just while picture 2 fades in.
        steps.push_back(engine::DelayTime::create(kFade));
        steps.push_back(engine::FadeTo::create(kFade, 0));
        steps.push_back(engine::Hide::create());
    }
    return engine::Sequence::create(steps);
}

void CookieRoll::onEnter() {
    BaseStepLayer::onEnter();
    // The dough grows only while it is rolled.
    setDoughRunning(false, false);
}

// Pauses or resumes rather than stops, so each sequence goes on from where it was. Nodes missing
// from the scene are skipped.
void CookieRoll::setDoughRunning(bool running, bool withGroup) {
    std::vector<std::string> names;
    for (int k = 0; k < kDoughPictures; ++k)
        names.push_back(doughPicture(k));
    if (withGroup)
        names.push_back("dough");
    for (const std::string& name : names) {
        engine::Node* node = sceneNode(name);
        if (node && running)
            node->resumeActions();
        else if (node)
            node->pauseActions();
    }
}

// The entry is a chain: the text drops in, then the pin, and only then can the pin be dragged.
// Without a text the pin comes at once, so the step can still be played.
void CookieRoll::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    SoundPlayer::getInstance()->playEffect("sound/ingredients_fly_in.mp3");
    if (engine::Node* reset = sceneNode("btn_reset"))
        reset->setPositionY(reset->getPositionY() + kResetRaise);
    engine::Node* text = sceneNode("text");
    if (!text) {
        bringPin();
        return;
    }
    ActionHelper::showBackInOut(
        text, text->getPosition(), ActionHelper::kShowFromTop, [this] { bringPin(); },
        kEntrySeconds);
    text->setVisible(true);
}

void CookieRoll::bringPin() {
    engine::Node* pin = sceneNode("tool");
    if (!pin) {
        engine::log("CookieRoll: the scene has no rolling pin \"tool\"");
        return;
    }
    ActionHelper::showBackInOut(
        pin, pin->getPosition(), ActionHelper::kShowFromRight, [this] { pinArrived(); },
        kEntrySeconds);
    pin->setVisible(true);
}

// The mover is added only now, so the pin cannot be grabbed while it slides in.
void CookieRoll::pinArrived() {
    engine::Node* pin = sceneNode("tool");
    engine::Node* area = sceneNode(doughPicture(0));
    shakePin();
    m_pinMover = MoveHideShade::create();
    m_pinMover->setMoveType(0);
    // Measured before any rolling, so the target is the unstretched first picture.
    if (area)
        m_pinMover->setTarget(LQRect::create(NodeHelper::getNodeRectInWorld(area)));
    auto callback = [this](engine::Node* node, LQComponent* component, OperateListner* listener,
                           const DynAny&) { toucComponetCallback(node, component, listener); };
    // The keys must match the mover's event names letter by letter, odd spelling included. A
    // cancelled touch is handled like a normal release.
    for (const char* key : {"ComponentTouchMove", "ComponentTouchEnd", "ComponentTouchCancle"})
        m_pinMover->addListners(key, callback);
    pin->addComponent(m_pinMover);
}

void CookieRoll::shakePin() {
    engine::Node* pin = sceneNode("tool");
    if (!pin)
        return;
    // Called again after each release that missed the dough; the tag keeps a second shake from
    // running on top of the first.
    pin->stopActionByTag(kShakeTag);
    engine::Action* shake = engine::RepeatForever::create(
        engine::Sequence::create(ActionHelper::createShakeAction(kShakeDistance, kShakeStep),
                                 engine::DelayTime::create(kShakePause)));
    shake->setTag(kShakeTag);
    pin->runAction(shake);
}

// --- Rolling -------------------------------------------------------------------------------

void CookieRoll::toucComponetCallback(engine::Node* node, LQComponent*, OperateListner* listener) {
    const std::string& key = listener->getKey();
    if (key == "ComponentTouchMove") {
        if (m_pinMover->checkInlimit())
            rollOnTheDough();
        // Stops the shake on any drag, even one that has not reached the dough yet.
        node->stopActionByTag(kShakeTag);
        return;
    }
    m_pinMover->pauseSound();
    // Only this end of the touch pauses the dough; while the finger rests on the pin without
    // moving, the rolling goes on.
    setDoughRunning(false, true);
    // Move type 0 means the pin has not reached the dough yet, so it shakes again to invite
    // another try.
    if (m_pinMover->getMoveType() == 0)
        shakePin();
}

// Runs on every move event over the dough. The move type and the renamed text make the one-time
// steps happen once; the sound and the resuming are simply repeated.
void CookieRoll::rollOnTheDough() {
    if (m_pinMover->getMoveType() == 0) {
        m_pinMover->getOwner()->stopActionByTag(kShakeTag);
        if (engine::Node* arrow = sceneNode("title_v"))
            ActionHelper::showScaleArrow(arrow);
        // From now on the pin stays on the dough.
        m_pinMover->setMoveType(1);
    }
    m_pinMover->playSound();
    if (engine::Node* text = sceneNode("text")) {
        // Under the new name the next move event no longer finds the text, so it is sent away only
        // once.
        text->setName("text1");
        ActionHelper::hide(text, ActionHelper::kShowFromTop, nullptr, true, kLeaveSeconds);
    }
    setDoughRunning(true, true);
}

// --- Stages --------------------------------------------------------------------------------

void CookieRoll::changeFunc(int stage) {
    engine::log("==%d", stage);
    engine::traceEvent("stage", {{"screen", "CookieRoll"}, {"stage", std::to_string(stage)}});
    if (stage == 0)
        turnThePin();
    else if (stage == kLastStage)
        rollingDone();
}

void CookieRoll::turnThePin() {
    if (engine::Node* arrow = sceneNode("title_v")) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
    if (engine::Node* arrow = sceneNode("title_h"))
        ActionHelper::showScaleArrow(arrow);
    if (engine::Node* pin = sceneNode("tool"))
        pin->runAction(engine::RotateBy::create(kTurnSeconds, kTurnAngle));
}

void CookieRoll::rollingDone() {
    // From here on touchEnd ignores the start-over button.
    m_rolled = true;
    engine::Node* dough = sceneNode("dough");
    if (dough) {
        // The group may be caught in the middle of an action, so its scale is put back to 1.
        dough->stopAllActions();
        dough->setScale(1.0f);
    }
    if (engine::Node* arrow = sceneNode("title_h")) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
    if (engine::Node* pin = sceneNode("tool")) {
        // The sound must stop before the components are removed, because the mover is not to be
        // used after that; the pointer is cleared for the same reason.
        if (m_pinMover)
            m_pinMover->stopSound();
        pin->removeAllComponents();
        m_pinMover = nullptr;
        ActionHelper::hide(pin, ActionHelper::kShowFromRight, nullptr, true, kLeaveSeconds);
    }
    if (dough)
        addStars(dough);
    SoundPlayer::getInstance()->playEffect("sound/other/draw_success.mp3");
    handOverOnce(kCuttingWait,
                 [] { engine::Director::getInstance()->replaceScene(createScene<CookieCut>()); });
}

void CookieRoll::addStars(engine::Node* dough) {
    engine::ParticleSystem* stars =
        engine::ParticleSystem::createWithFile("particle/start_1.plist");
    if (!stars) {
        engine::log("CookieRoll: no stars \"particle/start_1.plist\"");
        return;
    }
    // The stars are children of the screen, not of the dough, so the dough's centre goes through
    // world space into the screen's own.
    const engine::Vec2 centre = dough->convertToWorldSpace(NodeHelper::getNodeCenterLocal(dough));
    stars->setPosition(convertToNodeSpace(centre));
    addChild(stars, kStarsZOrder);
}

// --- Buttons -------------------------------------------------------------------------------

void CookieRoll::touchEnd(engine::ui::Widget* widget) {
    // Rolling starts over on a fresh screen; once the dough is rolled it is too late.
    if (widget->getName() == "btn_reset" && !m_rolled && !isLeaving())
        engine::Director::getInstance()->replaceScene(createScene<CookieRoll>());
}
