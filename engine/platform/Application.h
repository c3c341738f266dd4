#pragma once

#include <string>

#include "engine/platform/Device.h"

namespace engine {

// Bits of the drawing surface the game asks for.
struct GLContextAttrs {
    int red, green, blue, alpha, depth, stencil, multisamplingCount;
};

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

    LanguageType getCurrentLanguage() const { return Device::getCurrentLanguage(); }
    std::string getCurrentLanguageCode() const { return Device::getCurrentLanguageCode(); }
};

}  // namespace engine
