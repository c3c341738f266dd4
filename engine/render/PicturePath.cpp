/*
 * Looks a picture up through FileUtils; an empty name skips the lookup and is logged like a
 * missing file.
 */
#include "engine/render/PicturePath.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::string resolvePicturePath(const std::string& path) {
    std::string fullPath = path.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        logTagged(LogPriority::Warn, "image", "picture \"%s\" not found", path.c_str());
    return fullPath;
}

}  // namespace engine
