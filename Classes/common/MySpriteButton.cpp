/*
 * Builds sprite buttons from a picture path or a texture and decides how a press looks. Both
 * factories adapt the caller's callback to the base class's type and share one path that
 * allocates, initialises and autoreleases, giving null when init fails. A press greys the button
 * unless a touch-began callback is set, which then replaces the tint.
 */
#include "common/MySpriteButton.h"

#include "engine/events/Touch.h"

using namespace engine;

SpriteButton::Callback MySpriteButton::asBaseCallback(Callback callback) {
    // Wrapping an empty callback would give a non-empty one that throws std::bad_function_call
    // when invoked.
    if (!callback)
        return nullptr;
    return [callback = std::move(callback)](SpriteButton* button) {
        // The cast holds because the wrapper is only given to buttons that createWith() allocates.
        callback(static_cast<MySpriteButton*>(button));
    };
}

template <typename Init>
MySpriteButton* MySpriteButton::createWith(Init init) {
    auto* button = new MySpriteButton();
    if (!init(button)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

MySpriteButton* MySpriteButton::create(const std::string& picture, Callback callback, bool swallow,
                                       bool /*flag*/) {
    return createWith([&](MySpriteButton* button) {
        return button->initWithPicture(picture, asBaseCallback(std::move(callback)), swallow);
    });
}

MySpriteButton* MySpriteButton::createTexture(Texture2D* texture, Callback callback, bool swallow,
                                              bool /*flag*/) {
    return createWith([&](MySpriteButton* button) {
        return button->initWithPictureTexture(texture, asBaseCallback(std::move(callback)),
                                              swallow);
    });
}

void MySpriteButton::showPressed(Touch* touch) {
    // On this path neither m_touchStart nor the colour is touched.
    if (m_touchBegan) {
        m_touchBegan(this);
        return;
    }
    m_touchStart = touch->getLocation();
    setColor(Color3B::GRAY);
}

void MySpriteButton::showReleased() {
    setColor(Color3B::WHITE);
}
