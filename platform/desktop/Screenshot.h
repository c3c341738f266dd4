#pragma once

#include <string>

namespace engine {
class GLRenderer;
}

namespace desktop {

// Draws the running scene as it is now into the renderer's screen, reads it back (opaque) and
// saves it as a PNG, creating the folder if needed. False with `error` set when it cannot.
bool drawAndSaveScreen(engine::GLRenderer& renderer, const std::string& path, std::string& error);

}  // namespace desktop
