#pragma once

#include <string>

// What the run's trace hears of a question to the player: one line when a dialog appears and
// one when it is answered. Every dialog reports through here, so that a scripted play can see
// each question and its answer.
class DialogTrace {
  public:
    // The answers as the trace names them.
    static constexpr const char* kYes = "yes";
    static constexpr const char* kNo = "no";
    static constexpr const char* kOk = "ok";
    static constexpr const char* kClose = "close";
    static constexpr const char* kBack = "back";
    static constexpr const char* kNone = "none";  // closed by the game, not by the player

    static void shown(const std::string& message);
    // A code-built question also names its caller's number.
    static void shown(const std::string& message, int userData);
    static void answered(const std::string& message, const std::string& result);
};
