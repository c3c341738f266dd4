/*
 * Uploads premultiplied RGBA pixels as GL textures and reads them back as straight ones. A texture
 * made from a picture is checked against the size limit, premultiplied in a copy, uploaded and
 * then scanned for its visible bounds; one made empty only reserves storage. The constructor, the
 * upload and the destructor together keep the shared live count and byte total in step. Uploading
 * and changing the filter both leave the texture bound.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Pixels.h"

namespace engine {

namespace {

const char* const TAG = "texture";

bool fitsTextureLimit(int width, int height) {
    int limit = Texture2D::getMaxTextureSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        logTagged(LogPriority::Warn, TAG, "picture of %dx%d does not fit a texture (limit %d)",
                  width, height, limit);
        return false;
    }
    return true;
}

}  // namespace

int Texture2D::getMaxTextureSize() {
    // Starting from 0 means that if GL writes no limit, fitsTextureLimit() refuses every size.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    if (!image || image->isEmpty()) {
        logTagged(LogPriority::Warn, TAG, "no picture to make a texture from");
        return nullptr;
    }
    if (!fitsTextureLimit(image->getWidth(), image->getHeight()))
        return nullptr;
    // Works on a copy because the caller's image must stay straight.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    premultiplyAlpha(pixels.data(), pixels.size() / 4);
    auto* texture = new Texture2D();
    texture->initWithPixels(pixels.data(), image->getWidth(), image->getHeight());
    // Must follow initWithPixels(), which sets the size this scan uses and resets the bounds to
    // the whole texture.
    texture->findVisibleBounds(pixels.data());
    texture->autorelease();
    return texture;
}

void Texture2D::findVisibleBounds(const uint8_t* rgba) {
    // The edges start inverted so that the first visible row sets them all; right stays -1 when no
    // pixel has any alpha.
    int left = m_width, right = -1, top = m_height, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(m_width) * 4;
        int first = 0;
        while (first < m_width && row[first * 4 + 3] == 0)
            ++first;
        if (first == m_width)
            continue;
        int last = m_width - 1;
        // Needs no lower limit: the row has a visible pixel at `first`, where the loop stops at
        // the latest.
        while (row[last * 4 + 3] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) {
        m_visibleBounds = Rect();
        return;
    }
    // Right and bottom are inclusive, hence the + 1 in the sizes. With visible columns 10 to 19 of
    // 100, growing gives 9 to 20, so x is 0.09 and the width 12 / 100 = 0.12.
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    right = std::min(m_width - 1, right + 1), bottom = std::min(m_height - 1, bottom + 1);
    m_visibleBounds = Rect(float(left) / m_width, float(top) / m_height,
                           float(right + 1 - left) / m_width, float(bottom + 1 - top) / m_height);
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    // A local image is enough, since createWithImage() copies its pixels.
    Image image;
    if (!image.initWithImageFile(fullPath))
        return nullptr;
    return createWithImage(&image);
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    if (!fitsTextureLimit(width, height))
        return nullptr;
    auto* texture = new Texture2D();
    texture->initWithPixels(nullptr, width, height);
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D() {
    ++s_liveCount;
}

void Texture2D::initWithPixels(const uint8_t* premultiplied, int width, int height) {
    m_visibleBounds = Rect(0, 0, 1, 1);
    // The old size leaves the total before the fields change and the new one joins after; for a
    // new texture the first step subtracts 0.
    s_liveBytes -= getByteCount();
    m_width = width;
    m_height = height;
    s_liveBytes += getByteCount();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Rows are packed without padding. Under an alignment of 8, a row 3 pixels wide (12 bytes)
    // would be read as 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Non-power-of-two sizes need clamping and no mipmaps in GLES2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without pixels GL only reserves the storage; whoever draws into it clears it first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied);
    // Also needed for completeness: GL's default minifying filter expects mipmaps, and this
    // texture has none.
    setLinearFiltering(true);
}

Texture2D::~Texture2D() {
    --s_liveCount;
    s_liveBytes -= getByteCount();
    if (m_name)
        glDeleteTextures(1, &m_name);
}

void Texture2D::setLinearFiltering(bool linear) {
    m_linear = linear;
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

Image* Texture2D::newImage() const {
    // The caller's framebuffer binding is saved and put back below, so a read-back in the middle
    // of drawing does not redirect it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    // GLES2 cannot read a texture directly, so it is attached to a temporary framebuffer and read
    // through that.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    std::vector<uint8_t> pixels = readFramebufferPixels(framebuffer, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    // Only the alpha is converted; GL returns texture row 0 first, so no flip is needed.
    unpremultiplyAlpha(pixels.data(), pixels.size() / 4);
    auto* image = new Image();
    image->initWithRawData(std::move(pixels), m_width, m_height);
    return image;
}

}  // namespace engine
