/*
 * Exercises the text pipeline from font lookup through layoutText to rasteriseText, and decodeUtf8
 * on its own. The tests build a TextStyle with the fixture's helper, then check the measured
 * TextLayout or render it and look at where the alpha is above zero. Ink positions are compared
 * with loose bounds, so small differences in glyph shape do not matter. Log lines tagged "font"
 * are captured per test and counted by the fallback tests. The expectations depend on the fonts
 * installed on the machine: DejaVu Serif at a fixed path and a fallback face whose path contains
 * "wqy".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontManager.h"
#include "engine/render/LabelLayout.h"

using namespace engine;

namespace {

const char* const kSerifFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Pixel rectangle with inclusive edges. It starts inverted, with huge minima and maxima of -1, so
// the first inked pixel sets all four edges through min and max, and maxX stays negative when
// there is no ink.
struct InkBounds {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
    // The maximum is inclusive, so one is added to reach the right edge: ink in columns 10 to 19
    // gives (10 + 19 + 1) / 2 = 15.
    float midX() const { return (minX + maxX + 1) / 2.0f; }
};

// Pixels are four bytes in tightly packed rows, with alpha at offset 3. Any alpha above zero
// counts, so faint glyph edges widen the bounds too.
InkBounds inkBounds(const TextBitmap& bitmap) {
    InkBounds bounds;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3] > 0) {
                bounds.minX = std::min(bounds.minX, x);
                bounds.maxX = std::max(bounds.maxX, x);
                bounds.minY = std::min(bounds.minY, y);
                bounds.maxY = std::max(bounds.maxY, y);
            }
    return bounds;
}

// Runs of columns that hold ink, separated by empty columns.
int inkColumnRuns(const TextBitmap& bitmap) {
    int runs = 0;
    bool previousHadInk = false;
    for (int x = 0; x < bitmap.width; ++x) {
        bool ink = false;
        for (int y = 0; y < bitmap.height && !ink; ++y)
            ink = bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3] > 0;
        // A run is counted at its first column only: ink, ink, empty, ink adds 1 + 0 + 0 + 1 = 2.
        runs += ink && !previousHadInk;
        previousHadInk = ink;
    }
    return runs;
}

class LabelLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to unset it before the fixture is
        // destroyed; a later log line would otherwise write into a dead vector.
        setLogSink([this](LogPriority, const std::string& tag, const std::string& line) {
            if (tag == "font")
                m_logLines.push_back(line);
        });
    }
    void TearDown() override { setLogSink(nullptr); }

    // A zero dimension leaves that side to the text's own measure, so the default style neither
    // wraps nor aligns within a box.
    TextStyle style(float size, Size dimensions = Size::ZERO,
                    TextHAlignment h = TextHAlignment::LEFT,
                    TextVAlignment v = TextVAlignment::TOP) {
        return {FontManager::getInstance()->chainForSystemFont("Verdana"), size, dimensions, h, v};
    }
    // The colour is irrelevant to the ink helpers, which read alpha alone.
    TextBitmap render(const std::string& text, const TextStyle& textStyle) {
        return rasteriseText(layoutText(text, textStyle), Color4B::WHITE);
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int logLinesMentioning(const std::string& text) const {
        int count = 0;
        for (const auto& line : m_logLines)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::vector<std::string> m_logLines;
};

TEST_F(LabelLayoutTest, ChineseRendersGlyphsFromTheFallbackFace) {
    TextStyle verdana = style(40);
    // Confirms that the character comes from the fallback face, so that the ink checked below
    // cannot be a missing-glyph box from the first font.
    EXPECT_NE(verdana.fonts.faceFor(U'加')->getPath().find("wqy"), std::string::npos);
    TextBitmap bitmap = render("加载中", verdana);
    ASSERT_FALSE(bitmap.empty());
    // At least three, because a character made of separate parts, such as 加, may show an empty
    // column inside itself.
    EXPECT_GE(inkColumnRuns(bitmap), 3);
    InkBounds ink = inkBounds(bitmap);
    ASSERT_TRUE(ink.any());
    // Three square glyphs of a 40 px font fill most of a 120 px wide line.
    EXPECT_GT(ink.maxX - ink.minX, 100);
    EXPECT_GT(ink.maxY - ink.minY, 25);
}

// The log lines start empty for each test while the FontManager is shared by the whole process, so
// the name used here must be one that no other test requests.
TEST_F(LabelLayoutTest, UnknownFontNameFallsBackAndIsLoggedOnce) {
    FontManager* fonts = FontManager::getInstance();
    FontChain unknown = fonts->chainForSystemFont("No Such Font");
    // The repeated request is there for the count below, which must stay at one.
    fonts->chainForSystemFont("No Such Font");
    EXPECT_EQ(unknown.getFaces(), fonts->chainForSystemFont("Arial").getFaces());
    EXPECT_FALSE(unknown.empty());
    EXPECT_EQ(logLinesMentioning("No Such Font"), 1);
    EXPECT_EQ(logLinesMentioning("Arial"), 0);
}

// Faces are chosen per character: 'A' stays with the file's face, while 中 moves on to a later face
// in the chain.
TEST_F(LabelLayoutTest, FontFileComesFirstAndTheChainCoversWhatItLacks) {
    FontChain chain = FontManager::getInstance()->chainForFontFile(kSerifFile);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.primary()->getPath(), kSerifFile);
    EXPECT_EQ(chain.faceFor(U'A')->getPath(), kSerifFile);
    EXPECT_NE(chain.faceFor(U'中')->getPath().find("wqy"), std::string::npos);
}

// The name resolves as root, search path, file name: "/usr/share/fonts/truetype/" + "dejavu/" +
// "DejaVuSerif.ttf", which equals kSerifFile.
TEST_F(LabelLayoutTest, FontFileNamesResolveThroughTheSearchPaths) {
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getResourceRoot();
    ASSERT_TRUE(files->setResourceRoot("/usr/share/fonts/truetype/"));
    files->setSearchPaths({"dejavu/"});
    FontChain chain = FontManager::getInstance()->chainForFontFile("DejaVuSerif.ttf");
    // The root and search paths are shared with other tests, so they are put back before the
    // assertions; a failing ASSERT returns at once and would skip the cleanup.
    files->setSearchPaths({});
    files->setResourceRoot(previousRoot);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.primary()->getPath(), kSerifFile);
}

// Covers two kinds of failure: a path that does not exist, and a file that exists but holds no
// font.
TEST_F(LabelLayoutTest, UnusableFontFilesFallBackToTheSystemChainAndAreLoggedOnce) {
    auto garbage = std::filesystem::temp_directory_path() / "label_layout_garbage.ttf";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the font manager opens the file.
    std::ofstream(garbage) << "not a font";
    FontManager* fonts = FontManager::getInstance();
    const FontChain system = fonts->chainForSystemFont("Verdana");
    for (const std::string& path : {std::string("/no/such/font.ttf"), garbage.string()}) {
        EXPECT_EQ(fonts->chainForFontFile(path).getFaces(), system.getFaces()) << path;
        fonts->chainForFontFile(path);
        EXPECT_EQ(logLinesMentioning(path), 1) << path;
    }
    std::filesystem::remove(garbage);
}

TEST_F(LabelLayoutTest, LineBreakDoublesTheHeight) {
    TextLayout one = layoutText("Ab", style(30));
    TextLayout two = layoutText("Ab\nAb", style(30));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_NEAR(two.size.height, 2 * one.size.height, 1.0f);
    EXPECT_FLOAT_EQ(two.size.width, one.size.width);
    // A trailing newline opens a second line even though nothing stands on it.
    EXPECT_EQ(layoutText("Ab\n", style(30)).lineCount, 2);
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits or underscores.
struct WrapCase {
    const char* name;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output in
// place of the raw struct.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class WrapTest : public LabelLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, NarrowBoxGivesMoreLinesThatStayInside) {
    const float width = 120.0f;
    TextLayout unwrapped = layoutText(GetParam().text, style(24));
    // The zero height leaves the box open downwards, so wrapping can add lines without limit.
    TextLayout wrapped = layoutText(GetParam().text, style(24, Size(width, 0)));
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_GT(unwrapped.size.width, width);
    EXPECT_GE(wrapped.lineCount, 2);
    // The reported width is that of the box, not of the longest wrapped line.
    EXPECT_FLOAT_EQ(wrapped.size.width, width);
    EXPECT_GT(wrapped.size.height, unwrapped.size.height);
    for (const PlacedGlyph& placed : wrapped.glyphs)
        EXPECT_LE(placed.x + placed.glyph->width, width);
}

// The cases need different breaks: at spaces, between Chinese characters without spaces, and
// inside a single word too long for the box.
INSTANTIATE_TEST_SUITE_P(Texts, WrapTest,
                         ::testing::Values(WrapCase{"words", "the quick brown fox jumps"},
                                           WrapCase{"chinese", "加载中加载中加载中"},
                                           WrapCase{"oneLongWord", "abcdefghijklmnopqrstuvw"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelLayoutTest, WrappingBreaksAtSpacesNotInsideWords) {
    // "aaaa bbbb" does not fit in the box; the break goes at the space, not within a word.
    TextLayout wrapped = layoutText("aaaa bbbb", style(20, Size(70, 0)));
    TextLayout word = layoutText("aaaa", style(20));
    // The word must fit on its own; otherwise the line count below could come from a word being
    // split.
    ASSERT_LE(word.size.width, 70.0f);
    EXPECT_EQ(wrapped.lineCount, 2);
}

TEST_F(LabelLayoutTest, AlignmentShiftsTheInkInTheBox) {
    const Size box(300, 120);
    // The results are indexed in loop order: 0 is left, 1 is centre, 2 is right. The vertical list
    // below works the same way, from top to bottom.
    std::vector<InkBounds> horizontal;
    for (TextHAlignment h : {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT})
        horizontal.push_back(inkBounds(render("Hi", style(30, box, h))));
    EXPECT_LT(horizontal[0].minX, 10);
    EXPECT_NEAR(horizontal[1].midX(), box.width / 2, 3.0f);
    EXPECT_GT(horizontal[2].maxX, box.width - 10);

    std::vector<InkBounds> vertical;
    for (TextVAlignment v : {TextVAlignment::TOP, TextVAlignment::CENTER, TextVAlignment::BOTTOM})
        vertical.push_back(inkBounds(render("Hi", style(30, box, TextHAlignment::LEFT, v))));
    EXPECT_LT(vertical[0].minY, 15);
    EXPECT_LT(vertical[0].minY + 20, vertical[1].minY);
    EXPECT_LT(vertical[1].minY + 20, vertical[2].minY);
    EXPECT_GT(vertical[2].maxY, box.height - 15);
    // Vertical alignment must not move the ink sideways, so the left edge is the same in all
    // three.
    for (const auto& ink : vertical)
        EXPECT_EQ(ink.minX, vertical[0].minX);
}

TEST_F(LabelLayoutTest, MeasuredWidthGrowsWithTheString) {
    float previous = 0.0f;
    for (const char* text : {"a", "ab", "abc", "abc加", "abc加d"}) {
        TextLayout layout = layoutText(text, style(30));
        EXPECT_GT(layout.size.width, previous) << text;
        previous = layout.size.width;
    }
    // Trailing spaces do not count towards the measured width.
    EXPECT_FLOAT_EQ(layoutText("abc   ", style(30)).size.width,
                    layoutText("abc", style(30)).size.width);
    EXPECT_GT(layoutText("abc", style(60)).size.height, layoutText("abc", style(30)).size.height);
}

TEST_F(LabelLayoutTest, BitmapCarriesTheColourAndTheCoverage) {
    const Color4B navy(0, 0, 128, 255);
    TextBitmap bitmap = rasteriseText(layoutText("Hello", style(40)), navy);
    ASSERT_FALSE(bitmap.empty());
    int opaque = 0;
    for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // Every pixel carries the plain colour, even where coverage is zero; only alpha varies.
        // ASSERT stops at the first mismatch instead of reporting each pixel.
        ASSERT_EQ(bitmap.rgba[i], navy.r);
        ASSERT_EQ(bitmap.rgba[i + 1], navy.g);
        ASSERT_EQ(bitmap.rgba[i + 2], navy.b);
        opaque += bitmap.rgba[i + 3] == 255;
    }
    EXPECT_GT(opaque, 50);
}

TEST_F(LabelLayoutTest, EmptyTextAndZeroSizesDrawNothing) {
    EXPECT_TRUE(render("", style(30)).empty());
    EXPECT_EQ(layoutText("", style(30)).size, Size::ZERO);
    EXPECT_TRUE(render("abc", style(0)).empty());
    EXPECT_TRUE(render("abc", style(-5)).empty());
    // Without text the box still sets the size, but there are no glyphs to place.
    TextLayout boxed = layoutText("", style(30, Size(50, 20)));
    EXPECT_EQ(boxed.size, Size(50, 20));
    EXPECT_TRUE(boxed.glyphs.empty());
    TextStyle noFonts = style(30);
    noFonts.fonts = FontChain();
    EXPECT_TRUE(render("abc", noFonts).empty());
}

TEST(Utf8Test, DecodesAndReplacesInvalidBytes) {
    // Each byte that cannot be part of a valid sequence yields one U+FFFD and decoding resumes at
    // the next byte, so the three surrogate bytes give three marks and the A after a lone \xE5
    // survives. The literals are split before "A" because A is a hex digit and would otherwise
    // extend the escape.
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"A", U"A"},
        {"加载中", U"加载中"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xFF"
         "A",
         U"\uFFFDA"},
        {"\xE5\x8A", U"\uFFFD\uFFFD"},            // truncated
        {"\xC0\x80", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE5"
         "A",
         U"\uFFFDA"},  // missing continuation
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(decodeUtf8(bytes), expected) << bytes;
}

}  // namespace
