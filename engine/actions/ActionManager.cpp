#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& entry : m_entries) {
        for (Action* action : entry->actions) {
            if (action)
                action->release();
        }
        for (Action* action : entry->starting)
            action->release();
        entry->target->release();
    }
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

ActionManager::Entry& ActionManager::ensureEntry(Node* target) {
    if (Entry* entry = entryFor(target))
        return *entry;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    target->retain();
    Entry* raw = entry.get();
    m_entries.push_back(std::move(entry));
    m_index[target] = raw;
    return *raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Entry& entry = ensureEntry(target);
    if (entry.actions.empty() && entry.starting.empty())
        entry.paused = paused;
    action->retain();
    entry.starting.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (auto& entry : m_entries) {
        for (Action*& slot : entry->actions) {
            if (slot == action) {
                slot = nullptr;
                action->release();
                return;
            }
        }
        auto it = std::find(entry->starting.begin(), entry->starting.end(), action);
        if (it != entry->starting.end()) {
            entry->starting.erase(it);
            action->release();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    for (Action*& slot : entry->actions) {
        if (slot) {
            Action* action = slot;
            slot = nullptr;
            action->release();
        }
    }
    std::vector<Action*> starting;
    starting.swap(entry->starting);
    for (Action* action : starting)
        action->release();
    if (!m_updating)
        releaseEntry(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    for (Action*& slot : entry->actions) {
        if (slot && slot->getTag() == tag) {
            Action* action = slot;
            slot = nullptr;
            action->release();
            return;
        }
    }
    auto it = std::find_if(entry->starting.begin(), entry->starting.end(),
                           [tag](Action* a) { return a->getTag() == tag; });
    if (it != entry->starting.end()) {
        Action* action = *it;
        entry->starting.erase(it);
        action->release();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    for (Action*& slot : entry->actions) {
        if (slot && slot->getTag() == tag) {
            Action* action = slot;
            slot = nullptr;
            action->release();
        }
    }
    auto keep = std::stable_partition(entry->starting.begin(), entry->starting.end(),
                                      [tag](Action* a) { return a->getTag() != tag; });
    std::vector<Action*> removed(keep, entry->starting.end());
    entry->starting.erase(keep, entry->starting.end());
    for (Action* action : removed)
        action->release();
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry)
        return 0;
    size_t count = entry->starting.size();
    for (Action* action : entry->actions)
        count += action ? 1 : 0;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = entryFor(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = entryFor(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = entryFor(target);
    return entry && entry->paused;
}

void ActionManager::releaseEntry(Node* target) {
    auto it = m_index.find(target);
    if (it == m_index.end())
        return;
    m_index.erase(it);
    auto owned =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [target](const std::unique_ptr<Entry>& e) { return e->target == target; });
    std::unique_ptr<Entry> entry = std::move(*owned);
    m_entries.erase(owned);
    entry->target->release();  // may destroy the target; its destructor may call back in
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions added before this update take their first step now; ones added during it wait.
    for (auto& entry : m_entries) {
        for (Action* action : entry->starting)
            entry->actions.push_back(action);
        entry->starting.clear();
    }
    for (size_t e = 0; e < m_entries.size(); ++e) {
        Entry* entry = m_entries[e].get();
        if (entry->paused)
            continue;
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (!action)
                continue;
            action->retain();  // the step may remove it
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) {
                action->stop();
                entry->actions[i] = nullptr;
                action->release();
            }
            action->release();
            if (entry->paused)
                break;
        }
    }
    m_updating = false;
    // Drop finished slots and entries with nothing left to run.
    std::vector<Node*> idle;
    for (auto& entry : m_entries) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty() && entry->starting.empty())
            idle.push_back(entry->target);
    }
    for (Node* target : idle)
        releaseEntry(target);
}

}  // namespace engine
