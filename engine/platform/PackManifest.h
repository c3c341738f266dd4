#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The asset pack lists its files in "manifest.txt" at its root when it is built. A pack that
// has lost some of them would otherwise be found out one screen at a time, as dead ends deep
// in a play; start-up checks them all at once instead (presence only, so it stays cheap).
constexpr const char* kPackManifestName = "manifest.txt";

struct PackCheck {
    std::size_t listed = 0;
    std::vector<std::string> missing;  // paths relative to the root, in manifest order
};

// The files of the manifest under `root` (ending with '/') that are not there; nullopt when
// the pack has no manifest.
std::optional<PackCheck> checkPackFiles(const std::string& root);

// Checks the pack and logs one error naming what is missing (a warning when there is no
// manifest to check against); the game goes on either way.
void reportMissingPackFiles(const std::string& root);

}  // namespace engine
