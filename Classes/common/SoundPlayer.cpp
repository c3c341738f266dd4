/*
 * Starts one-shot effects, looping effects and a looping background tune on the shared audio
 * engine, setting this player's volume before each start. A loop is stopped by the id its start
 * returned, while music is tracked by path in m_currentMusic.
 */
#include "common/SoundPlayer.h"

#include "engine/audio/AudioEngine.h"

using engine::AudioEngine;

int SoundPlayer::startEffect(const std::string& path, bool loop) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setEffectsVolume(m_soundVolume);
    return audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void SoundPlayer::playEffect(const std::string& path) {
    startEffect(path, false);
}

int SoundPlayer::playEffectLoop(const std::string& path) {
    return startEffect(path, true);
}

void SoundPlayer::stopEffectLoop(int id) {
    AudioEngine::getInstance()->stopEffect(id);
}

void SoundPlayer::playBackGroundMusic(const std::string& path) {
    if (path == m_currentMusic)
        return;
    m_currentMusic = path;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->setBackgroundMusicVolume(m_musicVolume);
    audio->playBackgroundMusic(path, true);
}
