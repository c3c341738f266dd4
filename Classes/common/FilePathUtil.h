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
};
