#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

// An MPEG audio frame header: the sync bits, then a version, layer, bit rate and sample rate
// that are not the reserved values.
bool isMpegFrameHeader(const unsigned char* head) {
    bool sync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    bool version = ((head[1] >> 3) & 0x3) != 0x1;
    bool layer = ((head[1] >> 1) & 0x3) != 0x0;
    bool bitRate = (head[2] >> 4) != 0xF;
    bool sampleRate = ((head[2] >> 2) & 0x3) != 0x3;
    return sync && version && layer && bitRate && sampleRate;
}

// Why the mixer could not decode the file, judged from its first bytes as the mixer tells its
// formats apart; null when it looks like a sound.
const char* undecodableBecause(const std::string& fullPath) {
    unsigned char head[12] = {};
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got <= 0)
        return got == 0 ? "the file is empty" : std::strerror(errno);
    auto startsWith = [&](const char* tag, size_t at = 0) {
        size_t length = std::strlen(tag);
        return static_cast<size_t>(got) >= at + length && std::memcmp(head + at, tag, length) == 0;
    };
    bool known = (startsWith("RIFF") && startsWith("WAVE", 8)) || startsWith("OggS") ||
                 startsWith("fLaC") || startsWith("FORM") || startsWith("ID3") ||
                 (got >= 4 && isMpegFrameHeader(head));
    return known ? nullptr : "not a sound file of a known format";
}

// Without a clock nothing ends by itself: an effect stays until it is stopped.
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }

    void playMusic(const std::string& fullPath, bool /*loop*/) override {
        m_musicPlaying = decodes("music", fullPath);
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

    bool playEffect(int id, const std::string& fullPath, bool /*loop*/, float /*pan*/,
                    float /*gain*/) override {
        if (!decodes("effect", fullPath))
            return false;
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
    // Each file is judged (and reported) once as music and once as an effect, as the mixer
    // keeps its decoded effects.
    bool decodes(const char* kind, const std::string& fullPath) {
        auto key = std::make_pair(std::string(kind), fullPath);
        auto known = m_decodable.find(key);
        if (known != m_decodable.end())
            return known->second;
        const char* why = undecodableBecause(fullPath);
        if (why)
            logUndecodableSound(kind, fullPath, why);
        return m_decodable[key] = !why;
    }

    void setState(int id, EffectState state) {
        auto found = m_effects.find(id);
        if (found != m_effects.end())
            found->second = state;
    }

    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    std::map<int, EffectState> m_effects;
    std::map<std::pair<std::string, std::string>, bool> m_decodable;
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
