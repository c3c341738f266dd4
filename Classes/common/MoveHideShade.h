#pragma once

#include "common/TouchMoveComponent.h"

// A dragged node whose picture has a version without shadow (a child "noshade"): in the air
// only that version shows, and the shadow comes back when the node returns.
class MoveHideShade : public TouchMoveComponent {
    DYN_DECLARE_CLASS(MoveHideShade)

  public:
    ENGINE_CREATE_FUNC(MoveHideShade)
    bool init() override;
};
