/*
 * Loads a picture into a sprite and turns touches on it into a pressed look and a click. A touch
 * begins only inside an enabled button; leaving it drops the look, and a release inside runs the
 * callback. The listener is tied to the sprite in the scene graph, so the button drawn on top is
 * asked first.
 */
#include "SpriteButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {
const float PRESSED_SCALE = 1.1f;
}

SpriteButton* SpriteButton::create(const std::string& picture, Callback callback, bool swallow,
                                   bool greyPress) {
    auto* button = new SpriteButton();
    button->m_greyPress = greyPress;
    if (!button->initWithPicture(picture, std::move(callback), swallow)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool SpriteButton::initWithPicture(const std::string& picture, Callback callback, bool swallow) {
    return initWithPictureTexture(TextureCache::getInstance()->addImage(picture),
                                  std::move(callback), swallow);
}

bool SpriteButton::initWithPictureTexture(Texture2D* texture, Callback callback, bool swallow) {
    if (!texture || !Sprite::init())
        return false;
    setTexture(texture);
    installListener(std::move(callback), swallow);
    return true;
}

void SpriteButton::installListener(Callback callback, bool swallow) {
    m_callback = std::move(callback);
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(swallow);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

bool SpriteButton::containsTouch(Touch* touch) const {
    const Size& size = getContentSize();
    // Measured in the button's own space, so its scale counts: with PRESSED_SCALE a 100-wide
    // picture reacts over 110 of its parent's units while pressed.
    return Rect(0, 0, size.width, size.height)
        .containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool SpriteButton::onTouchBegan(Touch* touch) {
    if (!m_enabled || !containsTouch(touch))
        return false;
    showPressed(touch);
    return true;
}

void SpriteButton::onTouchMoved(Touch* touch) {
    // Sliding back in doesn't bring the pressed look back, yet a release there still clicks.
    if (!containsTouch(touch))
        showReleased();
}

void SpriteButton::onTouchEnded(Touch* touch) {
    // Reset before the callback, so a scale or tint the callback sets isn't overwritten here.
    showReleased();
    if (containsTouch(touch) && m_callback)
        m_callback(this);
}

void SpriteButton::showPressed(Touch* touch) {
    m_touchStart = touch->getLocation();
    if (m_greyPress)
        setColor(Color3B::GRAY);
    else
        setScale(PRESSED_SCALE);
}

void SpriteButton::showReleased() {
    // Both looks are undone whichever was used, so a button's resting state is scale 1 and white.
    setScale(1.0f);
    setColor(Color3B::WHITE);
}
