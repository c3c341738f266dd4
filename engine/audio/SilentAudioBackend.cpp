#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

// Without a clock nothing ends by itself: an effect stays until it is stopped.
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }

    void playMusic(const std::string& /*fullPath*/, bool /*loop*/) override {
        m_musicPlaying = true;
        m_musicPaused = false;
    }
    void stopMusic() override {
        m_musicPlaying = false;
        m_musicPaused = false;
    }
    void pauseMusic() override { m_musicPaused = m_musicPlaying; }
    void resumeMusic() override { m_musicPaused = false; }
    void setMusicVolume(float /*volume*/) override {}
    bool isMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }

    bool playEffect(int id, const std::string& /*fullPath*/, bool /*loop*/, float /*pan*/,
                    float /*gain*/) override {
        m_effects[id] = EffectState::Playing;
        return true;
    }
    void stopEffect(int id) override { m_effects.erase(id); }
    void pauseEffect(int id) override { setState(id, EffectState::Paused); }
    void resumeEffect(int id) override { setState(id, EffectState::Playing); }
    void stopAllEffects() override { m_effects.clear(); }
    void pauseAllEffects() override {
        for (auto& entry : m_effects)
            entry.second = EffectState::Paused;
    }
    void resumeAllEffects() override {
        for (auto& entry : m_effects)
            entry.second = EffectState::Playing;
    }
    void setEffectsVolume(float /*volume*/) override {}
    EffectState effectState(int id) const override {
        auto found = m_effects.find(id);
        return found == m_effects.end() ? EffectState::Stopped : found->second;
    }

  private:
    void setState(int id, EffectState state) {
        auto found = m_effects.find(id);
        if (found != m_effects.end())
            found->second = state;
    }

    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    std::map<int, EffectState> m_effects;
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
