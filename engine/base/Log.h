#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

// printf-style log line to the platform log (stderr on the desktop) with a tag.
void logTagged(LogPriority priority, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Shorthand: debug priority, tag "pelmora".
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Tests and the trace can watch log lines; pass nullptr to stop.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);
// Quiet mode keeps debug lines off stderr (the sink still sees them).
void setLogMinimumPriority(LogPriority priority);

}  // namespace engine
