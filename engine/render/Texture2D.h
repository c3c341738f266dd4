#pragma once

#include <cstddef>
#include <string>

#include <GLES2/gl2.h>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Image;

// A GL texture holding premultiplied RGBA8. Pictures are premultiplied on upload; image row 0
// (the top) is texture row t = 0. Render-target textures hold GL's bottom-up rows instead.
class Texture2D : public Ref {
  public:
    // Null (and a log line) when the image is empty or larger than the GL maximum.
    static Texture2D* createWithImage(const Image* image);
    // Decodes the file into a new texture that no cache knows ("past the cache").
    static Texture2D* createWithFile(const std::string& fullPath);
    // Storage only, for render targets, which clear it before they are drawn into.
    static Texture2D* createEmpty(int width, int height);
    static int getMaxTextureSize();

    ~Texture2D() override;

    GLuint getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // Pixel size; one pixel per design unit.
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    size_t getByteCount() const { return size_t(m_width) * size_t(m_height) * 4; }

    // Linear (smooth) filtering when on, nearest when off. On by default.
    void setLinearFiltering(bool linear);
    bool isLinearFiltering() const { return m_linear; }

    // Textures alive in the process and their GPU bytes, in or out of the cache, counted in
    // every build; main thread only, like all GL work.
    static size_t getLiveCount() { return s_liveCount; }
    static size_t getLiveBytes() { return s_liveBytes; }

    // Where the texture is not fully transparent, in texture coordinates (s to the right, t
    // down the rows), grown by a texel for the filtering: found when it is made from a picture,
    // so that drawing knows where a mostly clear picture leaves no colour. The whole texture
    // when it is made empty (a render target's may be drawn anywhere).
    const Rect& getVisibleBounds() const { return m_visibleBounds; }

    // Straight RGBA rows in the texture's own row order (row 0 first); caller releases.
    Image* newImage() const;

  private:
    Texture2D();
    void initWithPixels(const uint8_t* premultiplied, int width, int height);
    void findVisibleBounds(const uint8_t* rgba);

    GLuint m_name = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_linear = true;
    Rect m_visibleBounds = Rect(0, 0, 1, 1);

    static inline size_t s_liveCount = 0;
    static inline size_t s_liveBytes = 0;
};

}  // namespace engine
