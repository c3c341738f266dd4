#include "engine/studio/AudioComponent.h"

#include "engine/audio/AudioEngine.h"

namespace engine {

AudioComponent* AudioComponent::create(const std::string& file, bool loop) {
    return createWithInit<AudioComponent>(file, loop);
}

bool AudioComponent::init(const std::string& file, bool loop) {
    setName(NAME);
    m_file = file;
    m_loop = loop;
    return true;
}

int AudioComponent::play() {
    if (m_file.empty())
        return AudioEngine::INVALID_EFFECT_ID;
    // Scene files name sounds as they name pictures, relative to the search paths, which the
    // audio engine looks through itself.
    m_effectId = AudioEngine::getInstance()->playEffect(m_file, m_loop);
    return m_effectId;
}

void AudioComponent::pause() {
    if (m_effectId != AudioEngine::INVALID_EFFECT_ID)
        AudioEngine::getInstance()->pauseEffect(m_effectId);
}

void AudioComponent::resume() {
    if (m_effectId != AudioEngine::INVALID_EFFECT_ID)
        AudioEngine::getInstance()->resumeEffect(m_effectId);
}

void AudioComponent::stop() {
    if (m_effectId == AudioEngine::INVALID_EFFECT_ID)
        return;
    AudioEngine::getInstance()->stopEffect(m_effectId);
    m_effectId = AudioEngine::INVALID_EFFECT_ID;
}

}  // namespace engine
