#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"
#include "engine/studio/KeyFrameEasing.h"

namespace engine {

class Node;

// The node property a timeline track drives.
enum class TrackProperty { Position, Rotation, Scale, Skew, Opacity, Visible };

// One key of a track. Position, scale and skew use `vector`; rotation (degrees) and opacity
// (0..255) use `number`; visibility uses `visible`.
struct KeyFrame {
    int index = 0;
    Vec2 vector;
    float number = 0.0f;
    bool visible = true;
    // From this frame to the next one.
    KeyFrameEasing easing = KeyFrameEasing::Linear;
};

// A named stretch of the timeline, both ends included.
struct TimelineClip {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

// The key frames of one property of one node. The node is found by its path of names below
// the node the timeline runs on (an empty path is that node itself); it is retained while bound.
class TimelineTrack {
  public:
    // `frames` must be sorted by index without repeats.
    TimelineTrack(TrackProperty property, std::vector<std::string> targetPath,
                  std::vector<KeyFrame> frames);
    TimelineTrack(const TimelineTrack&) = delete;
    TimelineTrack& operator=(const TimelineTrack&) = delete;
    TimelineTrack(TimelineTrack&& other) noexcept;
    TimelineTrack& operator=(TimelineTrack&& other) noexcept;
    ~TimelineTrack();

    TrackProperty getProperty() const { return m_property; }
    const std::vector<std::string>& getTargetPath() const { return m_targetPath; }
    // The authored name of the target node (the last name of the path; empty for the root).
    const std::string& getTargetName() const;
    // Null while unbound or after the node was detached.
    Node* getTarget() const { return m_target; }
    void setTarget(Node* target);

    const std::vector<KeyFrame>& getFrames() const { return m_frames; }
    // The key frame at exactly `index`, or null.
    const KeyFrame* findFrame(int index) const;

    // Puts the target into the state of (fractional) frame `frame`: before the first key the
    // first key holds, after the last key the last key holds.
    void apply(double frame) const;

  private:
    void applyBetween(const KeyFrame& from, const KeyFrame& to, float progress) const;

    TrackProperty m_property;
    std::vector<std::string> m_targetPath;
    std::vector<KeyFrame> m_frames;
    Node* m_target = nullptr;
};

// A scene file's animations: named clips over one frame line, played at a frame rate on the
// node tree the timeline runs on (`root->runAction(timeline)` binds the tracks). It never ends
// by itself; the node's action manager advances it every frame.
class Timeline : public Action {
  public:
    static Timeline* create(float frameRate, int lastFrame);

    // --- Content -------------------------------------------------------------------------
    float getFrameRate() const { return m_frameRate; }
    int getLastFrame() const { return m_lastFrame; }
    // A clip with a name already present replaces it.
    void addClip(const TimelineClip& clip);
    const std::vector<TimelineClip>& getClips() const { return m_clips; }
    const TimelineClip* findClip(const std::string& name) const;
    void addTrack(TimelineTrack track);
    const std::vector<TimelineTrack>& getTracks() const { return m_tracks; }
    // Every track that targets `node` lets it go, so the timeline no longer touches it.
    void detachNode(Node* node);

    // --- Playing -------------------------------------------------------------------------
    // False (logged) for an unknown clip; the timeline is left as it was.
    bool play(const std::string& clipName, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays from `frame` to the last frame of the timeline.
    void gotoFrameAndPlay(int frame, bool loop = false);
    void pause() { m_playing = false; }
    void resume();
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_looping; }
    int getCurrentFrame() const;
    // Called each time the playing range reaches its end frame: once for a play without
    // looping, at every wrap when looping. It may play, clear or replace itself.
    void setLastFrameCallback(std::function<void()> callback);
    void clearLastFrameCallback() { m_lastFrameCallback = nullptr; }

    // --- Action ----------------------------------------------------------------------------
    // The copy has the same content and no bound nodes.
    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    Timeline() = default;
    bool init(float frameRate, int lastFrame);

  private:
    void bindTracks(Node* root);
    void startRange(int startFrame, int endFrame, bool loop);
    void applyFrame(double frame) const;
    void reachEnd();

    float m_frameRate = 60.0f;
    int m_lastFrame = 0;
    std::vector<TimelineClip> m_clips;
    std::vector<TimelineTrack> m_tracks;

    double m_frame = 0.0;
    int m_rangeStart = 0;
    int m_rangeEnd = 0;
    bool m_playing = false;
    bool m_looping = false;
    std::function<void()> m_lastFrameCallback;
};

}  // namespace engine
