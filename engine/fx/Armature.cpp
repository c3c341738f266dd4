/*
 * Builds a tree of bone nodes with sprites from armature data and poses it from key-framed
 * animations. Creation copies the data, makes one node per bone in list order, puts it in its rest
 * pose and measures the pictures for the content size. Later play() picks an animation and the
 * timer set in onEnter() moves its frame on; applyFrame() works out a pose and a picture for each
 * bone and applyPose() puts them on the nodes. Bone data, nodes, sprites and picture names lie in
 * parallel lists under one index and must stay in step.
 */
#include "engine/fx/Armature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

const char* const UPDATE_KEY = "armature_update";

// Mixes each value linearly, from `from` at t = 0 to `to` at t = 1. Rotation is a plain number
// here too: halfway from 350 to 10 is 180, not 0.
BonePose blend(const BonePose& from, const BonePose& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {Vec2(mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)),
            mix(from.rotation, to.rotation),
            Vec2(mix(from.scale.x, to.scale.x), mix(from.scale.y, to.scale.y)),
            mix(from.opacity, to.opacity)};
}

// The track's pose at `frame`: the first key before it starts, the last after it ends.
const BoneKeyFrame& keyAtOrBefore(const BoneTrack& track, float frame) {
    // Finds the first key later than `frame` and steps one back, which needs a non-empty list
    // sorted by frame. With keys at 0, 10 and 20, both 10 and 19.5 give the key at 10; of several
    // keys on one frame the last counts.
    auto after =
        std::upper_bound(track.frames.begin(), track.frames.end(), frame,
                         [](float f, const BoneKeyFrame& key) { return f < float(key.frame); });
    return after == track.frames.begin() ? track.frames.front() : *(after - 1);
}

BonePose poseAt(const BoneTrack& track, float frame) {
    const BoneKeyFrame& key = keyAtOrBefore(track, frame);
    const BoneKeyFrame* next = &key + 1;
    // A hold key, the last key and a frame at or before the key give the key's own pose. Past this
    // check the next key is strictly later, so the division cannot be by zero: keys at 10 and 20
    // give t = 0.25 at frame 12.5.
    if (!key.linear || next == track.frames.data() + track.frames.size() ||
        frame <= float(key.frame))
        return key.pose;
    const float t = (frame - float(key.frame)) / float(next->frame - key.frame);
    return blend(key.pose, next->pose, std::min(t, 1.0f));
}

}  // namespace

// --- ArmatureAnimation ---------------------------------------------------------------------------

void ArmatureAnimation::play(const std::string& name, int blendFrames, int loop) {
    const ArmatureAnimationData* animation = m_armature.m_data.findAnimation(name);
    if (!animation) {
        logTagged(LogPriority::Warn, "armature", "armature \"%s\" has no animation \"%s\"",
                  m_armature.m_data.name.c_str(), name.c_str());
        return;
    }
    m_current = animation;
    m_loop = loop == USE_OWN_SETTING ? animation->loop : loop != 0;
    m_blendFrames =
        blendFrames == USE_OWN_SETTING ? animation->blendFrames : std::max(0, blendFrames);
    // Must be read from the nodes before applyFrame() moves them. A play() in the middle of
    // another blend therefore starts from the half-blended pose on show.
    m_blendFrom.clear();
    for (size_t bone = 0; bone < m_armature.m_bones.size(); ++bone)
        m_blendFrom.push_back(m_armature.currentPose(bone));
    m_frame = 0.0f;
    m_framesSinceStart = 0.0f;
    m_playing = true;
    applyFrame();
    traceEvent("animation", {{"armature", m_armature.m_data.name}, {"animation", name}});
}

void ArmatureAnimation::stop() {
    m_playing = false;
}

const std::string& ArmatureAnimation::getCurrentAnimationName() const {
    static const std::string none;
    return m_current ? m_current->name : none;
}

void ArmatureAnimation::update(float dt) {
    if (!m_playing || !m_current)
        return;
    // At 24 frames per second a dt of 0.5 moves 12 frames; a negative dt moves none.
    const float advance = std::max(0.0f, dt) * m_current->frameRate;
    // Does not wrap with m_frame, so a blend longer than one loop goes on across the loop's end.
    m_framesSinceStart += advance;
    m_frame += advance;
    const float duration = float(m_current->duration);
    if (m_frame >= duration) {
        // A loop carries its overshoot over: with a duration of 30, frame 37 becomes 7. A looping
        // animation of duration 0 goes to the last branch, because fmod by 0 gives no number.
        if (m_loop && duration > 0.0f) {
            m_frame = std::fmod(m_frame, duration);
        } else if (!m_loop) {
            m_frame = duration;
            m_playing = false;
        } else {
            m_frame = 0.0f;
        }
    }
    applyFrame();
}

// Starts from every bone's rest pose and lets the tracks overwrite their own bones, so a bone this
// animation has no track for returns to rest instead of keeping what an earlier animation left.
void ArmatureAnimation::applyFrame() {
    const std::vector<BoneData>& bones = m_armature.m_data.bones;
    std::vector<BonePose> poses;
    std::vector<std::string> pictures;
    for (const BoneData& bone : bones) {
        poses.push_back(bone.rest);
        pictures.push_back(bone.picture);
    }
    for (const BoneTrack& track : m_current->tracks) {
        poses[size_t(track.bone)] = poseAt(track, m_frame);
        pictures[size_t(track.bone)] = keyAtOrBefore(track, m_frame).picture;
    }
    // With 10 blend frames, 4 frames after the start give 0.4. Only poses are blended; pictures
    // switch at once.
    const float blendT = m_blendFrames > 0 ? m_framesSinceStart / float(m_blendFrames) : 1.0f;
    for (size_t bone = 0; bone < bones.size(); ++bone) {
        const BonePose pose =
            blendT < 1.0f ? blend(m_blendFrom[bone], poses[bone], blendT) : poses[bone];
        m_armature.applyPose(bone, pose, pictures[bone]);
    }
}

// --- Armature
// --------------------------------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        logTagged(LogPriority::Warn, "armature", "no armature \"%s\" loaded", name.c_str());
        return nullptr;
    }
    return createWithData(*data);
}

Armature* Armature::createWithData(const ArmatureData& data) {
    return createWithInit<Armature>(data);
}

bool Armature::init(const ArmatureData& data) {
    if (!Node::init())
        return false;
    // The player's m_current points into this copy, so clearing or reloading the data store does
    // not touch a living armature.
    m_data = data;
    setName(data.name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_skeleton = Node::create();
    m_skeleton->setCascadeOpacityEnabled(true);
    m_skeleton->setCascadeColorEnabled(true);
    addChild(m_skeleton);
    buildBones();
    fitContentToPictures();
    return true;
}

void Armature::buildBones() {
    for (const BoneData& data : m_data.bones) {
        Node* bone = Node::create();
        bone->setName(data.name);
        bone->setCascadeOpacityEnabled(true);
        bone->setCascadeColorEnabled(true);
        // Needs each parent to stand before its children in the list, as its node must already be
        // in m_bones.
        Node* parent = data.parent >= 0 ? m_bones[size_t(data.parent)] : m_skeleton;
        parent->addChild(bone, data.z);
        Sprite* picture = nullptr;
        if (!data.picture.empty()) {
            picture = Sprite::create(data.picture);
            if (picture) {
                picture->setAnchorPoint(data.pictureAnchor);
                bone->addChild(picture, 0);
            } else {
                logTagged(LogPriority::Warn, "armature",
                          "armature \"%s\" bone \"%s\": picture %s missing", m_data.name.c_str(),
                          data.name.c_str(), data.picture.c_str());
            }
        }
        // Each bone adds an entry to all three lists, null for a missing sprite, before
        // applyPose() reads them at this index.
        m_bones.push_back(bone);
        m_pictures.push_back(picture);
        m_pictureFiles.push_back(data.picture);
        applyPose(m_bones.size() - 1, data.rest, data.picture);
    }
}

// Measures the nodes as they stand, so it has to run while they are still in the rest pose.
// Animations do not change the size afterwards.
void Armature::fitContentToPictures() {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Sprite* picture : m_pictures) {
        if (!picture)
            continue;
        AffineTransform toSkeleton = picture->getNodeToParentTransform();
        // Climbs from the picture's bone to the skeleton, putting each parent's transform in
        // front, so the box ends up in skeleton coordinates.
        for (Node* node = picture->getParent(); node != m_skeleton; node = node->getParent())
            toSkeleton = node->getNodeToParentTransform() * toSkeleton;
        const Size& size = picture->getContentSize();
        const Rect box = toSkeleton.applyToRect(Rect(0, 0, size.width, size.height));
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
    }
    // The limits are still crossed when no bone has a picture; position and size then stay as they
    // are.
    if (minX > maxX)
        return;
    // A box from (-20, -5) to (30, 95) moves the skeleton to (20, 5) and gives a size of 50 x 100.
    m_skeleton->setPosition(-minX, -minY);
    setContentSize(Size(maxX - minX, maxY - minY));
}

BonePose Armature::currentPose(size_t bone) const {
    const Node* node = m_bones[bone];
    const Sprite* picture = m_pictures[bone];
    return {node->getPosition(), node->getRotation(), Vec2(node->getScaleX(), node->getScaleY()),
            picture ? float(picture->getOpacity()) : 255.0f};
}

void Armature::applyPose(size_t bone, const BonePose& pose, const std::string& pictureFile) {
    Node* node = m_bones[bone];
    node->setPosition(pose.position);
    node->setRotation(pose.rotation);
    node->setScale(pose.scale.x, pose.scale.y);
    Sprite* picture = m_pictures[bone];
    // Without a sprite the pose's opacity and any picture named by a key frame have no effect.
    if (!picture)
        return;
    // Clamped before the cast, since a value outside 0..255 does not fit the byte.
    picture->setOpacity(uint8_t(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f))));
    // This runs for every bone on every step, so the texture is set only when the name changes.
    // The name is noted first, so the same picture is not asked for again on the next step.
    if (pictureFile != m_pictureFiles[bone]) {
        m_pictureFiles[bone] = pictureFile;
        picture->setTexture(pictureFile);
    }
}

Node* Armature::getBone(const std::string& name) const {
    for (Node* bone : m_bones) {
        if (bone->getName() == name)
            return bone;
    }
    return nullptr;
}

Sprite* Armature::getBonePicture(const std::string& name) const {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        if (m_bones[i]->getName() == name)
            return m_pictures[i];
    }
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    // A node can enter the stage more than once; the check keeps it at one timer, as two would
    // play at double speed.
    if (!isScheduled(UPDATE_KEY))
        schedule([this](float dt) { update(dt); }, UPDATE_KEY);
}

void Armature::update(float dt) {
    m_animation.update(dt);
}

}  // namespace engine
