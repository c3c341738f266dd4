/*
 * Opens scalable font files through FreeType and turns characters into 8-bit coverage bitmaps.
 * FontFace::glyph looks in the cache first and calls rasterise for a character and size not seen
 * before. A face has one current size, so metrics and rasterise each go through selectSize before
 * they read from it. FontChain picks the face for a character by asking hasGlyph in order.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace engine {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, path));
}

FontFace::~FontFace() {
    FT_Done_Face(m_face);
}

bool FontFace::hasGlyph(char32_t character) const {
    return FT_Get_Char_Index(m_face, character) != 0;
}

bool FontFace::selectSize(int pixelSize) {
    return pixelSize > 0 && FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
}

FontMetrics FontFace::metrics(int pixelSize) {
    if (!selectSize(pixelSize))
        return {};
    const FT_Size_Metrics& size = m_face->size->metrics;
    // FreeType gives 26.6 fixed point with a negative descender: 1216 and -320 become 19 and 5
    // pixels.
    return {size.ascender / 64.0f, -size.descender / 64.0f};
}

const GlyphBitmap& FontFace::glyph(char32_t character, int pixelSize) {
    // Size in the high half, character in the low half, so no two pairs share a key. Failed glyphs
    // are cached too, as blanks.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | character;
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end())
        found = m_glyphs.emplace(key, rasterise(character, pixelSize)).first;
    return found->second;
}

GlyphBitmap FontFace::rasterise(char32_t character, int pixelSize) {
    GlyphBitmap result;
    if (!selectSize(pixelSize))
        return result;
    // Outlines only: embedded bitmaps may be one bit deep, which the blitter does not take.
    FT_UInt index = FT_Get_Char_Index(m_face, character);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        return result;
    const FT_GlyphSlot slot = m_face->glyph;
    // Set before the pixel mode check, so a glyph without a grey bitmap still moves the pen.
    result.advance = slot->advance.x / 64.0f;
    result.left = slot->bitmap_left;
    result.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return result;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.coverage.resize(static_cast<size_t>(result.width) * result.height);
    // Copied row by row, as the pitch may exceed the width: with width 10 and pitch 12, two
    // padding bytes are skipped.
    for (int row = 0; row < result.height; ++row)
        std::memcpy(&result.coverage[static_cast<size_t>(row) * result.width],
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, result.width);
    return result;
}

FontFace* FontChain::faceFor(char32_t character) const {
    for (FontFace* face : m_faces)
        if (face->hasGlyph(character))
            return face;
    return primary();
}

}  // namespace engine
