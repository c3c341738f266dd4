#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The cake line's moves. Each runs on `node` and then `callFunc` (which may be null).
class ActionUtils {
  public:
    static void moveBy(engine::Node* node, const engine::Vec2& delta, float duration,
                       engine::FiniteTimeAction* callFunc);
    static void moveByElasticOut(engine::Node* node, const engine::Vec2& delta, float duration,
                                 engine::FiniteTimeAction* callFunc);
    static void moveByElasticIn(engine::Node* node, const engine::Vec2& delta, float duration,
                                engine::FiniteTimeAction* callFunc);
    static void moveToElasticInOut(engine::Node* node, const engine::Vec2& target, float duration,
                                   engine::FiniteTimeAction* callFunc);
    static void delayTimeAction(engine::Node* node, float seconds,
                                engine::FiniteTimeAction* callFunc);
    // A long-running "look at me" hop: after `delay`, 40 rounds of `jumps` hops in place and a
    // 4 s rest. The callback is kept for the callers' signature; the hint never calls back.
    static void jumpAction(engine::Node* node, int jumps, engine::FiniteTimeAction* callFunc,
                           float delay);
};
