#pragma once

#include <string>
#include <vector>

#include "common/LQComponent.h"
#include "engine/base/Containers.h"
#include "engine/render/Sprite.h"

// Shows a picture sequence in timed stages over its owner, advancing only while started:
// the mixture changes while the player keeps stirring and freezes when the finger stops.
class TimerChangeComponent : public LQComponent {
    DYN_DECLARE_CLASS(TimerChangeComponent)

  public:
    ENGINE_CREATE_FUNC(TimerChangeComponent)
    ~TimerChangeComponent() override;
    void onAdd() override;
    void onResume() override;

    virtual float getDelayPerUnit() const { return m_delayPerUnit; }
    virtual void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    virtual const std::string& getSoundPath() const { return m_soundPath; }
    virtual void setSoundPath(const std::string& path) { m_soundPath = path; }

    void setFrameFile(const std::vector<std::string>& paths);
    void start();
    void stop();
    int getStageIndex() const { return m_stageIndex; }
    size_t getStageCount() const { return m_stages.size(); }

  private:
    void showStage(engine::Sprite* stage);
    void stepStage();
    void checkEnd();
    void placeStages();
    void setStagesPaused(bool paused);
    void stopLoop();
    bool isLastStage() const;

    float m_delayPerUnit = 2.3f;
    std::string m_soundPath;
    int m_loopId = -1;
    bool m_loopPlaying = false;
    bool m_started = false;
    engine::Vector<engine::Sprite*> m_stages;
    int m_stageIndex = -1;
};
