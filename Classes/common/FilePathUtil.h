#pragma once

#include <string>

class STSystemFunction;

// Paths of the asset pack and the writable folder.
class FilePathUtil {
  public:
    // The number of files in an asset folder, asked of the device services for the path
    // itself and then for the path under each search path until one counts any; 0 when none
    // does.
    static int getFileNum(const std::string& folder);
    static int getFileNum(const std::string& folder, STSystemFunction& device);
    // A new file name for a picture to share: "<storage>/shareCache/share/<ms>.png", its
    // folders made. Empty, and nothing made, without an external storage or when a folder
    // cannot be made.
    static std::string newSharePath();
};
