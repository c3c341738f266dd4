/*
 * Shows text by wrapping one Label child in a widget. Setters hand their value to the label, and
 * those that can change its measured size then call followLabelSize() to bring the widget into
 * line. The two concrete widgets differ in how they choose a font. Their init() must run
 * TextWidget::init() first, since the label is created there and the setters use it unchecked.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/Label.h"

namespace engine::ui {

// --- TextWidget ---------------------------------------------------------------------------

bool TextWidget::init() {
    if (!Widget::init())
        return false;
    m_label = Label::create();
    addOwnPart(m_label);
    return true;
}

// The size is settled first because the label is then placed at its middle. A label of 120 x 30
// makes the widget 120 x 30 with the label at (60, 15). If setContentSize() had fixed 200 x 50,
// that size stays and the label goes to (100, 25).
void TextWidget::followLabelSize() {
    adaptSizeTo(m_label->getContentSize());
    m_label->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
}

void TextWidget::setString(const std::string& text) {
    m_label->setString(text);
    followLabelSize();
}

const std::string& TextWidget::getString() const {
    return m_label->getString();
}

void TextWidget::setFontSize(float size) {
    m_label->setFontSize(size);
    followLabelSize();
}

float TextWidget::getFontSize() const {
    return m_label->getFontSize();
}

void TextWidget::setTextColor(const Color4B& color) {
    m_label->setTextColor(color);
}

const Color4B& TextWidget::getTextColor() const {
    return m_label->getTextColor();
}

void TextWidget::setTextAreaSize(const Size& size) {
    m_label->setDimensions(size.width, size.height);
    followLabelSize();
}

void TextWidget::setTextHorizontalAlignment(TextHAlignment alignment) {
    // The label takes both alignments in one call, so the other one is read back and passed on
    // unchanged.
    m_label->setAlignment(alignment, m_label->getVerticalAlignment());
}

void TextWidget::setTextVerticalAlignment(TextVAlignment alignment) {
    m_label->setAlignment(m_label->getHorizontalAlignment(), alignment);
}

// --- Text -----------------------------------------------------------------------------------

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWithInit<Text>(text, fontName, fontSize);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!TextWidget::init())
        return false;
    setFontName(fontName);
    // Goes straight to the label, as setString() below measures the text anyway.
    m_label->setFontSize(fontSize);
    setString(text);
    return true;
}

void Text::setFontName(const std::string& fontName) {
    m_fontName = fontName;
    m_label->setSystemFontName(fontName);
    followLabelSize();
}

// --- TextBMFont -----------------------------------------------------------------------------

namespace {

bool isTrueTypeFile(const std::string& file) {
    std::string lower = file;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // "Title.TTF" passes, while a bare ".ttf" with no name before it does not.
    return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ttf") == 0;
}

void reportBitmapFontOnce(const std::string& file) {
    static std::set<std::string> reported;
    // insert() reports true only for a name not yet in the set, so later widgets with the same
    // file log nothing.
    if (reported.insert(file).second)
        logTagged(LogPriority::Info, "ui",
                  "bitmap font \"%s\" is drawn in the system sans at the text's font size",
                  file.c_str());
}

}  // namespace

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    return createWithInit<TextBMFont>(text, fontFile);
}

bool TextBMFont::init(const std::string& text, const std::string& fontFile) {
    if (!TextWidget::init())
        return false;
    m_label->setFontSize(kDefaultFontSize);
    m_label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    setFntFile(fontFile);
    setString(text);
    return true;
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    m_fontFile = fontFile;
    if (isTrueTypeFile(fontFile)) {
        m_label->setTTFFontFile(fontFile);
    } else {
        // An empty name is the default of create(), so it gets the fallback font without a log
        // entry.
        if (!fontFile.empty())
            reportBitmapFontOnce(fontFile);
        m_label->setSystemFontName("Arial");
    }
    followLabelSize();
}

}  // namespace engine::ui
