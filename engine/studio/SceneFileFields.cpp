/*
 * Checks JSON values one at a time and turns them into engine types, logging what it refuses. The
 * read methods look a key up and return none quietly when it is missing; the check methods take a
 * value the caller has already found, and the number, pair and scale readers hand over to them. A
 * refusal goes through warn and gives none, so a caller can keep its default and carry on. No
 * parsing state is kept, only the reference to the file name.
 */
#include "engine/studio/SceneFileFields.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

using json = nlohmann::json;

void SceneFileFields::warn(const std::string& place, const std::string& message) const {
    logTagged(LogPriority::Warn, "studio", "%s: %s: %s", m_file.c_str(),
              place.empty() ? "document" : place.c_str(), message.c_str());
}

// The parser's own words ("parse error at line 3, column 7: ..."), without its error code
// and cut short, since they may quote a long run of the file.
std::string SceneFileFields::describeJsonError(const json::exception& error) {
    std::string message = error.what();
    if (size_t codeEnd = message.find("] "); message.starts_with("[") && codeEnd != message.npos)
        message.erase(0, codeEnd + 2);
    constexpr size_t kLongest = 160;
    if (message.size() > kLongest)
        message = message.substr(0, kLongest) + "...";
    return message;
}

// Needs a JSON object: it.key() throws for the elements of an array. Unknown keys are only logged,
// so a misspelt field shows up in the log while the rest of the entry is still read.
void SceneFileFields::warnUnknownKeys(const json& object, std::span<const std::string_view> known,
                                      const std::string& place) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            warn(place, "unknown key \"" + it.key() + "\" ignored");
    }
}

std::optional<double> SceneFileFields::readNumber(const json& object, const char* key, double low,
                                                  double high, const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // Only a missing key is quiet; a key set to null is found, fails the type test and is logged.
    return checkNumber(*it, key, low, high, place);
}

std::optional<double> SceneFileFields::checkNumber(const json& value, const char* key, double low,
                                                   double high, const std::string& place) const {
    if (value.is_number()) {
        double number = value.get<double>();
        if (std::isfinite(number) && number >= low && number <= high)
            return number;
    }
    warn(place, std::string("\"") + key + "\" must be a number from " + formatNumber(low) + " to " +
                    formatNumber(high));
    return std::nullopt;
}

std::optional<int> SceneFileFields::readInteger(const json& object, const char* key, int low,
                                                int high, const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // A number written with a fraction or an exponent, such as 5.0 or 1e2, is stored as floating
    // point and refused here even when its value is whole.
    if (it->is_number_integer()) {
        // The range is tested in long long, before the cast, so that 5000000000 is refused rather
        // than cut down to an int.
        auto number = it->get<long long>();
        if (number >= low && number <= high)
            return static_cast<int>(number);
    }
    warn(place, std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high));
    return std::nullopt;
}

std::optional<bool> SceneFileFields::readBool(const json& object, const char* key,
                                              const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_boolean())
        return it->get<bool>();
    warn(place, std::string("\"") + key + "\" must be true or false");
    return std::nullopt;
}

std::optional<std::string> SceneFileFields::readString(const json& object, const char* key,
                                                       const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    warn(place, std::string("\"") + key + "\" must be a string");
    return std::nullopt;
}

std::optional<Vec2> SceneFileFields::checkPair(const json& value, const char* key, double low,
                                               double high, const std::string& place) const {
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        double x = value[0].get<double>();
        double y = value[1].get<double>();
        // One bad axis refuses the whole pair, and the range is tested in double before narrowing
        // to float.
        if (std::isfinite(x) && std::isfinite(y) && x >= low && x <= high && y >= low && y <= high)
            return Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    warn(place, std::string("\"") + key + "\" must be [x, y] with numbers from " +
                    formatNumber(low) + " to " + formatNumber(high));
    return std::nullopt;
}

std::optional<Vec2> SceneFileFields::readPair(const json& object, const char* key, double low,
                                              double high, const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return checkPair(*it, key, low, high, place);
}

std::optional<Vec2> SceneFileFields::readScale(const json& object, double bound,
                                               const std::string& place) const {
    auto it = object.find("scale");
    if (it == object.end())
        return std::nullopt;
    // One number serves both axes, so 2 gives (2, 2). Anything else goes to the pair check, whose
    // message then asks for [x, y].
    if (it->is_number()) {
        auto scale = checkNumber(*it, "scale", -bound, bound, place);
        return scale ? std::optional<Vec2>(Vec2(float(*scale), float(*scale))) : std::nullopt;
    }
    return checkPair(*it, "scale", -bound, bound, place);
}

std::optional<Color3B> SceneFileFields::readColor(const json& object,
                                                  const std::string& place) const {
    auto it = object.find("color");
    if (it == object.end())
        return std::nullopt;
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        // The digits are checked first because stoul would accept a leading space or sign and stop
        // quietly at the first bad digit. "#ff8000" gives 0xff8000, whose shifts leave 0xff, 0x80
        // and 0x00 after the casts to a byte.
        if (text.size() == 7 && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
            return Color3B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        }
    } else if (it->is_array() && it->size() == 3 &&
               std::all_of(it->begin(), it->end(), [](const json& c) {
                   return c.is_number_integer() && c.get<long long>() >= 0 &&
                          c.get<long long>() <= 255;
               })) {
        return Color3B(uint8_t((*it)[0].get<int>()), uint8_t((*it)[1].get<int>()),
                       uint8_t((*it)[2].get<int>()));
    }
    warn(place, "\"color\" must be \"#rrggbb\" or [r, g, b] with 0..255");
    return std::nullopt;
}

const json* SceneFileFields::readObject(const json& object, const char* key,
                                        const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end())
        return nullptr;
    // The pointer refers into the caller's JSON, so it is good only as long as that document lives
    // unchanged.
    if (it->is_object())
        return &*it;
    warn(place, std::string("\"") + key + "\" must be an object");
    return nullptr;
}

std::string SceneFileFields::formatNumber(double value) {
    // to_string writes six decimals: 0.001000 becomes 0.001, and 100.000000 becomes "100." and
    // then 100, as the point stops the search before the whole part's zeros.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace engine
