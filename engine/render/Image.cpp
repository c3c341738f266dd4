/*
 * Loads PNG and JPEG pictures into tightly packed RGBA8 rows, writes them back out and counts
 * their visible pixels. Loading narrows from file to bytes to pixels, and initWithRawData() is the
 * last gate, the one place here that changes the picture held. Saving chooses the encoder by file
 * extension, whereas loading goes by the leading bytes. libjpeg's fatal errors come back through a
 * jump, so both JPEG routines set up their landing point before they call the library.
 */
#include "engine/render/Image.h"

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PicturePath.h"

namespace engine {

namespace {

const char* const TAG = "image";

bool isPng(const uint8_t* data, size_t size) {
    // The size test comes first because the signature compare reads eight bytes.
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool isJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Only `text` is folded to lower case, so `suffix` must be given in lower case.
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        // tolower() is undefined for negative values, which a plain char above 127 may be, hence
        // the cast.
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i])
            return false;
    }
    return true;
}

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width,
               int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        logTagged(LogPriority::Warn, TAG, "PNG header unreadable: %s", image.message);
        return false;
    }
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: at
    // four bytes a pixel, a 2 x 3 picture needs 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr)) {
        logTagged(LogPriority::Warn, TAG, "PNG data corrupt or truncated: %s", image.message);
        png_image_free(&image);
        return false;
    }
    // The outputs are written only here, after a complete decode, so a failure leaves the caller's
    // values alone.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(decoded);
    return true;
}

// libjpeg reports fatal errors through a callback that must not return: jump back out.
struct JpegErrorManager {
    // Must stay the first member: the callbacks receive a pointer to this base and cast it back to
    // the whole struct.
    jpeg_error_mgr base;
    jmp_buf escape;
    int warnings = 0;
};

void jpegFatalError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    logTagged(LogPriority::Warn, TAG, "JPEG data corrupt: %s", message);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->escape, 1);
}

// Level -1 is a warning; a warning means damaged data (a truncated file decodes as grey).
void jpegMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    // Every warning is counted but only the first is logged, so a badly damaged file does not
    // flood the log. decodeJpeg() rejects the picture if the count is not zero.
    if (errors->warnings++ == 0) {
        char message[JMSG_LENGTH_MAX];
        info->err->format_message(info, message);
        logTagged(LogPriority::Warn, TAG, "JPEG data damaged: %s", message);
    }
}

bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width,
                int& height) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFatalError;
    errors.base.emit_message = jpegMessage;
    // Only objects outside this frame change after setjmp, so the jump leaves nothing undefined.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Set between reading the header, which fills in a default, and starting the decompressor,
    // which fixes the output format. JPEG has no alpha, so each pixel comes out opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    size_t stride = size_t{info.output_width} * 4;
    pixels.resize(stride * info.output_height);
    // jpeg_read_scanlines() advances output_scanline, which both ends the loop and places the next
    // row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    // Damaged data still yields a full set of rows, so success depends on the warning count as
    // well.
    return errors.warnings == 0;
}

void traceSaved(const std::string& path) {
    traceEvent("saved", {{"path", path}});
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    std::string fullPath = resolvePicturePath(path);
    if (fullPath.empty())
        return false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        logTagged(LogPriority::Warn, TAG, "cannot read picture \"%s\"", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        logTagged(LogPriority::Warn, TAG, "cannot decode picture \"%s\"", path.c_str());
        return false;
    }
    return true;
}

// The format is recognised from the content, so a wrong file extension does not matter. Null data
// matches neither format and fails.
bool Image::initWithImageData(const uint8_t* data, size_t size) {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool decoded = false;
    if (data && isPng(data, size))
        decoded = decodePng(data, size, pixels, width, height);
    else if (data && isJpeg(data, size))
        decoded = decodeJpeg(data, size, pixels, width, height);
    else
        logTagged(LogPriority::Warn, TAG, "data of %zu bytes is neither PNG nor JPEG", size);
    return decoded && initWithRawData(std::move(pixels), width, height);
}

bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    // The signs are checked before the casts, as a negative size would turn into a huge unsigned
    // one. A 2 x 3 picture must bring exactly 24 bytes. On failure the picture already held stays
    // as it was.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logTagged(LogPriority::Warn, TAG, "raw picture of %dx%d does not match %zu bytes", width,
                  height, rgba.size());
        return false;
    }
    m_pixels = std::move(rgba);
    m_width = width;
    m_height = height;
    return true;
}

// Anything not named as a JPEG is written as PNG. `withAlpha` has no effect on a JPEG, which
// cannot store alpha.
bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    if (endsWithIgnoringCase(path, ".jpg") || endsWithIgnoringCase(path, ".jpeg"))
        return saveJpeg(path);
    return savePng(path, withAlpha);
}

bool Image::savePng(const std::string& path, bool withAlpha, PngEncoding encoding) const {
    if (isEmpty()) {
        logTagged(LogPriority::Warn, TAG, "nothing to save to \"%s\"", path.c_str());
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    if (encoding == PngEncoding::Fast)
        image.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<uint8_t> rgb;
    const uint8_t* rows = m_pixels.data();
    // Copies the colour bytes unchanged and drops the fourth, without blending: pixel 2 moves from
    // bytes 8-10 to bytes 6-8.
    if (!withAlpha) {
        rgb.resize(size_t(m_width) * size_t(m_height) * 3);
        for (size_t i = 0, n = size_t(m_width) * size_t(m_height); i < n; ++i)
            std::memcpy(&rgb[i * 3], &m_pixels[i * 4], 3);
        image.format = PNG_FORMAT_RGB;
        rows = rgb.data();
    }
    if (!png_image_write_to_file(&image, path.c_str(), 0, rows, 0, nullptr)) {
        logTagged(LogPriority::Warn, TAG, "cannot save PNG \"%s\": %s", path.c_str(),
                  image.message);
        return false;
    }
    traceSaved(path);
    return true;
}

bool Image::saveJpeg(const std::string& path, int quality) const {
    if (isEmpty()) {
        logTagged(LogPriority::Warn, TAG, "nothing to save to \"%s\"", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logTagged(LogPriority::Warn, TAG, "cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFatalError;
    // Fatal errors raised during encoding land here, so the encoder and the file are both released
    // on this path too.
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(m_width);
    info.image_height = static_cast<JDIMENSION>(m_height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // Picks its defaults from the input colour space, so that must be set already. It also resets
    // the quality, so jpeg_set_quality() has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    size_t stride = size_t(m_width) * 4;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compressing only reads the row.
        auto row = const_cast<JSAMPROW>(m_pixels.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bool written = std::ferror(file) == 0;
    // fclose() flushes what is still buffered and can itself fail, so its result counts. It stands
    // left of && so that the file is closed even after an earlier write error.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        logTagged(LogPriority::Warn, TAG, "writing JPEG \"%s\" failed", path.c_str());
        return false;
    }
    traceSaved(path);
    return true;
}

namespace {

// Bitwise, not short-circuit, so that a block of pixels becomes one run of vector code.
uint8_t isVisible(const uint8_t* rgba) {
    // Visible means alpha above 10 and a colour other than pure black: (1, 0, 0, 11) counts as 1,
    // while (255, 255, 255, 10) and (0, 0, 0, 255) count as 0.
    return (rgba[3] > 10) & ((rgba[0] | rgba[1] | rgba[2]) != 0);
}

}  // namespace

size_t countVisiblePixels(const Image& image) {
    return countVisiblePixels(image.getData(), image.getDataLen() / 4);
}

size_t countVisiblePixels(const uint8_t* rgba, size_t pixelCount) {
    // Blocks of a fixed pixel count, small enough for a byte total, are what the compiler turns
    // into vector code at the engine's optimisation level; the pixels left over go one by one.
    constexpr size_t BLOCK = 16;
    size_t visible = 0, i = 0;
    // With 35 pixels, two blocks cover 32 and the loop below takes the last 3; fewer than 16 go
    // entirely to that loop.
    for (; i + BLOCK <= pixelCount; i += BLOCK) {
        // Each pixel adds at most 1, so a block's total stays within 16 and cannot overflow the
        // byte.
        uint8_t inBlock = 0;
        for (size_t k = 0; k < BLOCK; ++k)
            inBlock += isVisible(rgba + (i + k) * 4);
        visible += inBlock;
    }
    for (; i < pixelCount; ++i)
        visible += isVisible(rgba + i * 4);
    return visible;
}

}  // namespace engine
