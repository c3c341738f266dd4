/*
 * Decides after a frame whether the run goes on, and keeps its exit status. afterFrame() steps the
 * script player first and then looks at the bounds; whichever ends the run stores the result
 * through end(). From then on isOver() holds, so later calls of afterFrame() and requestExit()
 * leave the first result as it is.
 */
#include "platform/desktop/RunSession.h"

namespace desktop {

RunSession::RunSession(std::unique_ptr<ScriptPlayer> player, std::optional<long> frameBound,
                       std::optional<double> secondsBound)
    : m_player(std::move(player)), m_frameBound(frameBound), m_secondsBound(secondsBound) {}

bool RunSession::afterFrame(long framesRun, double now) {
    if (isOver())
        return false;
    if (m_player) {
        // The script comes before the bounds, so one that finishes in the very frame that reaches
        // a bound still ends with status 0.
        switch (m_player->step(now)) {
            case ScriptPlayer::Progress::Finished:
                end(0);
                return false;
            case ScriptPlayer::Progress::Failed:
                end(1, m_player->failure());
                return false;
            case ScriptPlayer::Progress::Running:
                break;
        }
    }
    if (boundReached(framesRun, now)) {
        // With a script, reaching the bound means lines were left unplayed, hence status 1.
        // Without one the bound is the planned end, hence 0.
        if (m_player) {
            m_player->failUnfinished("the run reached its bound of " + boundText() +
                                     " before the script got past this line");
            end(1, m_player->failure());
        } else {
            end(0);
        }
        return false;
    }
    return true;
}

void RunSession::requestExit(int status) {
    if (!isOver())
        end(status);
}

bool RunSession::boundReached(long framesRun, double now) const {
    // Game time adds up float steps; the slack keeps "--seconds 1" at exactly 60 frames.
    constexpr double kTimeSlack = 1e-6;
    return (m_frameBound && framesRun >= *m_frameBound) ||
           (m_secondsBound && now + kTimeSlack >= *m_secondsBound);
}

std::string RunSession::boundText() const {
    if (m_frameBound)
        return std::to_string(*m_frameBound) + " frames";
    char text[32];
    std::snprintf(text, sizeof text, "%g s", m_secondsBound.value_or(0));
    return text;
}

void RunSession::end(int status, const std::string& failure) {
    m_status = status;
    m_failure = failure;
}

}  // namespace desktop
