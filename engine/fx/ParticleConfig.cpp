/*
 * Turns the XML text of an emitter property list into a ParticleConfig. readParticleConfig parses
 * the text and wraps the top dictionary in a PlistDictionary, from which readConfig fills the
 * fields through small readers that check ranges and known values. Unusable numbers are logged
 * with file and line and replaced, so one bad entry does not reject the file. Some fields depend
 * on others: the emission rate may be derived from the particle count and life, which must be read
 * before it.
 */
#include "engine/fx/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Counts the newlines before the offset, so an offset on the first line gives 1. A negative
// offset, which pugixml reports for a null node, gives 0, meaning no known line; one past the end
// is cut to the text's length.
int lineOfOffset(const std::string& text, ptrdiff_t offset) {
    if (offset < 0)
        return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), end, '\n'));
}

// The top dictionary's values by key, with enough context to name a place in log lines.
class PlistDictionary {
  public:
    // Keeps references to the text and file name, and node handles into the parsed document, so
    // all three must outlive this object. When a key occurs twice, the later value wins.
    PlistDictionary(const pugi::xml_node& dict, const std::string& text, const std::string& file)
        : m_text(text), m_file(file) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            // A key followed directly by another key has no value. Skipping only this one keeps
            // the later pairs matched, since the loop steps from key to key and not by twos.
            if (!value || std::string(value.name()) == "key") {
                warn(key, std::string("key \"") + key.child_value() + "\" has no value");
                continue;
            }
            m_values[key.child_value()] = value;
        }
    }

    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    // A missing key gives the fallback silently; a present but unusable value gives it with a
    // warning. Booleans count as 1 and 0.
    float number(const std::string& key, float fallback) const {
        auto found = m_values.find(key);
        if (found == m_values.end())
            return fallback;
        const pugi::xml_node& value = found->second;
        const std::string kind = value.name();
        if (kind == "true" || kind == "false")
            return kind == "true" ? 1.0f : 0.0f;
        const char* text = value.child_value();
        char* end = nullptr;
        const double parsed = std::strtod(text, &end);
        // The whole text must be a number: "12" passes, while "12px" and an empty value do not.
        const bool numeric = (kind == "real" || kind == "integer" || kind == "string") &&
                             end != text && *end == '\0';
        // The 1e9 limit also keeps the value within the range of a 32-bit int, which the callers
        // that cast to int rely on.
        if (!numeric || !std::isfinite(parsed) || std::fabs(parsed) > 1e9) {
            warn(value, "\"" + key + "\" is not a usable number (\"" + text + "\"), using " +
                            std::to_string(fallback));
            return fallback;
        }
        return float(parsed);
    }

    // The spread sits under the same key with "Variance" appended, as in "speed" and
    // "speedVariance"; without it there is no spread.
    Varied varied(const std::string& key, float fallback = 0.0f) const {
        return {number(key, fallback), number(key + "Variance", 0.0f)};
    }

    Color4F color(const std::string& prefix, float fallback) const {
        return {number(prefix + "Red", fallback), number(prefix + "Green", fallback),
                number(prefix + "Blue", fallback), number(prefix + "Alpha", fallback)};
    }

    std::string string(const std::string& key) const {
        auto found = m_values.find(key);
        return found == m_values.end() ? std::string() : found->second.child_value();
    }

    void warn(const pugi::xml_node& node, const std::string& message) const {
        logTagged(LogPriority::Warn, "particles", "%s:%d: %s", m_file.c_str(),
                  lineOfOffset(m_text, node.offset_debug()), message.c_str());
    }
    // For an absent key a null node is passed on, and the line is logged as 0.
    void warnAtKey(const std::string& key, const std::string& message) const {
        auto found = m_values.find(key);
        warn(found == m_values.end() ? pugi::xml_node() : found->second, message);
    }

  private:
    std::map<std::string, pugi::xml_node> m_values;
    const std::string& m_text;
    const std::string& m_file;
};

// Limits the count to 0 through MAX_TOTAL_PARTICLES: 20000 becomes 10000 with a warning. A
// fraction within the range is dropped without one.
int readTotalParticles(const PlistDictionary& dict) {
    const float wanted = dict.number("maxParticles", 0.0f);
    const float limited = std::clamp(wanted, 0.0f, float(ParticleConfig::MAX_TOTAL_PARTICLES));
    if (limited != wanted)
        dict.warnAtKey("maxParticles", "maxParticles " + std::to_string(wanted) +
                                           " is out of range, using " +
                                           std::to_string(int(limited)));
    return int(limited);
}

// The file's rate, or as many per second as keep the system full over one life.
float readEmissionRate(const PlistDictionary& dict, const ParticleConfig& config) {
    // A rate in the file wins even when it is 0 or unusable; the derived rate is used only when
    // the key is absent.
    if (dict.has("emissionRate"))
        return std::max(0.0f, dict.number("emissionRate", 0.0f));
    // Without a positive life there is nothing to divide by, so the derived rate is 0.
    if (config.life.value <= 0.0f)
        return 0.0f;
    // For example, 200 particles living 4 seconds need 50 per second.
    return float(config.totalParticles) / config.life.value;
}

// The channel name comes last in both keys, as in "startColorRed" and "startColorVarianceRed".
// Missing channels give opaque white without spread.
VariedColor readColor(const PlistDictionary& dict, const std::string& prefix) {
    return {dict.color(prefix, 1.0f), dict.color(prefix + "Variance", 0.0f)};
}

ParticlePositionType readPositionType(const PlistDictionary& dict) {
    const int type = int(dict.number("positionType", 0.0f));
    switch (type) {
        case 0:
            return ParticlePositionType::Free;
        case 1:
            return ParticlePositionType::Relative;
        case 2:
            return ParticlePositionType::Grouped;
        default:
            dict.warnAtKey("positionType",
                           "unknown positionType " + std::to_string(type) + ", using free");
            return ParticlePositionType::Free;
    }
}

// Accepts only the listed GL factors, since the number goes on to the renderer as a GL enum. A
// negative number becomes a large unsigned one, is not in the list, and so gives the fallback too.
GLenum readBlendFactor(const PlistDictionary& dict, const std::string& key, GLenum fallback) {
    static constexpr GLenum known[] = {GL_ZERO,      GL_ONE,
                                       GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                       GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                       GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    const GLenum factor = GLenum(int(dict.number(key, float(fallback))));
    if (std::find(std::begin(known), std::end(known), factor) == std::end(known)) {
        dict.warnAtKey(key, "unknown blend factor " + std::to_string(factor));
        return fallback;
    }
    return factor;
}

ParticleConfig readConfig(const PlistDictionary& dict) {
    ParticleConfig config;
    config.mode =
        dict.number("emitterType", 0.0f) == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;
    config.positionType = readPositionType(dict);
    config.totalParticles = readTotalParticles(dict);
    config.duration = dict.number("duration", ParticleConfig::DURATION_FOR_EVER);
    config.life = dict.varied("particleLifespan");
    // Must come before readEmissionRate, which divides by the life.
    config.life.value = std::max(0.0f, config.life.value);
    config.emissionRate = readEmissionRate(dict, config);
    config.angle = dict.varied("angle");
    config.sourcePositionVariance = {dict.number("sourcePositionVariancex", 0.0f),
                                     dict.number("sourcePositionVariancey", 0.0f)};
    config.startSize = dict.varied("startParticleSize");
    // A file without a finish size gets the marker value with no variance, so its particles keep
    // their start size.
    config.finishSize = dict.varied("finishParticleSize", ParticleConfig::SIZE_SAME_AS_START);
    config.startSpin = dict.varied("rotationStart");
    config.finishSpin = dict.varied("rotationEnd");
    config.startColor = readColor(dict, "startColor");
    config.finishColor = readColor(dict, "finishColor");

    config.gravity = {dict.number("gravityx", 0.0f), dict.number("gravityy", 0.0f)};
    config.speed = dict.varied("speed");
    config.radialAcceleration = dict.varied("radialAcceleration");
    config.tangentialAcceleration = dict.varied("tangentialAcceleration");

    // Radius particles begin at the file's maximum radius and end at its minimum one.
    config.startRadius = dict.varied("maxRadius");
    config.finishRadius = dict.varied("minRadius");
    config.rotatePerSecond = dict.varied("rotatePerSecond");

    config.blendFunc = {readBlendFactor(dict, "blendFuncSource", GL_SRC_ALPHA),
                        readBlendFactor(dict, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA)};
    config.textureFileName = dict.string("textureFileName");
    return config;
}

}  // namespace

std::optional<ParticleConfig> readParticleConfig(const std::string& text,
                                                 const std::string& fileForLog) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        logTagged(LogPriority::Warn, "particles", "%s:%d: not readable XML: %s", fileForLog.c_str(),
                  lineOfOffset(text, parsed.offset), parsed.description());
        return std::nullopt;
    }
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        logTagged(LogPriority::Warn, "particles", "%s: no <plist><dict> with emitter keys",
                  fileForLog.c_str());
        return std::nullopt;
    }
    // The dictionary is a temporary that points into the local document; the result holds copies,
    // so nothing refers to the XML after the return.
    return readConfig(PlistDictionary(dict, text, fileForLog));
}

}  // namespace engine
