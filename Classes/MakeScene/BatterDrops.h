#pragma once

#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MakeScene;
class ToolSprite;

// What each ingredient of the batter does once it has reached the bowl: the box tilts and
// pours, the carton glugs, the egg knocks and cracks, the butter slides off its plate, the
// chocolate bar drops chips. Each scene leaves its picture in the bowl and counts the step;
// none overlaps another, because every tool stays off until the running one has finished.
class BatterDrops {
  public:
    // The scene of the tool's ingredient; a tag without one does nothing.
    static void play(MakeScene* screen, ToolSprite* tool);

  private:
    static void sugar(MakeScene* screen, ToolSprite* tool);
    static void flour(MakeScene* screen, ToolSprite* tool);
    static void egg(MakeScene* screen, ToolSprite* tool);
    static void blueberry(MakeScene* screen, ToolSprite* tool);
    static void chocolate(MakeScene* screen, ToolSprite* tool);
    static void greentea(MakeScene* screen, ToolSprite* tool);
    static void strawberry(MakeScene* screen, ToolSprite* tool);
    static void vanilla(MakeScene* screen, ToolSprite* tool);
    static void milk(MakeScene* screen, ToolSprite* tool);
    static void butter(MakeScene* screen, ToolSprite* tool);

    // The chocolate's chips, the green tea's sprinkle and the vanilla's drop, once each.
    static void dropChips(engine::Node* bar);
    static void sprinkleTea(engine::Node* tin);
    static void dripVanilla(engine::Node* bottle);

    // A picture left in the bowl, at a point of the bowl's own picture.
    static engine::Sprite* inBowl(MakeScene* screen, const std::string& picture,
                                  const engine::Vec2& anchor, const engine::Vec2& at, int z = 0);
    // The open box or bottle that pours in the tool's stead, on the content layer.
    static engine::Sprite* pourer(MakeScene* screen, const std::string& picture,
                                  const engine::Vec2& at, int z);
    // Invisible and untouchable.
    static void hide(ToolSprite* tool);
};
