#pragma once

#include <string>

// The cake line's player: effects and one looped effect at a time, switched by the audio
// settings. Names are bare file names under "kelvra/sound/".
class AudioHelp {
  public:
    static AudioHelp* getInstance();

    // Writes the first-launch defaults when the settings store has none, then reads the
    // switches and volumes once; they do not change while the game runs.
    AudioHelp();

    void playEffect(const std::string& name);
    // A second loop never overlaps the first: while one plays, further requests are ignored.
    void playLoofEffect(const std::string& name);
    void stopLoofEffect();
    void playSelectEffect();

    bool isEffectOn() const { return m_effectOn; }
    bool isMusicOn() const { return m_musicOn; }
    float getEffectVolume() const { return m_effectVolume; }
    float getMusicVolume() const { return m_musicVolume; }
    bool isLoopPlaying() const { return m_loopSoundId != NO_SOUND; }

  private:
    static constexpr int NO_SOUND = -1;

    int startEffect(const std::string& name, bool loop);

    bool m_effectOn = true;
    bool m_musicOn = true;
    int m_loopSoundId = NO_SOUND;
    float m_effectVolume = 1.0f;
    float m_musicVolume = 1.0f;
};
