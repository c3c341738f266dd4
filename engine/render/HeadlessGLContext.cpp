/*
 * Brings up an OpenGL ES 2 context through EGL and pairs it with an off-screen framebuffer for the
 * renderer to draw into. init() makes the display, config, context and framebuffer in that order,
 * since each needs the one before, and stops at the first failure. What it had stored by then
 * stays in the members, which tell the destructor how far there is to undo.
 */
#include "engine/render/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const TAG = "render";

// Returns false in every case, so that a failing step can log and leave in one statement. It
// belongs straight after the EGL call, because eglGetError() reports on the thread's latest one.
bool failed(const char* step) {
    logTagged(LogPriority::Error, TAG, "headless GL: %s failed (EGL error 0x%x)", step,
              eglGetError());
    return false;
}

}  // namespace

HeadlessGLContext::~HeadlessGLContext() {
    if (!m_display)
        return;
    if (m_context) {
        // Released by hand while the context still exists; the member's own destructor would run
        // only after this body.
        m_framebuffer.reset();
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    eglTerminate(m_display);
}

bool HeadlessGLContext::init(int width, int height) {
    // Without a platform, EGL picks X11 and fails when there is no display.
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return failed("surfaceless display");
    if (!eglInitialize(display, nullptr, nullptr))
        return failed("initialise");
    // Stored only once initialised, so the destructor never terminates a display that did not
    // start.
    m_display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    // EGL looks for window support when no surface type is named, hence the explicit pbuffer bit.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0)
        return failed("choose config");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        m_context = nullptr;
        return failed("create context");
    }
    if (!makeCurrent())
        return false;
    m_framebuffer = std::make_unique<OffscreenFramebuffer>();
    return m_framebuffer->init(width, height);
}

bool HeadlessGLContext::makeCurrent() {
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        return failed("make current");
    return true;
}

// Until init() has made the framebuffer, this is a default surface of 0 x 0 pixels.
ScreenSurface HeadlessGLContext::getScreen() const {
    ScreenSurface screen;
    if (!m_framebuffer)
        return screen;
    screen.framebuffer = m_framebuffer->getFramebuffer();
    screen.width = m_framebuffer->getWidth();
    screen.height = m_framebuffer->getHeight();
    screen.isWindow = false;
    return screen;
}

}  // namespace engine
