#pragma once

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"

namespace desktop {

// One trace line: {"t": <game seconds, to the millisecond>, "event": <kind>, <fields>...}.
std::string formatTraceLine(double time, const std::string& event,
                            const nlohmann::ordered_json& fields);

// The run's trace file: JSON lines, each flushed as it is written so that a run that dies
// still leaves everything that happened before.
class TraceWriter {
  public:
    // Null, with `error` set, when the file cannot be written.
    static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error);

    void writeEvent(double time, const std::string& event, const engine::TraceFields& fields);
    // The running screen and the depth of the scene stack it stands on; the same screen at
    // the same depth twice in a row is written once.
    void writeScreen(double time, const std::string& name, size_t depth);
    void writeExit(double time, int status);

  private:
    explicit TraceWriter(std::ofstream file) : m_file(std::move(file)) {}
    void writeLine(double time, const std::string& event, const nlohmann::ordered_json& fields);

    std::ofstream m_file;
    std::string m_lastScreen;
    size_t m_lastDepth = 0;
};

}  // namespace desktop
