#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A textured rectangle: a texture, the part of it to show, flips, a blend function and an
// optional program of its own. Anchored at its centre; cascades opacity and colour to its
// children by default. The node colour tints the picture.
class Sprite : public Node {
  public:
    // An empty sprite, given a picture later.
    static Sprite* create();
    // Through the texture cache; null (logged) when the file is missing or unreadable.
    static Sprite* create(const std::string& file);
    // Null when the texture is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;
    bool init() override;

    // The content size follows the new picture. A missing file keeps the current picture.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // The part of the texture shown, in pixels from its top-left corner; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setSpriteFrame(SpriteFrame* frame);
    // The texture and rectangle shown now, as a new frame; null when the sprite is empty.
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // Null restores the standard program.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return m_program; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  private:
    Texture2D* m_texture = nullptr;  // retained
    GLProgram* m_program = nullptr;  // retained
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
