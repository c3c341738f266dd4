/*
 * Turns a picture recipe into an image file and checks such a file later. Writing renders the
 * recipe to a cairo surface in memory, then encodes it through stb for JPEG or cairo itself for
 * PNG. Checking decodes the file with stb and compares its size with the recipe, without drawing
 * again. Writing reports failure by throwing, checking by returning a text.
 */
#include "PictureFiles.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The comparison is case-sensitive, and every other extension is written as PNG.
bool isJpeg(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".jpg" || extension == ".jpeg";
}

SurfacePtr render(const PictureRecipe& recipe) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height),
                       cairo_surface_destroy);
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    recipe.draw(Canvas{cr.get(), double(recipe.width), double(recipe.height)});
    // Cairo keeps the first error in the context and ignores later drawing, so this one test also
    // covers a surface that could not be created.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(cr.get())));
    }
    // Pending drawing must reach memory before writeJpeg() reads the pixels directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// JPEG has no alpha: whatever the recipe left transparent becomes white.
void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& file) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4, so each row's start is
        // computed from the stride.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            // Cairo's colours are already multiplied by alpha, so adding the missing coverage puts
            // the pixel on white. Half-transparent red is stored as alpha 128 and (128, 0, 0);
            // adding 127 gives (255, 127, 127). No channel exceeds alpha, so the sum stays within
            // 255.
            const int transparent = 255 - int(pixel >> 24);
            unsigned char* out = &rgb[(size_t(y) * width + x) * 3];
            out[0] = (unsigned char)(((pixel >> 16) & 0xff) + transparent);
            out[1] = (unsigned char)(((pixel >> 8) & 0xff) + transparent);
            out[2] = (unsigned char)((pixel & 0xff) + transparent);
        }
    }
    if (!stbi_write_jpg(file.c_str(), width, height, 3, rgb.data(), 92)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

void writePicture(const PictureRecipe& recipe, const std::filesystem::path& file) {
    SurfacePtr surface = render(recipe);
    if (isJpeg(file)) {
        writeJpeg(surface.get(), file);
    } else if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string checkPicture(const PictureRecipe& recipe, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return std::string("does not decode: ") + stbi_failure_reason();
    }
    // Only the size is needed, so the pixels are freed before either return below.
    stbi_image_free(pixels);
    if (width != recipe.width || height != recipe.height) {
        return "is " + std::to_string(width) + "x" + std::to_string(height) + ", expected " +
               std::to_string(recipe.width) + "x" + std::to_string(recipe.height);
    }
    return {};
}

}  // namespace assetgen
