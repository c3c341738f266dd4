#pragma once

#include <memory>

#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenFramebuffer.h"

namespace engine {

// A GLES2 context with no window or display (EGL on Mesa's surfaceless platform), made
// current on the calling thread, with an off-screen framebuffer of the frame size that
// stands in for the screen.
class HeadlessGLContext {
  public:
    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // False (logged) when EGL, the context or the framebuffer cannot be made.
    bool init(int width, int height);
    bool makeCurrent();

    // The surface to hand to GLRenderer::setScreen().
    ScreenSurface getScreen() const;

  private:
    void* m_display = nullptr;  // EGLDisplay
    void* m_context = nullptr;  // EGLContext
    // Made and destroyed while the context is current.
    std::unique_ptr<OffscreenFramebuffer> m_framebuffer;
};

}  // namespace engine
