#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* kLogTag = "settings";
const char* kFileName = "UserDefault.json";
const char* kCorruptSuffix = ".corrupt";

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// Where the next instance reads from; empty means the writable folder.
std::string& nextFilePath() {
    static std::string path;
    return path;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot) {
        std::string path = nextFilePath();
        if (path.empty())
            path = FileUtils::getInstance()->getWritablePath() + kFileName;
        slot.reset(new UserDefault(std::move(path)));
    }
    return slot.get();
}

void UserDefault::resetInstance(const std::string& filePath) {
    instanceSlot().reset();
    nextFilePath() = filePath;
}

UserDefault::UserDefault(std::string filePath) : m_filePath(std::move(filePath)) {
    load();
}

void UserDefault::load() {
    std::error_code error;
    if (!std::filesystem::exists(m_filePath, error))
        return;  // first run: nothing saved yet
    std::ifstream in(m_filePath, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (in.bad() || parsed.is_discarded() || !parsed.is_object()) {
        logTagged(LogPriority::Error, kLogTag,
                  "settings file \"%s\" is unreadable or not a JSON object; using defaults and "
                  "keeping the file until a setting is saved",
                  m_filePath.c_str());
        m_fileIsCorrupt = true;
        return;
    }
    m_values = std::move(parsed);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto found = m_values.find(key);
    return found != m_values.end() && found->is_boolean() ? found->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = m_values.find(key);
    return found != m_values.end() && found->is_number_integer() ? found->get<int>() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    auto found = m_values.find(key);
    return found != m_values.end() && found->is_number() ? found->get<float>() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    auto found = m_values.find(key);
    return found != m_values.end() && found->is_string() ? found->get<std::string>() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void UserDefault::set(const std::string& key, nlohmann::json value) {
    if (m_fileIsCorrupt)
        moveCorruptFileAside();
    m_values[key] = std::move(value);
    flush();
}

// The unreadable file is kept for a look at what went wrong, never overwritten.
void UserDefault::moveCorruptFileAside() {
    std::string aside = m_filePath + kCorruptSuffix;
    if (std::rename(m_filePath.c_str(), aside.c_str()) == 0) {
        logTagged(LogPriority::Warn, kLogTag, "moved the unreadable settings file to \"%s\"",
                  aside.c_str());
    } else {
        logTagged(LogPriority::Error, kLogTag, "cannot move \"%s\" aside: %s", m_filePath.c_str(),
                  std::strerror(errno));
    }
    m_fileIsCorrupt = false;
}

bool UserDefault::flush() {
    if (m_fileIsCorrupt)
        return true;  // nothing set yet, and the unreadable file must stay as it is
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(std::filesystem::path(m_filePath).parent_path().string());
    return files->writeStringToFile(m_values.dump(2), m_filePath);
}

}  // namespace engine
