#pragma once

#include <string>

namespace desktop {

// The surface a run draws on and the source of its input: headless or a window.
class Frontend {
  public:
    virtual ~Frontend() = default;
    // Hands the platform's input and window events to the game; false once the user has
    // closed the window.
    virtual bool pollEvents() = 0;
    // How much game time the coming frame advances.
    virtual float nextFrameDelta() = 0;
    virtual bool drawsEveryFrame() const = 0;
    // Shows the frame just drawn.
    virtual void presentFrame() = 0;
    // Draws the running scene as it is now and saves it as an opaque PNG; false with `error`
    // set when it cannot.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace desktop
