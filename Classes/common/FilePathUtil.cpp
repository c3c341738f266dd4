/*
 * Counts the files of an asset folder and builds fresh file names for pictures to share, with the
 * device services and the storage folder doing the work.
 */
#include "common/FilePathUtil.h"

#include <cstdio>

#include "common/FileUtility.h"
#include "common/systemfunction/STSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

int FilePathUtil::getFileNum(const std::string& folder) {
    STSystemFunction device;
    return getFileNum(folder, device);
}

int FilePathUtil::getFileNum(const std::string& folder, STSystemFunction& device) {
    int count = device.listAssetFiles(folder);
    for (const std::string& searchPath : engine::FileUtils::getInstance()->getSearchPaths()) {
        // Tested before each lookup, so a count found for the bare folder leaves the search paths
        // unasked.
        if (count != 0)
            break;
        count = device.listAssetFiles(searchPath + folder);
    }
    return count;
}

std::string FilePathUtil::newSharePath() {
    const std::string storage = FileUtility::getStoragePath();
    if (storage.empty()) {
        engine::log("FilePathUtil: no external storage for a picture to share");
        return "";
    }
    const std::string cache = storage + "/shareCache";
    const std::string folder = cache + "/share";
    // The outer folder comes first because the inner one is made inside it; a failure there stops
    // before the second call.
    if (!FileUtility::createDirectory(cache) || !FileUtility::createDirectory(folder)) {
        engine::log("FilePathUtil: cannot make \"%s\"", folder.c_str());
        return "";
    }
    char path[4096];
    std::snprintf(path, sizeof path, "%s%ld.png", (folder + "/").c_str(),
                  static_cast<long>(engine::Device::currentTimeMillis()));
    return path;
}
