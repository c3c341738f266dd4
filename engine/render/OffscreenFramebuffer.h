#pragma once

#include <GLES2/gl2.h>

namespace engine {

class Texture2D;

// A framebuffer object with a colour texture and a packed depth24/stencil8 renderbuffer
// (attached to the depth and the stencil attachment points, as GLES2 has no combined one).
class OffscreenFramebuffer {
  public:
    OffscreenFramebuffer() = default;
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    // False (logged) when the size is empty, too large, or the framebuffer is incomplete.
    bool init(int width, int height);

    GLuint getFramebuffer() const { return m_framebuffer; }
    Texture2D* getTexture() const { return m_texture; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

  private:
    void destroy();
    void clearToTransparent();

    GLuint m_framebuffer = 0;
    GLuint m_depthStencil = 0;
    Texture2D* m_texture = nullptr;  // retained
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
