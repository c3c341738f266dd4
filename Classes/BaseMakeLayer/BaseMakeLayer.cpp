/*
 * Drives a making step in which ingredients are poured into a bowl and then stirred with a spoon.
 * createDraOperate raises the expected count for each pour and fallEnd counts the finished ones;
 * when the two match, the bowl moves and the spoon flies in. The spoon is dragged freely until it
 * reaches the bowl, where startStirring swaps the listeners so that moves call stir and a lifted
 * or still finger calls pauseStirring. When the mixture timer reports its end, mixEnd sends the
 * spoon away.
 */
#include "BaseMakeLayer/BaseMakeLayer.h"

#include <algorithm>

#include "common/ActionHelper.h"
#include "common/BezierCreator.h"
#include "common/DistanceToTarget.h"
#include "common/DragFall.h"
#include "common/FrameStatus.h"
#include "common/MoveHideShade.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "common/TimerChangeComponent.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kFlySeconds = 0.65f;
constexpr float kSpoonFlySeconds = 0.75f;
constexpr float kSpoonLeaveSeconds = 0.6f;
constexpr float kSpoonWaitSeconds = 0.4f;
constexpr float kToMixingPlaceSeconds = 0.8f;
constexpr float kToFinalPoseSeconds = 0.6f;
constexpr float kPulseSeconds = 0.17f;
constexpr float kPulseScale = 1.05f;
constexpr float kTiltSeconds = 0.2f;
constexpr float kMinimumDelay = 0.0001f;
constexpr float kRockAngle = 10.0f;
constexpr float kRockSeconds = 0.22f;
// A finger that has not moved the spoon for this long has stopped stirring.
constexpr float kStillSeconds = 0.2f;
// Marks the pending watch action, so that it can be found and cancelled without keeping a pointer
// to it.
constexpr int kStillWatchTag = 2223;
constexpr float kContainerLeaveSeconds = 0.6f;
constexpr float kDropHeight = 80.0f;
constexpr float kHintSeconds = 1.0f;
constexpr float kHintPause = 2.7f;

engine::Action* spinForever() {
    return engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f));
}

// Only the children (the picture without shadow among them) show while the node moves.
void hideOwnPicture(engine::Node* node) {
    // With cascading left on, the zero opacity would spread to the children and hide them as well.
    node->setCascadeOpacityEnabled(false);
    node->setOpacity(0);
}

}  // namespace

BaseMakeLayer::~BaseMakeLayer() {
    engine::releaseAndNull(m_mixAction);
}

void BaseMakeLayer::setMixAction(engine::Action* action) {
    // The action first runs when the player stirs, possibly long after this call, so the layer
    // holds its own reference until the destructor or the next setMixAction.
    engine::assignRetained(m_mixAction, action);
}

void BaseMakeLayer::inintNecessary(const std::string& sceneFile,
                                   const std::vector<std::string>& stagePictures) {
    loadStudioScene(sceneFile);
    // Kept for showSpoon, which hands the pictures to the mixture timer when the spoon is first
    // shown.
    m_stagePictures = stagePictures;
}

// --- Entering ------------------------------------------------------------------------------

void BaseMakeLayer::onEnter() {
    BaseStepLayer::onEnter();
    stopSceneParticles();
}

void BaseMakeLayer::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    flyInBowl();
    showNode("bowlUp", ActionHelper::kShowFromLeft, 0.0f);
}

void BaseMakeLayer::flyInBowl() {
    engine::Node* bowl = sceneNode("bowl");
    if (!bowl) {
        engine::log("BaseMakeLayer: the scene has no \"bowl\"");
        return;
    }
    // A "noshade" child stands in for the bowl's picture during the flight. Without one, the bowl
    // flies with its own picture and the arrival callback has nothing to swap back.
    engine::Node* noShade = bowl->getChildByName("noshade");
    if (noShade)
        hideOwnPicture(bowl);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBezier(
        bowl, bowl->getPosition(), ActionHelper::kShowFromLeft,
        [bowl, noShade] {
            if (!noShade)
                return;
            noShade->setVisible(false);
            bowl->setOpacity(255);
        },
        kFlySeconds);
    bowl->setVisible(true);
}

void BaseMakeLayer::showNode(const std::string& name, int direction, float delay) {
    if (!sceneNode(name))
        return;
    if (delay < kMinimumDelay) {
        flyIn(name, direction);
        return;
    }
    // The delayed call captures the name, not the node, and flyIn looks it up again, so a node
    // that has gone by then is skipped.
    ActionHelper::delayFunc(this, delay, [this, name, direction] { flyIn(name, direction); });
}

void BaseMakeLayer::flyIn(const std::string& name, int direction) {
    engine::Node* node = sceneNode(name);
    if (!node)
        return;
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBezier(node, node->getPosition(), direction, nullptr, kFlySeconds);
    node->setVisible(true);
}

// --- Pouring -------------------------------------------------------------------------------

DragFall* BaseMakeLayer::createDraOperate(engine::Node* node) {
    DragFall* fall = DragFall::create();
    fall->addListners("FallThingfallEnd",
                      [this](engine::Node* owner, LQComponent* sender, OperateListner* listener,
                             const DynAny&) { fallEnd(owner, sender, listener); });
    // The pouring area is measured once in world coordinates, so "limit" should already be in its
    // final place when this runs.
    if (engine::Node* limit = sceneNode("limit"))
        fall->setTargetRect(NodeHelper::getNodeRectInWorld(limit));
    else
        engine::log("BaseMakeLayer: the scene has no \"limit\"; nothing can be poured");
    // The hint has done its job the moment the player finds the bowl.
    fall->getMover()->addListners("ComponentTouchMove", [this](engine::Node*, LQComponent* sender,
                                                               OperateListner*, const DynAny&) {
        if (static_cast<MoveHideShade*>(sender)->checkInlimit())
            stopPrompt();
    });
    // Counted even when no node is given, so each call must lead to one finished pour or the spoon
    // will not come. Create all the operations before the first pour ends: after one call and one
    // pour the counts already match at 1.
    ++m_expectedCount;
    if (!node)
        return fall;
    node->addComponent(fall);
    fall->getFrameStatus()->setSearchAction(m_studioLayer->getAction());
    return fall;
}

// The callback enables dragging when the container arrives, so fall has to outlive the flight. It
// must already be attached to a node; without an owner nothing flies and arrived is not called.
void BaseMakeLayer::flyInContainer(DragFall* fall, std::function<void()> arrived) {
    engine::Node* container = fall->getOwner();
    if (!container)
        return;
    SoundPlayer::getInstance()->playEffect("sound/ingredients_fly_in.mp3");
    ActionHelper::showBezier(
        container, container->getPosition(), ActionHelper::kShowFromRight,
        [fall, arrived = std::move(arrived)] {
            fall->setEnabled(true);
            if (arrived)
                arrived();
        },
        kFlySeconds);
    container->setVisible(true);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
}

void BaseMakeLayer::startDragHint(const std::vector<engine::Vec2>& path) {
    engine::Node* finger = sceneNode("finger");
    if (!finger)
        return;
    engine::Node* down = sceneNode("down");
    auto markDown = [down](bool shown) -> engine::FiniteTimeAction* {
        // The sequence runs on the finger, so the marker has to be reached through a targeted
        // action.
        if (!down)
            return nullptr;
        return engine::TargetedAction::create(
            down, shown ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
                        : engine::Hide::create());
    };
    if (down)
        down->setVisible(true);
    // Ends the loop of an earlier call, so that two hints do not pull the finger along different
    // paths.
    finger->stopAllActions();
    // The file keeps the finger hidden until it has something to show.
    finger->setVisible(true);
    // The zero-length fades switch the finger on and off at once. One turn takes 1 s along the
    // path and 2.7 s of pause, 3.7 s in all.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        markDown(true), engine::FadeTo::create(0.0f, 255),
        BezierCreator::createAction(path, kHintSeconds), markDown(false),
        engine::FadeTo::create(0.0f, 0), engine::DelayTime::create(kHintPause))));
}

void BaseMakeLayer::sendContainerAway(engine::Node* container, float wait) {
    container->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([=] {
            // Started beside the departure and not chained before it: both last 0.6 s, so the
            // container straightens up while it leaves.
            container->runAction(engine::RotateTo::create(kContainerLeaveSeconds, 0.0f));
            ActionHelper::hide(container, ActionHelper::kShowFromRight, nullptr, true,
                               kContainerLeaveSeconds);
        })));
}

// The first three steps take no time: they make the node opaque, shrink it to 0.3 and lift it by
// 80. It then falls the same 80 in 0.4 s, ending where it began, and grows to full size in 0.15 s.
engine::FiniteTimeAction* BaseMakeLayer::vanillaDrop() {
    return engine::Sequence::create(engine::FadeTo::create(0.0f, 255),
                                    engine::ScaleTo::create(0.0f, 0.3f),
                                    engine::MoveBy::create(0.0f, engine::Vec2(0, kDropHeight)),
                                    engine::MoveBy::create(0.4f, engine::Vec2(0, -kDropHeight)),
                                    engine::ScaleTo::create(0.15f, 1.0f));
}

void BaseMakeLayer::fallEnd(engine::Node*, LQComponent*, OperateListner*) {
    stopPrompt();
    ++m_pouredCount;
    m_studioLayer->playNodeSound("bowl");
    pulse("bowl");
    pulse("bowlUp");
    // Only the pour that makes the counts equal goes on. With three expected, the first and second
    // pours stop here and the third sets the bowl and spoon moving after 0.4 s.
    if (m_pouredCount != m_expectedCount)
        return;
    // The spoon sets off as the bowl starts moving; it does not wait for the bowl.
    ActionHelper::delayFunc(this, kSpoonWaitSeconds, [this] {
        moveBowl("mixPos", kToMixingPlaceSeconds);
        showSpoon();
    });
}

// Both scales are absolute, so the node ends at 1.0 whatever its scale was before; the swell and
// return take 0.34 s together.
void BaseMakeLayer::pulse(const std::string& name) {
    if (engine::Node* node = sceneNode(name))
        node->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                     engine::ScaleTo::create(kPulseSeconds, 1.0f)));
}

// The bowl and its front rim are separate nodes, so they get the same pose and duration to stay
// together.
void BaseMakeLayer::moveBowl(const std::string& pose, float duration) {
    moveToPose("bowl", pose, duration);
    moveToPose("bowlUp", pose, duration);
}

void BaseMakeLayer::moveToPose(const std::string& name, const std::string& pose, float duration) {
    engine::Node* node = sceneNode(name);
    if (!node)
        return;
    FrameStatus* status = FrameStatus::create(name);
    status->setSearchAction(m_studioLayer->getAction());
    // When no action comes back for the pose, the node simply stays where it is.
    if (engine::FiniteTimeAction* move = status->createAction(duration, pose))
        node->runAction(move);
}

// --- The spoon -----------------------------------------------------------------------------

void BaseMakeLayer::showSpoon() {
    engine::Node* mixLayer = sceneNode("mixLayer");
    // Built only once, so showing the spoon again would not add a second timer or a second end
    // listener. Without a "mixLayer" there is no timer, and so nothing here would call mixEnd.
    if (!m_mixtureTimer && mixLayer) {
        m_mixtureTimer = TimerChangeComponent::create();
        m_mixtureTimer->setFrameFile(m_stagePictures);
        m_mixtureTimer->setDelayPerUnit(kStageSeconds);
        mixLayer->addComponent(m_mixtureTimer);
        m_mixtureTimer->addListners(
            "TimerChangeEnd",
            [this](engine::Node* owner, LQComponent* sender, OperateListner* listener,
                   const DynAny&) { mixEnd(owner, sender, listener); });
    }
    engine::Node* spoon = sceneNode("spoon");
    if (!spoon) {
        engine::log("BaseMakeLayer: the scene has no \"spoon\"");
        return;
    }
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBackInOut(
        spoon, spoon->getPosition(), ActionHelper::kShowFromRight, [this] { spoonArrived(); },
        kSpoonFlySeconds);
    spoon->setVisible(true);
}

// Called when the spoon's flight ends, so it cannot be dragged by this mover while it is still
// flying in.
void BaseMakeLayer::spoonArrived() {
    if (engine::Node* prompt = sceneNode("mixPrompt")) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        prompt->runAction(spinForever());
    }
    engine::Node* spoon = sceneNode("spoon");
    engine::Node* stirArea = sceneNode("spoonLImit");
    if (!stirArea) {
        engine::log("BaseMakeLayer: the scene has no \"spoonLImit\"; the spoon cannot stir");
        return;
    }
    // One world rectangle serves both the distance measure and the mover, so the tilt and the test
    // for reaching the bowl refer to the same area.
    const engine::Rect stirRect = NodeHelper::getNodeRectInWorld(stirArea);

    m_spoonDistance = DistanceToTarget::create();
    m_spoonDistance->setCheckPoint(m_spoonCheckPoint);
    m_spoonDistance->setTargetRect(stirRect);
    m_spoonDistance->addListners(
        "MoveDistancePercent",
        [this](engine::Node* owner, LQComponent*, OperateListner*, const DynAny& data) {
            // The clamp keeps the tilt between none and m_spoonTilt. With a tilt of 20, a reported
            // 0.5 gives 10 degrees and 1.4 still gives 20.
            owner->setRotation(std::clamp(data.get<float>(), 0.0f, 1.0f) * m_spoonTilt);
        });
    spoon->addComponent(m_spoonDistance);

    m_spoonMover = MoveHideShade::create();
    m_spoonMover->setTarget(LQRect::create(stirRect));
    m_spoonMover->setCheckPoint(m_spoonCheckPoint);
    m_spoonMover->setMoveType(0);
    spoon->addComponent(m_spoonMover);
    // The listener is passed along so that startStirring can switch off this very one once the
    // spoon has arrived.
    m_spoonMover->addListners("ComponentTouchMove",
                              [this](engine::Node*, LQComponent*, OperateListner* listener,
                                     const DynAny&) { approachBowl(listener); });
}

void BaseMakeLayer::approachBowl(OperateListner* listener) {
    if (m_spoonMover->checkInlimit()) {
        startStirring(listener);
        return;
    }
    // Moves arrive many times during a drag; the flag makes sure the distance updates are started
    // only once.
    if (!m_measuringDistance) {
        m_measuringDistance = true;
        m_spoonDistance->startUpdate();
    }
}

// Turns the approach into stirring. It is meant to run once, as it adds listeners that stay on the
// mover.
void BaseMakeLayer::startStirring(OperateListner* approachListener) {
    engine::Node* spoon = m_spoonMover->getOwner();
    if (engine::Node* stirringPose = spoon->getChildByName("mixing")) {
        hideOwnPicture(spoon);
        stirringPose->setVisible(true);
    }
    showStirringPictures();
    // Paused before the rotation below, because the distance listener also sets the spoon's
    // rotation and would work against it.
    m_spoonDistance->pauseUpdate();
    m_measuringDistance = false;
    spoon->runAction(engine::RotateTo::create(kTiltSeconds, m_spoonTilt));
    // The rim covers the spoon from now on.
    if (engine::Node* rim = sceneNode("bowlUp"); rim && rim->getParent())
        rim->getParent()->reorderChild(rim, kBowlRimZOrder);

    // Left enabled, this listener would come back here on each move inside the area and add the
    // stirring listeners again.
    approachListener->setEnable(false);
    m_spoonMover->setBrintTop(false);
    if (spoon->getParent())
        spoon->getParent()->reorderChild(spoon, 0);
    // From now on the spoon stays under the finger but never leaves the bowl.
    m_spoonMover->setMoveType(1);
    m_spoonMover->addListners(
        "ComponentTouchMove",
        [this](engine::Node*, LQComponent*, OperateListner*, const DynAny&) { stir(); });
    // A cancelled touch must pause the stirring just like a lifted finger, or the sound and the
    // timer would run on.
    for (const char* key : {"ComponentTouchEnd", "ComponentTouchCancle"}) {
        m_spoonMover->addListners(key, [this](engine::Node*, LQComponent*, OperateListner*,
                                              const DynAny&) { pauseStirring(); });
    }
}

void BaseMakeLayer::showStirringPictures() {
    if (engine::Node* mixing = sceneNode("mixing"))
        mixing->setVisible(true);
    if (engine::Node* mixing0 = sceneNode("mixing0")) {
        mixing0->setOpacity(0);
        mixing0->setVisible(true);
        // Waits 0.2 s and fades for 0.2 s, so the picture is fully opaque 0.4 s after stirring
        // starts.
        mixing0->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                    engine::FadeTo::create(0.2f, 255)));
    }
}

// Runs on every touch move, so its steps have to bear being repeated while stirring is already
// under way.
void BaseMakeLayer::stir() {
    watchForStillFinger();
    m_spoonMover->playSound();
    if (m_mixtureTimer)
        m_mixtureTimer->start();
    engine::Node* mixLayer = sceneNode("mixLayer");
    if (m_mixAction && mixLayer) {
        // An action may be run only once while it is active, so the first move starts it and later
        // ones resume it from where pauseStirring left it.
        if (!m_mixActionStarted) {
            m_mixActionStarted = true;
            m_mixAction->setTag(kMixActionTag);
            mixLayer->runAction(m_mixAction);
        } else {
            mixLayer->resumeActions();
        }
    }
    scaleBowl();
    if (engine::Node* prompt = sceneNode("mixPrompt")) {
        prompt->stopAllActions();
        prompt->setVisible(false);
    }
}

// A finger resting on the spoon, or moving where the spoon cannot follow, sends no more
// moves; the stirring pauses as if the finger had lifted.
void BaseMakeLayer::watchForStillFinger() {
    // Each move cancels the previous watch and starts a new one. With moves at 0, 0.1 and 0.25 s,
    // the pause comes at 0.45 s, 0.2 s after the last.
    stopActionByTag(kStillWatchTag);
    engine::Action* watch =
        engine::Sequence::create(engine::DelayTime::create(kStillSeconds),
                                 engine::CallFunc::create([this] { pauseStirring(); }));
    watch->setTag(kStillWatchTag);
    runAction(watch);
}

// A finger that rests and then lifts gets here twice, first from the watch and then from the touch
// end, so a second call must do no harm. It relies on the spoon's components still being set.
void BaseMakeLayer::pauseStirring() {
    stopActionByTag(kStillWatchTag);
    m_spoonDistance->pauseUpdate();
    m_measuringDistance = false;
    m_spoonMover->stopSound();
    if (m_mixtureTimer)
        m_mixtureTimer->stop();
    scaleBackBowl();
    engine::Node* mixLayer = sceneNode("mixLayer");
    // This pauses every action on "mixLayer", not only the mixing one.
    if (m_mixAction && mixLayer)
        mixLayer->pauseActions();
}

void BaseMakeLayer::mixEnd(engine::Node*, LQComponent*, OperateListner*) {
    // The watch must go first: if it fired after the spoon had left, pauseStirring would use
    // component pointers that are null by then.
    stopActionByTag(kStillWatchTag);
    if (m_spoonMover)
        m_spoonMover->setEnabled(false);
    moveBowl("addPos", kToFinalPoseSeconds);
    // The cast gives null both when the node is missing and when it is not a particle system; the
    // burst is then skipped, but the sound request still follows.
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(sceneNode("mixEndPraticle")))
        burst->resetSystem();
    m_studioLayer->playNodeSound("mixEndPraticle");
    engine::Node* spoon = sceneNode("spoon");
    if (!spoon)
        return;
    // The spoon takes its components along when it goes.
    ActionHelper::hide(
        spoon, ActionHelper::kShowFromRight,
        [this] {
            // These are plain pointers to components that leave with the spoon, so they are
            // cleared to avoid pointing at something gone.
            m_spoonMover = nullptr;
            m_spoonDistance = nullptr;
        },
        true, kSpoonLeaveSeconds);
}

// --- Buttons -------------------------------------------------------------------------------

void BaseMakeLayer::touchEnd(engine::ui::Widget* widget) {
    // The text may stand anywhere in the name, and widgets without it do not rock.
    if (!widget || widget->getName().find("rote") == std::string::npos)
        return;
    ActionHelper::stopActionsToRest(widget);
    // A tap during a running rock would otherwise start the next one from a tilted position, and
    // the tilt could build up over several taps.
    widget->setRotation(0.0f);
    widget->runAction(ActionHelper::createRoteAction(kRockAngle, kRockSeconds));
}
