#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A node's own sound, played on the audio engine's effect channels at the effects volume.
// It remembers the effect it started last, which pause, resume and stop act on.
class AudioComponent : public Component {
  public:
    static constexpr const char* NAME = "Audio";

    static AudioComponent* create(const std::string& file, bool loop);
    bool init(const std::string& file, bool loop);

    const std::string& getFile() const { return m_file; }
    void setFile(const std::string& file) { m_file = file; }
    bool isLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // The effect id, or -1 when there is no file or it cannot be played.
    int play();
    void pause();
    void resume();
    void stop();
    // The effect started last; -1 before the first play and after stop().
    int getEffectId() const { return m_effectId; }

    AudioComponent() = default;

  private:
    std::string m_file;
    bool m_loop = false;
    int m_effectId = -1;
};

}  // namespace engine
