#pragma once

#include <string>

#include "engine/render/LabelLayout.h"
#include "engine/render/Sprite.h"

namespace engine {

// A text drawn as a sprite. The layout (and so the content size) follows every change at
// once; the picture is made on the next draw, so several changes in a frame cost one upload.
// The text colour is part of the picture; the node colour (setColor) tints it like a sprite.
// An empty text, a zero font size or an empty box is a valid label that draws nothing.
class Label : public Sprite {
  public:
    // A platform font name; "Verdana", "Arial" and any other name draw in the installed
    // sans, with Chinese from the fallback face. A zero-sized box fits the text.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A TrueType file through the search paths; characters it lacks come from the system
    // chain, and so does everything when the file is missing (logged once).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    // Empty, in the system sans at its default size.
    static Label* create();

    Label();
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getStringNumLines() const { return m_layout.lineCount; }

    void setSystemFontName(const std::string& fontName);
    void setTTFFontFile(const std::string& fontFile);
    void setFontSize(float fontSize);
    float getFontSize() const { return m_style.fontSize; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }

    // A zero width stops wrapping; a zero height lets the text decide.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  private:
    static Label* createWithFonts(const std::string& text, FontChain fonts, float fontSize,
                                  const Size& dimensions, TextHAlignment hAlignment,
                                  TextVAlignment vAlignment);
    void relayout();
    void updatePicture();

    std::string m_text;
    TextStyle m_style;
    Color4B m_textColor = Color4B::WHITE;
    TextLayout m_layout;
    bool m_pictureDirty = false;
};

}  // namespace engine
