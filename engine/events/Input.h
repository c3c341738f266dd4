#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"

// Where the frontends hand over the player's input, already in design coordinates (see
// Director::convertFrameToDesign). One finger only: while it is down, another touchBegan is
// ignored, and moves or ends without a finger down are ignored too.
namespace engine::input {

void touchBegan(const Vec2& designPoint);
void touchMoved(const Vec2& designPoint);
void touchEnded(const Vec2& designPoint);
void touchCancelled(const Vec2& designPoint);
bool isTouchDown();

void keyPressed(KeyCode code);
void keyReleased(KeyCode code);

}  // namespace engine::input
