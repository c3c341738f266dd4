#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class GLProgram;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

// The painter of a finger-painting canvas. A stamp draws the brush picture's shape filled with
// the pixels of the target picture that lie under it, so painting uncovers the target wherever
// the finger goes. The brush sprite carries the painting program.
class Scribble {
  public:
    // How a stamp blends into the canvas. The factors act on the program's premultiplied
    // output.
    enum BrushType {
        // (one, zero): the stamp replaces the canvas; (one, one minus source alpha) when the
        // anti-aliasing brush is on at the time the type is set.
        kBrushPaint = 0,
        // (one, one minus source alpha): over.
        kBrushOver = 1,
        // (source alpha, one minus source alpha).
        kBrushAlphaOver = 2,
        // (zero, source alpha): the canvas is multiplied by the stamp's alpha.
        kBrushMask = 3,
        // (zero, zero): the canvas under the stamp is cleared.
        kBrushClear = 4
    };

    // `brush` (not null) is retained; it may have no picture yet.
    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // Puts the painting program on the brush (logged when there is none).
    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    // Retained; its position is taken in the canvas's space, its anchor at its centre.
    virtual void setTarget(engine::Sprite* target);
    virtual engine::Sprite* getTarget() const { return m_target; }

    // The brush picture; a null texture is ignored.
    void setBrush(engine::Texture2D* texture);
    engine::Sprite* getBrush() const { return m_brush; }
    BrushType getBrushType() const { return m_brushType; }
    // Null when there is no program (no GL renderer, or it does not build).
    engine::GLProgram* getProgram() const { return m_program; }

    // The flag decides type 0's blending the next time a type is set, and the next stamps'
    // multiplication by the brush's alpha.
    void setAntiAliasingBrush(bool on);
    bool isAntiAliasingBrush() const { return m_antiAliasingBrush; }
    // The program's "solid" switch: off, a stamp puts (0, 0, 0, 1 - rate) instead of the
    // target's colour, which erases or fades the canvas under the chosen blending.
    void setBrushSolid(bool solid, float rate);
    // Brush texels with alpha at or below the value are left out.
    void setBrushAlphaTestValue(float value);
    // Target texels with alpha below the value are left out.
    void setTargetAlphaTestValue(float value);
    // Smooth (linear) filtering on the canvas's texture.
    void antiAliasing(engine::RenderTexture* canvas);

    // A stamp needs a brush picture, a target and the program.
    bool canPaint() const;
    // The distance between stamps along a line: a quarter of the brush's drawn width, and at
    // least one point so that a narrow brush still moves on.
    int lineStep() const;
    // Puts the brush's centre at `point` (canvas space) and points the program at the target
    // pixels under the brush; drawing the brush then makes the stamp.
    void placeBrush(const engine::Vec2& point);

  private:
    // The program is shared by every painter: a stamp sets all of this painter's values.
    void applyUniforms();

    engine::Sprite* m_brush = nullptr;       // retained
    engine::Sprite* m_target = nullptr;      // retained
    engine::GLProgram* m_program = nullptr;  // retained
    BrushType m_brushType = kBrushPaint;
    bool m_antiAliasingBrush = false;
    bool m_solid = true;
    float m_solidRate = 1.0f;
    float m_brushAlphaTestValue = 0.0f;
    float m_targetAlphaTestValue = 0.0f;
};
