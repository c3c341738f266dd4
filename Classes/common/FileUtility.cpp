/*
 * Forwards the storage query to a temporary device service object and folder creation to the
 * engine's file utilities.
 */
#include "common/FileUtility.h"

#include "common/systemfunction/STSystemFunction.h"
#include "engine/platform/FileUtils.h"

std::string FileUtility::getStoragePath() {
    return STSystemFunction().getSDCardPath();
}

bool FileUtility::createDirectory(const std::string& path) {
    return engine::FileUtils::getInstance()->createDirectory(path);
}
