#pragma once

#include <map>
#include <string>

#include "engine/platform/Device.h"

namespace engine {

// Bits of the drawing surface the game asks for.
struct GLContextAttrs {
    int red, green, blue, alpha, depth, stencil, multisamplingCount;
};

// What the application was launched with, by option name; a name given more than once keeps
// every value, in the order given. The frontend fills it before launch; the engine does not
// read it.
using LaunchOptions = std::multimap<std::string, std::string>;

// The application delegate: the game derives from it and the frontend calls it at launch and
// when the application goes to the background and comes back. The frontend creates the
// surface from getGLContextAttrs() after initGLContextAttrs() has run.
class Application {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The application constructed last (null when there is none).
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    void setLaunchOptions(LaunchOptions options) { m_launchOptions = std::move(options); }
    const LaunchOptions& getLaunchOptions() const { return m_launchOptions; }

    LanguageType getCurrentLanguage() const { return Device::getCurrentLanguage(); }
    std::string getCurrentLanguageCode() const { return Device::getCurrentLanguageCode(); }

  private:
    LaunchOptions m_launchOptions;
};

}  // namespace engine
