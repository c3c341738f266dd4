/*
 * Implements the scene tree: each node keeps its place relative to its parent, and world
 * transforms are computed on demand by walking up. Opacity and colour flow the other way, pushed
 * down to children whenever a value or a cascade flag changes. Life cycle calls also run from
 * parent to children, and m_running decides whether new children, actions and timers start at once
 * or wait for onEnter. Actions, timers and listeners live in the director's services, registered
 * under the node's address, so the destructor and cleanup have to withdraw them. Drawing sorts the
 * children lazily, then visits them around the node itself.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// unscheduleUpdate finds the per-frame timer by this key, so callers' own timers need other keys.
const char* const kUpdateKey = "__node_update";

// One counter serves all nodes. Later insertions and reorders get higher numbers, which settles
// the order of siblings with equal z.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() {
    ++s_liveCount;
}

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

// Children and components may outlive the node if something else holds them, so their back
// pointers are cleared here. onRemove runs while the owner is still set, but subclass parts of the
// owner are already destroyed by then, so it sees a plain Node.
Node::~Node() {
    --s_liveCount;
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    for (Node* child : m_children)
        child->setParent(nullptr);
    for (Component* component : m_components) {
        component->onRemove();
        component->setOwner(nullptr);
    }
    releaseAndNull(m_userObject);
}

// --- Transform ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    // Going through the virtual per-axis setters lets a subclass that overrides those see uniform
    // scaling too.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
}
void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
}
void Node::setRotation(float degrees) {
    m_rotationX = degrees;
}
void Node::setSkewX(float degrees) {
    m_skewX = degrees;
}
void Node::setSkewY(float degrees) {
    m_skewY = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    // Adding the anchor makes the position name the lower-left corner of an unscaled, unrotated
    // node: with position x 10 and anchor x 50, tx is 10 + 50 - 50 = 10. The pivot is still the
    // anchor, so at scale 2 tx becomes 60 - 100 = -40.
    if (m_ignoreAnchorPointForPosition)
        origin += anchor;

    // Clockwise degrees: x' = x cos + y sin, y' = -x sin + y cos.
    float radians = m_rotationX * kDegreesToRadians;
    float cosine = std::cos(radians), sine = std::sin(radians);
    // Rotation and scale multiplied out by hand, the usual case without skew. It equals the longer
    // product below when both skews are zero.
    AffineTransform rotateScale{
        cosine * m_scaleX, -sine * m_scaleX, sine * m_scaleY, cosine * m_scaleY, 0.0f, 0.0f};
    AffineTransform result = rotateScale;
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        AffineTransform skew{1.0f,
                             std::tan(m_skewY * kDegreesToRadians),
                             std::tan(m_skewX * kDegreesToRadians),
                             1.0f,
                             0.0f,
                             0.0f};
        AffineTransform rotate{cosine, -sine, sine, cosine, 0.0f, 0.0f};
        AffineTransform scale{m_scaleX, 0.0f, 0.0f, m_scaleY, 0.0f, 0.0f};
        // The rightmost factor applies first: scale, then skew, then rotation. Swapping them
        // changes the shape whenever the two scales differ.
        result = rotate * skew * scale;
    }
    // Pivot around the anchor, then place the anchor at the position.
    Vec2 pivot = result.applyToVector(anchor);
    // The translation is whatever brings the transformed anchor to the origin point. With anchor
    // (50, 50), scale 2 and position (300, 200), the pivot is (100, 100) and the translation (200,
    // 100), so the anchor lands on (300, 200).
    result.tx = origin.x - pivot.x;
    result.ty = origin.y - pivot.y;
    return result;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the nearest parent applies first and the root last.
    // Nothing is cached, so the cost grows with depth on every call.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The world position of the anchor itself comes out as (0, 0). convertToWorldSpaceAR adds the
    // same offset back before converting.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Only the node's own content size counts; children that reach beyond it do not widen the
    // result.
    return getNodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

// --- Order, visibility ----------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // A parent has to learn of the change to mark its list for sorting, and reorderChild also
    // renews the arrival number. Without a parent the value is just stored, and addChild(child)
    // picks it up later.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible)
            return false;
    }
    return true;
}

// --- Opacity and colour ------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    bool parentCascades = m_parent && m_parent->isCascadeOpacityEnabled();
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    updateDisplayedOpacity(parentCascades ? m_parent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow; the division rounds down. An
    // opacity of 128 under a parent showing 128 gives 16384 / 255 = 64.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacityEnabled) {
        for (Node* child : m_children)
            child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacityEnabled == enabled)
        return;
    m_cascadeOpacityEnabled = enabled;
    // The node's own displayed value does not depend on its flag, so only the children are
    // recomputed. Switching off hands them 255, which returns them to their own opacity.
    uint8_t passed = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    bool parentCascades = m_parent && m_parent->isCascadeColorEnabled();
    // White plays the part that 255 plays for opacity: it leaves the node's own colour unchanged.
    updateDisplayedColor(parentCascades ? m_parent->getDisplayedColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Each channel is scaled on its own and rounded down: 200 under a parent's 100 gives 20000 /
    // 255 = 78.
    m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parent.r / 255),
                               static_cast<uint8_t>(m_realColor.g * parent.g / 255),
                               static_cast<uint8_t>(m_realColor.b * parent.b / 255));
    if (m_cascadeColorEnabled) {
        for (Node* child : m_children)
            child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColorEnabled == enabled)
        return;
    m_cascadeColorEnabled = enabled;
    Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children)
        child->updateDisplayedColor(passed);
}

// --- Children ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps a z order that was set on the child before it was added.
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("addChild: ignoring a null child of node '%s'", m_name.c_str());
        return;
    }
    // A child is not moved from one parent to another; it must be removed from the old one first.
    if (child->m_parent) {
        logTagged(LogPriority::Warn, "engine", "addChild: node '%s' already has a parent",
                  child->m_name.c_str());
        return;
    }
    // The child is linked and has its displayed opacity and colour before it enters, so its entry
    // callbacks can rely on the parent and on those values.
    insertChild(child, localZOrder);
    child->updateDisplayedOpacity(m_cascadeOpacityEnabled ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColorEnabled ? m_displayedColor : Color3B::WHITE);
    if (m_running) {
        child->onEnter();
        // While the parent's own transition is still going on, this call is left to the parent's
        // onEnterTransitionDidFinish, which reaches the child later.
        if (m_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before adding, because onEnter may run inside addChild and look at the tag.
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // The child goes to the end of the list whatever its z. The flag makes the next
    // sortAllChildren, at the latest in visit, put it in its place; until then getChildren may be
    // out of order.
    m_reorderChildDirty = true;
    m_children.pushBack(child);
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->setParent(this);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name)
            return child;
        if (Node* found = child->findDescendantByName(name))
            return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent)
        root = root->m_parent;
    // The cast gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    // Only direct children are found; for other nodes the index is negative and nothing happens.
    long index = m_children.getIndex(child);
    if (index >= 0)
        detachChild(child, index, cleanup);
}

void Node::detachChild(Node* child, long index, bool cleanup) {
    child->retain();  // the exit callbacks may drop other references
    // The exit calls come while the parent link is still in place, so callbacks can still reach
    // the parent and the scene. Cleanup follows, then the link is cut.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->setParent(nullptr);
    // The callbacks may have reordered the list; find the child again.
    long current = m_children.getIndex(child);
    // A callback may already have taken the child out, in which case there is nothing left to
    // erase.
    if (current >= 0)
        m_children.erase(static_cast<size_t>(current));
    (void)index;
    // With no parent the child shows its own opacity and colour again.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    // This may destroy the child, so it must stay the last use of it.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> children(m_children);  // callbacks may touch the list
    for (Node* child : children) {
        // Removing an earlier sibling may have run a callback that detached this one or gave it to
        // another parent.
        if (child->m_parent == this)
            removeChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this)
        return;
    m_reorderChildDirty = true;
    // A new number puts the child after its siblings of equal z, even if z stays the same. With
    // arrivals 1, 2, 3 at one z, reordering the first makes it 4, and it is drawn last.
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_localZOrder = localZOrder;
}

void Node::sortAllChildren() {
    // visit calls this for each visible node on every pass, so an unchanged list must cost next to
    // nothing.
    if (!m_reorderChildDirty)
        return;
    std::vector<Node*> sorted = m_children.data();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder)
            return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    Vector<Node*> reordered;
    for (Node* child : sorted)
        reordered.pushBack(child);
    m_children.swap(reordered);
    m_reorderChildDirty = false;
}

// --- Life cycle
// -----------------------------------------------------------------------------------

void Node::onEnter() {
    m_transitionFinished = false;
    // Set before the children are entered: a child added by a callback in this loop is entered by
    // addChild and is not in the copy, so it enters once. Actions and timers started from
    // callbacks also begin unpaused.
    m_running = true;
    resume();
    Vector<Node*> children(m_children);
    for (Node* child : children) {
        // The loop runs over a copy because callbacks may change the list; the check skips
        // children that have left meanwhile.
        if (child->m_parent == this)
            child->onEnter();
    }
    Vector<Component*> components(m_components);
    for (Component* component : components)
        component->onEnter();
    if (m_onEnterCallback)
        m_onEnterCallback();
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    Vector<Node*> children(m_children);
    for (Node* child : children) {
        // A child that is not running has not entered, or has already exited, and must not be told
        // that its entrance is complete.
        if (child->m_parent == this && child->m_running)
            child->onEnterTransitionDidFinish();
    }
    if (m_onEnterTransitionDidFinishCallback)
        m_onEnterTransitionDidFinishCallback();
}

void Node::onExitTransitionDidStart() {
    // No state changes here: the node keeps running, with its actions and timers, until onExit.
    Vector<Node*> children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    }
    if (m_onExitTransitionDidStartCallback)
        m_onExitTransitionDidStartCallback();
}

void Node::onExit() {
    // The reverse of onEnter, where the callback comes last: here it comes first, while the node
    // is still running and not yet paused.
    if (m_onExitCallback)
        m_onExitCallback();
    pause();
    m_running = false;
    m_transitionFinished = false;
    Vector<Node*> children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this)
            child->onExit();
    }
    Vector<Component*> components(m_components);
    for (Component* component : components)
        component->onExit();
}

void Node::cleanup() {
    // Actions and timers are removed, not paused, so entering again does not bring them back. Pass
    // cleanup as false when removing a node that should carry on after being added again. Event
    // listeners are left alone; the destructor removes those.
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children(m_children);
    for (Node* child : children)
        child->cleanup();
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    // A pauseActions call outlasts leaving and re-entering the stage: only resumeActions clears
    // the flag, while timers and listeners resume regardless.
    if (!m_actionsPaused)
        getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Actions
// -----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // An action given to a node off stage is added paused and starts when onEnter calls resume.
    getActionManager()->addAction(action, this, !m_running || m_actionsPaused);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

void Node::pauseActions() {
    m_actionsPaused = true;
    getActionManager()->pauseTarget(this);
}

void Node::resumeActions() {
    m_actionsPaused = false;
    // Off stage only the flag is cleared; the actions wait for the resume in onEnter.
    if (m_running)
        getActionManager()->resumeTarget(this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers
// ------------------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // A timer set up before the node enters starts paused, and resume in onEnter sets it going.
    getScheduler()->schedule(std::move(callback), this, interval, Scheduler::REPEAT_FOREVER, 0.0f,
                             !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The delay is passed as the interval with zero repeats: the first call comes after one
    // interval, and no other follows. The scheduler's separate delay argument stays 0.
    getScheduler()->schedule(std::move(callback), this, delay, 0, 0.0f, !m_running, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node, which is why the destructor must unschedule
    // everything under this target.
    schedule([this](float dt) { update(dt); }, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// --- Components
// ----------------------------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    if (!component)
        return false;
    // Names are unique within a node, and the empty default name counts as one, so a second
    // unnamed component is refused.
    if (getComponent(component->getName())) {
        logTagged(LogPriority::Warn, "engine", "addComponent: '%s' already on node '%s'",
                  component->getName().c_str(), m_name.c_str());
        return false;
    }
    m_components.pushBack(component);
    // The owner is set before onAdd so that the hook can use it. On a running node onEnter follows
    // at once, since the node's own onEnter has already passed.
    component->setOwner(this);
    component->onAdd();
    if (m_running)
        component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : m_components) {
        if (component->getName() == name)
            return component;
    }
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    Component* component = getComponent(name);
    return component && removeComponent(component);
}

bool Node::removeComponent(Component* component) {
    if (!component || !m_components.contains(component))
        return false;
    // Keeps the component alive through its hooks and the erase. The hooks mirror addComponent,
    // with onExit before onRemove, and the owner is cleared only after both.
    component->retain();
    if (m_running)
        component->onExit();
    component->onRemove();
    component->setOwner(nullptr);
    m_components.eraseObject(component);
    component->release();
    return true;
}

void Node::removeAllComponents() {
    // Removal edits the member list, hence the copy. removeComponent checks membership again, so a
    // component already removed by another's hook is skipped.
    Vector<Component*> components(m_components);
    for (Component* component : components)
        removeComponent(component);
}

// --- Drawing
// ---------------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!m_visible)
        return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    const auto& children = m_children.data();
    size_t i = 0;
    // Relies on the sort just done: the first loop stops at the first child with z 0 or more, and
    // the second goes on from the same index. Children with z -1, 0 and 2 give the order -1, the
    // node itself, 0, 2.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) {
        children[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform);
}

void Node::draw(Renderer*, const AffineTransform&) {}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine
