#include "common/DialogTrace.h"

#include "engine/base/Trace.h"

void DialogTrace::shown(const std::string& message) {
    engine::traceEvent("dialog", {{"message", message}});
}

void DialogTrace::answered(const std::string& message, const std::string& result) {
    engine::traceEvent("answer", {{"message", message}, {"result", result}});
}
