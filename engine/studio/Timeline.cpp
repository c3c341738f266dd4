/*
 * Plays keyframed animation on a node tree: a Timeline moves a frame counter and passes it to its
 * tracks, which blend the keys on either side and set one property of their target. Starting the
 * action resolves each track's path of child names to a node; a track without a target does
 * nothing. Starting a range or jumping to a frame applies that frame at once, while step advances
 * the counter during playback and leaves the end of the range to reachEnd.
 */
#include "engine/studio/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frames are counted in doubles from summed frame steps; this keeps 60 steps of 1/60 s at
// 60 frames per second from landing a hair short of frame 60.
constexpr double kFrameSlack = 1e-4;

float lerp(float from, float to, float progress) {
    return from + (to - from) * progress;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float progress) {
    return {lerp(from.x, to.x, progress), lerp(from.y, to.y, progress)};
}

// Clamping has to come before the cast, which would wrap: 300 becomes 255 here instead of 44.
uint8_t toOpacity(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

// --- TimelineTrack ----------------------------------------------------------------------------

TimelineTrack::TimelineTrack(TrackProperty property, std::vector<std::string> targetPath,
                             std::vector<KeyFrame> frames)
    : m_property(property), m_targetPath(std::move(targetPath)), m_frames(std::move(frames)) {}

TimelineTrack::TimelineTrack(TimelineTrack&& other) noexcept
    : m_property(other.m_property),
      m_targetPath(std::move(other.m_targetPath)),
      m_frames(std::move(other.m_frames)),
      m_target(other.m_target) {
    // The retained reference moves over without another retain, so the source must forget it or
    // its destructor would release it a second time.
    other.m_target = nullptr;
}

TimelineTrack& TimelineTrack::operator=(TimelineTrack&& other) noexcept {
    // Without this test, assigning a track to itself would release its target and lose it.
    if (this != &other) {
        releaseAndNull(m_target);
        m_property = other.m_property;
        m_targetPath = std::move(other.m_targetPath);
        m_frames = std::move(other.m_frames);
        m_target = other.m_target;
        other.m_target = nullptr;
    }
    return *this;
}

TimelineTrack::~TimelineTrack() {
    releaseAndNull(m_target);
}

// An empty path stands for the root node. The static string keeps the returned reference valid in
// that case.
const std::string& TimelineTrack::getTargetName() const {
    static const std::string rootName;
    return m_targetPath.empty() ? rootName : m_targetPath.back();
}

void TimelineTrack::setTarget(Node* target) {
    assignRetained(m_target, target);
}

// A binary search, so the frames must be sorted by index. It lands on the first key at or after
// the index, and the equality test turns down a later one: with keys at 0 and 10, asking for 5
// gives null.
const KeyFrame* TimelineTrack::findFrame(int index) const {
    auto it = std::lower_bound(m_frames.begin(), m_frames.end(), index,
                               [](const KeyFrame& frame, int i) { return frame.index < i; });
    return it != m_frames.end() && it->index == index ? &*it : nullptr;
}

void TimelineTrack::apply(double frame) const {
    if (!m_target || m_frames.empty())
        return;
    // Finds the first key after the frame, so the key before it is the one in force. With keys at
    // 0, 10 and 20, frame 15 blends from 10 to 20 at progress 0.5 before easing.
    auto next = std::upper_bound(m_frames.begin(), m_frames.end(), frame + kFrameSlack,
                                 [](double f, const KeyFrame& key) { return f < key.index; });
    // Before the first key, that key's value holds; past the last key, the last one does.
    if (next == m_frames.begin()) {
        applyBetween(*next, *next, 0.0f);
        return;
    }
    const KeyFrame& from = *(next - 1);
    if (next == m_frames.end()) {
        applyBetween(from, from, 0.0f);
        return;
    }
    // The search leaves next strictly after from, so the span is never zero, even when two keys
    // share an index. The slack can select a key just before the frame reaches it, and the clamp
    // turns that slightly negative progress into 0.
    double span = next->index - from.index;
    float progress = static_cast<float>(std::clamp((frame - from.index) / span, 0.0, 1.0));
    applyBetween(from, *next, easeKeyFrame(from.easing, progress));
}

// Needs a target, which apply has checked. Passing the same key twice holds its value.
void TimelineTrack::applyBetween(const KeyFrame& from, const KeyFrame& to, float progress) const {
    switch (m_property) {
        case TrackProperty::Position:
            m_target->setPosition(lerp(from.vector, to.vector, progress));
            break;
        case TrackProperty::Rotation:
            m_target->setRotation(lerp(from.number, to.number, progress));
            break;
        case TrackProperty::Scale: {
            Vec2 scale = lerp(from.vector, to.vector, progress);
            m_target->setScale(scale.x, scale.y);
            break;
        }
        case TrackProperty::Skew: {
            Vec2 skew = lerp(from.vector, to.vector, progress);
            m_target->setSkewX(skew.x);
            m_target->setSkewY(skew.y);
            break;
        }
        case TrackProperty::Opacity:
            m_target->setOpacity(toOpacity(lerp(from.number, to.number, progress)));
            break;
        case TrackProperty::Visible:
            // Visibility has no in-between: it switches when the next key is reached.
            m_target->setVisible(from.visible);
            break;
    }
}

// --- Timeline ---------------------------------------------------------------------------------

Timeline* Timeline::create(float frameRate, int lastFrame) {
    return createWithInit<Timeline>(frameRate, lastFrame);
}

bool Timeline::init(float frameRate, int lastFrame) {
    // The negated comparison also refuses a NaN frame rate, which a plain "<= 0" test would let
    // through.
    if (!(frameRate > 0.0f) || lastFrame < 0)
        return false;
    m_frameRate = frameRate;
    m_lastFrame = lastFrame;
    return true;
}

// A clip with a known name replaces the old one in place, so names stay unique.
void Timeline::addClip(const TimelineClip& clip) {
    auto it = std::find_if(m_clips.begin(), m_clips.end(),
                           [&](const TimelineClip& c) { return c.name == clip.name; });
    if (it != m_clips.end())
        *it = clip;
    else
        m_clips.push_back(clip);
}

const TimelineClip* Timeline::findClip(const std::string& name) const {
    auto it = std::find_if(m_clips.begin(), m_clips.end(),
                           [&](const TimelineClip& c) { return c.name == name; });
    return it != m_clips.end() ? &*it : nullptr;
}

void Timeline::addTrack(TimelineTrack track) {
    m_tracks.push_back(std::move(track));
}

// Tracks bound to the node stop animating until the timeline is bound again.
void Timeline::detachNode(Node* node) {
    if (!node)
        return;
    for (TimelineTrack& track : m_tracks) {
        if (track.getTarget() == node)
            track.setTarget(nullptr);
    }
}

// An unknown name leaves the current playback as it was.
bool Timeline::play(const std::string& clipName, bool loop) {
    const TimelineClip* clip = findClip(clipName);
    if (!clip) {
        logTagged(LogPriority::Warn, "studio", "timeline: no clip named '%s'", clipName.c_str());
        return false;
    }
    startRange(clip->startFrame, clip->endFrame, loop);
    return true;
}

// The range is kept, so a later resume runs on to the end of the range last started.
void Timeline::gotoFrameAndPause(int frame) {
    m_frame = std::clamp(frame, 0, m_lastFrame);
    m_playing = false;
    applyFrame(m_frame);
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    startRange(std::clamp(frame, 0, m_lastFrame), m_lastFrame, loop);
}

void Timeline::resume() {
    // A finished run that does not loop stays stopped; setting it playing would reach the end
    // again on the next step and repeat the callback.
    if (m_frame + kFrameSlack < m_rangeEnd || m_looping)
        m_playing = true;
}

int Timeline::getCurrentFrame() const {
    // The slack makes a counter of 59.99995 report frame 60 instead of 59.
    return static_cast<int>(std::floor(m_frame + kFrameSlack));
}

void Timeline::setLastFrameCallback(std::function<void()> callback) {
    m_lastFrameCallback = std::move(callback);
}

// Tracks are rebuilt without their targets, so the copy animates nothing until it is started on a
// node. The play position, range and callback are not copied either.
Timeline* Timeline::clone() const {
    Timeline* copy = Timeline::create(m_frameRate, m_lastFrame);
    copy->m_clips = m_clips;
    for (const TimelineTrack& track : m_tracks)
        copy->addTrack(
            TimelineTrack(track.getProperty(), track.getTargetPath(), track.getFrames()));
    return copy;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks(target);
}

void Timeline::bindTracks(Node* root) {
    for (TimelineTrack& track : m_tracks) {
        Node* node = root;
        for (const std::string& name : track.getTargetPath()) {
            // One level down per name; after a failed lookup the node stays null for the rest of
            // the path.
            node = node ? node->getChildByName(name) : nullptr;
        }
        if (!node) {
            logTagged(LogPriority::Warn, "studio", "timeline: no node '%s' below '%s' to animate",
                      track.getTargetName().c_str(), root ? root->getName().c_str() : "");
        }
        // A failed lookup also clears a target from an earlier binding, so the track cannot go on
        // moving a node of the old tree.
        track.setTarget(node);
    }
}

void Timeline::startRange(int startFrame, int endFrame, bool loop) {
    m_rangeStart = startFrame;
    m_rangeEnd = endFrame;
    m_looping = loop;
    m_frame = startFrame;
    m_playing = true;
    applyFrame(m_frame);
}

void Timeline::applyFrame(double frame) const {
    for (const TimelineTrack& track : m_tracks)
        track.apply(frame);
}

void Timeline::step(float dt) {
    if (!m_playing)
        return;
    // Seconds become frames: 0.5 s at 60 frames per second adds 30.
    m_frame += static_cast<double>(dt) * m_frameRate;
    if (m_frame + kFrameSlack < m_rangeEnd) {
        applyFrame(m_frame);
        return;
    }
    reachEnd();
}

void Timeline::reachEnd() {
    double length = m_rangeEnd - m_rangeStart;
    if (m_looping && length > 0.0) {
        // The overshoot carries into the next round, which keeps the loop's timing: in a range
        // from 10 to 30, reaching 33 continues at 13. The remainder also covers a step longer than
        // several rounds.
        m_frame = m_rangeStart + std::fmod(m_frame - m_rangeStart, length);
    } else {
        m_frame = m_rangeEnd;
        // A looping range of zero length lands here, away from the division by zero, and keeps
        // playing, so the callback runs on every step.
        m_playing = m_looping;
    }
    // The counter, play state and pose are settled before the callback runs, so a clip it starts
    // is not overwritten here.
    applyFrame(m_frame);
    if (!m_lastFrameCallback)
        return;
    // A copy, because the callback may clear or replace itself while it runs.
    std::function<void()> callback = m_lastFrameCallback;
    callback();
}

}  // namespace engine
