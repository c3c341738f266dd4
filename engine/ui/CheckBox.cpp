/*
 * Draws a two-state box from two backgrounds and a cross, and turns taps into state changes. A tap
 * arrives in releaseUpEvent, which flips the state, lets the base class handle the release and
 * then calls the event callback. Code that calls setSelected goes through the same redraw in
 * showState but reaches no callback.
 */
#include "engine/ui/CheckBox.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           const std::string& backgroundSelected) {
    return createWithInit<CheckBox>(background, cross, backgroundSelected);
}

bool CheckBox::init() {
    return init("", "", "");
}

bool CheckBox::init(const std::string& background, const std::string& cross,
                    const std::string& backgroundSelected) {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    m_background = Sprite::create();
    m_backgroundSelected = Sprite::create();
    m_cross = Sprite::create();
    // The cross is added last so that it lies over both backgrounds.
    addOwnPart(m_background);
    addOwnPart(m_backgroundSelected);
    addOwnPart(m_cross);
    loadTextureBackground(background);
    loadTextureBackgroundSelected(backgroundSelected);
    loadTextureCross(cross);
    return true;
}

void CheckBox::loadTextureBackground(const std::string& file) {
    loadPicture(m_background, file);
    adaptSizeTo(m_background->getContentSize());
}

void CheckBox::loadTextureBackgroundSelected(const std::string& file) {
    m_hasBackgroundSelected = loadPicture(m_backgroundSelected, file);
    onSizeChanged();
}

void CheckBox::loadTextureCross(const std::string& file) {
    loadPicture(m_cross, file);
    onSizeChanged();
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
    showState();
}

void CheckBox::releaseUpEvent() {
    // Kept alive through both callbacks, which may drop the screen holding it.
    retain();
    // The flip comes before the base class call, so whatever that call notifies already reads the
    // new state.
    setSelected(!m_selected);
    Widget::releaseUpEvent();
    // The state is read again here, so a setSelected made during the base class call is what the
    // callback reports.
    if (m_eventCallback)
        m_eventCallback(this,
                        m_selected ? CheckBoxEventType::SELECTED : CheckBoxEventType::UNSELECTED);
    release();
}

void CheckBox::onEnabledChanged() {
    const Color3B& tint = isEnabled() ? Color3B::WHITE : Color3B::GRAY;
    m_background->setColor(tint);
    m_backgroundSelected->setColor(tint);
    m_cross->setColor(tint);
}

void CheckBox::onSizeChanged() {
    // The cross is the last sprite init makes, so once it is set the other two exist as well.
    if (!m_cross)
        return;
    fitRenderer(m_background);
    fitRenderer(m_backgroundSelected);
    fitRenderer(m_cross);
    showState();
}

void CheckBox::showState() {
    // Without a selected background the normal one stays visible under the cross.
    bool selectedBackground = m_selected && m_hasBackgroundSelected;
    m_backgroundSelected->setVisible(selectedBackground);
    m_background->setVisible(!selectedBackground);
    m_cross->setVisible(m_selected);
}

}  // namespace engine::ui
