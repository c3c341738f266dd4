#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "common/systemfunction/DeviceServices.h"

// The device services of a desktop run, where no Android side exists: the external storage
// is a folder the frontend names, asset folders are counted in the pack, the gallery and the
// news panel only log, and e-mail goes to the desktop's mail client when there is one.
class DesktopDeviceServices : public DeviceServices {
  public:
    static DesktopDeviceServices* getInstance();

    // The frontend's storage folder (engine::Device::getExternalStoragePath).
    std::string getSdCardPath() override;
    int listAssetFiles(const std::string& folder) override;
    void refreshDCIM(const std::string& path) override;
    // Hands subject, body and attachment to `xdg-email` as separate arguments, never through
    // a shell, so no text of the message can turn into a command.
    void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                             const std::string& filePath) override;
    void doNewsBlast() override;

  private:
    DesktopDeviceServices() = default;
    // Mail clients run on after the game asked; their exits are collected at the next send.
    void reapFinishedMailClients();

    std::vector<pid_t> m_mailClients;
};
