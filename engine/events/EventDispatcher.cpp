#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

struct EventDispatcher::Impl {
    std::vector<EventListener*> listeners;  // retained
};

EventDispatcher::EventDispatcher() : m_impl(new Impl) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    delete m_impl;
}

namespace {

void forEachInTree(Node* target, bool recursive, const std::function<void(Node*)>& visit) {
    visit(target);
    if (!recursive)
        return;
    for (Node* child : target->getChildren())
        forEachInTree(child, true, visit);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered)
        return;
    listener->retain();
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_paused = !node->isRunning();
    m_impl->listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->m_registered || priority == 0)
        return;
    listener->retain();
    listener->m_registered = true;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_paused = false;
    m_impl->listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto& all = m_impl->listeners;
    auto it = std::find(all.begin(), all.end(), listener);
    if (it == all.end())
        return;
    all.erase(it);
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    forEachInTree(target, recursive, [this](Node* node) {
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
    all.swap(m_impl->listeners);
    for (EventListener* l : all) {
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
}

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

}  // namespace engine
