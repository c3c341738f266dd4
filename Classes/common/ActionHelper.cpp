/*
 * Computes where a node stands just outside the visible area and builds the action chains that
 * bring it in, send it away or repeat a hint. Edges are worked out in world coordinates and turned
 * into the parent's coordinates before a move is made. Entrances place the node first and then run
 * one sequence that ends with the callback, while the create functions hand back an action for the
 * caller to run. The tags put on the press feedback and the rocking link those actions to
 * stopActionsToRest, which looks them up to know what pose to restore.
 */
#include "common/ActionHelper.h"

#include <algorithm>
#include <vector>

#include "common/NodeHelper.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/fx/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Heights of the Bezier control points, not of the path: the curve bends toward them without
// reaching them.
const float BEZIER_RISE = 80.0f;
const float HINT_BEZIER_RISE = 160.0f;
const float HINT_PAUSE = 2.7f;
const float ARROW_PULSE = 0.6f;

// Squash and stretch of a pressed button: (seconds, x scale, y scale).
struct ScaleStep {
    float seconds, scaleX, scaleY;
};
// The dips alternate between height and width and get shallower, from 0.8 to 0.89. The first step
// takes no time and sets scale 1, so a press that interrupts another starts from the rest size.
constexpr ScaleStep kPressSteps[] = {
    {0.0f, 1.0f, 1.0f},    {0.156f, 1.0f, 0.8f},  {0.132f, 0.82f, 1.0f}, {0.12f, 1.0f, 0.86f},
    {0.108f, 0.88f, 1.0f}, {0.096f, 1.0f, 0.89f}, {0.084f, 1.0f, 1.0f},
};

// A node without a parent has its coordinates taken as world coordinates, here and in toParent.
Vec2 toWorld(Node* node, const Vec2& point) {
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}

Vec2 toParent(Node* node, const Vec2& worldPoint) {
    Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}

Rect visibleRect() {
    Director* director = Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

// The node's own extent on screen, so a scaled node clears the edge as well.
Size scaledSize(Node* node) {
    const Size& size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// Puts the node's top edge exactly on the bottom of the visible area. With anchor y 0.5, a scaled
// height of 200 and the bottom at 0, the position is 0 - 0.5 * 200 = -100. The two helpers below
// do the same for the sides.
float belowBottom(Node* node, const Rect& visible) {
    return visible.getMinY() - (1.0f - node->getAnchorPoint().y) * scaledSize(node).height;
}

float leftOfLeft(Node* node, const Rect& visible) {
    return visible.getMinX() - (1.0f - node->getAnchorPoint().x) * scaledSize(node).width;
}

float rightOfRight(Node* node, const Rect& visible) {
    return visible.getMaxX() + node->getAnchorPoint().x * scaledSize(node).width;
}

// An empty callback gives a null step in place of an action wrapped around an empty function;
// callers pass it as the last argument of their sequence.
FiniteTimeAction* callbackAction(ActionHelper::Callback callback) {
    return callback ? CallFunc::create(std::move(callback)) : nullptr;
}

// Both control points are the same point, halfway across, so the arc is even. Such a cubic covers
// three quarters of the height to them: between two ends at y 100 with controlY 260, the top is at
// 220.
BezierConfig arcTo(const Vec2& from, const Vec2& to, float controlY) {
    Vec2 control((from.x + to.x) * 0.5f, controlY);
    return BezierConfig{control, control, to};
}

void showFrom(Node* node, const Vec2& start, ActionInterval* move,
              ActionHelper::Callback callback) {
    // Set before the action runs, so the node is not drawn at its old place first.
    node->setPosition(start);
    node->runAction(Sequence::create(move, callbackAction(std::move(callback))));
}

}  // namespace

// Replaces one world coordinate and keeps the other, which is what holds the node level with the
// target. An unknown direction changes neither, so the result is the target itself and an entrance
// from there does not travel.
Vec2 ActionHelper::getOffscreenPosition(Node* node, const Vec2& target, int direction) {
    Rect visible = visibleRect();
    Vec2 world = toWorld(node, target);
    switch (direction) {
        case kShowFromTop:
            world.y = visible.getMaxY() + node->getAnchorPoint().y * scaledSize(node).height;
            break;
        case kShowFromBottom:
            world.y = belowBottom(node, visible);
            break;
        case kShowFromLeft:
            world.x = leftOfLeft(node, visible);
            break;
        case kShowFromRight:
            world.x = rightOfRight(node, visible);
            break;
        default:
            break;
    }
    return toParent(node, world);
}

void ActionHelper::show(Node* node, const Vec2& target, int direction, Callback callback,
                        float duration, float period) {
    showFrom(node, getOffscreenPosition(node, target, direction),
             EaseElasticInOut::create(MoveTo::create(duration, target), period),
             std::move(callback));
}

void ActionHelper::showBackInOut(Node* node, const Vec2& target, int direction, Callback callback,
                                 float duration) {
    showFrom(node, getOffscreenPosition(node, target, direction),
             EaseBackInOut::create(MoveTo::create(duration, target)), std::move(callback));
}

void ActionHelper::showBezier(Node* node, const Vec2& target, int direction, Callback callback,
                              float duration) {
    Rect visible = visibleRect();
    float x = direction == kShowFromLeft ? leftOfLeft(node, visible) : rightOfRight(node, visible);
    // The corner is found in world coordinates, but the arc is built from parent coordinates, as
    // the target is given in those.
    Vec2 start = toParent(node, Vec2(x, belowBottom(node, visible)));
    showFrom(node, start, BezierTo::create(duration, arcTo(start, target, target.y + BEZIER_RISE)),
             std::move(callback));
}

void ActionHelper::hide(Node* node, int direction, Callback callback, bool remove, float duration) {
    // Measured from where the node stands now, so it leaves in a straight line.
    Vec2 end = getOffscreenPosition(node, node->getPosition(), direction);
    // One step for both, so the callback still runs after the removal has stopped the
    // node's actions.
    auto* finish = CallFunc::create([node, remove, callback = std::move(callback)] {
        // Removing the node can destroy this action together with the callback it holds, so the
        // call goes through a local copy. By then the node itself may be gone, and the callback
        // must not count on it.
        Callback done = callback;
        if (remove)
            node->removeFromParent();
        if (done)
            done();
    });
    node->runAction(
        Sequence::create(EaseExponentialIn::create(MoveTo::create(duration, end)), finish));
}

void ActionHelper::delayFunc(Node* node, float seconds, Callback callback) {
    node->runAction(
        Sequence::create(DelayTime::create(seconds), callbackAction(std::move(callback))));
}

void ActionHelper::toVisibleCentre(Node* node, float seconds, float scale, Callback callback) {
    // The move and the scaling run side by side and the callback waits for both. The destination
    // is fixed at the call, so a parent that moves later is not followed.
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(seconds, NodeHelper::visibleCentreIn(node->getParent())),
                      ScaleTo::create(seconds, scale)),
        callbackAction(std::move(callback))));
}

engine::ActionInterval* ActionHelper::framesOrWait(const std::vector<std::string>& files,
                                                   float perFrame, engine::Node* sprite) {
    engine::Animation* animation = engine::Animation::createWithFiles({}, perFrame);
    auto* own = dynamic_cast<engine::Sprite*>(sprite);
    for (const std::string& file : files) {
        // A name that yields no picture leaves the animation one frame short, which the count
        // below detects.
        if (!file.empty())
            animation->addSpriteFrameWithFile(file);
        else if (engine::SpriteFrame* frame = own ? own->getSpriteFrame() : nullptr)
            animation->addSpriteFrame(frame);
        else
            engine::log("ActionHelper: \"%s\" has no picture of its own to show",
                        sprite ? sprite->getName().c_str() : "");
    }
    // Four pictures at 0.25 s with one missing become a wait of 1 s, the length of the full
    // animation.
    const float seconds = perFrame * static_cast<float>(files.size());
    if (animation->getFrames().size() == files.size())
        return engine::Animate::create(animation);
    engine::log("ActionHelper: pictures missing from %s; waiting %.2f s instead",
                files.back().c_str(), seconds);
    return engine::DelayTime::create(seconds);
}

// The offsets add up to zero: with distance 10 the node goes to -10, +10, -10 and back to 0 on
// both axes, in six times `time`. It carries no tag, so stopActionsToRest does not undo a shake
// stopped half-way.
ActionInterval* ActionHelper::createShakeAction(float distance, float time) {
    float d = distance;
    return Sequence::create(
        MoveBy::create(time, Vec2(-d, -d)), MoveBy::create(2 * time, Vec2(2 * d, 2 * d)),
        MoveBy::create(2 * time, Vec2(-2 * d, -2 * d)), MoveBy::create(time, Vec2(d, d)));
}

ActionInterval* ActionHelper::createRoteAction(float angle, float time) {
    auto* rock = Sequence::create(RotateTo::create(time, angle), RotateTo::create(2 * time, -angle),
                                  RotateTo::create(time, 0.0f));
    ActionInterval* rocking = Repeat::create(rock, 2);
    // The tag belongs on the outer Repeat, the action the node itself runs; the whole rocking
    // lasts eight times `time`.
    rocking->setTag(kRockTag);
    return rocking;
}

Action* ActionHelper::createPressFeedback() {
    std::vector<FiniteTimeAction*> steps;
    for (const ScaleStep& step : kPressSteps)
        steps.push_back(ScaleTo::create(step.seconds, step.scaleX, step.scaleY));
    Action* feedback = Sequence::create(steps);
    feedback->setTag(kPressFeedbackTag);
    return feedback;
}

void ActionHelper::stopActionsToRest(Node* node) {
    if (!node)
        return;
    // Both tags must be looked up before the actions are stopped, since afterwards there is
    // nothing left to find. A node running neither keeps its scale and rotation.
    const bool squashed = node->getActionByTag(kPressFeedbackTag) != nullptr;
    const bool rocked = node->getActionByTag(kRockTag) != nullptr;
    node->stopAllActions();
    if (squashed)
        node->setScale(1.0f);
    if (rocked)
        node->setRotation(0.0f);
}

void ActionHelper::glowAndSwell(Node* button) {
    // Without the light picture the button still swells. As a child at z-order -1 the light is
    // drawn behind the button and swells with it.
    if (Sprite* light = Sprite::create("kelvra/ui/public/light.png")) {
        light->setPosition(NodeHelper::getNodeCenterLocal(button));
        button->addChild(light, -1);
        light->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    }
    button->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.0f), ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1.0f))));
}

void ActionHelper::showScaleArrow(Node* node) {
    node->setVisible(true);
    // The scale at the time of the call is the other end of the pulse: an arrow at 0.8 grows to 1
    // and returns to 0.8 in 1.2 s.
    auto* pulse = Sequence::create(ScaleTo::create(ARROW_PULSE, 1.0f),
                                   ScaleTo::create(ARROW_PULSE, node->getScale()));
    node->runAction(RepeatForever::create(pulse));
}

void ActionHelper::runMoveHideAction(Node* node, const Vec2& from, const Vec2& to, float duration) {
    // The node jumps back to the start while still hidden, so the return is not seen. With a
    // duration of 1 s a round takes 3.7 s.
    auto* round =
        Sequence::create(Place::create(from), Show::create(), MoveTo::create(duration, to),
                         Hide::create(), DelayTime::create(HINT_PAUSE));
    node->runAction(RepeatForever::create(round));
}

void ActionHelper::runBezierMoveHideAction(Node* node, const Vec2& from, const Vec2& to,
                                           float duration) {
    // This hint appears and disappears by opacity, which does not touch the visible flag, so the
    // flag has to be set once here.
    node->setVisible(true);
    // Counted from the higher end, so the path arches upward whichever way it runs.
    float controlY = std::max(from.y, to.y) + HINT_BEZIER_RISE;
    auto* round = Sequence::create(Place::create(from), FadeTo::create(0, 255),
                                   BezierTo::create(duration, arcTo(from, to, controlY)),
                                   FadeTo::create(0, 0), DelayTime::create(HINT_PAUSE));
    node->runAction(RepeatForever::create(round));
}
