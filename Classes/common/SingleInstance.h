#pragma once

// A process-wide instance made on first use and never freed: the players outlive every
// screen, and freeing them at exit would race the audio device's own shutdown.
template <typename T>
class SingleInstance {
  public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }

  protected:
    SingleInstance() = default;
};
