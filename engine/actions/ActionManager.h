#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on nodes. startWithTarget() is called when the action is added, so it takes
// the node's state at that moment (a timeline binds its tracks at once); its first step comes
// on the next update() in which its target is not paused. Actions added during an update
// wait for the next one. Targets and actions are retained while they run. Targets
// are stepped in the order they first got an action.
class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The first action of `target` with `tag` that has not ended, or null.
    Action* getActionByTag(int tag, const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Entry {
        Node* target = nullptr;         // retained until the entry is released
        std::vector<Action*> actions;   // retained; null marks a removed slot
        std::vector<Action*> starting;  // added since the last update began; not started
        std::vector<Action*> ready;     // due for their first step (start, then step)
        bool paused = false;
        bool released = false;  // target let go; the entry is dropped at the next sweep
        bool queued = false;    // listed in m_pending
        bool dirty = false;     // listed in m_dirty
    };

    Entry* entryFor(const Node* target) const;
    Entry& ensureEntry(Node* target);
    // Lets go of the target (the entry must hold no actions); O(1), the entry is swept later.
    void releaseEntry(Entry* entry);
    void markDirty(Entry* entry);
    void sweep();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;  // live entries only
    std::vector<Entry*> m_pending;                    // entries with actions in `starting`
    std::vector<Entry*> m_dirty;  // entries with null slots, or that may have become idle
    size_t m_releasedCount = 0;
    bool m_updating = false;
};

}  // namespace engine
