/*
 * Plays a script as a state machine that is stepped once per frame. step() passes the current
 * command to advance(), whose handlers answer Done, NextFrame or Failed. They find their place
 * again through m_framesInCommand and m_finger, which step() resets when a command starts, while
 * m_held carries a pressed finger over from one command to the next. Targets are looked up by
 * resolve() in the scene running at that moment, and errors pass through fail(), which puts file
 * and line in front.
 */
#include "platform/desktop/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/ScreenName.h"

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

// Game time adds up float steps; this keeps "wait 1" at exactly 60 frames of 1/60 s.
constexpr double kTimeSlack = 1e-6;
// A stroke circles its centre counter-clockwise once per second.
constexpr double kStrokeTurnsPerSecond = 1.0;

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

std::string runningScreenName() {
    return screenName(runningScene());
}

// The point is given in the node's own space, where half the content size is the middle, and then
// converted to world space.
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

}  // namespace

engine::Node* findVisibleNode(engine::Node* root, const std::string& name) {
    // Stopping at a hidden node skips all that is below it, so a visible child of a hidden parent
    // is not found. A null root, as when no scene is running, finds nothing.
    if (!root || !root->isVisible())
        return nullptr;
    if (root->getName() == name)
        return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findVisibleNode(child, name))
            return found;
    }
    return nullptr;
}

ScriptPlayer::Progress ScriptPlayer::step(double now) {
    // Goes on within the same call as long as commands are Done. A tap, for example, presses in
    // one call, lifts in the next and is Done in the third, where the following command starts at
    // once.
    while (m_next < m_script.commands.size()) {
        const ScriptCommand& command = m_script.commands[m_next];
        if (!m_commandStarted) {
            m_commandStarted = true;
            // Taken at the command's first step, so a duration or time-out counts from the moment
            // the command before it was done.
            m_commandStart = now;
            m_framesInCommand = 0;
            m_finger = Finger::Up;
        }
        switch (advance(command, now - m_commandStart)) {
            case Advance::Failed:
                // m_next stays on the failed command.
                return Progress::Failed;
            case Advance::NextFrame:
                // Counted after the handler has run, so handlers see 0 in their first call.
                ++m_framesInCommand;
                return Progress::Running;
            case Advance::Done:
                ++m_next;
                m_commandStarted = false;
                break;
        }
    }
    return Progress::Finished;
}

void ScriptPlayer::failUnfinished(const std::string& why) {
    // After the last command there is no line to blame, and fail() would index past the end of the
    // list.
    if (m_next < m_script.commands.size())
        fail(why);
}

ScriptPlayer::Advance ScriptPlayer::advance(const ScriptCommand& command, double elapsed) {
    switch (command.kind) {
        case Kind::Wait:
            // "wait 0" is done at once and uses no frame.
            return elapsed + kTimeSlack >= command.seconds ? Advance::Done : Advance::NextFrame;
        case Kind::Tap:
            return advanceTap(command);
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Back:
            return advanceSingleEvent(command);
        case Kind::Drag:
            return advanceDrag(command, elapsed);
        case Kind::Stroke:
            return advanceStroke(command, elapsed);
        case Kind::ExpectScreen:
        case Kind::ExpectNode:
        case Kind::ExpectInput:
            return advanceExpectation(command, elapsed);
        case Kind::Shot: {
            std::string error;
            // A shot uses no frame of its own; the next command runs in the same step.
            return m_host.saveShot(command.name, error) ? Advance::Done : fail("shot: " + error);
        }
    }
    return Advance::Done;
}

ScriptPlayer::Advance ScriptPlayer::advanceTap(const ScriptCommand& command) {
    switch (m_framesInCommand) {
        case 0:
            if (!resolve(command.from, m_from))
                return Advance::Failed;
            m_host.touchBegan(m_from);
            return Advance::NextFrame;
        case 1:
            // Lifts at the point stored when pressing, even if the node has moved since.
            m_host.touchEnded(m_from);
            m_held = false;
            return Advance::NextFrame;
        default:
            return Advance::Done;
    }
}

ScriptPlayer::Advance ScriptPlayer::advanceSingleEvent(const ScriptCommand& command) {
    // The event went out in the first call; this second one, a frame later, only ends the command.
    if (m_framesInCommand > 0)
        return Advance::Done;
    if (command.kind == Kind::Back) {
        m_host.backKey();
        return Advance::NextFrame;
    }
    engine::Vec2 point;
    if (!resolve(command.from, point))
        return Advance::Failed;
    if (command.kind == Kind::Down)
        m_host.touchBegan(point);
    else if (command.kind == Kind::Move)
        m_host.touchMoved(point);
    else
        m_host.touchEnded(point);
    // A move leaves m_held as it was; only down and up change it here.
    if (command.kind != Kind::Move)
        m_held = command.kind == Kind::Down;
    return Advance::NextFrame;
}

ScriptPlayer::Advance ScriptPlayer::advanceDrag(const ScriptCommand& command, double elapsed) {
    // Both ends are looked up once, in the first frame, so a node that moves during the drag does
    // not bend the path.
    if (m_framesInCommand == 0 && (!resolve(command.from, m_from) || !resolve(command.to, m_to)))
        return Advance::Failed;
    return advanceGesture(command.seconds, command.hold, elapsed, [this, &command](double t) {
        float fraction = command.seconds > 0 ? static_cast<float>(t / command.seconds) : 1.0f;
        // For example, 0.5 s into a 2 s drag from (100, 0) to (300, 0) the fraction is 0.25 and
        // the point (150, 0).
        return m_from + (m_to - m_from) * fraction;
    });
}

ScriptPlayer::Advance ScriptPlayer::advanceStroke(const ScriptCommand& command, double elapsed) {
    if (m_framesInCommand == 0 && !resolve(command.from, m_from))
        return Advance::Failed;
    return advanceGesture(command.seconds, command.hold, elapsed, [this, &command](double t) {
        double angle = 2.0 * std::numbers::pi * kStrokeTurnsPerSecond * t;
        // The finger runs on the circle, not at its centre: with radius 60 it starts at (60, 0)
        // from the centre and is at (0, 60) after a quarter of a second.
        return m_from + engine::Vec2(static_cast<float>(std::cos(angle)) * command.radius,
                                     static_cast<float>(std::sin(angle)) * command.radius);
    });
}

// Sends at most one event per call. A gesture of 0.05 s at 60 frames per second presses in call 1,
// moves in calls 2 to 4, arriving in the last of them, lifts in call 5 and is Done in call 6. With
// `hold`, call 5 sends nothing and is already Done.
ScriptPlayer::Advance ScriptPlayer::advanceGesture(
    double seconds, bool hold, double elapsed, const std::function<engine::Vec2(double)>& pointAt) {
    switch (m_finger) {
        case Finger::Up:
            m_lastPoint = pointAt(0);
            // A finger that is still down gets a move to the start point, as a second press
            // without a lift between would not fit one finger.
            if (m_held)
                m_host.touchMoved(m_lastPoint);
            else
                m_host.touchBegan(m_lastPoint);
            m_finger = Finger::Moving;
            return Advance::NextFrame;
        case Finger::Moving: {
            bool arrived = elapsed + kTimeSlack >= seconds;
            // Frames rarely land exactly on the end time; the clamp keeps a late one from
            // overshooting the path.
            m_lastPoint = pointAt(std::min(elapsed, seconds));
            m_host.touchMoved(m_lastPoint);
            // Only noted here: the lift waits for the next call, so the last move has a frame to
            // itself.
            if (arrived)
                m_finger = Finger::Arrived;
            return Advance::NextFrame;
        }
        case Finger::Arrived:
            m_finger = Finger::Lifted;
            // Tells the next gesture whether to begin with a move or with a press.
            m_held = hold;
            if (hold)
                break;
            m_host.touchEnded(m_lastPoint);
            return Advance::NextFrame;
        case Finger::Lifted:
            break;
    }
    return Advance::Done;
}

ScriptPlayer::Advance ScriptPlayer::advanceExpectation(const ScriptCommand& command,
                                                       double elapsed) {
    // Tested before the time-out, so a time-out of 0 still gets one check, and a condition that
    // comes true in the last frame passes.
    if (expectationHolds(command))
        return Advance::Done;
    if (elapsed + kTimeSlack < command.seconds)
        return Advance::NextFrame;
    std::string why = expectationMismatch(command);
    if (command.seconds > 0)
        why += " after " + secondsText(command.seconds);
    return fail(why);
}

bool ScriptPlayer::expectationHolds(const ScriptCommand& command) const {
    engine::Director* director = engine::Director::getInstance();
    // screenName() already gives the incoming scene's name during a transition, so without the
    // first test this would hold before the screen has settled.
    if (command.kind == Kind::ExpectScreen)
        return !director->isInTransition() && runningScreenName() == command.name;
    if (command.kind == Kind::ExpectInput)
        return !director->isInTransition() && director->getEventDispatcher()->isEnabled();
    // "hidden" also holds when no node of that name exists at all.
    bool visible = findVisibleNode(runningScene(), command.name) != nullptr;
    return visible == command.wantVisible;
}

// Called in the same step as the failed check, so it reads the same state. It tests for a
// transition first, because that alone is enough to fail the screen and input checks.
std::string ScriptPlayer::expectationMismatch(const ScriptCommand& command) const {
    std::string screen = "'" + runningScreenName() + "'";
    std::string name = shortForMessage(command.name);
    if (command.kind == Kind::ExpectInput) {
        if (engine::Director::getInstance()->isInTransition())
            return "expect-input: still in the transition to " + screen;
        return "expect-input: touches are switched off on " + screen;
    }
    if (command.kind == Kind::ExpectScreen) {
        if (engine::Director::getInstance()->isInTransition())
            return "expect-screen " + name + ": still in the transition to " + screen;
        return "expect-screen " + name + ": the running screen is " + screen;
    }
    if (command.wantVisible)
        return "expect-node " + name + " visible: no visible node of that name on " + screen;
    return "expect-node " + name + " hidden: a node of that name is visible on " + screen;
}

// On false the message is already recorded by fail(), so callers just return Advance::Failed.
bool ScriptPlayer::resolve(const ScriptTarget& target, engine::Vec2& point) {
    if (!target.isNode()) {
        point = target.point;
        return true;
    }
    engine::Node* node = findVisibleNode(runningScene(), target.nodeName);
    if (!node) {
        fail("no visible node '" + shortForMessage(target.nodeName) + "' on '" +
             runningScreenName() + "'");
        return false;
    }
    point = worldCentre(*node) + target.offset;
    return true;
}

// Returns Failed so that callers can `return fail(...)`. m_next must point at an existing command,
// since its line goes into the message.
ScriptPlayer::Advance ScriptPlayer::fail(const std::string& why) {
    const ScriptCommand& command = m_script.commands[m_next];
    m_failure = m_script.path + ":" + std::to_string(command.line) + ": " + why;
    return Advance::Failed;
}

}  // namespace desktop
