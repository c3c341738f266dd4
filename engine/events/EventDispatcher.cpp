/*
 * Keeps the registry of retained listeners and routes touch, keyboard and custom events to them.
 * Registering a listener writes its node, priority, registration id and pause state onto the
 * listener itself, and dispatch later reads them back. For each event, a retained snapshot of the
 * matching listeners is put in calling order, and each one is checked again just before its call,
 * so callbacks may add, remove or pause listeners freely. Touches also carry a claim from BEGAN to
 * the end of the touch, which decides who hears the later phases.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using NodeRanks = std::unordered_map<const Node*, int>;

// Numbers the nodes in `ranks` in the order they are drawn: children with negative z, the
// node itself, then the other children, each list sorted the way visit() sorts it.
void rankInDrawOrder(Node* node, NodeRanks& ranks, int& nextRank) {
    // Must come first: the two loops below split the children at the first z that is not negative,
    // which works only on a sorted list.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren().data();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankInDrawOrder(children[i], ranks, nextRank);
    // Nodes without a listener use up no number. If a node and its children with z -1, 0 and 2 are
    // all in the map, they get: child -1 rank 0, the node 1, child 0 rank 2, child 2 rank 3.
    if (auto found = ranks.find(node); found != ranks.end())
        found->second = nextRank++;
    for (; i < children.size(); ++i)
        rankInDrawOrder(children[i], ranks, nextRank);
}

// Parents are visited before their children; without `recursive` only the target itself is
// visited.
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
        // The id at the time of the snapshot, compared with the listener's current one to notice a
        // removal followed by a new registration.
        unsigned registrationId;
    };

    // The listeners asked for one event, in the order they are asked. They are retained for
    // the whole dispatch so that a callback removing one cannot free it under our feet.
    struct Round {
        std::vector<Candidate> candidates;
        Round() = default;
        // A copy would release the same listeners a second time in its destructor.
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
        ~Round() {
            for (const Candidate& candidate : candidates)
                candidate.listener->release();
        }
    };

    std::vector<EventListener*> listeners;  // retained, in registration order
    // Incremented before use, so the first registration gets 1.
    unsigned lastRegistrationId = 0;

    void collect(Round& round, const std::function<bool(const EventListener*)>& wanted) const;
    static std::vector<EventListener*> inDrawOrder(const std::vector<EventListener*>& sceneGraph);
    static bool canHear(const Candidate& candidate);
    void forgetClaims();

    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
};

// Fixed priorities below 0 first, then the scene graph from the top-most node down, then
// fixed priorities above 0; lower numbers first and ties in registration order.
void EventDispatcher::Impl::collect(Round& round,
                                    const std::function<bool(const EventListener*)>& wanted) const {
    // Paused and disabled listeners are collected as well; canHear() sorts them out at call time.
    // Priorities 3, -1, 1, -5 end up as -5, -1, then the scene graph, then 1, 3.
    std::vector<EventListener*> before, sceneGraph, after;
    for (EventListener* listener : listeners) {
        if (!wanted(listener))
            continue;
        if (listener->m_node)
            sceneGraph.push_back(listener);
        else
            (listener->m_fixedPriority < 0 ? before : after).push_back(listener);
    }
    auto byFixedPriority = [](const EventListener* a, const EventListener* b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    // The registry is in registration order, so a stable sort is enough to keep ties in that
    // order.
    std::stable_sort(before.begin(), before.end(), byFixedPriority);
    std::stable_sort(after.begin(), after.end(), byFixedPriority);

    auto append = [&round](const std::vector<EventListener*>& group) {
        for (EventListener* listener : group) {
            // Balanced by the release in the destructor of Round.
            listener->retain();
            round.candidates.push_back({listener, listener->m_registrationId});
        }
    };
    append(before);
    append(inDrawOrder(sceneGraph));
    append(after);
}

// Last drawn first. Listeners of nodes outside the running scene are left out; listeners of
// one node keep their registration order.
std::vector<EventListener*> EventDispatcher::Impl::inDrawOrder(
    const std::vector<EventListener*>& sceneGraph) {
    // Without a running scene, scene-graph listeners hear nothing, while those with a fixed
    // priority are still called.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (sceneGraph.empty() || !scene)
        return {};
    NodeRanks ranks;
    // -1 means not reached. Several listeners on one node share a single entry, as emplace leaves
    // an existing key alone.
    for (const EventListener* listener : sceneGraph)
        ranks.emplace(listener->m_node, -1);
    int nextRank = 0;
    // The walk starts at the running scene, so nodes that are not below it keep their -1 and are
    // dropped in the next loop.
    rankInDrawOrder(scene, ranks, nextRank);

    std::vector<std::pair<int, EventListener*>> ranked;
    ranked.reserve(sceneGraph.size());
    for (EventListener* listener : sceneGraph) {
        int rank = ranks[listener->m_node];
        if (rank >= 0)
            ranked.emplace_back(rank, listener);
    }
    // Higher rank means drawn later, hence nearer the top. Ranks 0, 2, 2 become 2, 2, 0, with the
    // two equal ones still in registration order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<EventListener*> ordered;
    ordered.reserve(ranked.size());
    for (const auto& entry : ranked)
        ordered.push_back(entry.second);
    return ordered;
}

// Listeners removed during the dispatch (even if added again since) are not called again.
bool EventDispatcher::Impl::canHear(const Candidate& candidate) {
    const EventListener* listener = candidate.listener;
    // Removal clears m_registered but not the id, so both tests are needed: a listener removed and
    // added again is registered, but under a newer id. Pause and enable are read here so that a
    // callback can silence listeners still waiting in the same round.
    return listener->m_registered && listener->m_registrationId == candidate.registrationId &&
           !listener->m_paused && listener->m_enabled && listener->checkAvailable();
}

// The type tag is what makes the downcast valid; listeners of other types hold no claim.
void EventDispatcher::Impl::forgetClaims() {
    for (EventListener* listener : listeners) {
        if (listener->m_type == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed = false;
    }
}

// BEGAN is offered down the order and each listener that returns true claims the touch; later
// phases go to claimers only. Say A claims without swallowing, B below it claims and swallows, and
// C lies below B: C is not asked, and MOVED reaches A, then B.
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
        // Set before the call, because the callback may ask the event for its current target.
        event->m_currentTarget = listener->m_node;
        if (code == Code::BEGAN) {
            listener->m_claimed = listener->onTouchBegan(touch, event);
            // A listener that declines does not swallow, whatever its setting; the touch goes on
            // to the next one.
            if (!listener->m_claimed)
                continue;
        } else {
            const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                   : code == Code::ENDED ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
            if (callback)
                callback(touch, event);
        }
        // Reached only by a listener that holds the claim. It stops the round even if it has no
        // callback for this phase.
        if (listener->m_swallowTouches)
            break;
    }
    // The event belongs to the sender and outlives this round, so it must not keep pointing at the
    // last node.
    event->m_currentTarget = nullptr;
    // After this, a stray MOVED or ENDED finds no claimer until the next BEGAN.
    if (code == Code::ENDED || code == Code::CANCELLED)
        forgetClaims();
}

// Keys have no claim and no swallowing: one listener handling a key does not keep it from those
// after it.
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
        // A listener may handle only one of press and release; an empty callback is skipped.
        if (callback)
            callback(event->getKeyCode(), event);
    }
    event->m_currentTarget = nullptr;
}

void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
    Round round;
    // The type test must come first, as the cast to EventListenerCustom is valid only for that
    // type. Names must match exactly.
    collect(round, [event](const EventListener* listener) {
        return listener->m_type == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(listener)->getEventName() ==
                   event->getEventName();
    });
    for (const Candidate& candidate : round.candidates) {
        if (!canHear(candidate))
            continue;
        event->m_currentTarget = candidate.listener->m_node;
        // The callback may dispatch further events from here; each dispatch builds a round of its
        // own.
        static_cast<EventListenerCustom*>(candidate.listener)->invoke(event);
    }
    event->m_currentTarget = nullptr;
}

// --- Registry ------------------------------------------------------------------------------

EventDispatcher::EventDispatcher() : m_impl(new Impl) {}

EventDispatcher::~EventDispatcher() {
    // Gives back the registry's references; it works through m_impl, so it has to run before the
    // delete.
    removeAllEventListeners();
    delete m_impl;
}

// A listener can be registered only once at a time; to move it to another node or priority, remove
// it first.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) {
        logTagged(LogPriority::Warn, "engine",
                  "addEventListenerWithSceneGraphPriority: %s; ignored",
                  !listener || !node ? "null listener or node" : "listener already registered");
        return;
    }
    listener->retain();
    listener->m_registered = true;
    // A listener added from within a callback is not in the round being run, so it first hears the
    // next event.
    listener->m_registrationId = ++m_impl->lastRegistrationId;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    // On a node that is not running yet, the listener stays silent until
    // resumeEventListenersForTarget() covers that node.
    listener->m_paused = !node->isRunning();
    m_impl->listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is refused because collect() knows only the groups below and above the scene graph.
    if (!listener || listener->m_registered || priority == 0) {
        logTagged(LogPriority::Warn, "engine", "addEventListenerWithFixedPriority: %s; ignored",
                  !listener                ? "null listener"
                  : listener->m_registered ? "listener already registered"
                                           : "priority 0 is the scene graph's");
        return;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_registrationId = ++m_impl->lastRegistrationId;
    // The null node is what makes collect() treat the listener as fixed-priority. It also keeps it
    // out of the pause, resume and removal calls, which match by node.
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_paused = false;
    m_impl->listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto& all = m_impl->listeners;
    // Looks the pointer up without dereferencing it, so null or an unregistered listener is simply
    // ignored.
    auto it = std::find(all.begin(), all.end(), listener);
    if (it == all.end())
        return;
    all.erase(it);
    listener->m_registered = false;
    listener->m_node = nullptr;
    // Last, since this may free the listener. During a dispatch the round's own reference keeps it
    // alive, and the cleared m_registered stops it from being called.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this](Node* node) {
        // Gathered first because removeEventListener() erases from the very list being walked.
        std::vector<EventListener*> bound;
        for (EventListener* l : m_impl->listeners) {
            if (l->m_node == node)
                bound.push_back(l);
        }
        for (EventListener* l : bound)
            removeEventListener(l);
    });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    // The registry is already empty when the releases start, so anything they set off cannot
    // disturb this loop.
    all.swap(m_impl->listeners);
    for (EventListener* l : all) {
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
}

// Takes effect at once, even for listeners still waiting in a running dispatch. Pauses are not
// counted: one resume undoes several.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this](Node* node) {
        for (EventListener* l : m_impl->listeners) {
            if (l->m_node == node)
                l->m_paused = true;
        }
    });
}

// Clears the flag whether or not the node is running; only registration looks at that.
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this](Node* node) {
        for (EventListener* l : m_impl->listeners) {
            if (l->m_node == node)
                l->m_paused = false;
        }
    });
}

// --- Dispatch ------------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event)
        return;
    switch (event->getType()) {
        case Event::Type::Touch:
            // m_enabled is read once per event, so switching the dispatcher off from a callback
            // does not cut the current round short. Only touches are held back during a
            // transition; keys still get through.
            if (m_enabled && !Director::getInstance()->isInTransition())
                m_impl->dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            if (m_enabled)
                m_impl->dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom:
            // Custom events ignore m_enabled and are delivered even while input is switched off.
            m_impl->dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, which is enough because dispatch is synchronous; a listener
    // must not keep the event pointer after its callback returns.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

}  // namespace engine
