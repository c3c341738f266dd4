/*
 * Reads armature files in JSON into plain data and keeps the results by armature name. The manager
 * finds the file, and readArmatureFile() parses it and goes down through armatures, bones,
 * animations, tracks and key frames, each level handing a Place to the next for log lines. A
 * faulty field is logged and replaced by a default, and an unusable entry is logged and skipped;
 * only unreadable JSON or a missing armature list fails the whole file. Names of bones become list
 * indices on the way, so bones are read before the animations that refer to them.
 */
#include "engine/fx/ArmatureData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr float DEFAULT_FRAME_RATE = 24.0f;
// The warning in readAnimation() spells out this limit and the default rate, so change the text
// along with them.
constexpr float MAX_FRAME_RATE = 240.0f;
// Beyond this a number is an authoring fault, and it would not fit a float.
constexpr double MAX_MAGNITUDE = 1e9;

// Where in which file an entry sits, for log lines.
struct Place {
    // Only a reference: the file name must outlive every Place made from it. It also means a Place
    // can be copied but not assigned.
    const std::string& file;
    std::string path;

    // Builds paths such as armatures[0].bones[2].scale, one step for each level.
    Place at(const std::string& key) const { return {file, path + "." + key}; }
    Place at(const std::string& list, size_t index) const {
        return {file, path + "." + list + "[" + std::to_string(index) + "]"};
    }
    void warn(const std::string& message) const {
        logTagged(LogPriority::Warn, "armature", "%s: %s: %s", file.c_str(), path.c_str(),
                  message.c_str());
    }
};

// Null for a missing key and also when `object` is no object, so a stray number in a list reads
// like an entry with no fields. The pointer leads into the parsed document and lives as long as
// that does.
const json* member(const json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool isUsableNumber(const json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= MAX_MAGNITUDE;
}

// A missing number is silent and an unusable one is logged, but both come back empty, so callers
// need just one fallback.
std::optional<float> optionalNumber(const json& object, const char* key, const Place& place) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!isUsableNumber(*value)) {
        place.at(key).warn("not a number within +-1e9, ignored");
        return std::nullopt;
    }
    return float(value->get<double>());
}

float number(const json& object, const char* key, float fallback, const Place& place) {
    return optionalNumber(object, key, place).value_or(fallback);
}

std::optional<Vec2> optionalPair(const json& object, const char* key, const Place& place) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array() || value->size() != 2 || !isUsableNumber((*value)[0]) ||
        !isUsableNumber((*value)[1])) {
        place.at(key).warn("not a pair of numbers [x, y], ignored");
        return std::nullopt;
    }
    return Vec2(float((*value)[0].get<double>()), float((*value)[1].get<double>()));
}

// A missing, empty or wrongly typed text all give "", which callers take as "not given".
std::string text(const json& object, const char* key, const Place& place) {
    const json* value = member(object, key);
    if (!value)
        return {};
    if (!value->is_string()) {
        place.at(key).warn("not a string, ignored");
        return {};
    }
    return value->get<std::string>();
}

bool flag(const json& object, const char* key, bool fallback, const Place& place) {
    const json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean()) {
        place.at(key).warn("not true or false, ignored");
        return fallback;
    }
    return value->get<bool>();
}

// A list member; null (logged when present but not a list) otherwise.
const json* list(const json& object, const char* key, const Place& place) {
    const json* value = member(object, key);
    if (value && !value->is_array()) {
        place.at(key).warn("not a list, ignored");
        return nullptr;
    }
    return value;
}

// Fields the entry leaves out keep the values of `base`.
BonePose readPose(const json& entry, const BonePose& base, const Place& place) {
    BonePose pose = base;
    pose.position = optionalPair(entry, "position", place).value_or(base.position);
    pose.rotation = number(entry, "rotation", base.rotation, place);
    // A single number scales both axes, so 2 means (2, 2); anything else must be a pair.
    if (const json* scale = member(entry, "scale"); scale && scale->is_number()) {
        const float uniform = number(entry, "scale", base.scale.x, place);
        pose.scale = Vec2(uniform, uniform);
    } else
        pose.scale = optionalPair(entry, "scale", place).value_or(base.scale);
    // An opacity of 300 becomes 255 without a log line.
    pose.opacity = std::clamp(number(entry, "opacity", base.opacity, place), 0.0f, 255.0f);
    return pose;
}

// A picture beside the armature file wins; otherwise the name is kept as written. `folder` must be
// empty or end in a slash, as the two are simply joined.
std::string resolvePicture(const std::string& picture, const std::string& folder) {
    if (picture.empty())
        return picture;
    const std::string beside = folder + picture;
    return FileUtils::getInstance()->isFileExist(beside) ? beside : picture;
}

// Returns -1 when there is no such bone, the same value that BoneData::parent uses for a bone on
// the root.
int findBone(const std::vector<BoneData>& bones, const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name)
            return int(i);
    }
    return -1;
}

// `earlier` holds the bones accepted so far, and the new one is added only after this returns. A
// parent's index is thus smaller than its child's, as Armature::buildBones() needs, and no bone
// can be its own ancestor.
std::optional<BoneData> readBone(const json& entry, const std::vector<BoneData>& earlier,
                                 const std::string& folder, const Place& place) {
    BoneData bone;
    bone.name = text(entry, "name", place);
    // Names must be unique because parents and tracks find bones by name.
    if (bone.name.empty() || findBone(earlier, bone.name) >= 0) {
        place.warn(bone.name.empty() ? "bone without a name, skipped"
                                     : "second bone named \"" + bone.name + "\", skipped");
        return std::nullopt;
    }
    const std::string parent = text(entry, "parent", place);
    // A child of a skipped bone also ends up with -1 here and hangs on the root.
    bone.parent = parent.empty() ? -1 : findBone(earlier, parent);
    if (!parent.empty() && bone.parent < 0)
        place.warn("parent \"" + parent + "\" is not a bone listed before it; hung on the root");
    bone.rest = readPose(entry, BonePose{}, place);
    // Drops any fraction, so 2.9 becomes 2. The 1e9 limit on numbers keeps the value inside an
    // int.
    bone.z = int(number(entry, "z", 0.0f, place));
    bone.picture = resolvePicture(text(entry, "picture", place), folder);
    bone.pictureAnchor = optionalPair(entry, "anchor", place).value_or(bone.pictureAnchor);
    return bone;
}

// Works in two passes: the first collects the keys with a valid frame index, the second reads
// their poses in order of time, each key starting from the one before. Frame indices are checked
// against `duration`, which must be known by then.
std::optional<BoneTrack> readTrack(const json& entry, const std::vector<BoneData>& bones,
                                   int duration, const std::string& folder, const Place& place) {
    const std::string boneName = text(entry, "bone", place);
    const int bone = findBone(bones, boneName);
    if (bone < 0) {
        place.warn("no bone named \"" + boneName + "\", track skipped");
        return std::nullopt;
    }
    BoneTrack track{bone, {}};
    std::vector<std::pair<const json*, Place>> keys;
    if (const json* frames = list(entry, "frames", place)) {
        for (size_t i = 0; i < frames->size(); ++i) {
            const Place framePlace = place.at("frames", i);
            const std::optional<float> frame = optionalNumber((*frames)[i], "frame", framePlace);
            // Both ends are allowed: with a duration of 30, a key on frame 30 is the last pose and
            // 31 is skipped.
            if (!frame || *frame < 0.0f || *frame > float(duration)) {
                framePlace.warn("frame index missing or outside 0.." + std::to_string(duration) +
                                ", skipped");
                continue;
            }
            // `keys` and `track.frames` grow together, so one index fits both. The place keeps the
            // key's position in the file, and later warnings name that rather than the sorted one.
            keys.emplace_back(&(*frames)[i], framePlace);
            track.frames.push_back({int(*frame), {}, {}, true});
        }
    }
    // Poses build on the previous key in time, so sort before reading them.
    std::vector<size_t> order(keys.size());
    // Indices are sorted instead of the keys, since a Place cannot be assigned. Keys listed at
    // frames 10, 0 and 5 give the order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so keys on the same frame stay in file order and the later one counts in playback.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return track.frames[a].frame < track.frames[b].frame;
    });
    std::vector<BoneKeyFrame> sorted;
    // The first key fills its gaps from the bone's rest pose, later ones from the key before: if
    // frame 0 sets rotation 30 and frame 5 only a position, frame 5 still has rotation 30.
    // Pictures carry over in the same way.
    BonePose previousPose = bones[size_t(bone)].rest;
    std::string previousPicture = bones[size_t(bone)].picture;
    for (size_t index : order) {
        const auto& [key, keyPlace] = keys[index];
        BoneKeyFrame frame{track.frames[index].frame, readPose(*key, previousPose, keyPlace),
                           previousPicture, true};
        const std::string picture = text(*key, "picture", keyPlace);
        if (!picture.empty())
            frame.picture = resolvePicture(picture, folder);
        const std::string easing = text(*key, "easing", keyPlace);
        if (!easing.empty() && easing != "linear" && easing != "hold")
            keyPlace.warn("unknown easing \"" + easing + "\", using linear");
        // Anything but "hold" moves smoothly to the next key, also an unknown or missing easing.
        frame.linear = easing != "hold";
        previousPose = frame.pose;
        previousPicture = frame.picture;
        sorted.push_back(frame);
    }
    // Playback takes the first key of a track without asking, so an empty track must not get
    // through.
    if (sorted.empty()) {
        place.warn("track without usable key frames, skipped");
        return std::nullopt;
    }
    track.frames = std::move(sorted);
    return track;
}

std::optional<ArmatureAnimationData> readAnimation(const json& entry,
                                                   const std::vector<BoneData>& bones,
                                                   const std::string& folder, const Place& place) {
    ArmatureAnimationData animation;
    animation.name = text(entry, "name", place);
    if (animation.name.empty()) {
        place.warn("animation without a name, skipped");
        return std::nullopt;
    }
    animation.frameRate = number(entry, "frameRate", DEFAULT_FRAME_RATE, place);
    // A rate of 0 would never move the animation on, so it is refused as well.
    if (!(animation.frameRate > 0.0f && animation.frameRate <= MAX_FRAME_RATE)) {
        place.at("frameRate").warn("must lie in (0, 240], using 24");
        animation.frameRate = DEFAULT_FRAME_RATE;
    }
    // Read before the tracks, which check their frames against it. Without a usable duration it
    // counts as 0, and only keys on frame 0 are kept.
    const float duration = number(entry, "duration", 0.0f, place);
    if (!(duration >= 0.0f && duration <= 1e6f)) {
        place.at("duration").warn("must lie in 0..1000000 frames, using 0");
    } else {
        animation.duration = int(duration);
    }
    animation.loop = flag(entry, "loop", false, place);
    // A negative count becomes 0, which means no blending.
    animation.blendFrames = std::max(0, int(number(entry, "blendFrames", 0.0f, place)));
    if (const json* tracks = list(entry, "tracks", place)) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            if (auto track = readTrack((*tracks)[i], bones, animation.duration, folder,
                                       place.at("tracks", i)))
                animation.tracks.push_back(std::move(*track));
        }
    }
    return animation;
}

std::optional<ArmatureData> readArmature(const json& entry, const std::string& folder,
                                         const Place& place) {
    ArmatureData armature;
    armature.name = text(entry, "name", place);
    if (armature.name.empty()) {
        place.warn("armature without a name, skipped");
        return std::nullopt;
    }
    // The bones come first because the tracks of the animations look them up in the finished list.
    if (const json* bones = list(entry, "bones", place)) {
        for (size_t i = 0; i < bones->size(); ++i) {
            if (auto bone = readBone((*bones)[i], armature.bones, folder, place.at("bones", i)))
                armature.bones.push_back(std::move(*bone));
        }
    }
    if (const json* animations = list(entry, "animations", place)) {
        for (size_t i = 0; i < animations->size(); ++i) {
            if (auto animation = readAnimation((*animations)[i], armature.bones, folder,
                                               place.at("animations", i)))
                armature.animations.push_back(std::move(*animation));
        }
    }
    return armature;
}

// Keeps the slash: "fx/hero.json" gives "fx/", and a bare "hero.json" gives "".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// With two animations of one name the first is found. The pointer leads into `animations` and
// holds until that list changes.
const ArmatureAnimationData* ArmatureData::findAnimation(const std::string& animationName) const {
    for (const ArmatureAnimationData& animation : animations) {
        if (animation.name == animationName)
            return &animation;
    }
    return nullptr;
}

// Empty only when the document as a whole cannot be used. A list whose entries were all skipped
// still gives a result, an empty vector.
std::optional<std::vector<ArmatureData>> readArmatureFile(const std::string& fileText,
                                                          const std::string& folder,
                                                          const std::string& fileForLog) {
    json document;
    try {
        document = json::parse(fileText);
    } catch (const json::parse_error& error) {
        logTagged(LogPriority::Warn, "armature", "%s: byte %zu: not readable JSON",
                  fileForLog.c_str(), size_t(error.byte));
        return std::nullopt;
    } catch (const json::exception& error) {
        // Numbers too large for the parser end up here.
        logTagged(LogPriority::Warn, "armature", "%s: not readable JSON: %s", fileForLog.c_str(),
                  error.what());
        return std::nullopt;
    }
    const Place root{fileForLog, "armatures"};
    const json* armatures = member(document, "armatures");
    if (!armatures || !armatures->is_array()) {
        root.warn("missing or not a list");
        return std::nullopt;
    }
    std::vector<ArmatureData> result;
    for (size_t i = 0; i < armatures->size(); ++i) {
        if (auto armature = readArmature((*armatures)[i], folder,
                                         Place{fileForLog, "armatures[" + std::to_string(i) + "]"}))
            result.push_back(std::move(*armature));
    }
    return result;
}

// --- ArmatureDataManager -------------------------------------------------------------------------

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        logTagged(LogPriority::Warn, "armature", "%s: armature file not found", path.c_str());
        return false;
    }
    // Keyed by full path, so one file reached by two spellings that resolve alike is read once. A
    // repeated call succeeds without reading it again.
    if (m_loadedFiles.count(fullPath))
        return true;
    auto armatures =
        readArmatureFile(files->getStringFromFile(fullPath), folderOf(fullPath), fullPath);
    if (!armatures)
        return false;
    // Noted only after a successful read, so a file that failed is tried again on the next call.
    m_loadedFiles.insert(fullPath);
    // An armature with a name already stored replaces the old one, be it from this file or an
    // earlier one. The name is used as the key before the assignment moves it away.
    for (ArmatureData& armature : *armatures)
        m_armatures[armature.name] = std::move(armature);
    return true;
}

// The pointer leads into the store and must not be kept across clear(); Armature::init() copies
// the data for that reason.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = m_armatures.find(name);
    return found == m_armatures.end() ? nullptr : &found->second;
}

// Both must go together: with its path still noted, a file added again would report success
// without bringing its armatures back.
void ArmatureDataManager::clear() {
    m_armatures.clear();
    m_loadedFiles.clear();
}

}  // namespace engine
