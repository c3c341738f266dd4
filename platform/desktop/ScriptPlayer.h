#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "platform/desktop/Script.h"

namespace engine {
class Node;
}

namespace desktop {

// What a script acts on: the game's input and the screen.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void touchBegan(const engine::Vec2& designPoint) = 0;
    virtual void touchMoved(const engine::Vec2& designPoint) = 0;
    virtual void touchEnded(const engine::Vec2& designPoint) = 0;
    virtual void backKey() = 0;
    // Saves the frame as it is now under `name`; false with `error` set when it cannot.
    virtual bool saveShot(const std::string& name, std::string& error) = 0;
};

// The first node of that name in the tree under `root`, depth first, that is visible with all
// its ancestors; null when there is none.
engine::Node* findVisibleNode(engine::Node* root, const std::string& name);

// Plays a script against the running scene, one frame at a time. Every touch event and the
// back key take a frame of their own, so the game sees each of them as a player's would be.
class ScriptPlayer {
  public:
    enum class Progress { Running, Finished, Failed };

    ScriptPlayer(Script script, ScriptHost& host) : m_script(std::move(script)), m_host(host) {}

    // Before each frame, with the game time now: runs commands until one needs a frame.
    Progress step(double now);
    // "FILE:LINE: why", once step() has failed.
    const std::string& failure() const { return m_failure; }
    // Says which line was still unfinished when the run was stopped from outside.
    void failUnfinished(const std::string& why);

  private:
    enum class Advance { NextFrame, Done, Failed };

    Advance advance(const ScriptCommand& command, double elapsed);
    Advance advanceTap(const ScriptCommand& command);
    Advance advanceSingleEvent(const ScriptCommand& command);
    Advance advanceDrag(const ScriptCommand& command, double elapsed);
    Advance advanceStroke(const ScriptCommand& command, double elapsed);
    // Finger down at pointAt(0) (or, with the finger held from before, a move there), one move
    // per frame along pointAt(elapsed), up at the end unless `hold`.
    Advance advanceGesture(double seconds, bool hold, double elapsed,
                           const std::function<engine::Vec2(double)>& pointAt);
    Advance advanceExpectation(const ScriptCommand& command, double elapsed);
    bool expectationHolds(const ScriptCommand& command) const;
    std::string expectationMismatch(const ScriptCommand& command) const;
    bool resolve(const ScriptTarget& target, engine::Vec2& point);
    Advance fail(const std::string& why);

    Script m_script;
    ScriptHost& m_host;
    size_t m_next = 0;
    // The state of the command being played.
    bool m_commandStarted = false;
    double m_commandStart = 0;
    int m_framesInCommand = 0;
    enum class Finger { Up, Moving, Arrived, Lifted };
    Finger m_finger = Finger::Up;
    // A finger left down by `down` or a held gesture, until `up`, a tap or a gesture lifts it.
    bool m_held = false;
    engine::Vec2 m_from, m_to, m_lastPoint;
    std::string m_failure;
};

}  // namespace desktop
