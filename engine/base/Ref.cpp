/*
 * Counts references and destroys an object when its last one goes, with a pool that postpones some
 * of the releases.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a dead object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a dead object");
    // The object may be gone once this returns, so callers must not touch it unless they hold
    // another reference.
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    // The count doesn't change here: the pool takes over a reference. A new object that a
    // container then retains has 2, and falls to 1 at the drain.
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects (destructors that create); those wait for the
    // next frame's drain.
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    m_clearing = true;
    for (Ref* object : draining)
        object->release();
    m_clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
