#pragma once

#include <string>

// The device's external storage and folders made in it.
class FileUtility {
  public:
    // The external storage folder; empty when the device has none.
    static std::string getStoragePath();
    // Made with every permission (no mask); true also when it is there already.
    static bool createDirectory(const std::string& path);
};
