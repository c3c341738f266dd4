#pragma once

#include <functional>
#include <string>

#include "SpriteButton.h"

// The studio screens' sprite button: always a grey press, unless the owner takes over the
// pressed moment with its own touch-began callback.
class MySpriteButton : public SpriteButton {
  public:
    using Callback = std::function<void(MySpriteButton*)>;

    // `flag` is accepted for the callers' sake and changes nothing. Null when the picture
    // (or texture) is missing.
    static MySpriteButton* create(const std::string& picture, Callback callback, bool swallow,
                                  bool flag);
    static MySpriteButton* createTexture(engine::Texture2D* texture, Callback callback,
                                         bool swallow, bool flag);

    void setSelectorTouchBegan(Callback callback) { m_touchBegan = std::move(callback); }

  protected:
    void showPressed(engine::Touch* touch) override;
    void showReleased() override;

  private:
    static SpriteButton::Callback asBaseCallback(Callback callback);
    template <typename Init>
    static MySpriteButton* createWith(Init init);

    Callback m_touchBegan;
};
