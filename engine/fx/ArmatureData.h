#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

// A bone's transform relative to its parent bone, and its picture's opacity.
struct BonePose {
    Vec2 position;
    float rotation = 0.0f;  // degrees, clockwise
    Vec2 scale{1.0f, 1.0f};
    float opacity = 255.0f;
};

struct BoneData {
    std::string name;
    // Index of the parent in the armature's bone list; -1 for the armature itself.
    int parent = -1;
    BonePose rest;
    int z = 0;
    // Full path when found beside the file, else the name as written (search paths); "" for
    // a bone without a picture.
    std::string picture;
    Vec2 pictureAnchor{0.5f, 0.5f};
};

// A complete pose at one frame: fields the file leaves out hold the bone's rest values and
// the picture carries over from the previous key frame.
struct BoneKeyFrame {
    int frame = 0;
    BonePose pose;
    std::string picture;
    // Linear: moves towards the next key frame; otherwise holds until it.
    bool linear = true;
};

struct BoneTrack {
    int bone = 0;
    std::vector<BoneKeyFrame> frames;  // sorted by frame, never empty
};

struct ArmatureAnimationData {
    std::string name;
    float frameRate = 24.0f;
    int duration = 0;  // frames; the last frame index is `duration`
    bool loop = false;
    // Frames over which play() blends from the current pose when not told otherwise.
    int blendFrames = 0;
    std::vector<BoneTrack> tracks;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<ArmatureAnimationData> animations;

    const ArmatureAnimationData* findAnimation(const std::string& name) const;
};

// Reads an armature file. `folder` (ending in '/', may be empty) is where pictures are looked
// for first; `fileForLog` names the file in log lines. Null (logged) when the text is not
// JSON or holds no "armatures" list; faulty entries inside are logged and skipped.
std::optional<std::vector<ArmatureData>> readArmatureFile(const std::string& text,
                                                          const std::string& folder,
                                                          const std::string& fileForLog);

// The loaded armatures by name, shared by the whole game.
class ArmatureDataManager {
  public:
    static ArmatureDataManager* getInstance();

    // Loads every armature of the file (found through the search paths). False (logged) and
    // nothing stored when the file is missing or unreadable. A file loaded before is not read
    // again; an armature name seen before is replaced.
    bool addArmatureFileInfo(const std::string& path);
    const ArmatureData* getArmatureData(const std::string& name) const;
    // Forgets every armature and file (tests).
    void clear();

  private:
    ArmatureDataManager() = default;

    std::map<std::string, ArmatureData> m_armatures;
    std::set<std::string> m_loadedFiles;  // full paths
};

}  // namespace engine
