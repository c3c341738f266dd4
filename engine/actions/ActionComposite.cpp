/*
 * Builds larger actions out of smaller ones: in a row, together, repeated, aimed at another node
 * or run at another pace. Sequence, Spawn and Repeat turn the progress t they receive into a time
 * tau on their own time line and hand each child its share of it, in double precision;
 * RepeatForever and Speed pass on step(dt) instead. The create() functions return autoreleased
 * objects, while the init functions retain the children and the destructors release them.
 * startWithTarget() has to run before progress() or step(), since it resets the state that tells
 * which children have started or ended, and stop() ends the children still running.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Gives the reference held since new to the autorelease pool, so a caller that wants to keep the
// action beyond the pool's drain must retain it.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions)
        action->release();
    actions.clear();
}

// The init functions call retain() on each entry without a check, so nulls are dropped here: {a,
// null, b} becomes a sequence of two steps.
std::vector<FiniteTimeAction*> nonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> result;
    result.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action)
            result.push_back(action);
    }
    return result;
}

// The copies are not retained here; the composite they are passed to does that.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> result;
    result.reserve(actions.size());
    for (FiniteTimeAction* action : actions)
        result.push_back(action->clone());
    return result;
}

// A round shorter than this runs at most once per tick in RepeatForever.
constexpr double kMinimumLoopDuration = 1e-4;
// And no more than this many rounds run in one tick, whatever the step.
constexpr int kMaximumLoopsPerTick = 1000;

}  // namespace

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithActions(nonNull(actions));
    return autoreleased(sequence);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return create(actions.data());
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

// Lays the steps end to end on one time line. Durations of 0.5, 0 and 1 give starts of 0, 0.5 and
// 0.5 and a total of 1.5. The sum stays in double for progress(); only the duration shown to the
// outside is rounded to float.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_steps.clear();
    m_steps.reserve(actions.size());
    m_total = 0.0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        // A negative duration counts as 0, so starts never run backwards. The value is copied into
        // the step: a later setDuration() on the child does not move the boundaries.
        double duration = std::max(0.0f, action->getDuration());
        m_steps.push_back({action, m_total, duration});
        m_total += duration;
    }
    ActionInterval::initWithDuration(static_cast<float>(m_total));
    return true;
}

Sequence::~Sequence() {
    for (Step& step : m_steps)
        step.action->release();
}

// The steps are cloned too, because a child holds its own target and running state and cannot
// serve two sequences at once.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_steps.size());
    for (const Step& step : m_steps)
        copies.push_back(step.action->clone());
    return Sequence::create(copies);
}

// Undoes the last step first. One step without a reverse makes the whole sequence irreversible,
// and the result is null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        FiniteTimeAction* r = it->action->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

// No step is started here. progress() starts each one when it is reached, so it finds the node as
// the earlier steps left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

// Only the current step can be running: progress() has stopped those before it and not yet started
// those after it.
void Sequence::stop() {
    if (m_currentStarted && m_current < m_steps.size())
        m_steps[m_current].action->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Runs every step that tau has passed, then the one it falls in. With steps of 0.5 and 1 and t =
// 0.6, tau is 0.9: the first step gets 1.0 and is stopped, the second gets (0.9 - 0.5) / 1 = 0.4.
// The loop ends because the last step always returns, which also keeps m_current within the steps.
void Sequence::progress(double t) {
    const size_t count = m_steps.size();
    if (count == 0 || !m_target)
        return;
    const double tau = t * m_total;
    for (;;) {
        const Step& step = m_steps[m_current];
        FiniteTimeAction* action = step.action;
        const bool last = m_current + 1 == count;
        const bool wasStarted = m_currentStarted;
        if (!wasStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (step.duration <= 0.0) {
            // An instant (or zero-length) step acts once, when it is reached.
            if (!wasStarted)
                action->progress(1.0);
            // A last instant stays current and started, so later calls find wasStarted set and do
            // not run it again.
            if (last)
                return;
        } else {
            const double end = step.start + step.duration;
            // The tolerance lets a tau that rounding left just short of the boundary still end the
            // step on this frame.
            const bool reachedEnd = tau >= end - kActionTimeEpsilon;
            if (!reachedEnd || last) {
                // Not clamped above 1: a last step from 0.5 to 1.5 gets 1.1 at tau 1.6. Within the
                // tolerance of the end it is set to exactly 1, so that the step lands on its final
                // value.
                double local = (tau - step.start) / step.duration;
                if (reachedEnd && std::fabs(tau - end) <= kActionTimeEpsilon)
                    local = 1.0;
                // Steps already passed are not run again, so when eased progress falls back before
                // this step's start, the step waits at 0. The first step does take negative
                // progress.
                if (m_current > 0 && local < 0.0)
                    local = 0.0;
                // The last step is kept current (not stopped) so that eased overshoot
                // can still move it; the sequence's stop() stops it.
                action->progress(local);
                return;
            }
            // A step that a long tick jumps over still gets its final value before it is stopped,
            // since the next step builds on it.
            action->progress(1.0);
        }
        // Timed steps and instants both leave here. The next turn of the loop measures the same
        // tau against the next step, so one tick can finish several.
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithActions(nonNull(actions));
    return autoreleased(spawn);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return create(actions.data());
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

// Lasts as long as its longest child; with no children, or only zero-length ones, the duration is
// 0.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions = actions;
    float longest = 0.0f;
    for (FiniteTimeAction* action : m_actions) {
        action->retain();
        longest = std::max(longest, action->getDuration());
    }
    m_ended.assign(m_actions.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    releaseAll(m_actions);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies = clones(m_actions);
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    // Each reversed action ends with the spawn, as it started with it before.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r)
            return nullptr;
        // For a spawn of 1 second, a child of 0.3 seconds gets a delay of 0.7 before its reverse.
        float lead = m_duration - action->getDuration();
        if (lead > 0.0f)
            r = Sequence::create(DelayTime::create(lead), r);
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

// All children start at once, unlike the steps of a sequence. Clearing the flags lets the same
// spawn run again, as it does inside a repeat.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_ended.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions)
        action->startWithTarget(target);
}

// Children that progress() has already ended are skipped, so none is stopped twice in a run.
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_ended[i])
            m_actions[i]->stop();
        m_ended[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::progress(double t) {
    if (!m_target)
        return;
    const double total = m_duration;
    const double tau = t * total;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_ended[i])
            continue;
        FiniteTimeAction* action = m_actions[i];
        const double duration = std::max(0.0f, action->getDuration());
        // Instants act on the first call, whatever t is. Taking them out here also keeps the
        // divisions below from dividing by zero.
        if (duration <= 0.0) {
            action->progress(1.0);
            action->stop();
            m_ended[i] = true;
        } else if (duration < total - kActionTimeEpsilon) {
            // A shorter action: clamp at its end and stop it there.
            if (tau >= duration - kActionTimeEpsilon) {
                action->progress(1.0);
                action->stop();
                m_ended[i] = true;
            } else {
                action->progress(tau / duration);
            }
        } else {
            // One of the longest: it gets the spawn's progress, overshoot included.
            double local = tau / duration;
            if (std::fabs(tau - duration) <= kActionTimeEpsilon)
                local = 1.0;
            action->progress(local);
        }
    }
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action)
        return nullptr;
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    return autoreleased(repeat);
}

// Four rounds of 0.5 seconds make 2 seconds; zero times make a duration of 0.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    action->retain();
    m_inner = action;
    m_times = times;
    double total = static_cast<double>(std::max(0.0f, action->getDuration())) * times;
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

Repeat::~Repeat() {
    releaseAndNull(m_inner);
}

Repeat* Repeat::clone() const {
    return Repeat::create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? Repeat::create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_round = 0;
    m_allDone = false;
    // With zero times the child is never started, and progress() and stop() leave it alone as
    // well.
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_times > 0 && m_inner->getTarget())
        m_inner->stop();
    ActionInterval::stop();
}

// Closes the rounds tau has passed, then moves the current one. With 4 rounds of 0.5 and t = 0.6,
// tau is 1.2: two rounds end, m_round becomes 2, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::progress(double t) {
    if (m_times == 0 || m_allDone || !m_target)
        return;
    const double round = std::max(0.0f, m_inner->getDuration());
    if (round <= 0.0) {
        // Every round on this tick.
        for (unsigned i = 0; i < m_times; ++i) {
            // startWithTarget() has already started the first round, so only the later ones need a
            // restart. The last is left running for stop() to end.
            if (i > 0) {
                m_inner->stop();
                m_inner->startWithTarget(m_target);
            }
            m_inner->progress(1.0);
        }
        m_round = m_times - 1;
        // Without this flag the next call would run all the rounds again.
        m_allDone = true;
        return;
    }
    const double tau = t * round * m_times;
    // The last round is not closed here, so it can still follow eased overshoot. Each other round
    // is brought to its end and stopped before the restart, so the new one begins from the state
    // it left.
    while (m_round + 1 < m_times && tau >= (m_round + 1) * round - kActionTimeEpsilon) {
        m_inner->progress(1.0);
        m_inner->stop();
        ++m_round;
        m_inner->startWithTarget(m_target);
    }
    const double start = m_round * round;
    double local = (tau - start) / round;
    if (m_round + 1 == m_times && std::fabs(tau - (start + round)) <= kActionTimeEpsilon)
        local = 1.0;
    // Finished rounds are not reopened: progress that falls back holds the current round at its
    // start. Only the first round takes negative progress.
    if (m_round > 0 && local < 0.0)
        local = 0.0;
    if (m_round + 1 < m_times && local > 1.0)
        local = 1.0;
    m_inner->progress(local);
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action)
        return nullptr;
    auto* repeat = new RepeatForever();
    repeat->initWithAction(action);
    return autoreleased(repeat);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    action->retain();
    m_inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    releaseAndNull(m_inner);
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget())
        m_inner->stop();
    Action::stop();
}

// Restarts the child whenever it is done and steps the new round by the time left over, so the
// rhythm does not drift with the frame rate. A round that ends 0.02 seconds before the tick does
// is followed by one stepped by 0.02 in the same tick.
void RepeatForever::step(float dt) {
    if (!m_target)
        return;
    m_inner->step(dt);
    for (int loops = 0; m_inner->isDone() && loops < kMaximumLoopsPerTick; ++loops) {
        // Read before the restart, as it belongs to the round just ended.
        double overshoot = m_inner->getOvershoot();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A zero-length child is done again after each step and would otherwise spin up to the
        // loop limit on every tick.
        if (m_inner->getDuration() <= kMinimumLoopDuration)
            break;  // the next round waits for the next tick
        m_inner->step(static_cast<float>(overshoot));
    }
}

// --- TargetedAction --------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action)
        return nullptr;
    auto* targeted = new TargetedAction();
    targeted->initWithTarget(target, action);
    return autoreleased(targeted);
}

// The node is retained, unlike an action's ordinary target, because it may differ from the node
// this action runs on and must live as long as the action does.
bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    target->retain();
    action->retain();
    m_forcedTarget = target;
    m_action = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

TargetedAction::~TargetedAction() {
    releaseAndNull(m_action);
    releaseAndNull(m_forcedTarget);
}

// The copy gets its own child action but acts on the same node.
TargetedAction* TargetedAction::clone() const {
    return TargetedAction::create(m_forcedTarget, m_action->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = m_action->reverse();
    return r ? TargetedAction::create(m_forcedTarget, r) : nullptr;
}

// This action keeps the node it was run on as its own target; only the child is sent to the forced
// one.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_action->startWithTarget(m_forcedTarget);
}

void TargetedAction::stop() {
    if (m_action->getTarget())
        m_action->stop();
    ActionInterval::stop();
}

// Both have the same duration, so t goes through unchanged, overshoot included.
void TargetedAction::progress(double t) {
    if (m_action->getTarget())
        m_action->progress(t);
}

// --- Speed -----------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action)
        return nullptr;
    auto* result = new Speed();
    result->initWithAction(action, speed);
    return autoreleased(result);
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    action->retain();
    m_inner = action;
    m_speed = speed;
    return true;
}

Speed::~Speed() {
    releaseAndNull(m_inner);
}

Speed* Speed::clone() const {
    return Speed::create(m_inner->clone(), m_speed);
}

Speed* Speed::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? Speed::create(r, m_speed) : nullptr;
}

// There is no clock of its own here: the child decides when it is over, so a speed of 2 halves the
// running time.
bool Speed::isDone() const {
    return m_inner->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    if (m_inner->getTarget())
        m_inner->stop();
    Action::stop();
}

// At speed 2 a tick of 1/60 second moves the child by 1/30; at 0 the child gets steps of no length
// and does not advance.
void Speed::step(float dt) {
    m_inner->step(dt * m_speed);
}

}  // namespace engine
