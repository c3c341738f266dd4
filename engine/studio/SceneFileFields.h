#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// Reads the fields of a scene file's JSON objects. A field that is absent gives none quietly;
// one of the wrong type or out of range gives none and a log line naming the file and place.
class SceneFileFields {
  public:
    using json = nlohmann::json;

    // `file` names the document in log lines and must outlive this object.
    explicit SceneFileFields(const std::string& file) : m_file(file) {}

    // "file: place: message"; an empty place stands for the whole document.
    void warn(const std::string& place, const std::string& message) const;
    static std::string describeJsonError(const json::exception& error);
    void warnUnknownKeys(const json& object, std::span<const std::string_view> known,
                         const std::string& place) const;

    std::optional<double> readNumber(const json& object, const char* key, double low, double high,
                                     const std::string& place) const;
    std::optional<double> checkNumber(const json& value, const char* key, double low, double high,
                                      const std::string& place) const;
    std::optional<int> readInteger(const json& object, const char* key, int low, int high,
                                   const std::string& place) const;
    std::optional<bool> readBool(const json& object, const char* key,
                                 const std::string& place) const;
    std::optional<std::string> readString(const json& object, const char* key,
                                          const std::string& place) const;
    // [x, y] with both numbers in low..high.
    std::optional<Vec2> readPair(const json& object, const char* key, double low, double high,
                                 const std::string& place) const;
    std::optional<Vec2> checkPair(const json& value, const char* key, double low, double high,
                                  const std::string& place) const;
    // "scale": one number for both axes or [x, y], within ±bound.
    std::optional<Vec2> readScale(const json& object, double bound, const std::string& place) const;
    // "color": "#rrggbb" or [r, g, b].
    std::optional<Color3B> readColor(const json& object, const std::string& place) const;
    // A member that must be an object when present; null when absent or not an object.
    const json* readObject(const json& object, const char* key, const std::string& place) const;

  private:
    static std::string formatNumber(double value);

    const std::string& m_file;
};

}  // namespace engine
