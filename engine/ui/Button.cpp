/*
 * Keeps three stacked sprites and a title label as own parts of the widget and shows one sprite at
 * a time. The size runs both ways: the normal picture offers its size to the widget through
 * adaptSizeTo, and a size change fits all three sprites back to the widget and centres the title.
 * Presses, enable changes and size changes all finish in showState, which chooses the sprite
 * afresh from the current flags.
 */
#include "engine/ui/Button.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

namespace {
constexpr const char* kDefaultTitleFont = "Arial";
constexpr int kTitleZ = 1;
}  // namespace

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    return createWithInit<Button>(normalImage, pressedImage, disabledImage);
}

bool Button::init() {
    return init("", "", "");
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage) {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    m_normal = Sprite::create();
    m_pressed = Sprite::create();
    m_disabled = Sprite::create();
    m_title = Label::createWithSystemFont("", kDefaultTitleFont, kDefaultTitleFontSize);
    // All four parts exist before the first load, because loading leads to onSizeChanged, which
    // uses every one of them.
    addOwnPart(m_normal);
    addOwnPart(m_pressed);
    addOwnPart(m_disabled);
    addOwnPart(m_title, kTitleZ);
    loadTextureNormal(normalImage);
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);
    return true;
}

void Button::loadTextureNormal(const std::string& file) {
    loadPicture(m_normal, file);
    adaptSizeTo(m_normal->getContentSize());
}

void Button::loadTexturePressed(const std::string& file) {
    // The flag keeps loadPicture's result for showState. The refit follows because the new picture
    // may differ in size from the old one.
    m_hasPressed = loadPicture(m_pressed, file);
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& file) {
    m_hasDisabled = loadPicture(m_disabled, file);
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    m_title->setString(text);
}

const std::string& Button::getTitleText() const {
    return m_title->getString();
}

void Button::setTitleFontSize(float size) {
    m_title->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_title->getFontSize();
}

void Button::setTitleFontName(const std::string& fontName) {
    m_title->setSystemFontName(fontName);
}

// Through the node colour, so that a colour given to the whole button still tints the title.
void Button::setTitleColor(const Color3B& color) {
    m_title->setColor(color);
}

const Color3B& Button::getTitleColor() const {
    return m_title->getColor();
}

void Button::onSizeChanged() {
    // The parts are null until init makes them. Testing one is enough, as init creates all four
    // before it loads a picture.
    if (!m_normal)
        return;
    fitRenderer(m_normal);
    fitRenderer(m_pressed);
    fitRenderer(m_disabled);
    m_title->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
    showState();
}

void Button::onPressStateChanged() {
    showState();
}

void Button::onEnabledChanged() {
    showState();
}

void Button::showState() {
    // At most one of the two flags is true, since they need opposite enabled states. A disabled
    // button without a disabled picture gets false for both, even while highlighted, and so shows
    // the normal one.
    bool showDisabled = !isEnabled() && m_hasDisabled;
    bool showPressed = isEnabled() && isHighlighted() && m_hasPressed;
    m_disabled->setVisible(showDisabled);
    m_pressed->setVisible(showPressed);
    m_normal->setVisible(!showDisabled && !showPressed);
}

}  // namespace engine::ui
