/*
 * Keeps a list of timers keyed by target address and name, and fires those that are due from
 * update(). Removal works through a cancelled flag: a timer is first marked, then swept from the
 * list, while the snapshot held by a running update() keeps the object alive. Pausing is stored
 * per target, not per timer, so it covers whatever timers the target has.
 */
#include "engine/director/Scheduler.h"

#include <vector>

namespace engine {
namespace {
// Absorbs float drift of a fixed 1/60 s step so that, say, 30 steps reach 0.5 s.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

// Cancelled timers don't count as found, so a callback on its last call can schedule the same key
// again and gets a fresh timer.
Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (const auto& timer : m_timers) {
        if (!timer->cancelled && timer->target == target && timer->key == key)
            return timer.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (Timer* existing = find(key, target)) {
        // The clock, delay, repeat count and the paused argument are left as they were; a
        // half-elapsed interval goes on counting.
        existing->interval = interval;
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->target = target;
    timer->callback = std::move(callback);
    timer->interval = interval < 0.0f ? 0.0f : interval;
    timer->delay = delay;
    timer->delayDone = delay <= 0.0f;
    timer->repeat = repeat;
    m_timers.push_back(std::move(timer));
    // Pauses the target's other timers too. Passing false does not resume a target that is already
    // paused.
    if (paused)
        m_pausedTargets.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = find(key, target))
        timer->cancelled = true;
    m_timers.remove_if([](const std::shared_ptr<Timer>& t) { return t->cancelled; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : m_timers) {
        if (timer->target == target)
            timer->cancelled = true;
    }
    m_timers.remove_if([](const std::shared_ptr<Timer>& t) { return t->cancelled; });
    m_pausedTargets.erase(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    m_pausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    m_pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return m_pausedTargets.count(target) != 0;
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    // A snapshot: callbacks may schedule or unschedule anything, themselves included.
    std::vector<std::shared_ptr<Timer>> due(m_timers.begin(), m_timers.end());
    for (auto& timer : due) {
        // Checked at each timer's turn, since an earlier callback in this pass may have cancelled
        // or paused it.
        if (timer->cancelled || isTargetPaused(timer->target))
            continue;
        timer->elapsed += dt;
        if (!timer->delayDone) {
            if (timer->elapsed + kTimeEpsilon < timer->delay)
                continue;
            // Time beyond the delay counts towards the first interval.
            timer->elapsed -= timer->delay;
            timer->delayDone = true;
        }
        if (timer->elapsed + kTimeEpsilon < timer->interval)
            continue;
        float passed = timer->interval > 0.0f ? timer->elapsed : dt;
        // At most one call per update; the surplus is carried over. With interval 0.5 and elapsed
        // 1.2, 0.7 remains and the next update fires again.
        timer->elapsed = timer->interval > 0.0f ? timer->elapsed - timer->interval : 0.0f;
        if (timer->elapsed < 0.0f)
            timer->elapsed = 0.0f;
        // Compared before the increment: repeat 2 gives calls at counts 0, 1 and 2, three in all.
        bool last = timer->repeat != REPEAT_FOREVER && timer->timesExecuted >= timer->repeat;
        ++timer->timesExecuted;
        if (last)
            timer->cancelled = true;
        // Keep the callable alive while it runs even if it unschedules itself.
        Callback callback = timer->callback;
        callback(timer->interval > 0.0f ? timer->interval : passed);
    }
    m_timers.remove_if([](const std::shared_ptr<Timer>& t) { return t->cancelled; });
}

}  // namespace engine
