#pragma once

#include <string>

#include "common/LQComponent.h"
#include "engine/math/Geometry.h"

namespace engine {
class FiniteTimeAction;
}
class FrameStatus;
class MoveHideShade;

// An ingredient dragged to the bowl and poured: once its check point enters the target it
// takes its "pouring" pose and shows what falls into the bowl. Single use.
class DragFall : public LQComponent {
    DYN_DECLARE_CLASS(DragFall)

  public:
    ENGINE_CREATE_FUNC(DragFall)
    static const std::string fallingAnimation;

    ~DragFall() override;
    bool init() override;
    void onAdd() override;
    void onRemove() override;

    virtual FrameStatus* getFrameStatus() const { return m_frameStatus; }
    virtual void setFrameStatus(FrameStatus* frameStatus);

    void setTargetRect(const engine::Rect& rect);
    void setCheckPoint(const engine::Vec2& point);
    void setInbow(engine::Node* node, engine::FiniteTimeAction* action);
    MoveHideShade* getMover() const;

    void pouring();
    void showPouring();
    void hidePouring();
    void fallEnd();

  private:
    void startPourWhenInside(LQComponent* mover);
    void setPouringLook(bool pouring);
    void runInBowl();
    void ownerLeftStage();
    void releaseInBowl();

    FrameStatus* m_frameStatus = nullptr;
    // Held from setInbow until the pour ends, the owner leaves the stage or loses this.
    engine::Node* m_inBowlNode = nullptr;
    engine::FiniteTimeAction* m_inBowlAction = nullptr;
    bool m_pourRunning = false;
};
