#pragma once

#include <functional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Node utilities of the studio framework.
class NodeHelper {
  public:
    // (0, 0) for no node.
    static engine::Vec2 getNodeCenterLocal(engine::Node* node);
    // The middle of the node's own rectangle in world space, also when it is turned or scaled.
    static engine::Vec2 getNodeCenterWorld(engine::Node* node);
    // The node's own rectangle placed in the world; its scale is not applied to the size.
    static engine::Rect getNodeRectInWorld(engine::Node* node);
    // Moves `node` under `newParent` where it already appears on screen, keeping its actions.
    static void reAddNode(engine::Node* node, engine::Node* newParent);
    // Reads the file afresh and leaves the texture cache alone, for pictures that were just
    // rewritten on disk. Null when the file is missing or unreadable.
    static engine::Sprite* spriteCreateWithNoCache(const std::string& path);
    // The middle of the visible size measured from the world origin, in `parent`'s space.
    static engine::Vec2 visibleCentreIn(engine::Node* parent);
    // Whether the node's scene is the one on screen and still on the scene stack: a replace or
    // a pop takes a scene off the stack at once, while the running scene changes only at the
    // end of the frame (and during a transition it is the transition). A timed hand-over that
    // finds this false has lost the race to the player's own way out.
    static bool isStillOnScreen(const engine::Node* node);
    // Depth first over a snapshot of each child list, so the visitor may add or remove nodes.
    static void visitAllNode(engine::Node* node, const std::function<void(engine::Node*)>& visitor);
};
