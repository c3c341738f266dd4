/*
 * Implements the actions that do their whole work in a single update() call, whatever progress
 * value it is given. step() drives that call when an action runs alone. Each create() returns an
 * autoreleased object, so whoever keeps one must retain it.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// Clearing the flag lets the same object run again, as each round of a Repeat needs.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

// The flag is set first because update() may run a callback that releases this action; no member
// is touched after it.
void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

Show* Show::create() {
    return autoreleased(new Show());
}
Show* Show::clone() const {
    return Show::create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
Hide* Hide::clone() const {
    return Hide::create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return ToggleVisibility::create();
}
void ToggleVisibility::update(float) {
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->m_position = position;
    return autoreleased(action);
}
Place* Place::clone() const {
    return Place::create(m_position);
}
void Place::update(float) {
    if (m_target)
        m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    return autoreleased(action);
}
RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(m_cleanup);
}
// Removal may release the target, so nothing uses it afterwards.
void RemoveSelf::update(float) {
    if (m_target)
        m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    return autoreleased(action);
}
// Copies the std::function, so state captured by value is separate in the clone while captured
// pointers are shared.
CallFunc* CallFunc::clone() const {
    return CallFunc::create(m_function);
}
void CallFunc::update(float) {
    if (m_function) {
        // The call may drop the last reference to this action (stopAllActions); keep it.
        retain();
        m_function();
        release();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->m_function = std::move(function);
    return autoreleased(action);
}
CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(m_function);
}
void CallFuncN::update(float) {
    if (m_function) {
        // As in CallFunc: m_function lives inside this object and must outlast its own call.
        retain();
        m_function(m_target);
        release();
    }
}

}  // namespace engine
