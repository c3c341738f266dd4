#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/LabelLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// What the two text widgets share: a label inside that the widget's size follows, unless a
// text area is set, which boxes (and wraps) the text.
class TextWidget : public Widget {
  public:
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    // A zero size lets the text decide again.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    Label* getVirtualRenderer() const { return m_label; }

  protected:
    void followLabelSize();

    Label* m_label = nullptr;  // a child
};

// Text in a platform font ("Verdana", "Arial", ...; all draw in the installed sans).
class Text : public TextWidget {
  public:
    static constexpr float kDefaultFontSize = 20.0f;

    static Text* create(const std::string& text = "", const std::string& fontName = "Arial",
                        float fontSize = kDefaultFontSize);
    bool init(const std::string& text, const std::string& fontName, float fontSize);
    WidgetKind getWidgetKind() const override { return WidgetKind::Text; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }

  private:
    std::string m_fontName;
};

// The studio's bitmap-font text. We draw it with the label: a ".ttf" font file is used as
// such, anything else (a bitmap font description) falls back to the system sans at the
// widget's font size, logged once per file.
class TextBMFont : public TextWidget {
  public:
    static constexpr float kDefaultFontSize = 32.0f;

    static TextBMFont* create(const std::string& text = "", const std::string& fontFile = "");
    bool init(const std::string& text, const std::string& fontFile);
    WidgetKind getWidgetKind() const override { return WidgetKind::TextBMFont; }

    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return m_fontFile; }

  private:
    std::string m_fontFile;
};

}  // namespace engine::ui
