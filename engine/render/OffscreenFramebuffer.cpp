/*
 * Builds and frees an off-screen render target. init() makes the texture, the renderbuffer and the
 * framebuffer, checks that they fit together, clears them and puts the caller's framebuffer
 * binding back. destroy() serves the destructor, a repeated init() and the failure path alike. The
 * GL calls need a current context.
 */
#include "engine/render/OffscreenFramebuffer.h"

#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

OffscreenFramebuffer::~OffscreenFramebuffer() {
    destroy();
}

void OffscreenFramebuffer::destroy() {
    // Names of 0 are skipped and reset below, so calling this twice or on an unused object is
    // harmless.
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depthStencil)
        glDeleteRenderbuffers(1, &m_depthStencil);
    m_framebuffer = m_depthStencil = 0;
    releaseAndNull(m_texture);
}

// A new target starts transparent black, cleared on the GPU rather than uploaded as zeros.
void OffscreenFramebuffer::clearToTransparent() {
    // glClear obeys the scissor test and uses the shared clear colour, so both are changed for the
    // clear and then restored. The new framebuffer must already be bound.
    GLfloat previousColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousColour);
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(previousColour[0], previousColour[1], previousColour[2], previousColour[3]);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
}

bool OffscreenFramebuffer::init(int width, int height) {
    destroy();
    Texture2D* texture = Texture2D::createEmpty(width, height);
    if (!texture)
        return false;
    assignRetained(m_texture, texture);
    m_width = width;
    m_height = height;

    GLint previous = 0;
    // The caller may be drawing into another target, so the binding is read, not assumed to be 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    // GLES2 requires attachments of equal size, hence the texture's width and height.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_texture->getName(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthStencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        clearToTransparent();
    // Restored before the status is acted on, so success and failure both leave the caller's
    // binding in place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logTagged(LogPriority::Error, "render", "framebuffer of %dx%d incomplete (0x%x)", width,
                  height, status);
        destroy();
        return false;
    }
    return true;
}

}  // namespace engine
