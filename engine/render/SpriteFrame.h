#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Texture2D;

// A picture to show: a texture and the rectangle of it in pixels (origin at the top left).
class SpriteFrame : public Ref {
  public:
    // Null when the texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }

  private:
    SpriteFrame() = default;

    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect;
};

}  // namespace engine
