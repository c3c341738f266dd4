/*
 * Pours a dragged item: touch moves of an inner MoveHideShade lead to a pose action, then to
 * pouring(), which swaps the pictures and runs the in-bowl action, and at last to fallEnd(). The
 * target rectangle and the in-bowl node and action have to be set before the drag reaches the
 * target. Node and action are held by reference count until releaseInBowl(), which is reached when
 * the pour ends, when the owner leaves the stage, on removal and on destruction.
 */
#include "common/DragFall.h"

#include "common/FrameStatus.h"
#include "common/MoveHideShade.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(DragFall)

const std::string DragFall::fallingAnimation = "pouring";

namespace {

const float kPourPoseDuration = 0.4f;
// Marks the pour on the in-bowl node, so that only it is stopped if the pour is cut short.
const int kInBowlTag = 5046;
const float kEmptyingDuration = 1.0f;
const engine::Vec2 kEmptiedInnerScale{0.7f, 0.5f};

// Null covers a missing owner, a missing child and a child of another type, so callers need a
// single test.
engine::ParticleSystem* particleOf(engine::Node* owner) {
    return owner ? dynamic_cast<engine::ParticleSystem*>(owner->getChildByName("particle"))
                 : nullptr;
}

}  // namespace

DragFall::~DragFall() {
    engine::releaseAndNull(m_frameStatus);
    releaseInBowl();
}

bool DragFall::init() {
    if (!LQComponent::init())
        return false;
    MoveHideShade* mover = MoveHideShade::create();
    if (!mover)
        return false;
    mover->setMoveType(0);
    addComponent(mover);
    mover->addListners("ComponentTouchMove",
                       [this](engine::Node*, LQComponent* sender, OperateListner*, const DynAny&) {
                           startPourWhenInside(sender);
                       });
    return true;
}

void DragFall::startPourWhenInside(LQComponent* sender) {
    auto* mover = static_cast<MoveHideShade*>(sender);
    engine::Node* owner = getOwner();
    if (!owner || !mover->checkInlimit())
        return;
    // Nothing here enables the mover again, so further touch moves cannot start a second pour.
    mover->setEnabled(false);
    owner->stopAllActions();
    engine::FiniteTimeAction* pose =
        m_frameStatus ? m_frameStatus->createAction(kPourPoseDuration, fallingAnimation) : nullptr;
    if (!pose) {
        engine::log("DragFall: \"%s\" has no \"%s\" pose, it stays where it is",
                    owner->getName().c_str(), fallingAnimation.c_str());
        return;
    }
    // The picture swap waits in the sequence until the pose is reached, 0.4 seconds later.
    owner->runAction(
        engine::Sequence::create(pose, engine::CallFunc::create([this] { pouring(); })));
}

void DragFall::onAdd() {
    LQComponent::onAdd();
    engine::Node* owner = getOwner();
    // A frame status given before the component is added is kept; otherwise one is made from the
    // owner's name.
    if (!m_frameStatus)
        setFrameStatus(FrameStatus::create(owner->getName()));
    owner->setOnExitCallback([this] { ownerLeftStage(); });
}

void DragFall::onRemove() {
    // The exit callback points at this component, which may not outlive the owner.
    if (getOwner())
        getOwner()->setOnExitCallback(nullptr);
    releaseInBowl();
    LQComponent::onRemove();
}

void DragFall::ownerLeftStage() {
    m_frameStatus->remove();
    releaseInBowl();
}

// The in-bowl action may move the owner, and so hold it: kept past the pour, it would keep
// the owner, this component and the whole screen alive.
void DragFall::releaseInBowl() {
    // The tag stops the pour alone and leaves other actions of the node running. It has to happen
    // before the node is released and the pointer nulled.
    if (m_inBowlNode && m_pourRunning)
        m_inBowlNode->stopActionByTag(kInBowlTag);
    m_pourRunning = false;
    engine::releaseAndNull(m_inBowlNode);
    engine::releaseAndNull(m_inBowlAction);
}

void DragFall::setFrameStatus(FrameStatus* frameStatus) {
    engine::assignRetained(m_frameStatus, frameStatus);
}

// Finds the mover that init() added, by its class name; the setters below therefore need a
// successful init().
MoveHideShade* DragFall::getMover() const {
    return static_cast<MoveHideShade*>(getComponent("MoveHideShade"));
}

void DragFall::setTargetRect(const engine::Rect& rect) {
    getMover()->setTarget(LQRect::create(rect));
}

void DragFall::setCheckPoint(const engine::Vec2& point) {
    getMover()->setCheckPoint(point);
}

// A null argument leaves the earlier value in place, so node and action may be given in separate
// calls, but null cannot clear them.
void DragFall::setInbow(engine::Node* node, engine::FiniteTimeAction* action) {
    if (node)
        engine::assignRetained(m_inBowlNode, node);
    if (action)
        engine::assignRetained(m_inBowlAction, action);
}

void DragFall::pouring() {
    engine::Node* owner = getOwner();
    if (!owner)
        return;
    showPouring();
    if (engine::Node* inner = owner->getChildByName("inner"))
        inner->runAction(
            engine::ScaleTo::create(kEmptyingDuration, kEmptiedInnerScale.x, kEmptiedInnerScale.y));
    if (m_inBowlAction)
        runInBowl();
}

void DragFall::runInBowl() {
    if (m_inBowlNode) {
        engine::Action* pour = m_inBowlNode->runAction(engine::Sequence::create(
            engine::Show::create(), m_inBowlAction, engine::CallFunc::create([this] {
                // Cleared before fallEnd(), whose releaseInBowl() would otherwise stop this
                // sequence from within its own last step.
                m_pourRunning = false;
                fallEnd();
            })));
        pour->setTag(kInBowlTag);
        m_pourRunning = true;
    } else {
        engine::log("DragFall: \"%s\" has an in-bowl action but no in-bowl node",
                    getOwner()->getName().c_str());
    }
    playSound();
    engine::ParticleSystem* particle = particleOf(getOwner());
    if (particle && !particle->isActive())
        particle->resetSystem();
    dispatcherEvent("FallThingstartFall");
}

void DragFall::fallEnd() {
    engine::ParticleSystem* particle = particleOf(getOwner());
    if (particle && particle->isActive())
        particle->stopSystem();
    stopSound();
    // The pour is over: nothing runs the in-bowl action again. Let go first, as a listener
    // may remove this component.
    releaseInBowl();
    dispatcherEvent("FallThingfallEnd");
}

void DragFall::showPouring() {
    setPouringLook(true);
}

void DragFall::hidePouring() {
    setPouringLook(false);
}

void DragFall::setPouringLook(bool pouring) {
    engine::Node* owner = getOwner();
    engine::Node* pouringPicture = owner ? owner->getChildByName("pouring") : nullptr;
    if (!pouringPicture)
        return;
    // The two looks are exact opposites: while pouring, the normal picture has opacity 0 and the
    // "pouring" child 255, and the other way round when it is hidden.
    uint8_t normalOpacity = pouring ? 0 : 255;
    if (engine::Node* noShade = owner->getChildByName("noshade")) {
        noShade->setOpacity(normalOpacity);
    } else {
        // Without a "noshade" child the owner itself is the normal picture. Cascading must be off,
        // or its opacity of 0 would hide the "pouring" child as well.
        owner->setCascadeOpacityEnabled(false);
        owner->setOpacity(normalOpacity);
    }
    pouringPicture->setOpacity(pouring ? 255 : 0);
}
