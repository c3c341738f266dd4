#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;
}  // namespace engine

// A picture that behaves as a button: pressed look while the finger is on it, the click
// callback on a release inside it. Its hit area is its own rectangle, so transparent corners
// of the picture still count.
class SpriteButton : public engine::Sprite {
  public:
    using Callback = std::function<void(SpriteButton*)>;

    // Null when the picture cannot be loaded. `greyPress` chooses the pressed look: a grey
    // tint, or else a slight enlargement.
    static SpriteButton* create(const std::string& picture, Callback callback, bool swallow,
                                bool greyPress);

    // A disabled button lets touches pass by untouched, so screens can lock it during an
    // animation without blocking what lies under it.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Where the current (or last) touch began, in world coordinates.
    const engine::Vec2& getTouchStart() const { return m_touchStart; }

  protected:
    bool initWithPicture(const std::string& picture, Callback callback, bool swallow);
    bool initWithPictureTexture(engine::Texture2D* texture, Callback callback, bool swallow);
    // The look while pressed and back again; the variants differ only here.
    virtual void showPressed(engine::Touch* touch);
    virtual void showReleased();

    bool m_greyPress = false;
    engine::Vec2 m_touchStart;

  private:
    void installListener(Callback callback, bool swallow);
    bool containsTouch(engine::Touch* touch) const;
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    bool m_enabled = true;
    Callback m_callback;
    engine::EventListenerTouchOneByOne* m_listener = nullptr;  // owned by the dispatcher
};
