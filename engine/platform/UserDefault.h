#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The persisted key/value settings: one flat JSON object in "UserDefault.json" in the
// writable folder. Every set writes the whole file through at once (temporary file and
// rename), so a killed process loses nothing that was set.
//
// A file that cannot be read, is not a JSON object or nests deeper than a flat object of
// settings ever would is logged and the defaults are used; the file stays as it is until the
// first set, which first moves it aside to "UserDefault.json.corrupt".
//
// The file is read where it is even when its folder cannot be written; the settings are then
// written to the fallback file instead, from the first write that fails.
class UserDefault {
  public:
    static UserDefault* getInstance();
    // Forgets the loaded settings; the next getInstance() reads `filePath` (writing to
    // `fallbackPath` when `filePath` cannot be written), or the file in the writable folder
    // when it is empty. For tests and for a frontend that moves the folder.
    static void resetInstance(const std::string& filePath = {},
                              const std::string& fallbackPath = {});

    // A key that is missing or holds another type reads as the default; another type is
    // logged, once per key.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the settings out (sets already do this); false when the file could not be written.
    // Leaves an unreadable file alone while nothing has been set.
    bool flush();
    // Where the settings are written now.
    const std::string& getFilePath() const { return m_filePath; }

  private:
    UserDefault(std::string filePath, std::string fallbackPath);
    void load();
    // The value of `key` when it holds the type `isWanted` accepts, else null.
    const nlohmann::json* find(const std::string& key, bool (nlohmann::json::*isWanted)() const,
                               const char* wanted) const;
    void set(const std::string& key, nlohmann::json value);
    void moveCorruptFileAside();
    bool writeToFallback();

    std::string m_filePath;
    std::string m_fallbackPath;  // empty: there is none, or it is in use
    nlohmann::json m_values = nlohmann::json::object();
    bool m_fileIsCorrupt = false;
    mutable std::set<std::string> m_reportedKeys;
};

}  // namespace engine
