/*
 * Lets a component react to keyed events, timers, touches and its owner's sound. A companion node,
 * added to the owner as a child, passes on its enter and exit callbacks, and these resume and
 * pause the timers. onAdd() connects companion, sound and sub-components to the owner; onRemove()
 * undoes this and drops the listeners, while the sub-components stay in the map and are attached
 * again at the next onAdd(). dispatcherEvent() hands a key, with data through
 * dispatcherEventWithData(), to the listeners registered for it.
 */
#include "common/LQComponent.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/studio/AudioComponent.h"

DYN_IMPLEMENT_CLASS(LQComponent)

namespace {

const char* const kAudioNodeName = "Audio";

}  // namespace

LQComponent::LQComponent() {
    engine::Director* director = engine::Director::getInstance();
    m_dispatcher = director->getEventDispatcher();
    m_scheduler = director->getScheduler();
}

LQComponent::~LQComponent() {
    // Timer and touch callbacks point at this component; none may outlive it.
    m_scheduler->unscheduleAllForTarget(this);
    if (m_touchListener) {
        m_dispatcher->removeEventListener(m_touchListener);
        engine::releaseAndNull(m_touchListener);
    }
    // The owner may still hold the companion, whose callbacks capture this, so they are cleared
    // before the reference goes.
    if (m_companion) {
        m_companion->setOnEnterTransitionDidFinishCallback(nullptr);
        m_companion->setOnExitTransitionDidStartCallback(nullptr);
        engine::releaseAndNull(m_companion);
    }
    for (auto& [name, component] : m_subComponents)
        component->release();
    releaseSound();
}

bool LQComponent::init() {
    // The name is the key in a parent's sub-component map, so two of one class need different
    // names to sit under one parent.
    setName(getClassInfo()->getClassName());
    m_companion = engine::Node::create();
    m_companion->retain();
    m_companion->setOnEnterTransitionDidFinishCallback([this] { onResume(); });
    m_companion->setOnExitTransitionDidStartCallback([this] { onPause(); });
    return true;
}

void LQComponent::setEnabled(bool enabled) {
    engine::Component::setEnabled(enabled);
    if (m_touchListener)
        m_touchListener->setEnabled(enabled);
    for (auto& [name, component] : m_subComponents)
        component->setEnabled(enabled);
}

void LQComponent::onAdd() {
    engine::Component::onAdd();
    engine::Node* owner = getOwner();
    findSound();
    if (!m_companion->getParent())
        owner->addChild(m_companion);
    // Made once and kept across removals. The base createLis() returns null, which leaves the
    // component without touch handling. Here the listener is only created; setTouchPorit()
    // registers it.
    if (!m_touchListener) {
        m_touchListener = createLis();
        if (m_touchListener) {
            m_touchListener->retain();
            m_touchListener->setEnabled(isEnabled());
        }
    }
    for (auto& [name, component] : m_subComponents) {
        if (!component->getOwner())
            owner->addComponent(component);
    }
}

void LQComponent::onRemove() {
    // Listeners do not survive a removal and must be added again afterwards.
    m_listeners.clear();
    stopSound();
    engine::Component::onRemove();
    m_dispatcher->pauseEventListenersForTarget(m_companion);
    engine::Node* owner = getOwner();
    if (m_companion->getParent() == owner)
        owner->removeChild(m_companion);
    // A dying owner detaches every component itself and must not see its list change meanwhile.
    if (!ownerIsBeingDestroyed()) {
        for (auto& [name, component] : m_subComponents) {
            // The map keeps its own reference, so a detached sub-component lives on.
            if (component->getOwner())
                component->getOwner()->removeComponent(component);
        }
    }
    releaseSound();
}

bool LQComponent::ownerIsBeingDestroyed() const {
    // A count of zero means the last reference is gone and the owner is being destroyed.
    return getOwner() && getOwner()->getReferenceCount() == 0;
}

void LQComponent::onResume() {
    // New timers read this flag as well, so one scheduled during a pause starts paused.
    m_resumed = true;
    m_scheduler->resumeTarget(this);
}

void LQComponent::onPause() {
    m_resumed = false;
    m_scheduler->pauseTarget(this);
}

void LQComponent::setTouchPorit(int priority) {
    if (!m_touchListener)
        return;
    // Taken out first so that it returns under the new priority; the reference from onAdd() keeps
    // it alive in between.
    m_dispatcher->removeEventListener(m_touchListener);
    m_dispatcher->addEventListenerWithFixedPriority(m_touchListener, priority);
}

engine::EventListenerTouchOneByOne* LQComponent::createLis() {
    return nullptr;
}

// --- Listeners -------------------------------------------------------------------------------

OperateListner* LQComponent::addListners(const std::string& key, OperateCallback callback) {
    OperateListner* listener = OperateListner::create(key, std::move(callback));
    addListners(listener);
    return listener;
}

void LQComponent::addListners(OperateListner* listener) {
    if (listener)
        m_listeners.pushBack(listener);
}

void LQComponent::removeListner(OperateListner* listener, bool all) {
    removeListnersWhere([listener](OperateListner* each) { return each == listener; }, all);
}

void LQComponent::removeListner(const std::string& key, bool all) {
    removeListnersWhere([&key](OperateListner* each) { return each->getKey() == key; }, all);
}

void LQComponent::removeListnersWhere(const std::function<bool(OperateListner*)>& matches,
                                      bool all) {
    // erase() shifts the next listener into i, so i advances only without a match. For keys A, A,
    // B and a search for A with all set, index 0 is erased twice, then B is passed. Without all,
    // the second A stays.
    for (size_t i = 0; i < m_listeners.size();) {
        if (!matches(m_listeners.at(i))) {
            ++i;
            continue;
        }
        m_listeners.erase(i);
        if (!all)
            return;
    }
}

void LQComponent::dispatcherEvent(const std::string& key) {
    dispatcherEventWithData(key, DynAny());
}

void LQComponent::dispatcherEventWithData(const std::string& key, const DynAny& data) {
    // A disabled component drops the event; it is not kept for later.
    if (!isEnabled())
        return;
    engine::Node* owner = getOwner();
    engine::traceEvent("component", {{"key", key}, {"owner", owner ? owner->getName() : ""}});
    if (m_listeners.size() == 0)
        return;
    // The copy holds its own references: callbacks may add or remove listeners, their own
    // included, and may even remove this component from its owner.
    retain();
    const engine::Vector<OperateListner*> listeners(m_listeners);
    // A listener removed during the round is still called from the copy, and an added one waits
    // for the next event. One disabled meanwhile is skipped, since getEnable() is asked at its
    // turn.
    for (OperateListner* listener : listeners) {
        if (listener->getEnable() && listener->getKey() == key && listener->getCallBack())
            listener->getCallBack()(owner, this, listener, data);
    }
    release();
}

// --- Sub-components --------------------------------------------------------------------------

void LQComponent::addComponent(engine::Component* component) {
    if (!component)
        return;
    auto* lqComponent = dynamic_cast<LQComponent*>(component);
    if (!lqComponent) {
        engine::log("err =======%s not LQComponent=====", component->getName().c_str());
        return;
    }
    // The first holder of a name stays; a second is logged and refused, and no reference to it is
    // taken.
    if (m_subComponents.count(lqComponent->getName())) {
        engine::log("err =======%s已存在=====", lqComponent->getName().c_str());
        return;
    }
    lqComponent->retain();
    m_subComponents[lqComponent->getName()] = lqComponent;
    // Without an owner yet, onAdd() attaches it later.
    if (getOwner())
        getOwner()->addComponent(lqComponent);
}

LQComponent* LQComponent::getComponent(const std::string& name) const {
    auto found = m_subComponents.find(name);
    return found == m_subComponents.end() ? nullptr : found->second;
}

// --- Sound -----------------------------------------------------------------------------------

void LQComponent::findSound() {
    // Depth first: the scene files put a node's sound on a child, but a container may hold it
    // one level further down.
    engine::Node* audioNode = getOwner()->findDescendantByName(kAudioNodeName);
    // No such node, or no audio component on it, leaves m_audio null, and playSound() then does
    // nothing.
    auto* audio = audioNode ? dynamic_cast<engine::AudioComponent*>(
                                  audioNode->getComponent(engine::AudioComponent::NAME))
                            : nullptr;
    // The node may leave the tree while this component still wants to stop its sound.
    engine::assignRetained(m_audio, audio);
}

void LQComponent::releaseSound() {
    engine::releaseAndNull(m_audio);
    m_soundPlaying = false;
    m_effectId = -1;
}

void LQComponent::playSound() {
    if (!m_audio || m_soundPlaying)
        return;
    // A sound that does not loop leaves m_soundPlaying false, so a further call plays it again.
    if (!m_audio->isLoop()) {
        m_effectId = m_audio->play();
        return;
    }
    m_soundPlaying = true;
    // An id left by pauseSound() means a paused loop to resume; stopSound() resets it to -1 so the
    // next call starts afresh.
    if (m_effectId != -1)
        m_audio->resume();
    else
        m_effectId = m_audio->play();
}

void LQComponent::pauseSound() {
    if (m_audio && m_effectId != -1)
        m_audio->pause();
    m_soundPlaying = false;
}

void LQComponent::stopSound() {
    if (m_audio)
        m_audio->stop();
    m_soundPlaying = false;
    m_effectId = -1;
}

// --- Timers ----------------------------------------------------------------------------------

void LQComponent::schedule(std::function<void(float)> callback, float interval,
                           const std::string& key) {
    m_scheduler->schedule(std::move(callback), this, interval, !m_resumed, key);
}

void LQComponent::scheduleOnce(std::function<void(float)> callback, float delay,
                               const std::string& key) {
    // No repeats follow the first call, which comes once the delay has passed.
    m_scheduler->schedule(std::move(callback), this, 0.0f, 0, delay, !m_resumed, key);
}

void LQComponent::unSchedule(const std::string& key) {
    // The key counts only together with this component, so two components can use the same key.
    m_scheduler->unschedule(key, this);
}

bool LQComponent::isSchedule(const std::string& key) const {
    return m_scheduler->isScheduled(key, this);
}
