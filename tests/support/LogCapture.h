/*
 * Routes the engine's log sink into a vector from construction to destruction, so a test can
 * search the lines logged in between.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace test_support {

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](engine::LogPriority, const std::string&,
                                  const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink holds this object's address; a copy would receive no lines, yet its destructor
    // would still clear the sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when one line holds every fragment.
    bool has(const std::vector<std::string>& fragments) const {
        for (const std::string& line : m_lines) {
            // Fragments may match in any order; with none given, the first captured line passes.
            bool all = true;
            for (const std::string& fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }
    const std::vector<std::string>& lines() const { return m_lines; }

  private:
    std::vector<std::string> m_lines;
};

}  // namespace test_support
