#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class FiniteTimeAction;
class Timeline;
class TimelineTrack;
struct KeyFrame;
}  // namespace engine

// The named poses of one node in a scene file's timeline. A pose is a clip; the node's key
// frames at the clip's start frame describe where the node stands in it.
class FrameStatus : public engine::Ref {
  public:
    struct PoseFrame {
        const engine::TimelineTrack* track;
        const engine::KeyFrame* frame;
    };

    static FrameStatus* create(const std::string& nodeName);
    bool init(const std::string& nodeName);
    ~FrameStatus() override;

    virtual void setSearchAction(engine::Timeline* timeline);
    virtual engine::Timeline* getSearchAction() const { return m_timeline; }

    const std::string& getNodeName() const { return m_nodeName; }
    // Empty when there is no timeline, no such clip or no key frame of the node at its start.
    std::vector<PoseFrame> searchFrame(const std::string& pose) const;
    // Moves, turns and scales the node that runs it into the pose; null without frames.
    engine::FiniteTimeAction* createAction(float duration, const std::string& pose) const;
    // The same, or a wait of that length when the pose is missing, so what follows it keeps
    // its time.
    engine::FiniteTimeAction* createActionOrWait(float duration, const std::string& pose) const;
    void applayAnimation(const std::string& pose) const;
    // The timeline lets go of the node so that it never drives a node that left the stage.
    void remove();

    FrameStatus() = default;

  private:
    std::string m_nodeName;
    engine::Timeline* m_timeline = nullptr;
};
