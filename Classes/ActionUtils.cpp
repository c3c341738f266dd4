/*
 * Runs ready-made moves on a node, each built from the engine's timed actions. Four moves and a
 * plain delay share one path: the public method builds the timed part, and runThen chains the
 * caller's follow-up action behind it. The elastic variants differ only in the easing wrapped
 * around the move. jumpAction takes its own path, because it repeats rounds after a first delay.
 */
#include "ActionUtils.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

const float ELASTIC_PERIOD = 1.0f;
const float JUMP_HEIGHT = 30.0f;
const float JUMP_DURATION = 1.0f;
const float JUMP_REST = 4.0f;
const unsigned JUMP_ROUNDS = 40;

void runThen(Node* node, ActionInterval* action, FiniteTimeAction* callFunc) {
    node->runAction(Sequence::create(action, callFunc));
}

}  // namespace

void ActionUtils::moveBy(Node* node, const Vec2& delta, float duration,
                         FiniteTimeAction* callFunc) {
    runThen(node, MoveBy::create(duration, delta), callFunc);
}

void ActionUtils::moveByElasticOut(Node* node, const Vec2& delta, float duration,
                                   FiniteTimeAction* callFunc) {
    runThen(node, EaseElasticOut::create(MoveBy::create(duration, delta), ELASTIC_PERIOD),
            callFunc);
}

void ActionUtils::moveByElasticIn(Node* node, const Vec2& delta, float duration,
                                  FiniteTimeAction* callFunc) {
    runThen(node, EaseElasticIn::create(MoveBy::create(duration, delta), ELASTIC_PERIOD), callFunc);
}

void ActionUtils::moveToElasticInOut(Node* node, const Vec2& target, float duration,
                                     FiniteTimeAction* callFunc) {
    runThen(node, EaseElasticInOut::create(MoveTo::create(duration, target), ELASTIC_PERIOD),
            callFunc);
}

void ActionUtils::delayTimeAction(Node* node, float seconds, FiniteTimeAction* callFunc) {
    runThen(node, DelayTime::create(seconds), callFunc);
}

void ActionUtils::jumpAction(Node* node, int jumps, FiniteTimeAction* /*callFunc*/, float delay) {
    // JUMP_DURATION covers the whole round, so 2 jumps take 0.5 s each. The zero offset brings the
    // node down where it started. A round lasts 1 + 4 = 5 s, so 40 rounds keep the node busy for
    // 200 s after the delay.
    auto* round = Sequence::create(JumpBy::create(JUMP_DURATION, Vec2(0, 0), JUMP_HEIGHT, jumps),
                                   DelayTime::create(JUMP_REST));
    node->runAction(Sequence::create(DelayTime::create(delay), Repeat::create(round, JUMP_ROUNDS)));
}
