#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/ScriptPlayer.h"

namespace desktop {

// When a run ends and with which status: the script (when there is one) ends it, the
// --frames/--seconds bound cuts it short, and the game may ask to quit.
class RunSession {
  public:
    RunSession(std::unique_ptr<ScriptPlayer> player, std::optional<long> frameBound,
               std::optional<double> secondsBound);

    // After each frame, with the frames run so far and the game time: plays the script up to
    // the input of the next frame and checks the bounds. False when the run is over;
    // exitStatus() then holds.
    bool afterFrame(long framesRun, double now);
    void requestExit(int status);
    bool isOver() const { return m_status.has_value(); }
    int exitStatus() const { return m_status.value_or(0); }
    // Why the run failed, for the user; empty on success.
    const std::string& failure() const { return m_failure; }

  private:
    bool boundReached(long framesRun, double now) const;
    std::string boundText() const;
    void end(int status, const std::string& failure = {});

    std::unique_ptr<ScriptPlayer> m_player;
    std::optional<long> m_frameBound;
    std::optional<double> m_secondsBound;
    std::optional<int> m_status;
    std::string m_failure;
};

}  // namespace desktop
