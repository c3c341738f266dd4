#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

// A tappable picture with an optional title. The pressed picture shows while the finger is
// on the button and the disabled one while it is disabled; either falls back to the normal
// picture. Without a size set from outside the button takes the normal picture's size; with
// one, the pictures are stretched over it. A button may have no picture at all (a text link).
class Button : public Widget {
  public:
    static constexpr float kDefaultTitleFontSize = 14.0f;

    static Button* create(const std::string& normalImage = "", const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage,
              const std::string& disabledImage);
    WidgetKind getWidgetKind() const override { return WidgetKind::Button; }

    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const;
    // Made with the button, empty until a title is set.
    Label* getTitleRenderer() const { return m_title; }
    // The sprite of the normal picture.
    Sprite* getRendererNormal() const { return m_normal; }

  protected:
    void onPressStateChanged() override;
    void onEnabledChanged() override;
    void onSizeChanged() override;

  private:
    void showState();

    Sprite* m_normal = nullptr;  // children
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    bool m_hasPressed = false;
    bool m_hasDisabled = false;
    Label* m_title = nullptr;
};

}  // namespace engine::ui
