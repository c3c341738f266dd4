/*
 * Turns a string and a style into a sprite in two stages. Setters that affect the layout end in
 * relayout(), which measures the text at once, sets the content size and marks the picture stale.
 * A draw with a GL renderer then rasterises the stored layout into a texture if the mark is set,
 * and leaves the rest to Sprite. A colour change skips the layout and only sets the mark.
 */
#include "engine/render/Label.h"

#include "engine/base/Log.h"
#include "engine/render/FontManager.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

Label* Label::create() {
    return createWithInit<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithFonts(text, FontManager::getInstance()->chainForSystemFont(fontName), fontSize,
                           dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createWithFonts(text, FontManager::getInstance()->chainForFontFile(fontFile), fontSize,
                           dimensions, hAlignment, vAlignment);
}

Label* Label::createWithFonts(const std::string& text, FontChain fonts, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    // init() has already laid out an empty text in the default font; the text and the whole style
    // are replaced below.
    Label* label = createWithInit<Label>();
    label->m_text = text;
    label->m_style = {std::move(fonts), fontSize, dimensions, hAlignment, vAlignment};
    // Stores the same size again, for the sake of the warning on tiny sizes and the relayout that
    // the direct assignments above skipped.
    label->setFontSize(fontSize);
    return label;
}

Label::Label() = default;

bool Label::init() {
    if (!Sprite::init())
        return false;
    // The chain has to be set before relayout(), as layoutText() makes no lines without a primary
    // face.
    m_style.fonts = FontManager::getInstance()->chainForSystemFont("Arial");
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    m_style.fonts = FontManager::getInstance()->chainForSystemFont(fontName);
    relayout();
}

void Label::setTTFFontFile(const std::string& fontFile) {
    m_style.fonts = FontManager::getInstance()->chainForFontFile(fontFile);
    relayout();
}

void Label::setFontSize(float fontSize) {
    // Only a warning: the size is stored all the same. Layout rounds it to whole pixels, so 0.6
    // draws at 1 pixel while 0.4 becomes 0 and gives no lines.
    if (fontSize < 1.0f)
        logTagged(LogPriority::Warn, "label", "font size %g is too small to draw \"%s\"", fontSize,
                  m_text.c_str());
    m_style.fontSize = fontSize;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    m_textColor = color;
    m_pictureDirty = true;
}

void Label::setDimensions(float width, float height) {
    m_style.dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, m_style.vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    relayout();
}

void Label::relayout() {
    m_layout = layoutText(m_text, m_style);
    setContentSize(m_layout.size);
    m_pictureDirty = true;
}

void Label::updatePicture() {
    // Cleared even when no texture comes out below, so an empty label is not rasterised again on
    // every draw.
    m_pictureDirty = false;
    TextBitmap bitmap = rasteriseText(m_layout, m_textColor);
    Texture2D* texture = nullptr;
    Image image;
    // A box with a zero side gives an empty bitmap; the texture then stays null, and setTexture()
    // gets that null in place of the previous picture.
    if (!bitmap.empty() &&
        image.initWithRawData(std::move(bitmap.rgba), bitmap.width, bitmap.height))
        texture = Texture2D::createWithImage(&image);
    // The picture is whole pixels while the box may not be; the box stays the content size.
    setTexture(texture);
    setContentSize(m_layout.size);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    // Textures need the GL renderer's context; without one nothing is drawn anyway.
    if (!GLRenderer::from(renderer))
        return;
    // The mark outlives draws that returned above, so the picture is made on the first draw that
    // has a GL renderer.
    if (m_pictureDirty)
        updatePicture();
    Sprite::draw(renderer, transform);
}

}  // namespace engine
