#include "engine/render/Pixels.h"

#include <algorithm>
#include <array>

#include "engine/render/Image.h"

namespace engine {

namespace {

uint8_t multiply(unsigned value, unsigned alpha) {
    return static_cast<uint8_t>((value * alpha + 127) / 255);
}

using StraightTable = std::array<std::array<uint8_t, 256>, 256>;

// table[alpha][premultiplied value]: the value divided by alpha, rounded and clamped. A lookup
// is cheaper than the division, and read-backs divide hundreds of thousands of values.
const StraightTable& straightTable() {
    static const StraightTable table = [] {
        StraightTable t{};
        for (unsigned alpha = 1; alpha < 256; ++alpha) {
            uint32_t reciprocal = (255u * 65536u + alpha / 2) / alpha;  // 255 / alpha, 16.16
            for (unsigned value = 0; value < 256; ++value)
                t[alpha][value] = static_cast<uint8_t>(
                    std::min<uint32_t>(255, (value * reciprocal + 32768) >> 16));
        }
        return t;
    }();
    return table;
}

}  // namespace

void premultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned alpha = rgba[3];
        if (alpha == 255)
            continue;
        rgba[0] = multiply(rgba[0], alpha);
        rgba[1] = multiply(rgba[1], alpha);
        rgba[2] = multiply(rgba[2], alpha);
    }
}

void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    const StraightTable& straight = straightTable();
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned alpha = rgba[3];
        // Opaque and clear pixels, most of a picture, are straight already.
        if (alpha == 255 || alpha == 0)
            continue;
        const std::array<uint8_t, 256>& divided = straight[alpha];
        rgba[0] = divided[rgba[0]];
        rgba[1] = divided[rgba[1]];
        rgba[2] = divided[rgba[2]];
    }
}

void appendStraightRowsTopDown(const uint8_t* glRows, int width, int rows,
                               std::vector<uint8_t>& straight) {
    size_t stride = size_t(width) * 4;
    for (int row = rows - 1; row >= 0; --row) {
        const uint8_t* from = glRows + stride * size_t(row);
        straight.insert(straight.end(), from, from + stride);
        // Converted where it landed, while the row is still in the cache.
        unpremultiplyAlpha(straight.data() + straight.size() - stride, size_t(width));
    }
}

void forceOpaque(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i)
        rgba[i * 4 + 3] = 255;
}

void flipRows(uint8_t* rgba, int width, int height) {
    size_t stride = size_t(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba + stride * size_t(top), rgba + stride * size_t(top + 1),
                         rgba + stride * size_t(bottom));
}

namespace {

// Binds a framebuffer for reading, packed rows, and puts the previous binding back after.
class ReadBinding {
  public:
    explicit ReadBinding(GLuint framebuffer) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~ReadBinding() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous)); }
    ReadBinding(const ReadBinding&) = delete;
    ReadBinding& operator=(const ReadBinding&) = delete;

  private:
    GLint m_previous = 0;
};

// Small enough for a band to stay in a core's cache between GL's copy and the conversion.
constexpr size_t STAGING_BYTES = 128 * 1024;

}  // namespace

std::vector<uint8_t> readFramebufferPixels(GLuint framebuffer, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    ReadBinding binding(framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void readFramebufferBands(GLuint framebuffer, const PixelRect& rect, const PixelBand& band) {
    if (rect.isEmpty())
        return;
    size_t stride = size_t(rect.width) * 4;
    int bandRows = std::clamp(static_cast<int>(STAGING_BYTES / stride), 1, rect.height);
    std::vector<uint8_t> staging(stride * size_t(bandRows));
    ReadBinding binding(framebuffer);
    // GL counts rows from the bottom: the rectangle's top band is read first.
    for (int top = rect.height; top > 0; top -= bandRows) {
        int rows = std::min(bandRows, top);
        glReadPixels(rect.x, rect.y + top - rows, rect.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                     staging.data());
        band(staging.data(), rect.width, rows);
    }
}

std::vector<uint8_t> readStraightPixels(GLuint framebuffer, const PixelRect& rect) {
    // Reserved, not sized: every byte is appended once, so none is zeroed first.
    std::vector<uint8_t> straight;
    if (rect.isEmpty())
        return straight;
    straight.reserve(size_t(rect.width) * size_t(rect.height) * 4);
    readFramebufferBands(framebuffer, rect, [&straight](const uint8_t* rows, int width, int count) {
        appendStraightRowsTopDown(rows, width, count, straight);
    });
    return straight;
}

size_t countVisibleFramebufferPixels(GLuint framebuffer, const PixelRect& rect) {
    size_t visible = 0;
    readFramebufferBands(framebuffer, rect, [&visible](const uint8_t* rows, int width, int count) {
        visible += countVisiblePixels(rows, size_t(width) * size_t(count));
    });
    return visible;
}

}  // namespace engine
