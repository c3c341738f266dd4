#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

struct DrawnBounds;
class Image;
class OffscreenFramebuffer;
class Sprite;
class Texture2D;

// An off-screen picture (RGBA8 with depth and stencil) that nodes are drawn into, shown by a
// sprite child that fills its content size (anchored at the centre, like a sprite).
//
// Between begin() and end(), visit nodes with the identity as the parent transform
// (`node->visit(renderer, AffineTransform::IDENTITY)`, or drawNode()): each node is drawn
// with its own local transform, its parent taken at the target's lower-left corner, one
// pixel per unit. The work is queued; newImage() and saveToFile() flush it first.
class RenderTexture : public Node {
  public:
    enum class Format { PNG, JPEG };

    // Sizes are truncated to whole pixels; null (logged) when that leaves nothing or is
    // larger than the GL maximum.
    static RenderTexture* create(float width, float height);

    RenderTexture();
    ~RenderTexture() override;

    void begin();
    // Colour components are straight (not premultiplied).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the picture at once (begin, clear, end).
    void clear(float r, float g, float b, float a);
    void drawNode(Node* node);

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const;
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // The rectangle, in pixels from the lower-left corner, that drawing has put colour into
    // since the last clear (rounded outward with a pixel to spare, inside the picture; empty
    // when nothing was drawn), after a flush. Pixels outside it are as the clear left them.
    Rect getDrawnRect();

    // Straight RGBA8 rows top to bottom, after a flush; the caller releases it. Null when
    // there is no GL renderer.
    Image* newImage();
    // The same for a rectangle in pixels from the lower-left corner, rounded outward to whole
    // pixels and cut to the picture (an empty image when nothing is left of it).
    Image* newImage(const Rect& pixels);
    // The visible pixels (the rule of countVisiblePixels) inside such a rectangle, counted as
    // GL hands the rows over, after a flush. 0 without a GL renderer.
    size_t countVisiblePixels(const Rect& pixels);
    // Synchronous. `name` is relative to the writable folder; PNG keeps alpha when asked to
    // and is encoded for speed, as the writable folder holds the game's own working pictures.
    // False (logged) on any failure.
    bool saveToFile(const std::string& name, Format format, bool withAlpha = true);

  private:
    bool initWithSize(int width, int height);

    std::unique_ptr<OffscreenFramebuffer> m_framebuffer;
    // Shared with the renderer's queued work, which may outlive this target.
    std::shared_ptr<DrawnBounds> m_drawn;
    Sprite* m_sprite = nullptr;  // a child
};

}  // namespace engine
