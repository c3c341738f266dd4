#pragma once

#include <string>
#include <vector>

#include "engine/fx/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;
class Sprite;

// Plays an armature's named animations; the armature's frame timer advances it.
class ArmatureAnimation {
  public:
    static constexpr int USE_OWN_SETTING = -1;

    // Starts the animation from its first frame. `blendFrames` frames of blending from the
    // current pose (-1: the animation's own setting); `loop` 0 plays once, 1 loops, -1 uses
    // the animation's own setting. Traced as an "animation" event (armature and animation
    // names). An unknown name is logged and changes nothing.
    void play(const std::string& name, int blendFrames = USE_OWN_SETTING,
              int loop = USE_OWN_SETTING);
    // Holds the current pose.
    void stop();
    // A once-animation stops on its last frame and holds it.
    bool isPlaying() const { return m_playing; }
    // The animation played last ("" before the first play).
    const std::string& getCurrentAnimationName() const;
    // The current frame of the current animation (fractional between key frames).
    float getCurrentFrame() const { return m_frame; }

    void update(float dt);

  private:
    friend class Armature;
    explicit ArmatureAnimation(Armature& armature) : m_armature(armature) {}
    void applyFrame();

    Armature& m_armature;
    const ArmatureAnimationData* m_current = nullptr;
    float m_frame = 0.0f;
    float m_framesSinceStart = 0.0f;
    bool m_loop = false;
    bool m_playing = false;
    int m_blendFrames = 0;
    std::vector<BonePose> m_blendFrom;
};

// Bones with pictures in a hierarchy of nodes, posed by key-frame animations. The content
// size is the box around the pictures in the rest pose, so anchors work as for sprites.
class Armature : public Node {
  public:
    // Null (logged) when the data store has no armature of that name.
    static Armature* create(const std::string& name);
    // From data read by hand (tools, fuzzing); the data is copied.
    static Armature* createWithData(const ArmatureData& data);
    using Node::init;
    bool init(const ArmatureData& data);

    ArmatureAnimation* getAnimation() { return &m_animation; }
    const ArmatureData& getArmatureData() const { return m_data; }
    // The bone's node, or null.
    Node* getBone(const std::string& name) const;
    // The bone's picture, or null when it has none.
    Sprite* getBonePicture(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

  private:
    friend class ArmatureAnimation;
    Armature() : m_animation(*this) {}
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void buildBones();
    void fitContentToPictures();
    BonePose currentPose(size_t bone) const;
    void applyPose(size_t bone, const BonePose& pose, const std::string& picture);

    ArmatureData m_data;
    ArmatureAnimation m_animation;
    // The bones hang on this node, moved so that the pictures' box starts at (0, 0).
    Node* m_skeleton = nullptr;
    std::vector<Node*> m_bones;       // children in the tree; not retained
    std::vector<Sprite*> m_pictures;  // null where a bone has no picture
    std::vector<std::string> m_pictureFiles;
};

}  // namespace engine
