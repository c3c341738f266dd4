/*
 * Turns run events into JSON objects, one per line, and appends them to the trace file. A writer
 * comes from open, and the write methods all end in writeLine, which formats through
 * formatTraceLine and flushes. Only writeScreen keeps state between calls, to drop repeats.
 */
#include "platform/desktop/TraceWriter.h"

#include <cmath>

namespace desktop {

std::string formatTraceLine(double time, const std::string& event,
                            const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    // Rounds to whole milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    line["t"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        // The time and the event are set first, so a field called "t" or "event" cannot replace
        // them.
        if (!line.contains(key))
            line[key] = value;
    }
    return line.dump();
}

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        error = path + ": cannot write the trace file";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<TraceWriter>(new TraceWriter(std::move(file)));
}

void TraceWriter::writeEvent(double time, const std::string& event,
                             const engine::TraceFields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields)
        object[key] = value;
    writeLine(time, event, object);
}

void TraceWriter::writeScreen(double time, const std::string& name, size_t depth) {
    // Both have to match: the same screen at another depth is a new line.
    if (name == m_lastScreen && depth == m_lastDepth)
        return;
    m_lastScreen = name;
    m_lastDepth = depth;
    writeLine(time, "screen", {{"name", name}, {"depth", depth}});
}

void TraceWriter::writeExit(double time, int status) {
    writeLine(time, "exit", {{"status", status}});
}

void TraceWriter::writeLine(double time, const std::string& event,
                            const nlohmann::ordered_json& fields) {
    m_file << formatTraceLine(time, event, fields) << '\n' << std::flush;
}

}  // namespace desktop
