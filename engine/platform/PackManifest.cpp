/*
 * Compares the pack's manifest with what is on disk and logs the outcome. checkPackFiles reads the
 * list, one relative path per line, and collects the names it cannot find; reportMissingPackFiles
 * turns that result into at most one log line.
 */
#include "engine/platform/PackManifest.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* kLogTag = "files";
// Enough to see what went wrong; a pack that lost a whole folder says how many more.
constexpr std::size_t kMissingNamesShown = 20;

std::string missingList(const std::vector<std::string>& missing) {
    std::string text;
    for (std::size_t i = 0; i < missing.size() && i < kMissingNamesShown; ++i)
        text += (i ? ", " : "") + missing[i];
    // With 23 names missing, the text lists 20 and ends in " and 3 more".
    if (missing.size() > kMissingNamesShown)
        text += " and " + std::to_string(missing.size() - kMissingNamesShown) + " more";
    return text;
}

}  // namespace

std::optional<PackCheck> checkPackFiles(const std::string& root) {
    std::string manifest;
    // The name is appended without a separator, which is why `root` must end with '/'.
    if (!FileUtils::readWholeFile(root + kPackManifestName, manifest))
        return std::nullopt;
    // Looked up from the open root, which saves walking the root's own path for every file.
    int rootFolder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    PackCheck check;
    std::istringstream lines(manifest);
    std::string name;
    while (std::getline(lines, name)) {
        // Blank lines are neither counted nor looked up.
        if (name.empty())
            continue;
        ++check.listed;
        // F_OK asks only for presence, so contents and permissions of the file itself do not
        // matter. Links are followed: one that leads nowhere counts as missing.
        if (::faccessat(rootFolder, name.c_str(), F_OK, 0) != 0)
            check.missing.push_back(name);
    }
    if (rootFolder >= 0)
        ::close(rootFolder);
    return check;
}

void reportMissingPackFiles(const std::string& root) {
    std::optional<PackCheck> check = checkPackFiles(root);
    if (!check) {
        logTagged(LogPriority::Warn, kLogTag,
                  "asset pack \"%s\" has no %s; its files are not checked", root.c_str(),
                  kPackManifestName);
        return;
    }
    // A complete pack is passed over without a log line.
    if (check->missing.empty())
        return;
    logTagged(LogPriority::Error, kLogTag, "asset pack \"%s\" is missing %zu of its %zu files: %s",
              root.c_str(), check->missing.size(), check->listed,
              missingList(check->missing).c_str());
}

}  // namespace engine
