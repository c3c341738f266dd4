/*
 * Serves device requests on a desktop through the engine's file and device calls, log lines and a
 * spawned mail program. Only mail leaves state behind: each started process is kept in
 * m_mailClients until a later send finds it finished.
 */
#include "common/systemfunction/DesktopDeviceServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

extern char** environ;

namespace {

const char* const MAIL_CLIENT = "xdg-email";

}  // namespace

DesktopDeviceServices* DesktopDeviceServices::getInstance() {
    // Built on the first call and kept until the program exits; callers must not delete it.
    static DesktopDeviceServices instance;
    return &instance;
}

std::string DesktopDeviceServices::getSdCardPath() {
    return engine::Device::getExternalStoragePath();
}

int DesktopDeviceServices::listAssetFiles(const std::string& folder) {
    std::string fullFolder = engine::FileUtils::getInstance()->fullPathForFilename(folder);
    if (fullFolder.empty())
        return 0;
    std::vector<std::string> names = engine::FileUtils::getInstance()->listFiles(folder);
    std::error_code error;
    // Counts regular files only, so subfolders are left out. With the error argument a failed
    // check does not throw, and that name is not counted.
    return int(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        return std::filesystem::is_regular_file(fullFolder + "/" + name, error);
    }));
}

void DesktopDeviceServices::refreshDCIM(const std::string& path) {
    engine::log("device: a phone would now show %s in its photo gallery", path.c_str());
}

void DesktopDeviceServices::doNewsBlast() {
    engine::log("device: a phone would now show its news panel");
}

void DesktopDeviceServices::sendEmailAndFilePic(const std::string& subject,
                                                const std::string& message,
                                                const std::string& filePath) {
    reapFinishedMailClients();
    std::vector<std::string> arguments = {MAIL_CLIENT, "--subject", subject, "--body",
                                          message,     "--attach",  filePath};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn call returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error code itself, which is why strerror gets
    // `error` and not errno.
    int error = posix_spawnp(&pid, MAIL_CLIENT, nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::logTagged(engine::LogPriority::Warn, "device",
                          "no mail client to send \"%s\" with %s: %s could not be started (%s)",
                          subject.c_str(), filePath.c_str(), MAIL_CLIENT, std::strerror(error));
        return;
    }
    m_mailClients.push_back(pid);
}

void DesktopDeviceServices::reapFinishedMailClients() {
    std::erase_if(m_mailClients, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the process is still running, so its pid is kept. An exited
        // process or a failed wait drops it. Without this call finished mail clients would remain
        // as zombies.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}
