#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Touch;
}  // namespace engine

class ToolSprite;

// Hears what the player does with a ToolSprite. Every report has an empty default, so an owner
// overrides only what it needs.
class ToolSpriteDelegate {
  public:
    virtual ~ToolSpriteDelegate() = default;

    virtual void onTouchDown(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchMove(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUp(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    // The judge point is in target `index` (the first that holds it).
    virtual void onTouchMoveInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/,
                                   const engine::Rect& /*rect*/, int /*index*/) {}
    virtual void onTouchMoveOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUpInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/,
                                 const engine::Rect& /*rect*/, int /*index*/) {}
    virtual void onTouchUpOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    // Never sent by the sprite: a cancelled touch is reported as a release.
    virtual void onTouchCancel(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
};
