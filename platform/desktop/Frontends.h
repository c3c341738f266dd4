#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/Frontend.h"

namespace desktop {

// Off-screen drawing through EGL, fixed 1/60 s steps. Null with `error` set on failure.
std::unique_ptr<Frontend> createHeadlessFrontend(const Options& options,
                                                 const engine::GLContextAttrs& attrs,
                                                 std::string& error);
// An SDL2 window with a GLES2 context, real time. Null with `error` set on failure.
std::unique_ptr<Frontend> createWindowFrontend(const Options& options,
                                               const engine::GLContextAttrs& attrs,
                                               std::string& error);

}  // namespace desktop
