#pragma once

#include <climits>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Per-target timers. A target is any object address (a node, a component, ...).
class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    using Callback = std::function<void(float)>;

    // Calls `callback` every `interval` seconds (0 = every frame); the first call comes one
    // interval after `delay`. `repeat` extra calls follow the first (REPEAT_FOREVER for ever).
    // Scheduling an existing key of the target replaces its interval and callback.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Paused targets keep their timers but their clocks stand still.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs due timers. Timers added during the update start on the next one.
    void update(float dt);

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

  private:
    struct Timer {
        std::string key;
        const void* target = nullptr;
        Callback callback;
        float interval = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned repeat = REPEAT_FOREVER;
        unsigned timesExecuted = 0;
        bool delayDone = true;
        bool cancelled = false;
    };

    Timer* find(const std::string& key, const void* target) const;

    std::list<std::shared_ptr<Timer>> m_timers;
    std::unordered_set<const void*> m_pausedTargets;
    float m_timeScale = 1.0f;
};

}  // namespace engine
