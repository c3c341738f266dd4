#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/FontFace.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    FontChain fonts;
    float fontSize = 12.0f;
    // A zero width means no wrapping and a box as wide as the text; a zero height means a
    // box as tall as the text.
    Size dimensions = Size::ZERO;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

// A glyph bitmap's top-left corner in the box, in pixels from the box's top-left corner.
struct PlacedGlyph {
    const GlyphBitmap* glyph = nullptr;
    int x = 0;
    int y = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    // The box: the dimensions where given, else the measured text.
    Size size;
};

// Straight (not premultiplied) RGBA8, rows top to bottom.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width == 0 || height == 0; }
};

// Invalid bytes become U+FFFD, so a broken string still shows where it broke.
std::u32string decodeUtf8(const std::string& text);

// Lines end at "\n" and, in a box with a width, before a word that would cross it; Chinese
// text may break between any two characters, a word wider than the box between letters.
TextLayout layoutText(const std::string& text, const TextStyle& style);

// The glyphs' coverage as the colour's alpha; every pixel carries the colour's RGB.
TextBitmap rasteriseText(const TextLayout& layout, const Color4B& color);

}  // namespace engine
