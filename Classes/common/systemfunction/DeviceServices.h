#pragma once

#include <string>

// The device services the game asks the platform for. On a phone the Android side provides
// them through the bridge; on the desktop they are served locally.
class DeviceServices {
  public:
    virtual ~DeviceServices() = default;

    // The external storage folder; empty when there is none.
    virtual std::string getSdCardPath() = 0;
    // The number of files in an asset folder; 0 when it is missing.
    virtual int listAssetFiles(const std::string& folder) = 0;
    // Makes the picture at `path` visible in the photo gallery.
    virtual void refreshDCIM(const std::string& path) = 0;
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                     const std::string& filePath) = 0;
    virtual void doNewsBlast() = 0;
};
