#pragma once

#include <memory>
#include <string>

namespace engine {

enum class EffectState { Stopped, Playing, Paused };

// What the audio engine needs from a sound output. The engine resolves paths, allocates
// effect ids, keeps the volumes and reports to the trace; a backend only plays.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // One music channel; a new music replaces the current one.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // False while paused.
    virtual bool isMusicPlaying() const = 0;

    // Effects carry the id the engine chose; false when the sound could not be started.
    virtual bool playEffect(int id, const std::string& fullPath, bool loop, float pan,
                            float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Each effect sounds at this volume times its own gain.
    virtual void setEffectsVolume(float volume) = 0;
    virtual EffectState effectState(int id) const = 0;
};

// The line every backend logs for a sound file it cannot decode; `kind` is "music" or "effect".
void logUndecodableSound(const char* kind, const std::string& fullPath, const char* why);

// Plays nothing and remembers everything: for headless runs, tests and machines without an
// audio device. It turns away the files the mixer could not decode (empty ones, and ones of no
// sound format the mixer reads) with the mixer's log line, so a headless run shows them too.
std::unique_ptr<AudioBackend> createSilentAudioBackend();
// SDL2_mixer on the default (or SDL_AUDIODRIVER) device; null when the device cannot be opened.
std::unique_ptr<AudioBackend> createMixerAudioBackend();

}  // namespace engine
