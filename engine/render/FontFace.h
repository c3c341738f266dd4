#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// One rasterised glyph: 8-bit coverage rows, top to bottom, placed relative to the pen.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

// Pixel distances; the descender is below the baseline and positive.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight() const { return ascender + descender; }
};

// A FreeType face with its glyphs cached per pixel size, so relaying a label costs no
// rasterising for characters it has shown before.
class FontFace {
  public:
    // Null when the file cannot be read as a scalable font. Collections use their first face.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return m_path; }
    bool hasGlyph(char32_t character) const;
    FontMetrics metrics(int pixelSize);
    // The face's "missing glyph" box for characters it lacks. The reference stays valid for
    // the face's lifetime.
    const GlyphBitmap& glyph(char32_t character, int pixelSize);

  private:
    FontFace(FT_FaceRec_* face, std::string path) : m_face(face), m_path(std::move(path)) {}
    bool selectSize(int pixelSize);
    GlyphBitmap rasterise(char32_t character, int pixelSize);

    FT_FaceRec_* m_face;
    std::string m_path;
    std::unordered_map<uint64_t, GlyphBitmap> m_glyphs;
};

// Faces tried in order for each character: the first one that has it draws it.
class FontChain {
  public:
    FontChain() = default;
    explicit FontChain(std::vector<FontFace*> faces) : m_faces(std::move(faces)) {}

    bool empty() const { return m_faces.empty(); }
    const std::vector<FontFace*>& getFaces() const { return m_faces; }
    // The first face, which sets the line metrics. Null for an empty chain.
    FontFace* primary() const { return m_faces.empty() ? nullptr : m_faces.front(); }
    // The primary face (and its missing-glyph box) when no face has the character.
    FontFace* faceFor(char32_t character) const;

  private:
    std::vector<FontFace*> m_faces;
};

}  // namespace engine
