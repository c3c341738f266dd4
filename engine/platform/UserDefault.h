#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The persisted key/value settings: one JSON object in "UserDefault.json" in the writable
// folder. Every set writes the whole file through at once (temporary file and rename), so a
// killed process loses nothing that was set.
//
// A file that cannot be read or parsed is logged and the defaults are used; the file stays
// as it is until the first set, which first moves it aside to "UserDefault.json.corrupt".
class UserDefault {
  public:
    static UserDefault* getInstance();
    // Forgets the loaded settings; the next getInstance() reads `filePath`, or the file in the
    // writable folder when it is empty. For tests and for a frontend that moves the folder.
    static void resetInstance(const std::string& filePath = {});

    // A key that is missing or holds another type reads as the default.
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
    const std::string& getFilePath() const { return m_filePath; }

  private:
    explicit UserDefault(std::string filePath);
    void load();
    void set(const std::string& key, nlohmann::json value);
    void moveCorruptFileAside();

    std::string m_filePath;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_fileIsCorrupt = false;
};

}  // namespace engine
