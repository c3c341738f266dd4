#pragma once

namespace engine {

// Intrusive reference count. Objects start with a count of 1 owned by their creator;
// autorelease() hands that reference to the frame's pool, which drops it at the frame end.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned m_referenceCount = 1;
};

// Retains a possibly-null object and releases what was held before.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

template <typename T>
void releaseAndNull(T*& slot) {
    if (slot)
        slot->release();
    slot = nullptr;
}

// The usual create(): construct, init(args...), autorelease; null when init() fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

// Declares `static T* create()` through init() for a class with a default constructor.
#define ENGINE_CREATE_FUNC(T)                 \
    static T* create() {                      \
        return ::engine::createWithInit<T>(); \
    }
