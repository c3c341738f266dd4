/*
 * Plays the pouring step. The bowl and the shell move in side by side; once the bowl has arrived,
 * preparePour hangs a DragFall component on it, and from then on that component drives the step.
 * The action given to setInbow runs the stream and fills the shell, while the two listeners empty
 * the bowl and later send it away. The shell's move to the middle then ends in the burst and the
 * change to the bake screen.
 */
#include "FruitTartPour/FruitTartPour.h"

#include "FruitTartBake/FruitTartBake.h"
#include "common/ActionHelper.h"
#include "common/DragFall.h"
#include "common/FrameStatus.h"
#include "common/NodeHelper.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kBowlInSeconds = 0.7f;
constexpr float kShellFlySeconds = 0.65f;
constexpr float kHintSeconds = 1.3f;
constexpr float kStreamFrameSeconds = 0.15f;
// Counted from the start of the pour's action, the filling begins to show in the shell at 1.0 s
// and is full at 1.0 + 1.5 = 2.5 s, when the stream stops.
constexpr float kFillWait = 1.0f;
constexpr float kFillSeconds = 1.5f;
constexpr float kEmptyingWait = 0.2f;
constexpr float kEmptyingSeconds = 2.0f;
constexpr float kAfterPourWait = 0.3f;
constexpr float kLeaveSeconds = 0.6f;
constexpr float kShellScale = 1.15f;
constexpr float kBakeScreenWait = 1.0f;
constexpr int kStreamTag = 4801;

}  // namespace

bool FruitTartPour::init() {
    if (!BaseStepLayer::init())
        return false;
    loadStudioScene(kSceneFile);
    takeScenePrompt();
    stopSceneParticles();
    addStartOverButton();
    return true;
}

void FruitTartPour::onEnterTransitionDidFinish() {
    BaseStepLayer::onEnterTransitionDidFinish();
    engine::Node* bowl = sceneNode("mixThing");
    if (bowl) {
        // preparePour hangs on the end of this sequence, so the bowl cannot be grabbed while it is
        // still sliding in.
        bowl->runAction(
            engine::Sequence::create(poseOrWait("mixThing", "moveEnd", kBowlInSeconds),
                                     engine::CallFunc::create([this] { preparePour(); })));
    } else {
        engine::log("FruitTartPour: the scene has no mixing bowl \"mixThing\"");
    }
    SoundPlayer::getInstance()->playEffect("sound/ingredients_fly_in.mp3");
    if (engine::Node* shell = sceneNode("bow")) {
        ActionHelper::showBezier(shell, shell->getPosition(), ActionHelper::kShowFromLeft, nullptr,
                                 kShellFlySeconds);
        shell->setVisible(true);
    } else {
        engine::log("FruitTartPour: the scene has no tart shell \"bow\"");
    }
}

// The bowl is in its place: from now on it can be dragged and poured.
void FruitTartPour::preparePour() {
    // The bowl is used below without a null check because this method is called from an action
    // that the bowl itself runs.
    engine::Node* bowl = sceneNode("mixThing");
    engine::Node* filling = sceneNode("mixThingInbowl");
    engine::Node* limit = sceneNode("limit");
    // Returning here leaves the bowl without its component, so it cannot be dragged and no hint is
    // shown.
    if (!filling || !limit) {
        engine::log("FruitTartPour: without \"mixThingInbowl\" and \"limit\" nothing can pour");
        return;
    }
    startHint();
    DragFall* fall = DragFall::create();
    fall->setInbow(filling,
                   engine::Sequence::create(engine::CallFunc::create([this] { streamStart(); }),
                                            engine::DelayTime::create(kFillWait),
                                            engine::FadeTo::create(kFillSeconds, 255),
                                            engine::CallFunc::create([this] { streamEnd(); })));
    // The area is worked out in world space at this moment; moving "limit" afterwards would not
    // move the place where the bowl pours.
    fall->setTargetRect(NodeHelper::getNodeRectInWorld(limit));
    bowl->addComponent(fall);
    fall->getFrameStatus()->setSearchAction(m_studioLayer->getAction());
    fall->addListners("FallThingstartFall",
                      [this](engine::Node* owner, LQComponent*, OperateListner*, const DynAny&) {
                          pourStarted(owner);
                      });
    fall->addListners("FallThingfallEnd", [this](engine::Node* owner, LQComponent*, OperateListner*,
                                                 const DynAny&) { pourFinished(owner); });
}

// The finger shows the way from where it stands to the filling's place in the shell.
void FruitTartPour::startHint() {
    engine::Node* filling = sceneNode("mixThingInbowl");
    engine::Node* fingerParent = m_prompt->getParent();
    if (!fingerParent || !filling->getParent())
        return;
    // The finger and the filling may have different parents, so the filling's position goes to
    // world space first and then into the space of the finger's parent.
    const engine::Vec2 target = fingerParent->convertToNodeSpace(
        filling->getParent()->convertToWorldSpace(filling->getPosition()));
    ActionHelper::runBezierMoveHideAction(m_prompt, m_prompt->getPosition(), target, kHintSeconds);
    m_prompt->setVisible(true);
}

void FruitTartPour::streamStart() {
    engine::Node* stream = sceneNode("pour0");
    if (!stream) {
        engine::log("FruitTartPour: the scene has no stream \"pour0\"");
        return;
    }
    stream->setVisible(true);
    // The loop has no end of its own. The tag lets streamEnd stop just this action.
    engine::Action* flowing = engine::RepeatForever::create(
        ActionHelper::framesOrWait({"", "png/cookies/2/pour1.png"}, kStreamFrameSeconds, stream));
    flowing->setTag(kStreamTag);
    stream->runAction(flowing);
}

void FruitTartPour::streamEnd() {
    if (engine::Node* stream = sceneNode("pour0")) {
        stream->stopActionByTag(kStreamTag);
        stream->setVisible(false);
    }
    if (engine::Node* bowl = sceneNode("mixThing")) {
        // pourStarted hides the same node at the end of its own sequence; hiding it here too means
        // that no filling shows in the bowl once the stream has stopped.
        if (engine::Node* inner = bowl->getChildByName("inner"))
            inner->setVisible(false);
    }
}

void FruitTartPour::pourStarted(engine::Node* bowl) {
    stopPrompt();
    engine::Node* inner = bowl->getChildByName("inner");
    if (!inner) {
        engine::log("FruitTartPour: the mixing bowl has no filling \"inner\"");
        return;
    }
    // The filling runs out with the stream, not at the pour's own pace.
    inner->stopAllActions();
    // From the start of this sequence the filling shrinks between 0.2 s and 2.2 s and is then
    // hidden. It shrinks more in height (0.5) than in width (0.7).
    inner->runAction(engine::Sequence::create(engine::DelayTime::create(kEmptyingWait),
                                              engine::ScaleTo::create(kEmptyingSeconds, 0.7f, 0.5f),
                                              engine::Hide::create()));
}

void FruitTartPour::pourFinished(engine::Node* bowl) {
    ActionHelper::delayFunc(this, kAfterPourWait, [this, bowl] {
        // The bowl turns back to zero degrees during the same 0.6 s in which it leaves.
        bowl->runAction(engine::RotateTo::create(kLeaveSeconds, 0.0f));
        ActionHelper::hide(bowl, ActionHelper::kShowFromRight, nullptr, true, kLeaveSeconds);
        engine::Node* shell = sceneNode("bow");
        if (!shell) {
            // Without a shell the step still goes on, after the time the shell's move would have
            // taken.
            ActionHelper::delayFunc(this, kLeaveSeconds, [this] { burstAndBake(); });
            return;
        }
        ActionHelper::toVisibleCentre(shell, kLeaveSeconds, kShellScale,
                                      [this] { burstAndBake(); });
    });
}

void FruitTartPour::burstAndBake() {
    playSceneBurst();
    // The one second wait gives the burst time to play, and the bake screen is created only when
    // it is over.
    handOverOnce(kBakeScreenWait, [] {
        engine::Director::getInstance()->replaceScene(createScene<FruitTartBake>());
    });
}
