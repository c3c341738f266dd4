#pragma once

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace platform_test {

// A fresh folder under the system temporary directory, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-platform-XXXXXX").string();
        m_path = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with '/'.
    const std::string& path() const { return m_path; }

    // Writes `contents` to path() + `relative`, making the folders on the way.
    std::string write(const std::string& relative, const std::string& contents) const {
        std::filesystem::path full = m_path + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full.string();
    }

  private:
    std::string m_path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// A JSON object nested `levels` deep: {"a":{"a":...{"a":1}...}}.
inline std::string nestedObject(int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<std::size_t>(levels), '}');
    return text;
}

// Folders for a child process that has given up root (see dropRoot).
inline void openToEveryone(const std::string& dir) {
    std::filesystem::permissions(dir, std::filesystem::perms::all);
}

inline void makeReadOnly(const std::string& dir) {
    using std::filesystem::perms;
    std::filesystem::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read |
                                          perms::group_exec | perms::others_read |
                                          perms::others_exec);
}

// Root writes into read-only folders, so a test of one runs, when started as root, as the
// unprivileged user "nobody" in a child process (gtest's EXPECT_EXIT). Ends the process when
// that fails.
inline void dropRoot() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        std::perror("cannot give up root");
        std::_Exit(3);
    }
}

using test_support::LogCapture;

}  // namespace platform_test
