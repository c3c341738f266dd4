#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Scribble.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

// A finger-painting canvas: an off-screen picture the size of the node, anchored at the
// node's centre and filling its content rectangle, painted by its own painter. Points given to
// paint() are world points; stamps outside the canvas are skipped, its edges count as inside.
class ScribbleNode : public engine::Node {
  public:
    // Width and height are truncated to whole pixels; null (logged) when that leaves nothing.
    static ScribbleNode* create(const engine::Size& size);

    ScribbleNode();
    ~ScribbleNode() override;
    using Node::init;
    virtual bool init(const engine::Size& size);

    // The brush picture (through the texture cache at scale 1, else drawn at `scale` into a
    // picture of its own) and the type. False (logged, the old brush kept) for an empty path, a
    // picture that cannot be loaded or a scale that leaves no pixel.
    bool useBrush(const std::string& path, Scribble::BrushType type, float scale = 1.0f);
    void useBrush(Scribble::BrushType type);
    // The picture of `path`, made once and kept for the node's life, placed at the canvas's
    // centre when made; with `pos`, moved there (canvas space). A missing picture is logged and
    // leaves the target as it was.
    void useTarget(const std::string& path);
    void useTarget(const std::string& path, const engine::Vec2& pos);
    // The sprite at its own position (canvas space); with `pos`, moved there first.
    void useTarget(engine::Sprite* target);
    void useTarget(engine::Sprite* target, const engine::Vec2& pos);

    // Whole pictures drawn into the canvas with their own (normal) blending, without the
    // painting program: the sprite at its own position in canvas space, the path's picture
    // with its lower-left corner at the canvas origin.
    virtual void paint(engine::Sprite* picture);
    virtual void paint(const std::string& path);
    // One stamp.
    virtual void paint(const engine::Vec2& point);
    // Stamps from `from` towards `to`, one every lineStep() points; `to` itself is not stamped
    // (it starts the next line of a moving finger).
    virtual void paint(const engine::Vec2& from, const engine::Vec2& to);
    virtual void paint(const std::vector<engine::Vec2>& points);
    // Where paint(from, to) stamps.
    std::vector<engine::Vec2> linePoints(const engine::Vec2& from, const engine::Vec2& to) const;

    // Clears the canvas to transparent black.
    void resetCanvas();
    // The flag decides type 0's blending the next time a type is set, and the next stamps'
    // multiplication by the brush's alpha.
    void setAntiAliasingBrush(bool on);
    void setBrushSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    void setTargetAlphaTestValue(float value);

    engine::RenderTexture* getCanvas() const { return m_canvas; }
    const engine::Size& getCanvasSize() const { return m_canvasSize; }
    Scribble* getScribble() const { return m_scribble.get(); }

  private:
    // The kept picture of `path`, made on first use; null (logged) when it cannot be loaded.
    engine::Sprite* keptTarget(const std::string& path);
    // Draws at once, so that the canvas is complete whenever painting returns.
    void drawIntoCanvas(engine::Node* picture);
    bool canPaint();

    engine::RenderTexture* m_canvas = nullptr;  // a child
    engine::Size m_canvasSize;
    std::map<std::string, engine::Sprite*> m_targets;  // retained, by file name
    std::unique_ptr<Scribble> m_scribble;
    bool m_reportedCannotPaint = false;
};
