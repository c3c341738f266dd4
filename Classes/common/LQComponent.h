#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/DynAny.h"
#include "common/DynObject.h"
#include "common/OperateListner.h"
#include "engine/base/Containers.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioComponent;
class EventDispatcher;
class EventListenerTouchOneByOne;
class Node;
class Scheduler;
}  // namespace engine

// The base of the step screens' node behaviours. A component reports what happened as named
// events to the listeners the screen registered; its name is its class name, so one component
// finds another on the same node by class. A companion node under the owner ties the
// component's timers and touches to the owner being on stage.
class LQComponent : public engine::Component, public DynObject {
    DYN_DECLARE_CLASS(LQComponent)

  public:
    ENGINE_CREATE_FUNC(LQComponent)
    LQComponent();
    ~LQComponent() override;

    bool init() override;
    void setEnabled(bool enabled) override;
    void onAdd() override;
    void onRemove() override;
    virtual void onResume();
    virtual void onPause();
    // Fixed priority instead of the draw order, for a component that must hear touches first.
    virtual void setTouchPorit(int priority);

    virtual OperateListner* addListners(const std::string& key, OperateCallback callback);
    virtual void addListners(OperateListner* listener);
    virtual void removeListner(OperateListner* listener, bool all = false);
    virtual void removeListner(const std::string& key, bool all = false);
    virtual void dispatcherEvent(const std::string& key);
    virtual void dispatcherEventWithData(const std::string& key, const DynAny& data);

    // Sub-components travel with this one: they join its owner whenever it has one.
    void addComponent(engine::Component* component);
    LQComponent* getComponent(const std::string& name) const;

    void playSound();
    void pauseSound();
    void stopSound();

    // Timers with this component as target; one scheduled while off stage starts paused.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unSchedule(const std::string& key);
    bool isSchedule(const std::string& key) const;

    bool isResumed() const { return m_resumed; }
    engine::Node* getCompanionNode() const { return m_companion; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }
    size_t getListenerCount() const { return m_listeners.size(); }

  protected:
    virtual engine::EventListenerTouchOneByOne* createLis();
    engine::EventDispatcher* getDispatcher() const { return m_dispatcher; }
    engine::Scheduler* getComponentScheduler() const { return m_scheduler; }

  private:
    void findSound();
    void releaseSound();
    void removeListnersWhere(const std::function<bool(OperateListner*)>& matches, bool all);
    bool ownerIsBeingDestroyed() const;

    engine::EventDispatcher* m_dispatcher = nullptr;
    engine::Scheduler* m_scheduler = nullptr;
    engine::Node* m_companion = nullptr;
    std::map<std::string, LQComponent*> m_subComponents;
    engine::Vector<OperateListner*> m_listeners;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    engine::AudioComponent* m_audio = nullptr;
    bool m_soundPlaying = false;
    int m_effectId = -1;
    bool m_resumed = false;
};
