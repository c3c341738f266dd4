/*
 * Steps the actions of many nodes, keeping one Entry per target. addAction() starts an action and
 * puts it in `starting`, the next update() shifts it to `ready`, and once its target is not paused
 * it enters `actions` and is stepped. While an update walks `actions`, removed and finished
 * actions only become null, so indices stay put, and the vector is compacted afterwards. Changed
 * entries go on the dirty list, where update() finds those with nothing left and lets go of their
 * targets. The entries themselves are freed later still, in sweep().
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The list is emptied before the first release, so code run from an action's destructor finds it
// empty instead of half released. Nulls are skipped because `actions` may hold cleared slots.
void releaseAll(std::vector<Action*>& list) {
    std::vector<Action*> old;
    old.swap(list);
    for (Action* action : old) {
        if (action)
            action->release();
    }
}

// Removes the first action of `list` matching `match`; true when one was found.
template <typename Match>
bool eraseFirst(std::vector<Action*>& list, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end())
        return false;
    Action* action = *it;
    // Taken out before the release, which may destroy the action and run code that looks at this
    // list.
    list.erase(it);
    action->release();
    return true;
}

template <typename Match>
void eraseAll(std::vector<Action*>& list, Match match) {
    // stable_partition rather than remove_if: the tail must still hold the removed pointers so
    // that they can be released. The kept actions stay in the order they were added.
    auto keep =
        std::stable_partition(list.begin(), list.end(), [&match](Action* a) { return !match(a); });
    std::vector<Action*> removed(keep, list.end());
    list.erase(keep, list.end());
    for (Action* action : removed)
        action->release();
}

// Nulls the first running slot matching `match`; true when one was found.
template <typename Match>
bool clearFirstSlot(std::vector<Action*>& slots, Match match) {
    for (Action*& slot : slots) {
        if (slot && match(slot)) {
            Action* action = slot;
            // Nulled, not erased, since update() may be walking this vector by index.
            slot = nullptr;
            action->release();
            return true;
        }
    }
    return false;
}

template <typename Match>
bool clearAllSlots(std::vector<Action*>& slots, Match match) {
    bool any = false;
    for (Action*& slot : slots) {
        if (slot && match(slot)) {
            Action* action = slot;
            slot = nullptr;
            action->release();
            any = true;
        }
    }
    return any;
}

}  // namespace

ActionManager::~ActionManager() {
    for (auto& entry : m_entries) {
        // A released entry has already given up its target, so releasing again would be one
        // release too many.
        if (entry->released)
            continue;
        releaseAll(entry->actions);
        releaseAll(entry->starting);
        releaseAll(entry->ready);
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
    // The entry lives on the heap, so this pointer stays good when m_entries grows, even in the
    // middle of an update.
    Entry* raw = entry.get();
    m_entries.push_back(std::move(entry));
    m_index[target] = raw;
    return *raw;
}

void ActionManager::releaseEntry(Entry* entry) {
    if (entry->released)
        return;
    // The flag and the index change before the target is released, so a destructor that calls back
    // finds no entry and cannot release the target a second time.
    entry->released = true;
    ++m_releasedCount;
    m_index.erase(entry->target);
    entry->target->release();  // may destroy the target; its destructor may call back in
}

void ActionManager::markDirty(Entry* entry) {
    if (!entry->dirty) {
        entry->dirty = true;
        m_dirty.push_back(entry);
    }
}

void ActionManager::sweep() {
    if (m_releasedCount == 0)
        return;
    auto released = [](const Entry* e) { return e->released; };
    // The raw pointers go first: the test reads the entry, which must not have been freed yet.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), released), m_pending.end());
    m_dirty.erase(std::remove_if(m_dirty.begin(), m_dirty.end(), released), m_dirty.end());
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->released; }),
                    m_entries.end());
    m_releasedCount = 0;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // `paused` counts only for a target that holds nothing; one with actions keeps its current
    // state.
    Entry& entry = ensureEntry(target);
    if (entry.actions.empty() && entry.starting.empty() && entry.ready.empty())
        entry.paused = paused;
    action->retain();
    // Listed before startWithTarget() runs, so a start that queries this node's actions already
    // sees this one.
    entry.starting.push_back(action);
    // The action learns its node now (a timeline binds its tracks, a pose reads the node's
    // state); its first step comes on the next tick.
    action->startWithTarget(target);
    // One place in m_pending serves several actions, as update() moves the whole `starting` list
    // at once.
    if (!entry.queued) {
        entry.queued = true;
        m_pending.push_back(&entry);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    auto same = [action](Action* a) { return a == action; };
    auto removeFrom = [&](Entry* entry) {
        if (clearFirstSlot(entry->actions, same)) {
            markDirty(entry);
            return true;
        }
        // Neither list is walked while actions step, so erasing cannot upset a running update.
        if (eraseFirst(entry->ready, same) || eraseFirst(entry->starting, same)) {
            markDirty(entry);  // it may hold nothing now
            return true;
        }
        return false;
    };
    // A started action knows its node; otherwise look everywhere.
    if (Entry* entry = entryFor(action->getOriginalTarget())) {
        if (removeFrom(entry))
            return;
    }
    // Reached when the action is not held under its own target. Only the first occurrence found is
    // removed.
    for (auto& entry : m_entries) {
        if (!entry->released && removeFrom(entry.get()))
            return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    if (m_updating) {
        // Slots stay (as nulls) while the update walks them.
        clearAllSlots(entry->actions, [](Action*) { return true; });
        releaseAll(entry->starting);
        releaseAll(entry->ready);
        // The target is let go at the end of this update, since the walk may still be inside one
        // of its actions.
        markDirty(entry);
        return;
    }
    releaseAll(entry->actions);
    releaseAll(entry->starting);
    releaseAll(entry->ready);
    // All three lists are empty by now, as releaseEntry() requires.
    releaseEntry(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    auto tagged = [tag](Action* a) { return a->getTag() == tag; };
    if (clearFirstSlot(entry->actions, tagged)) {
        markDirty(entry);
        return;
    }
    // `ready` holds older actions than `starting`, so the earliest added match goes first.
    if (eraseFirst(entry->ready, tagged) || eraseFirst(entry->starting, tagged))
        markDirty(entry);  // it may hold nothing now
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    auto tagged = [tag](Action* a) { return a->getTag() == tag; };
    clearAllSlots(entry->actions, tagged);
    eraseAll(entry->ready, tagged);
    eraseAll(entry->starting, tagged);
    markDirty(entry);
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry)
        return 0;
    size_t count = entry->starting.size() + entry->ready.size();
    // Cleared slots stay in the vector until the next cleanup and must not be counted.
    for (Action* action : entry->actions)
        count += action ? 1 : 0;
    return count;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry)
        return nullptr;
    for (const std::vector<Action*>* list : {&entry->actions, &entry->ready, &entry->starting}) {
        for (Action* action : *list) {
            if (action && action->getTag() == tag)
                return action;
        }
    }
    return nullptr;
}

// The flag lives in the entry, so pausing a target that has no entry does nothing and is not
// remembered.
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

void ActionManager::update(float dt) {
    sweep();
    m_updating = true;
    // Actions added before this update are due now; ones added during it wait.
    std::vector<Entry*> pending;
    // Actions added while this update steps land in the emptied m_pending: one added in update 5
    // gets its first step in update 6 at the earliest.
    pending.swap(m_pending);
    for (Entry* entry : pending) {
        entry->queued = false;
        if (entry->released)
            continue;
        entry->ready.insert(entry->ready.end(), entry->starting.begin(), entry->starting.end());
        entry->starting.clear();
    }
    // Walked by index with the size read afresh, because a step may add an entry and move the
    // vector's storage.
    for (size_t e = 0; e < m_entries.size(); ++e) {
        Entry* entry = m_entries[e].get();
        // A paused target keeps its due actions in `ready` until it is resumed.
        if (entry->paused || entry->released)
            continue;
        if (!entry->ready.empty()) {
            entry->actions.insert(entry->actions.end(), entry->ready.begin(), entry->ready.end());
            entry->ready.clear();
        }
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (!action)
                continue;
            action->retain();  // the step may remove it
            action->step(dt);
            // If the step removed the action, its slot no longer matches and stop() is not called
            // here. With slots A, B, C and B finishing, the walk goes on over A, null, C, and the
            // cleanup leaves A, C.
            if (entry->actions[i] == action && action->isDone()) {
                action->stop();
                // stop() may have removed it too.
                if (entry->actions[i] == action) {
                    entry->actions[i] = nullptr;
                    action->release();
                }
                markDirty(entry);
            }
            action->release();
            // An action may pause its own target; the ones after it then wait too.
            if (entry->paused)
                break;
        }
    }
    m_updating = false;
    // Drop finished slots; let go of targets with nothing left to run.
    std::vector<Entry*> dirty;
    // Swapped out because releaseEntry() may run code that marks more entries; those wait for the
    // next update.
    dirty.swap(m_dirty);
    for (Entry* entry : dirty) {
        entry->dirty = false;
        if (entry->released)
            continue;
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty() && entry->starting.empty() && entry->ready.empty())
            releaseEntry(entry);
    }
    // The loop above still reads released entries, so they are freed only after it.
    sweep();
}

}  // namespace engine
