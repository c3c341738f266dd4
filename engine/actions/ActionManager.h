#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on nodes. An action added now takes its first step on the next update().
// Targets and actions are retained while they run.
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

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;   // retained; null marks a removed slot
        std::vector<Action*> starting;  // added since the last update, first step next tick
        bool paused = false;
    };

    Entry* entryFor(const Node* target) const;
    Entry& ensureEntry(Node* target);
    void releaseEntry(Node* target);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    bool m_updating = false;
};

}  // namespace engine
