#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace studio_test {

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](engine::LogPriority, const std::string&,
                                  const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // True when one line holds every fragment.
    bool has(const std::vector<std::string>& fragments) const {
        for (const std::string& line : m_lines) {
            bool all = true;
            for (const std::string& fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

  private:
    std::vector<std::string> m_lines;
};

// Scene files and their pictures and sounds come from tests/data/studio.
class StudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->setResourceRoot(PELMORA_TEST_DATA "/studio/"));
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

}  // namespace studio_test
