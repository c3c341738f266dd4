// The settings file as it may be found on disk: read it, use every kind of key, then set one
// (which writes the file back or moves a corrupt one aside). An input that starts with '/'
// (never the start of JSON) puts a folder where the file belongs, holding the rest as a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

std::string scratchFolder() {
    char pattern[] = "/tmp/pelmora-settings-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string("/tmp/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        setLogMinimumPriority(LogPriority::Error);
        return scratchFolder();
    }();
    const std::string path = folder + "UserDefault.json";
    std::string written = path;
    if (size > 0 && data[0] == '/') {
        std::filesystem::create_directory(path);
        written = path + "/inside";
        ++data;
        --size;
    }
    if (FILE* file = std::fopen(written.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    UserDefault::resetInstance(path);
    UserDefault* settings = UserDefault::getInstance();
    settings->getBoolForKey("music");
    settings->getIntegerForKey("Lanched");
    settings->getFloatForKey("musicVolume", 0.8f);
    settings->getStringForKey("effect");
    settings->setBoolForKey("Lanched", true);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::remove_all(path + ".corrupt", ignored);
    return 0;
}
