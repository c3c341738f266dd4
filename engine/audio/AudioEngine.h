#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's one music channel and its many effect channels. Paths go through the search
// paths; a missing file plays nothing (logged once per path) but is still reported to the
// trace as "music" or "effect", so a run shows what the game asked for and when.
class AudioEngine {
  public:
    static constexpr int INVALID_EFFECT_ID = -1;

    static AudioEngine* getInstance();

    // The silent backend is the default. The mixer falls back to it when no device opens;
    // the return value says whether the mixer is in use.
    void useSilentBackend();
    bool useMixerBackend();
    const char* getBackendName() const { return m_backend->name(); }

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // False while paused.
    bool isBackgroundMusicPlaying() const;

    // Ids start at 1 and are never reused; INVALID_EFFECT_ID when nothing plays. The mixer
    // has no pitch control, so pitch is accepted and ignored there.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    EffectState getEffectState(int id) const;

  private:
    AudioEngine();
    void switchBackend(std::unique_ptr<AudioBackend> backend);
    // "" (and one log line per path) when the file cannot be found.
    std::string resolvePlayablePath(const std::string& path);

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    int m_nextEffectId = 1;
    std::set<std::string> m_reportedMissing;
};

}  // namespace engine
