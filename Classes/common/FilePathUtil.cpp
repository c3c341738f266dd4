#include "common/FilePathUtil.h"

#include "common/systemfunction/STSystemFunction.h"
#include "engine/platform/FileUtils.h"

int FilePathUtil::getFileNum(const std::string& folder) {
    STSystemFunction device;
    return getFileNum(folder, device);
}

int FilePathUtil::getFileNum(const std::string& folder, STSystemFunction& device) {
    int count = device.listAssetFiles(folder);
    for (const std::string& searchPath : engine::FileUtils::getInstance()->getSearchPaths()) {
        if (count != 0)
            break;
        count = device.listAssetFiles(searchPath + folder);
    }
    return count;
}
