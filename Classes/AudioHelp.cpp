/*
 * Starts and stops sound effects according to switches and volumes held in the settings store. The
 * constructor fills in the defaults when the launch mark is missing and then copies the settings
 * into members, which the play methods consult. Single and looped effects both go through
 * startEffect, and the id of the running loop is the only state that changes afterwards.
 */
#include "AudioHelp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"

using engine::AudioEngine;
using engine::UserDefault;

namespace {

const char* const KEY_LAUNCHED = "Lanched";
const char* const KEY_EFFECT = "effect";
const char* const KEY_MUSIC = "music";
const char* const KEY_EFFECT_VOLUME = "effectVolume";
const char* const KEY_MUSIC_VOLUME = "musicVolume";
const char* const SOUND_FOLDER = "kelvra/sound/";

// The launch mark goes last: a first launch cut short writes all the defaults again next time
// instead of leaving the switches unset (and read as off).
void writeFirstLaunchDefaults(UserDefault* settings) {
    settings->setBoolForKey(KEY_EFFECT, true);
    settings->setBoolForKey(KEY_MUSIC, true);
    settings->setFloatForKey(KEY_EFFECT_VOLUME, 1.0f);
    settings->setFloatForKey(KEY_MUSIC_VOLUME, 1.0f);
    settings->setBoolForKey(KEY_LAUNCHED, true);
}

}  // namespace

AudioHelp* AudioHelp::getInstance() {
    // Built on the first call, so the settings are read at that moment.
    static AudioHelp instance;
    return &instance;
}

AudioHelp::AudioHelp() {
    UserDefault* settings = UserDefault::getInstance();
    if (!settings->getBoolForKey(KEY_LAUNCHED, false))
        writeFirstLaunchDefaults(settings);
    m_effectOn = settings->getBoolForKey(KEY_EFFECT);
    m_musicOn = settings->getBoolForKey(KEY_MUSIC);
    m_effectVolume = settings->getFloatForKey(KEY_EFFECT_VOLUME);
    m_musicVolume = settings->getFloatForKey(KEY_MUSIC_VOLUME);
}

int AudioHelp::startEffect(const std::string& name, bool loop) {
    AudioEngine* audio = AudioEngine::getInstance();
    // Set before every start, so a change made to the engine's effect volume elsewhere does not
    // carry over to this effect.
    audio->setEffectsVolume(m_effectVolume);
    return audio->playEffect(SOUND_FOLDER + name, loop, 1.0f, 0.0f, 1.0f);
}

void AudioHelp::playEffect(const std::string& name) {
    if (m_effectOn)
        startEffect(name, false);
}

void AudioHelp::playLoofEffect(const std::string& name) {
    // With effects switched off the id stays NO_SOUND, so a later stopLoofEffect returns at once.
    if (m_effectOn && m_loopSoundId == NO_SOUND)
        m_loopSoundId = startEffect(name, true);
}

void AudioHelp::stopLoofEffect() {
    if (m_loopSoundId == NO_SOUND)
        return;
    AudioEngine::getInstance()->stopEffect(m_loopSoundId);
    // Clearing the id is what lets the next loop start; with the old id kept, playLoofEffect would
    // refuse every later request.
    m_loopSoundId = NO_SOUND;
}

void AudioHelp::playSelectEffect() {
    playEffect("select.mp3");
}
