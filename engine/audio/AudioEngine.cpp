/*
 * Turns the game's sound requests into calls on the one backend in use, silent until the mixer is
 * chosen. A play request is traced first, then its path is looked up, and a file that was found
 * goes to the backend; the other controls pass straight through. Volumes and effect ids are kept
 * here and not in the backend, so both outlive a switch of backends, while music and effects that
 * were playing do not.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Volumes and gains stay within 0 to 1, so the product of an effects volume and a gain does too;
// 1.5 becomes 1.
float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

const char* loopFlag(bool loop) {
    return loop ? "1" : "0";
}

// A sound in the pack is traced relative to the resource root, however it was asked for, so
// that traces of one play are the same wherever the pack lies.
std::string tracedPath(const std::string& path) {
    // With the root "/data/", "/data/a.ogg" is traced as "a.ogg", and a plain "a.ogg" passes
    // unchanged.
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    return path.starts_with(root) ? path.substr(root.size()) : path;
}

}  // namespace

// Both backends report through here, so a bad file reads alike in the log whichever is in use;
// only the reason differs.
void logUndecodableSound(const char* kind, const std::string& fullPath, const char* why) {
    logTagged(LogPriority::Warn, "audio", "cannot decode %s \"%s\": %s", kind, fullPath.c_str(),
              why);
}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

// Starting with a backend in place lets the other methods use m_backend without a null check.
AudioEngine::AudioEngine() : m_backend(createSilentAudioBackend()) {}

void AudioEngine::useSilentBackend() {
    switchBackend(createSilentAudioBackend());
}

bool AudioEngine::useMixerBackend() {
    std::unique_ptr<AudioBackend> mixer = createMixerAudioBackend();
    if (!mixer) {
        logTagged(LogPriority::Warn, "audio", "no audio device; sounds are silent");
        switchBackend(createSilentAudioBackend());
        return false;
    }
    switchBackend(std::move(mixer));
    return true;
}

void AudioEngine::switchBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must let go of the device before the new one opens it.
    m_backend.reset();
    m_backend = std::move(backend);
    // A new backend starts at its own default volumes, so the ones set earlier are handed over
    // again.
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

std::string AudioEngine::resolvePlayablePath(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty())
        return fullPath;
    // insert() reports true only for a path not seen before, which limits the log to one line per
    // path. The lookup itself is repeated on each request, so a file that turns up later will
    // play.
    if (m_reportedMissing.insert(path).second)
        logTagged(LogPriority::Warn, "audio", "sound file not found: \"%s\"", path.c_str());
    return "";
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    traceEvent("music", {{"path", tracedPath(path)}, {"loop", loopFlag(loop)}});
    // A request for other music ends the current one even when the new file is missing,
    // so a screen never keeps the previous screen's music by accident.
    std::string fullPath = resolvePlayablePath(path);
    if (fullPath.empty()) {
        m_backend->stopMusic();
        return;
    }
    m_backend->playMusic(fullPath, loop);
}

void AudioEngine::stopBackgroundMusic() {
    m_backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend->isMusicPlaying();
}

int AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                            float gain) {
    traceEvent("effect", {{"path", tracedPath(path)}, {"loop", loopFlag(loop)}});
    std::string fullPath = resolvePlayablePath(path);
    if (fullPath.empty())
        return INVALID_EFFECT_ID;
    // The id is spent even if the backend refuses the sound: when effect 1 fails to decode, the
    // next one gets 2.
    int id = m_nextEffectId++;
    if (!m_backend->playEffect(id, fullPath, loop, std::clamp(pan, -1.0f, 1.0f), clampUnit(gain)))
        return INVALID_EFFECT_ID;
    return id;
}

// Both backends ignore an id they don't know, INVALID_EFFECT_ID included, so the result of a
// failed playEffect() can be passed here unchecked.
void AudioEngine::stopEffect(int id) {
    m_backend->stopEffect(id);
}

void AudioEngine::pauseEffect(int id) {
    m_backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(int id) {
    m_backend->resumeEffect(id);
}

void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    m_backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    m_backend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

EffectState AudioEngine::getEffectState(int id) const {
    return m_backend->effectState(id);
}

}  // namespace engine
