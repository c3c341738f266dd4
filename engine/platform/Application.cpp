#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* g_instance = nullptr;

// RGBA8 with depth and stencil: what the stencil clipping and render targets rely on.
GLContextAttrs g_glContextAttrs{8, 8, 8, 8, 24, 8, 0};

}  // namespace

Application::Application() {
    if (g_instance)
        logTagged(LogPriority::Warn, "app", "a second application replaces the first");
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_glContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return g_glContextAttrs;
}

}  // namespace engine
