#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

void forEachInTree(Node* target, bool recursive, const std::function<void(Node*)>& visit) {
    visit(target);
    if (!recursive)
        return;
    for (Node* child : target->getChildren())
        forEachInTree(child, true, visit);
}

}  // namespace

struct EventDispatcher::Impl {
    struct Candidate {
        EventListener* listener;
        unsigned registrationId;
    };

    // The listeners asked for one event, in the order they are asked. They are retained for
    // the whole dispatch so that a callback removing one cannot free it under our feet.
    struct Round {
        std::vector<Candidate> candidates;
        Round() = default;
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
        ~Round() {
            for (const Candidate& candidate : candidates)
                candidate.listener->release();
        }
    };

    using Wanted = std::function<bool(const EventListener*)>;

    std::vector<EventListener*> listeners;  // retained, in registration order
    size_t sceneGraphCount = 0;
    unsigned lastRegistrationId = 0;

    void collect(Round& round, const Wanted& wanted) const;
    void appendTopMostFirst(Node* node, const Wanted& wanted,
                            std::vector<EventListener*>& ordered) const;
    void forget(EventListener* listener);
    static bool canHear(const Candidate& candidate);
    void forgetClaims();

    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
};

// Fixed priorities below 0 first, then the scene graph from the top-most node down, then
// fixed priorities above 0; lower numbers first and ties in registration order.
void EventDispatcher::Impl::collect(Round& round, const Wanted& wanted) const {
    std::vector<EventListener*> before, sceneGraph, after;
    for (EventListener* listener : listeners) {
        if (!listener->m_node && wanted(listener))
            (listener->m_fixedPriority < 0 ? before : after).push_back(listener);
    }
    auto byFixedPriority = [](const EventListener* a, const EventListener* b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byFixedPriority);
    std::stable_sort(after.begin(), after.end(), byFixedPriority);
    // Listeners of nodes outside the running scene are never reached.
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && sceneGraphCount > 0)
        appendTopMostFirst(scene, wanted, sceneGraph);

    round.candidates.reserve(before.size() + sceneGraph.size() + after.size());
    auto append = [&round](const std::vector<EventListener*>& group) {
        for (EventListener* listener : group) {
            listener->retain();
            round.candidates.push_back({listener, listener->m_registrationId});
        }
    };
    append(before);
    append(sceneGraph);
    append(after);
}

// The reverse of visit(): children in front (z >= 0) from the last drawn, the node itself,
// then the children behind it (negative z). One node's listeners keep registration order.
void EventDispatcher::Impl::appendTopMostFirst(Node* node, const Wanted& wanted,
                                               std::vector<EventListener*>& ordered) const {
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren().data();
    size_t behind = 0;
    while (behind < children.size() && children[behind]->getLocalZOrder() < 0)
        ++behind;
    for (size_t i = children.size(); i > behind; --i)
        appendTopMostFirst(children[i - 1], wanted, ordered);
    for (EventListener* listener : node->m_eventListeners) {
        if (wanted(listener))
            ordered.push_back(listener);
    }
    for (size_t i = behind; i > 0; --i)
        appendTopMostFirst(children[i - 1], wanted, ordered);
}

// Takes a listener out of the registry and drops the registry's reference.
void EventDispatcher::Impl::forget(EventListener* listener) {
    if (listener->m_node) {
        std::erase(listener->m_node->m_eventListeners, listener);
        --sceneGraphCount;
    }
    std::erase(listeners, listener);
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->release();
}

// Listeners removed during the dispatch (even if added again since) are not called again.
bool EventDispatcher::Impl::canHear(const Candidate& candidate) {
    const EventListener* listener = candidate.listener;
    return listener->m_registered && listener->m_registrationId == candidate.registrationId &&
           !listener->m_paused && listener->m_enabled && listener->checkAvailable();
}

void EventDispatcher::Impl::forgetClaims() {
    for (EventListener* listener : listeners) {
        if (listener->m_type == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed = false;
    }
}

void EventDispatcher::Impl::dispatchTouch(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    if (code == Code::BEGAN)
        forgetClaims();  // one finger: a new touch starts with nobody holding it
    Round round;
    collect(round, [](const EventListener* listener) {
        return listener->m_type == EventListener::Type::TouchOneByOne;
    });
    Touch* touch = event->getTouch();
    for (const Candidate& candidate : round.candidates) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(candidate.listener);
        if (!canHear(candidate) || (code != Code::BEGAN && !listener->m_claimed))
            continue;
        event->m_currentTarget = listener->m_node;
        if (code == Code::BEGAN) {
            listener->m_claimed = listener->onTouchBegan(touch, event);
            if (!listener->m_claimed)
                continue;
        } else {
            const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                   : code == Code::ENDED ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
            if (callback)
                callback(touch, event);
        }
        if (listener->m_swallowTouches)
            break;
    }
    event->m_currentTarget = nullptr;
    if (code == Code::ENDED || code == Code::CANCELLED)
        forgetClaims();
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* event) {
    Round round;
    collect(round, [](const EventListener* listener) {
        return listener->m_type == EventListener::Type::Keyboard;
    });
    for (const Candidate& candidate : round.candidates) {
        if (!canHear(candidate))
            continue;
        auto* listener = static_cast<EventListenerKeyboard*>(candidate.listener);
        const auto& callback =
            event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        event->m_currentTarget = listener->m_node;
        if (callback)
            callback(event->getKeyCode(), event);
    }
    event->m_currentTarget = nullptr;
}

void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
    Round round;
    collect(round, [event](const EventListener* listener) {
        return listener->m_type == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(listener)->getEventName() ==
                   event->getEventName();
    });
    for (const Candidate& candidate : round.candidates) {
        if (!canHear(candidate))
            continue;
        event->m_currentTarget = candidate.listener->m_node;
        static_cast<EventListenerCustom*>(candidate.listener)->invoke(event);
    }
    event->m_currentTarget = nullptr;
}

// --- Registry ------------------------------------------------------------------------------

EventDispatcher::EventDispatcher() : m_impl(new Impl) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    delete m_impl;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) {
        logTagged(LogPriority::Warn, "engine",
                  "addEventListenerWithSceneGraphPriority: %s; ignored",
                  !listener || !node ? "null listener or node" : "listener already registered");
        return;
    }
    addToRegistry(listener, node, 0);
    listener->m_paused = !node->isRunning();
    node->m_eventListeners.push_back(listener);
    ++m_impl->sceneGraphCount;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->m_registered || priority == 0) {
        logTagged(LogPriority::Warn, "engine", "addEventListenerWithFixedPriority: %s; ignored",
                  !listener                ? "null listener"
                  : listener->m_registered ? "listener already registered"
                                           : "priority 0 is the scene graph's");
        return;
    }
    addToRegistry(listener, nullptr, priority);
}

void EventDispatcher::addToRegistry(EventListener* listener, Node* node, int fixedPriority) {
    listener->retain();
    listener->m_registered = true;
    listener->m_registrationId = ++m_impl->lastRegistrationId;
    listener->m_node = node;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
    m_impl->listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->m_registered)
        m_impl->forget(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this](Node* node) {
        std::vector<EventListener*> bound = node->m_eventListeners;
        for (EventListener* listener : bound)
            m_impl->forget(listener);
    });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    all.swap(m_impl->listeners);
    m_impl->sceneGraphCount = 0;
    for (EventListener* l : all) {
        if (l->m_node)
            l->m_node->m_eventListeners.clear();
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this, paused](Node* node) {
        for (EventListener* listener : node->m_eventListeners)
            listener->m_paused = paused;
    });
}

// --- Dispatch ------------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event)
        return;
    switch (event->getType()) {
        case Event::Type::Touch:
            if (m_enabled && !Director::getInstance()->isInTransition())
                m_impl->dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            if (m_enabled)
                m_impl->dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom:
            m_impl->dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

}  // namespace engine
