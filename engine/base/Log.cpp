/*
 * Formats log lines and gives each one to the installed sink, if there is one, and then to stderr
 * if its priority is high enough. The sink and the threshold are shared by the whole process and
 * have no lock.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/StringUtils.h"

namespace engine {
namespace {

// Built on first use, so a line logged while other files' statics are still being set up finds a
// valid sink.
LogSink& sink() {
    static LogSink instance;
    return instance;
}

LogPriority g_minimumPriority = LogPriority::Debug;

const char* priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    return "?";
}

void emit(LogPriority priority, const char* tag, const std::string& line) {
    // Calling an empty std::function would throw, hence the test.
    if (sink())
        sink()(priority, tag, line);
    // Relies on the order of the enum: with a minimum of Warn, Info stays off stderr.
    if (priority >= g_minimumPriority) {
        std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(priority), tag, line.c_str());
    }
}

}  // namespace

void logTagged(LogPriority priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatV(fmt, args);
    va_end(args);
    emit(priority, tag, line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatV(fmt, args);
    va_end(args);
    emit(LogPriority::Debug, "pelmora", line);
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

void setLogMinimumPriority(LogPriority priority) {
    g_minimumPriority = priority;
}

}  // namespace engine
