/*
 * Carries a list item through a pull: it leaves the list's content for the topmost node, follows
 * the finger, and on release is either reported to the list or glided home. The remembered home
 * parent doubles as the "pulled" flag, so it is set when the pull starts and cleared only once the
 * item is back in its slot. While the glide runs, further moves, drops and pulls are ignored.
 */
#include "common/MoveSprite.h"

#include "common/LQPolygon.h"
#include "common/MyScollView.h"
#include "common/NodeHelper.h"
#include "engine/actions/Actions.h"

namespace KDS {

namespace {

constexpr int kGlideTag = 0x5d1de;

// The node everything else on the screen is drawn under.
engine::Node* topOf(engine::Node* node) {
    while (node->getParent())
        node = node->getParent();
    return node;
}

}  // namespace

MoveSprite* MoveSprite::create(const std::string& file) {
    return engine::createWithInit<MoveSprite>(file);
}

MoveSprite::~MoveSprite() {
    engine::releaseAndNull(m_target);
    engine::releaseAndNull(m_homeParent);
}

void MoveSprite::setTarget(LQPolygon* target) {
    engine::assignRetained(m_target, target);
}

engine::Vec2 MoveSprite::getCheckPointInWorld() const {
    return convertToWorldSpace(NodeHelper::getNodeCenterLocal(const_cast<MoveSprite*>(this)));
}

void MoveSprite::tapped(MyScollView* list) {
    // An item still in its slot can be reported too, if its centre lies in the target there;
    // otherwise moveBack returns at once because nothing was pulled.
    drop(list);
}

void MoveSprite::pullStarted(const engine::Vec2& touchStart, const engine::Vec2& finger) {
    if (m_gliding || isPulled() || !getParent())
        return;
    engine::Node* top = topOf(this);
    if (top == this)
        return;
    // With the item at world (100, 50) and the touch at (90, 40) the offset is (10, 10); a finger
    // at (200, 100) then puts the item at (210, 110).
    m_grabOffset = getParent()->convertToWorldSpace(getPosition()) - touchStart;
    // Parent, position and order must be saved before the re-adding below changes them.
    engine::assignRetained(m_homeParent, getParent());
    m_homePosition = getPosition();
    m_homeZOrder = getLocalZOrder();
    // Its list clips what it holds: the pulled item leaves it to stay visible over the screen.
    NodeHelper::reAddNode(this, top);
    setLocalZOrder(kPulledZOrder);
    placeUnder(finger);
}

void MoveSprite::pullMoved(const engine::Vec2& finger) {
    if (isPulled() && !m_gliding)
        placeUnder(finger);
}

void MoveSprite::placeUnder(const engine::Vec2& finger) {
    setPosition(getParent()->convertToNodeSpace(finger + m_grabOffset));
}

void MoveSprite::pullEnded(MyScollView* list) {
    if (isPulled() && !m_gliding)
        drop(list);
}

void MoveSprite::pullCancelled() {
    moveBack();
}

void MoveSprite::drop(MyScollView* list) {
    if (m_target && m_target->containsPoint(getCheckPointInWorld()))
        list->reportItem(this);
    else
        moveBack();
}

void MoveSprite::moveBack() {
    if (!isPulled() || m_gliding)
        return;
    m_gliding = true;
    // The slot is converted through world space, because the glide runs in the top node's
    // coordinates.
    engine::Vec2 home =
        getParent()->convertToNodeSpace(m_homeParent->convertToWorldSpace(m_homePosition));
    stopActionByTag(kGlideTag);
    engine::Action* glide =
        engine::Sequence::create(engine::MoveTo::create(kGlideSeconds, home),
                                 engine::CallFunc::create([this] { takeSlotAgain(); }));
    glide->setTag(kGlideTag);
    runAction(glide);
}

void MoveSprite::takeSlotAgain() {
    // Leaving the parent may drop the last reference; this one holds the item until its home has
    // it again.
    retain();
    removeFromParentAndCleanup(false);
    setPosition(m_homePosition);
    m_homeParent->addChild(this, m_homeZOrder);
    engine::releaseAndNull(m_homeParent);
    m_gliding = false;
    release();
}

}  // namespace KDS
