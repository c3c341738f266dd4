#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/Containers.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RenderTexture;
class Scheduler;
}  // namespace engine

// Every 2.0 s while enabled, draws its nodes off screen, counts their visible pixels and
// reports the share eaten since the first check (0 untouched, 1 nothing left) to the share
// callback. Each node is drawn and counted on its own, so foods that overlap on screen are
// counted whole; the share is that of all of them together. Every check is traced ("eaten").
class CheckEatPercent : public engine::Component {
  public:
    ENGINE_CREATE_FUNC(CheckEatPercent)
    CheckEatPercent();
    ~CheckEatPercent() override;
    bool init() override;

    // Enabling schedules the check when it is not scheduled yet (the first check comes 2.0 s
    // later); disabling leaves it scheduled, and the checks do nothing.
    void setEnabled(bool enabled) override;
    void onEnter() override;
    void onExit() override;
    virtual void checkSchedle(float dt);

    // The next check measures the whole again.
    void reset();
    // Retained; null is ignored.
    void addCheckNode(engine::Node* node);
    size_t getWholeCount() const { return m_wholeCount; }
    size_t getCurrentCount() const { return m_currentCount; }

    // Receives the eaten share after every check but the first.
    std::function<void(float)> shareCallback;

  private:
    void scheduleCheck();
    engine::RenderTexture* target();
    size_t countDrawnPixels(engine::RenderTexture* target, engine::Node* node);

    engine::Scheduler* m_scheduler;
    engine::Vector<engine::Node*> m_checkNodes;
    size_t m_wholeCount = 0;
    size_t m_currentCount = 0;
    // Kept between checks: the visible size rarely changes.
    engine::Retained<engine::RenderTexture> m_target;
};
