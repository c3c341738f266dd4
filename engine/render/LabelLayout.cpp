/*
 * Places text in a box and paints it into an RGBA bitmap. layoutText() decodes the string, feeds
 * it character by character to a LineBreaker, measures the finished lines and turns pen positions
 * into whole-pixel glyph corners; rasteriseText() needs only that layout and a colour. Glyph
 * bitmaps are passed along by pointer from breaking to painting, so they must stay in place for as
 * long as a layout is used.
 */
#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The ideographic space 0x3000 is a space here and also lies in the first range of
// breaksAnywhere(). A no-break space (0xA0) is not listed, so it offers no break.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words: a line may break around any character.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// x is the pen position from the start of the line, left unrounded so that rounding errors do not
// add up along it; the glyph's own left offset is added at placement.
struct LineGlyph {
    char32_t character;
    const GlyphBitmap* glyph;
    float x;
};
using Line = std::vector<LineGlyph>;

// Trailing spaces take no room: they neither widen the text nor push it off centre.
float visibleWidth(const Line& line) {
    // Leading spaces still count, since they are part of the x of the glyph after them; a line of
    // spaces alone has width 0.
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        if (!isSpace(it->character))
            return it->x + it->glyph->advance;
    return 0.0f;
}

bool hasVisibleGlyph(const Line& line) {
    return std::any_of(line.begin(), line.end(),
                       [](const LineGlyph& g) { return !isSpace(g.character); });
}

// Greedy filling: a line takes glyphs until the next one would cross the width, then breaks
// at the last opportunity seen (after a space, around a Chinese character) or, when a single
// word fills the line, right there.
class LineBreaker {
  public:
    // The chain is held by reference and must outlive the breaker. A maxWidth of 0 or less turns
    // wrapping off.
    LineBreaker(const FontChain& fonts, int pixelSize, float maxWidth)
        : m_fonts(fonts), m_pixelSize(pixelSize), m_maxWidth(maxWidth) {}

    void add(char32_t c) {
        // Set for a newline too: an empty text gives no lines at all, while "\n" alone gives two
        // empty ones.
        m_started = true;
        if (c == U'\n') {
            startNewLine(m_current.size());
            return;
        }
        const GlyphBitmap& glyph = m_fonts.faceFor(c)->glyph(c, m_pixelSize);
        bool space = isSpace(c);
        // Spaces may hang over the edge, and a line with nothing visible on it is not broken, so a
        // glyph wider than the box is still placed. With a width of 50 and advances of 10, "aaa
        // bbb" overflows at the third character of "bbb" minus one: the second b would end at 60,
        // so the line is cut at index 4, after the space.
        if (m_maxWidth > 0.0f && !space && m_pen + glyph.advance > m_maxWidth &&
            hasVisibleGlyph(m_current))
            startNewLine(m_breakAt > 0 ? m_breakAt : m_current.size());
        // m_breakAt is the index of the glyph that would open the next line: set before the push
        // it allows a break ahead of this character, set after it a break behind. An empty line
        // records nothing, because 0 means no opportunity.
        if (breaksAnywhere(c) && !m_current.empty())
            m_breakAt = m_current.size();
        m_current.push_back({c, &glyph, m_pen});
        m_pen += glyph.advance;
        if (space || breaksAnywhere(c))
            m_breakAt = m_current.size();
    }

    // The last line has no break to close it, so it is added here. This moves the lines out, so it
    // is the final call on a breaker.
    std::vector<Line> finish() {
        if (m_started)
            m_lines.push_back(std::move(m_current));
        return std::move(m_lines);
    }

  private:
    // Glyphs from `cut` on move to the new line, shifted to its start.
    void startNewLine(size_t cut) {
        // Subtracting the first moved glyph's x, or the whole pen when nothing moves, leaves the
        // pen at the width carried over. If one glyph at x 40 moves and the pen is at 50, the
        // glyph lands at 0 and the pen at 10.
        float shift = cut < m_current.size() ? m_current[cut].x : m_pen;
        Line next;
        for (size_t i = cut; i < m_current.size(); ++i)
            next.push_back({m_current[i].character, m_current[i].glyph, m_current[i].x - shift});
        m_current.resize(cut);
        m_lines.push_back(std::move(m_current));
        m_current = std::move(next);
        m_pen -= shift;
        // The cut was at the latest opportunity or at the line's end, so the glyphs carried over
        // contain none.
        m_breakAt = 0;
    }

    const FontChain& m_fonts;
    int m_pixelSize;
    float m_maxWidth;
    std::vector<Line> m_lines;
    Line m_current;
    float m_pen = 0.0f;
    size_t m_breakAt = 0;  // 0: no break opportunity on this line yet
    bool m_started = false;
};

// The share of the free room that goes before the text.
float roomBefore(TextHAlignment alignment) {
    // With a box of 100 and a line of 60, CENTER leaves 20 before the text and RIGHT leaves 40.
    return alignment == TextHAlignment::LEFT     ? 0.0f
           : alignment == TextHAlignment::CENTER ? 0.5f
                                                 : 1.0f;
}
float roomBefore(TextVAlignment alignment) {
    return alignment == TextVAlignment::TOP      ? 0.0f
           : alignment == TextVAlignment::CENTER ? 0.5f
                                                 : 1.0f;
}

float boxSide(float given, float measured) {
    // A measured side is rounded up to whole pixels (41.2 becomes 42); a given one is kept as it
    // is.
    return given > 0.0f ? given : std::ceil(measured);
}

// Bytes after the lead byte of a sequence, or -1 when the byte cannot start one.
int continuationCount(unsigned char lead) {
    if (lead < 0x80)
        return 0;
    // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 on only values past
    // U+10FFFF, so neither counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    // The smallest code that needs each length, indexed by the number of continuation bytes;
    // anything lower is overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string result;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = continuationCount(lead);
        // A sequence cut off by the end of the string is replaced byte by byte: a final E4 B8
        // gives two U+FFFD.
        if (extra < 0 || i + extra >= text.size()) {
            result.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E4
        // B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra && valid; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid = valid && code >= kSmallest[extra] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        result.push_back(valid ? code : kReplacement);
        // After a bad sequence only the lead is skipped, so C3 41 gives U+FFFD and then a normal
        // "A".
        i += valid ? extra + 1 : 1;
    }
    return result;
}

TextLayout layoutText(const std::string& text, const TextStyle& style) {
    TextLayout layout;
    int pixelSize = static_cast<int>(std::lround(style.fontSize));
    FontFace* primary = style.fonts.primary();
    std::vector<Line> lines;
    FontMetrics metrics;
    // Without a face or a positive size there are no lines, and the box falls back to the given
    // dimensions.
    if (primary && pixelSize > 0) {
        LineBreaker breaker(style.fonts, pixelSize, style.dimensions.width);
        for (char32_t c : decodeUtf8(text))
            breaker.add(c);
        lines = breaker.finish();
        // Line spacing comes from the primary face alone, so characters from a fallback face do
        // not change it.
        metrics = primary->metrics(pixelSize);
    }

    float textWidth = 0.0f;
    for (const Line& line : lines)
        textWidth = std::max(textWidth, visibleWidth(line));
    float textHeight = metrics.lineHeight() * lines.size();
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {boxSide(style.dimensions.width, textWidth),
                   boxSide(style.dimensions.height, textHeight)};

    // Text taller than the box makes the room negative: CENTER then overhangs at both ends and
    // BOTTOM at the top.
    float top = (layout.size.height - textHeight) * roomBefore(style.vAlignment);
    for (size_t row = 0; row < lines.size(); ++row) {
        float left = (layout.size.width - visibleWidth(lines[row])) * roomBefore(style.hAlignment);
        // Each baseline is rounded from its exact position, not from the row above. With top 0,
        // ascender 11 and line height 14.4 the rows sit at 11, 25 and 40.
        int baseline =
            static_cast<int>(std::lround(top + row * metrics.lineHeight() + metrics.ascender));
        for (const LineGlyph& placed : lines[row]) {
            // Glyphs without coverage, such as spaces, need no painting; their advance is already
            // in the x of those that follow.
            if (placed.glyph->coverage.empty())
                continue;
            layout.glyphs.push_back(
                {placed.glyph, static_cast<int>(std::lround(left + placed.x)) + placed.glyph->left,
                 baseline - placed.glyph->top});
        }
    }
    return layout;
}

TextBitmap rasteriseText(const TextLayout& layout, const Color4B& color) {
    TextBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(layout.size.width));
    bitmap.height = static_cast<int>(std::ceil(layout.size.height));
    if (bitmap.empty())
        return {};
    bitmap.rgba.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 4);
    // resize() zeroed the buffer, so alpha stays 0 wherever no glyph writes it.
    for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        bitmap.rgba[i] = color.r;
        bitmap.rgba[i + 1] = color.g;
        bitmap.rgba[i + 2] = color.b;
    }
    // Where glyphs overlap, the stronger coverage wins, so touching letters do not darken.
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphBitmap& glyph = *placed.glyph;
        for (int row = 0; row < glyph.height; ++row) {
            int y = placed.y + row;
            // Glyphs may reach past the box on any side, through their own offsets or a box
            // smaller than the text, so rows and columns outside are dropped.
            if (y < 0 || y >= bitmap.height)
                continue;
            for (int column = 0; column < glyph.width; ++column) {
                int x = placed.x + column;
                if (x < 0 || x >= bitmap.width)
                    continue;
                int coverage = glyph.coverage[static_cast<size_t>(row) * glyph.width + column];
                // Adding 127 rounds to the nearest value: full coverage gives exactly color.a, and
                // 128 of 128 gives 64.
                auto alpha = static_cast<uint8_t>((coverage * color.a + 127) / 255);
                uint8_t& target = bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3];
                target = std::max(target, alpha);
            }
        }
    }
    return bitmap;
}

}  // namespace engine
