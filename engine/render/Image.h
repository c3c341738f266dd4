#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// Read-backs hand out new Images with one reference owned by the caller (release() it).
class Image : public Ref {
  public:
    Image() = default;

    // PNG or JPEG, told apart by their signatures, found through the search paths. False (and a
    // log line) when the file is missing, unreadable, corrupt or truncated.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t size);
    // Takes straight RGBA rows top to bottom; false when the sizes do not match the data.
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const uint8_t* getData() const { return m_pixels.data(); }
    uint8_t* getData() { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    bool isEmpty() const { return m_pixels.empty(); }

    // JPEG when the name ends in ".jpg" or ".jpeg" (any case; alpha is dropped), PNG otherwise.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    // How hard PNG encoding works: Small for files that leave the game (shared pictures,
    // screenshots), Fast for the game's own working files, read back soon (about 2.5 times
    // faster and a third larger).
    enum class PngEncoding { Small, Fast };
    // PNG with or without its alpha channel (RGB).
    bool savePng(const std::string& path, bool withAlpha,
                 PngEncoding encoding = PngEncoding::Small) const;
    bool saveJpeg(const std::string& path, int quality = 90) const;

  private:
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// The pixels that show: alpha above 10 and not pure black (how much of the food is left).
size_t countVisiblePixels(const Image& image);
// The same over `pixelCount` RGBA pixels, straight or premultiplied (the rule gives the same
// answer for both).
size_t countVisiblePixels(const uint8_t* rgba, size_t pixelCount);

}  // namespace engine
