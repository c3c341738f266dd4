#include "engine/render/PicturePath.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

std::string resolvePicturePath(const std::string& path) {
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error))
        return path;
    logTagged(LogPriority::Warn, "image", "picture \"%s\" not found", path.c_str());
    return "";
}

}  // namespace engine
