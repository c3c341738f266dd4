#pragma once

#include "common/TouchMoveComponent.h"

// Dragged anywhere as long as its check point stays on screen.
class MoveInVisibleRectComponent : public TouchMoveComponent {
    DYN_DECLARE_CLASS(MoveInVisibleRectComponent)

  public:
    ENGINE_CREATE_FUNC(MoveInVisibleRectComponent)
    bool init() override;
};
