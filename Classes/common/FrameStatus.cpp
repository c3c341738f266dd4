/*
 * Looks up a named pose in a timeline and turns its key frames into either a timed action or an
 * immediate change. searchFrame is the common source: it finds the clip, then gathers the frames
 * of the tracks whose target name matches. createAction plays them on whichever node runs the
 * action, while applayAnimation writes to the nodes the tracks are bound to. The timeline has to
 * be set first; without it no pose is found.
 */
#include "common/FrameStatus.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/studio/Timeline.h"

namespace {

// Below this the two skew angles are one turn, as the studio writes a rotated node.
const float kSkewIsRotation = 0.01f;

bool skewIsRotation(const engine::Vec2& skew) {
    // Skews of (30, 30.005) differ by 0.005 and count as a rotation of 30; (30, 0) remains a true
    // skew.
    return std::fabs(skew.x - skew.y) < kSkewIsRotation;
}

// Gives null for a property that is not part of a pose, and createAction leaves those out.
// applyFrame handles the same properties, so a change to one usually belongs in both.
engine::FiniteTimeAction* actionForFrame(float duration, const FrameStatus::PoseFrame& pose) {
    const engine::KeyFrame& frame = *pose.frame;
    switch (pose.track->getProperty()) {
        case engine::TrackProperty::Position:
            return engine::MoveTo::create(duration, frame.vector);
        case engine::TrackProperty::Rotation:
            return engine::RotateTo::create(duration, frame.number);
        case engine::TrackProperty::Scale:
            return engine::ScaleTo::create(duration, frame.vector.x, frame.vector.y);
        case engine::TrackProperty::Skew:
            if (skewIsRotation(frame.vector))
                return engine::RotateTo::create(duration, frame.vector.x);
            return engine::SkewTo::create(duration, frame.vector.x, frame.vector.y);
        default:
            // A pose is a place, a turn and a size; opacity and visibility stay the screen's.
            return nullptr;
    }
}

void applyFrame(engine::Node* node, const FrameStatus::PoseFrame& pose) {
    const engine::KeyFrame& frame = *pose.frame;
    switch (pose.track->getProperty()) {
        case engine::TrackProperty::Position:
            node->setPosition(frame.vector);
            break;
        case engine::TrackProperty::Rotation:
            node->setRotation(frame.number);
            break;
        case engine::TrackProperty::Scale:
            node->setScale(frame.vector.x, frame.vector.y);
            break;
        case engine::TrackProperty::Skew:
            if (skewIsRotation(frame.vector)) {
                node->setRotation(frame.vector.x);
            } else {
                node->setSkewX(frame.vector.x);
                node->setSkewY(frame.vector.y);
            }
            break;
        default:
            break;
    }
}

}  // namespace

FrameStatus* FrameStatus::create(const std::string& nodeName) {
    return engine::createWithInit<FrameStatus>(nodeName);
}

bool FrameStatus::init(const std::string& nodeName) {
    m_nodeName = nodeName;
    return true;
}

FrameStatus::~FrameStatus() {
    engine::releaseAndNull(m_timeline);
}

void FrameStatus::setSearchAction(engine::Timeline* timeline) {
    // Holds a reference to the timeline, which the destructor gives back.
    engine::assignRetained(m_timeline, timeline);
}

// The results point into the timeline's own tracks and key frames, so they must not be kept beyond
// the timeline or a change to its tracks.
std::vector<FrameStatus::PoseFrame> FrameStatus::searchFrame(const std::string& pose) const {
    std::vector<PoseFrame> frames;
    if (!m_timeline)
        return frames;
    const engine::TimelineClip* clip = m_timeline->findClip(pose);
    if (!clip)
        return frames;
    for (const engine::TimelineTrack& track : m_timeline->getTracks()) {
        if (track.getTargetName() != m_nodeName)
            continue;
        // Only the clip's first frame counts: for a clip that starts at frame 40, each matching
        // track is asked for frame 40 and the rest of the clip is not read.
        if (const engine::KeyFrame* frame = track.findFrame(clip->startFrame))
            frames.push_back({&track, frame});
    }
    return frames;
}

engine::FiniteTimeAction* FrameStatus::createAction(float duration, const std::string& pose) const {
    std::vector<engine::FiniteTimeAction*> actions;
    for (const PoseFrame& frame : searchFrame(pose)) {
        if (engine::FiniteTimeAction* action = actionForFrame(duration, frame))
            actions.push_back(action);
    }
    // Also reached when the pose has frames but only for properties such as opacity, which yield
    // no action.
    if (actions.empty()) {
        engine::log("FrameStatus: no pose \"%s\" for node \"%s\"", pose.c_str(),
                    m_nodeName.c_str());
        return nullptr;
    }
    // The parts run side by side with the same duration, so the whole pose takes `duration`, not
    // the sum.
    return engine::Spawn::create(actions);
}

engine::FiniteTimeAction* FrameStatus::createActionOrWait(float duration,
                                                          const std::string& pose) const {
    if (engine::FiniteTimeAction* action = createAction(duration, pose))
        return action;
    engine::log("FrameStatus: node \"%s\" waits %.2f s in place of its pose \"%s\"",
                m_nodeName.c_str(), duration, pose.c_str());
    return engine::DelayTime::create(duration);
}

void FrameStatus::applayAnimation(const std::string& pose) const {
    for (const PoseFrame& frame : searchFrame(pose)) {
        // A track not bound to a node is passed over.
        if (engine::Node* node = frame.track->getTarget())
            applyFrame(node, frame);
    }
}

void FrameStatus::remove() {
    if (!m_timeline)
        return;
    // The targets are gathered before any is detached, so the loop over the tracks is finished by
    // the time detachNode works on the timeline. A node with several tracks is listed once for
    // each.
    std::vector<engine::Node*> targets;
    for (const engine::TimelineTrack& track : m_timeline->getTracks()) {
        if (track.getTargetName() == m_nodeName && track.getTarget())
            targets.push_back(track.getTarget());
    }
    for (engine::Node* node : targets)
        m_timeline->detachNode(node);
}
