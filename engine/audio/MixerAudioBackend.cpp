/*
 * Plays music and effects through SDL_mixer: one music stream, and effects on a fixed set of
 * channels. The factory at the end opens the audio device first and builds the backend only if
 * that worked, so the class can assume an open device and closes it in its destructor. Starting an
 * effect records its id and gain under the channel the mixer picked; later calls search that table
 * for the id and act on the channel. Volumes are remembered because they must be applied again to
 * each new piece of music or effect.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Sizes both the mixer's channel set and m_channels, so a channel number from the mixer is a valid
// index into the table.
constexpr int kEffectChannels = 32;
constexpr int kNoEffect = -1;

// Maps 0 to 1 onto the mixer's whole-number scale, whose top is 128: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Effects are chunks on mixer channels, cached by path; each channel remembers the id of the
// effect it was last given, so an id whose channel has been reused simply finds nothing.
class MixerAudioBackend : public AudioBackend {
  public:
    // Playback is halted before the music and chunks it reads from are freed, and both are freed
    // before the device closes. The last three calls undo openMixer() in reverse order.
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music)
            Mix_FreeMusic(m_music);
        for (auto& entry : m_chunks)
            if (entry.second)
                Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl2_mixer"; }

    void playMusic(const std::string& fullPath, bool loop) override {
        // Frees the previous music before its pointer is overwritten. If the new file can't be
        // loaded, m_music stays null and there is silence.
        stopMusic();
        m_music = Mix_LoadMUS(fullPath.c_str());
        if (!m_music) {
            logUndecodableSound("music", fullPath, Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
        // For music a count of 1 means play once, while Mix_PlayChannel() counts the repeats, so
        // there 0 means play once. In both, -1 loops without end.
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
            logTagged(LogPriority::Warn, "audio", "cannot play music \"%s\": %s", fullPath.c_str(),
                      Mix_GetError());
    }
    void stopMusic() override {
        Mix_HaltMusic();
        if (m_music)
            Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override {
        m_musicVolume = volume;
        Mix_VolumeMusic(mixerVolume(volume));
    }
    // The mixer counts paused music as playing, hence the second test.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

    bool playEffect(int id, const std::string& fullPath, bool loop, float pan,
                    float gain) override {
        Mix_Chunk* chunk = chunkFor(fullPath);
        if (!chunk)
            return false;
        // Channel -1 asks for the first free one. The volume and pan can only be set afterwards,
        // as the channel isn't known until this returns.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            logTagged(LogPriority::Warn, "audio", "no free channel for \"%s\": %s",
                      fullPath.c_str(), Mix_GetError());
            return false;
        }
        // Overwriting the entry is what makes the id of the channel's previous effect stop
        // matching.
        m_channels[channel] = {id, gain};
        Mix_Volume(channel, mixerVolume(m_effectsVolume * gain));
        applyPan(channel, pan);
        return true;
    }
    void stopEffect(int id) override { forChannelOf(id, Mix_HaltChannel); }
    void pauseEffect(int id) override { forChannelOf(id, Mix_Pause); }
    void resumeEffect(int id) override { forChannelOf(id, Mix_Resume); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void setEffectsVolume(float volume) override {
        m_effectsVolume = volume;
        // Each channel keeps its own gain, so a change of volume preserves the balance between
        // effects: volume 0.5 with gain 0.5 gives 32 of 128.
        for (int channel = 0; channel < kEffectChannels; ++channel)
            Mix_Volume(channel, mixerVolume(volume * m_channels[channel].gain));
    }
    EffectState effectState(int id) const override {
        int channel = channelOf(id);
        // The table still holds the id after an effect has ended, so the mixer is asked whether
        // the channel is active. A paused channel counts as active and is told apart below.
        if (channel < 0 || !Mix_Playing(channel))
            return EffectState::Stopped;
        return Mix_Paused(channel) ? EffectState::Paused : EffectState::Playing;
    }

  private:
    struct ChannelEffect {
        int id = kNoEffect;
        float gain = 1.0f;
    };

    Mix_Chunk* chunkFor(const std::string& fullPath) {
        auto found = m_chunks.find(fullPath);
        if (found != m_chunks.end())
            return found->second;
        // A file that does not decode is remembered as null, so it is reported only once.
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk)
            logUndecodableSound("effect", fullPath, Mix_GetError());
        m_chunks[fullPath] = chunk;
        return chunk;
    }

    // Only the side away from the pan is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0. The pan must lie within -1 to 1 for the results to fit a byte;
    // AudioEngine clamps it.
    static void applyPan(int channel, float pan) {
        // Pan 0 keeps both sides at full level, which also removes a previous effect's pan.
        auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
        auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, left, right);
    }

    int channelOf(int id) const {
        // Unused entries hold kNoEffect, so without this test that id would match the first idle
        // channel.
        if (id == kNoEffect)
            return -1;
        for (int channel = 0; channel < kEffectChannels; ++channel)
            if (m_channels[channel].id == id)
                return channel;
        return -1;
    }

    // A template because the mixer calls passed in differ in return type.
    template <typename MixerCall>
    void forChannelOf(int id, MixerCall call) {
        int channel = channelOf(id);
        if (channel >= 0)
            call(channel);
    }

    Mix_Music* m_music = nullptr;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<ChannelEffect> m_channels = std::vector<ChannelEffect>(kEffectChannels);
};

// Each failure undoes the steps that succeeded before it, so a false result leaves no audio
// subsystem held.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged(LogPriority::Warn, "audio", "SDL audio unavailable: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 44100 Hz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged(LogPriority::Warn, "audio", "cannot open audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

}  // namespace

std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    if (!openMixer())
        return nullptr;
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
