#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

using nlohmann::json;

const char* kLogTag = "settings";
const char* kFileName = "UserDefault.json";
const char* kCorruptSuffix = ".corrupt";
// The settings are one flat object. A document nested this deep (counting the outer object
// as the first level) is no settings file, and writing it back could exhaust the stack.
constexpr int kNestingLevelsAllowed = 4;

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// Where the next instance reads from and falls back to; empty means the writable folder.
struct NextPaths {
    std::string file;
    std::string fallback;
};

NextPaths& nextPaths() {
    static NextPaths paths;
    return paths;
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Null when the text is not JSON or nests deeper than settings do.
json parseSettings(const std::string& text) {
    bool tooDeep = false;
    auto refuseDeepNesting = [&tooDeep](int depth, json::parse_event_t event, json&) {
        bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kNestingLevelsAllowed)
            tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text, refuseDeepNesting, false);
    return tooDeep || parsed.is_discarded() ? json() : parsed;
}

bool writeSettings(const std::string& text, const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(std::filesystem::path(path).parent_path().string());
    return files->writeStringToFile(text, path);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot) {
        NextPaths paths = nextPaths();
        if (paths.file.empty()) {
            // The folder asked for may hold earlier settings even when it cannot be written.
            FileUtils* files = FileUtils::getInstance();
            std::string usable = files->getWritablePath() + kFileName;
            std::string requested = files->getRequestedWritablePath();
            paths.file = requested.empty() ? usable : requested + kFileName;
            paths.fallback = paths.file == usable ? std::string() : usable;
        }
        slot.reset(new UserDefault(std::move(paths.file), std::move(paths.fallback)));
    }
    return slot.get();
}

void UserDefault::resetInstance(const std::string& filePath, const std::string& fallbackPath) {
    instanceSlot().reset();
    nextPaths() = {filePath, fallbackPath};
}

UserDefault::UserDefault(std::string filePath, std::string fallbackPath)
    : m_filePath(std::move(filePath)), m_fallbackPath(std::move(fallbackPath)) {
    load();
}

void UserDefault::load() {
    if (!exists(m_filePath)) {
        if (m_fallbackPath.empty() || !exists(m_fallbackPath))
            return;  // first run: nothing saved yet
        // An earlier run could not write the file and saved the settings here instead.
        m_filePath = std::move(m_fallbackPath);
        m_fallbackPath.clear();
    }
    std::string text;
    json parsed;
    if (FileUtils::readWholeFile(m_filePath, text))
        parsed = parseSettings(text);
    if (!parsed.is_object()) {
        logTagged(LogPriority::Error, kLogTag,
                  "settings file \"%s\" is unreadable or not a flat JSON object; using defaults "
                  "and keeping the file until a setting is saved",
                  m_filePath.c_str());
        m_fileIsCorrupt = true;
        return;
    }
    m_values = std::move(parsed);
}

const json* UserDefault::find(const std::string& key, bool (json::*isWanted)() const,
                              const char* wanted) const {
    auto found = m_values.find(key);
    if (found == m_values.end())
        return nullptr;
    if (((*found).*isWanted)())
        return &*found;
    if (m_reportedKeys.insert(key).second) {
        logTagged(LogPriority::Error, kLogTag,
                  "settings key \"%s\" in \"%s\" holds a %s, not a %s; using the default",
                  key.c_str(), m_filePath.c_str(), found->type_name(), wanted);
    }
    return nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const json* value = find(key, &json::is_boolean, "boolean");
    return value ? value->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const json* value = find(key, &json::is_number_integer, "integer");
    return value ? value->get<int>() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const json* value = find(key, &json::is_number, "number");
    return value ? value->get<float>() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const json* value = find(key, &json::is_string, "string");
    return value ? value->get<std::string>() : defaultValue;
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

void UserDefault::set(const std::string& key, json value) {
    if (m_fileIsCorrupt)
        moveCorruptFileAside();
    m_values[key] = std::move(value);
    m_reportedKeys.erase(key);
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
    std::string text = m_values.dump(2);
    if (writeSettings(text, m_filePath))
        return true;
    return writeToFallback() && writeSettings(text, m_filePath);
}

// Said once: from here on the settings live in the fallback file.
bool UserDefault::writeToFallback() {
    if (m_fallbackPath.empty())
        return false;
    logTagged(LogPriority::Warn, kLogTag,
              "cannot save the settings in \"%s\"; saving them in \"%s\" from now on",
              m_filePath.c_str(), m_fallbackPath.c_str());
    m_filePath = std::move(m_fallbackPath);
    m_fallbackPath.clear();
    return true;
}

}  // namespace engine
