#include "common/systemfunction/STSystemFunction.h"

#include <sys/time.h>

#include <cstdio>

#include "common/systemfunction/DesktopDeviceServices.h"
#include "common/systemfunction/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace {

// The Android side introduces itself before the game runs; a process it never entered is a
// desktop run.
DeviceServices* services() {
    if (SystemFunctionManager::hasJavaSide())
        return SystemFunctionManager::getInstance();
    return DesktopDeviceServices::getInstance();
}

long currentMilliseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return long(now.tv_sec) * 1000 + long(now.tv_usec) / 1000;
}

// "<milliseconds>.jpg" in `folder`. A name already taken moves on to the next millisecond,
// so two saves within one millisecond keep both photos.
std::string newAlbumPicturePath(const std::string& folder) {
    auto* files = engine::FileUtils::getInstance();
    for (long stamp = currentMilliseconds();; ++stamp) {
        char name[32];
        std::snprintf(name, sizeof(name), "%ld.jpg", stamp);
        std::string path = folder + "/" + name;
        if (!files->isFileExist(path))
            return path;
    }
}

}  // namespace

std::string STSystemFunction::getSDCardPath() {
    return services()->getSdCardPath();
}

int STSystemFunction::listAssetFiles(const std::string& folder) {
    return services()->listAssetFiles(folder);
}

void STSystemFunction::refreshDCIM(const std::string& path) {
    services()->refreshDCIM(path);
}

void STSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                           const std::string& filePath) {
    // Before the mail client starts, so scripted plays see what was sent.
    engine::traceEvent("email", {{"subject", subject}, {"attachment", filePath}});
    services()->sendEmailAndFilePic(subject, message, filePath);
}

void STSystemFunction::showNewsBlast(int /*mode*/) {
    services()->doNewsBlast();
}

void STSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                                   const std::string& albumName) {
    auto report = [&](bool saved) {
        if (callback)
            callback(saved);
    };
    std::string storage = getSDCardPath();
    if (storage.empty() || !image) {
        // Without a storage folder the album would land at the filesystem root.
        engine::log("saveToAlbum: %s, the photo is not saved",
                    storage.empty() ? "no external storage" : "no picture");
        report(false);
        return;
    }
    std::string folder = storage + "/" + albumName;
    engine::FileUtils::getInstance()->createDirectory(folder);
    std::string path = newAlbumPicturePath(folder);
    report(image->saveToFile(path, false));
    refreshDCIM(path);
}
