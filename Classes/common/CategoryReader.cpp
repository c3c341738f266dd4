/*
 * Builds numbered picture paths for a category, checking which file type exists for the pictures
 * but only counting files for the icons.
 */
#include "common/CategoryReader.h"

#include "common/FilePathUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

std::string CategoryReader::getCategoryPath(const std::string& name, size_t index) {
    const std::string base = "category/" + name + "/" + name + std::to_string(index);
    if (engine::FileUtils::getInstance()->isFileExist(base + ".png"))
        return base + ".png";
    const std::string jpeg = base + ".jpg";
    // When neither file exists the .png name is returned, so a result does not prove that the
    // picture is there.
    return engine::FileUtils::getInstance()->isFileExist(jpeg) ? jpeg : base + ".png";
}

std::vector<std::string> CategoryReader::getIconPath(const std::string& name) {
    const std::string folder = "icon_category/" + name;
    std::vector<std::string> icons;
    const int count = FilePathUtil::getFileNum(folder);
    if (count == 0)
        engine::log("CategoryReader: no icons in \"%s\"; the column stays empty", folder.c_str());
    // Three files give the numbers 0 to 2 whatever they are called, so the icons must be numbered
    // without gaps.
    for (int i = 0; i < count; ++i)
        icons.push_back(folder + "/" + name + std::to_string(i) + ".png");
    return icons;
}
