/*
 * Turns one finger's touches into paint on the canvas and reports each painted phase to a
 * callback. The listener made in init forwards to touchBegan, touchMoved and touchEnded; once past
 * its checks, each paints first and then calls report. The listener's lambdas hold a bare pointer
 * to this object, so the destructor has to unregister it.
 */
#include "common/ScribbleWithCallBack.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

using namespace engine;

namespace {

// After every listener of the scene graph.
constexpr int kListenerPriority = 1;

}  // namespace

ScribbleWithCallBack* ScribbleWithCallBack::create(const Size& size) {
    return createWithInit<ScribbleWithCallBack>(size);
}

ScribbleWithCallBack::~ScribbleWithCallBack() {
    if (!m_listener)
        return;
    getEventDispatcher()->removeEventListener(m_listener);
    releaseAndNull(m_listener);
}

bool ScribbleWithCallBack::init(const Size& size) {
    if (!ScribbleNode::init(size))
        return false;
    m_listener = EventListenerTouchOneByOne::create();
    // This reference keeps m_listener valid until the destructor has unregistered and released it.
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return touchBegan(touch, event);
    };
    m_listener->onTouchMoved = [this](Touch* touch, Event* event) { touchMoved(touch, event); };
    m_listener->onTouchEnded = [this](Touch* touch, Event* event) { touchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, kListenerPriority);
    return true;
}

bool ScribbleWithCallBack::touchBegan(Touch* touch, Event*) {
    // A fixed-priority listener is not paused with its node: a screen left alive under another
    // one must not paint unseen or swallow that screen's touches.
    if (!m_bTouchEnabled || !isRunning())
        return false;
    // The touch is claimed though nothing is painted or reported; returning false here would also
    // cut off the moves and the lift of the stroke.
    if (!m_bPaintOnBegan)
        return true;
    paint(touch->getLocation());
    report(touch, kPhaseBegan);
    return true;
}

void ScribbleWithCallBack::touchMoved(Touch* touch, Event*) {
    // m_bTouchEnabled is read only in touchBegan, so a stroke already claimed runs to its end
    // after a switch-off.
    if (!m_bPaintOnMoved)
        return;
    paint(touch->getLocation(), touch->getPreviousLocation());
    report(touch, kPhaseMoved);
}

void ScribbleWithCallBack::touchEnded(Touch* touch, Event*) {
    if (!m_bPaintOnEnded)
        return;
    paint(touch->getLocation());
    report(touch, kPhaseEnded);
}

void ScribbleWithCallBack::report(Touch* touch, int phase) {
    if (m_callback)
        m_callback(touch, phase);
}
