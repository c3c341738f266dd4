#pragma once

#include <string>

#include "common/SingleInstance.h"

// The studio screens' player. Paths start with "sound/" and are found under the "kelvra/"
// search entry.
class SoundPlayer : public SingleInstance<SoundPlayer> {
  public:
    void playEffect(const std::string& path);
    // The effect id, or -1 when the sound could not be started.
    int playEffectLoop(const std::string& path);
    void stopEffectLoop(int id);
    // Asking for the music that already plays leaves it running, so screens that share a
    // tune can each ask for it on entry without restarting it.
    void playBackGroundMusic(const std::string& path);
    const std::string& getCurrentMusic() const { return m_currentMusic; }

  private:
    int startEffect(const std::string& path, bool loop);

    std::string m_currentMusic;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 0.8f;
};
