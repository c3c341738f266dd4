#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class Action;
class ActionInterval;
class Node;
}  // namespace engine

// The studio screens' entrances, exits and hints. Positions are in the node's parent's
// coordinates; `callback` may be empty.
class ActionHelper {
  public:
    enum ShowDirection {
        kShowFromTop = 0,
        kShowFromBottom = 1,
        kShowFromLeft = 2,
        kShowFromRight = 3
    };
    using Callback = std::function<void()>;
    static constexpr int kPressFeedbackTag = 521;
    static constexpr int kRockTag = 522;

    // From just outside the `direction` edge to `target`, with an elastic ease-in-out.
    static void show(engine::Node* node, const engine::Vec2& target, int direction,
                     Callback callback, float duration, float period);
    static void showBackInOut(engine::Node* node, const engine::Vec2& target, int direction,
                              Callback callback, float duration);
    // From just outside the bottom-left corner (direction 2) or the bottom-right corner
    // (any other), in an arc that rises 80 above the target.
    static void showBezier(engine::Node* node, const engine::Vec2& target, int direction,
                           Callback callback, float duration);
    // To just outside the `direction` edge; then removed from its parent when `remove`.
    static void hide(engine::Node* node, int direction, Callback callback, bool remove,
                     float duration);
    static void delayFunc(engine::Node* node, float seconds, Callback callback);
    // To the middle of the visible area (measured from the world origin) while scaling to
    // `scale`, both over `seconds`.
    static void toVisibleCentre(engine::Node* node, float seconds, float scale, Callback callback);
    // The pictures one after the other on a sprite, `perFrame` seconds each; an empty name
    // stands for `sprite`'s own picture, taken now. With any of them missing, a wait as long
    // (logged), so the step keeps its time and nothing flickers.
    static engine::ActionInterval* framesOrWait(const std::vector<std::string>& files,
                                                float perFrame, engine::Node* sprite = nullptr);

    // Not run: the caller decides where it goes.
    static engine::ActionInterval* createShakeAction(float distance, float time);
    // Rocks a node about its rest angle: to +angle in `time`, to -angle in twice that, back
    // to 0 in `time`, two times over. Tagged kRockTag; not run.
    static engine::ActionInterval* createRoteAction(float angle, float time);
    // The squash and stretch of a pressed button, 0.696 s, from and back to scale 1. Tagged
    // kPressFeedbackTag; not run.
    static engine::Action* createPressFeedback();
    // Stops every action of the node. A press feedback or a rocking stopped part-way would
    // leave the node squashed or turned for good; both start from and come back to the rest
    // pose (scale 1, rotation 0), so a node that was running one is put back there at once.
    // Every screen that stops the actions of a button or of a thing the player taps uses this.
    static void stopActionsToRest(engine::Node* node);
    static void showScaleArrow(engine::Node* node);
    // The cake screens' next button asking to be pressed: the light turning behind it, 90
    // degrees a second, and for ever a swell every 2 s (to 1.1 and back, 0.3 s each).
    static void glowAndSwell(engine::Node* button);
    // Hints that repeat every few seconds until the node is stopped.
    static void runMoveHideAction(engine::Node* node, const engine::Vec2& from,
                                  const engine::Vec2& to, float duration);
    static void runBezierMoveHideAction(engine::Node* node, const engine::Vec2& from,
                                        const engine::Vec2& to, float duration);

    // Where a node stands when it is just outside the `direction` edge of the visible area,
    // level with `target` (both in the parent's coordinates).
    static engine::Vec2 getOffscreenPosition(engine::Node* node, const engine::Vec2& target,
                                             int direction);
};
