/*
 * Turns a question to the player and its answer into trace events whose fields are all strings; a
 * caller's number 7 is written as "7".
 */
#include "common/DialogTrace.h"

#include <string>

#include "engine/base/Trace.h"

void DialogTrace::shown(const std::string& message) {
    engine::traceEvent("dialog", {{"message", message}});
}

void DialogTrace::shown(const std::string& message, int userData) {
    engine::traceEvent("dialog", {{"message", message}, {"user_data", std::to_string(userData)}});
}

void DialogTrace::answered(const std::string& message, const std::string& result) {
    engine::traceEvent("answer", {{"message", message}, {"result", result}});
}
