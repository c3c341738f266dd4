/*
 * Prepares the brush sprite so that drawing it stamps target pixels in the brush's shape. Setters
 * store the switches, setBrushType() puts the blending on the sprite, and placeBrush() hands all
 * values to the painting program and moves the sprite; the caller then draws it. canPaint() has to
 * be true before placeBrush(), which uses program, target and textures unchecked. The program is
 * shared between painters, so its uniforms hold only for the stamp placed last.
 */
#include "common/Scribble.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

const char* const TAG = "scribble";

// The brush is on unit 1 and the target on unit 2; the sprite's own unit 0 stays unused.
constexpr int kBrushUnit = 1;
constexpr int kTargetUnit = 2;

// Target coordinates are pixels up to the canvas size, which mediump floats on phones do not
// hold to the fraction: high precision where the device has it.
const char* const PAINTING_FRAGMENT = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
// The brush's top-left corner in the target's pixels, y down.
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;
uniform int v_solid_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush)
        discard;
    vec2 targetCoord = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
    // Outside the target picture there is nothing of it to uncover; clamping would smear its
    // border across the canvas.
    if (targetCoord.x < 0.0 || targetCoord.x > 1.0 || targetCoord.y < 0.0 || targetCoord.y > 1.0)
        discard;
    vec4 target = texture2D(s_texture_target, targetCoord);
    if (target.a < f_alpha_value_target)
        discard;
    vec4 colour = v_color * target;
    if (anti_aliasing_brush == 1)
        colour *= brush.a;
    gl_FragColor = v_solid_brush != 0 ? colour : vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";

// Gives the source and destination factors for a type, or false with `blend` untouched for a value
// outside the enum. Example for paint with anti-aliasing: where the brush's alpha is 0.25 and the
// target is opaque, the program puts out a quarter of the colour and the canvas keeps 0.75 of its
// own.
bool blendOf(Scribble::BrushType type, bool antiAliasingBrush, BlendFunc& blend) {
    switch (type) {
        case Scribble::kBrushPaint:
            blend = antiAliasingBrush ? BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
                                      : BlendFunc{GL_ONE, GL_ZERO};
            return true;
        case Scribble::kBrushOver:
            blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
            return true;
        case Scribble::kBrushAlphaOver:
            blend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
            return true;
        case Scribble::kBrushMask:
            // With solid off and a rate of 0.25 the stamp's alpha is 0.75, so each pass leaves
            // three quarters of the canvas.
            blend = {GL_ZERO, GL_SRC_ALPHA};
            return true;
        case Scribble::kBrushClear:
            // Only fragments that pass the alpha tests clear anything; discarded ones leave the
            // canvas as it was.
            blend = {GL_ZERO, GL_ZERO};
            return true;
    }
    return false;
}

}  // namespace

Scribble::Scribble(Sprite* brush) {
    assignRetained(m_brush, brush);
}

Scribble::~Scribble() {
    // The shared program keeps the pictures of the last stamp; they must not outlive their
    // painter (and its screen). Every stamp of another painter sets its own again.
    if (m_program) {
        m_program->setUniformTexture("s_texture_brush", nullptr, kBrushUnit);
        m_program->setUniformTexture("s_texture_target", nullptr, kTargetUnit);
    }
    releaseAndNull(m_brush);
    releaseAndNull(m_target);
    releaseAndNull(m_program);
}

void Scribble::setBrushShader() {
    // Every painter draws with the renderer's one painting program, so that only the first
    // canvas waits for the driver to compile it. Each stamp sets all of this painter's values.
    GLRenderer* renderer = GLRenderer::current();
    GLProgram* program = renderer ? renderer->getSharedProgram(PAINTING_FRAGMENT) : nullptr;
    // m_program keeps its former value, null at first, and while it is null canPaint() refuses
    // every stamp.
    if (!program) {
        logTagged(LogPriority::Error, TAG, "no painting program: it does not build here");
        return;
    }
    assignRetained(m_program, program);
    m_brush->setGLProgram(m_program);
}

void Scribble::setBrushType(BrushType type) {
    BlendFunc blend;
    // Checked before anything is stored, so m_brushType and the sprite's blending stay in step.
    if (!blendOf(type, m_antiAliasingBrush, blend)) {
        logTagged(LogPriority::Warn, TAG, "brush type %d unknown; the brush is unchanged",
                  int(type));
        return;
    }
    m_brushType = type;
    m_brush->setBlendFunc(blend);
}

void Scribble::setTarget(Sprite* target) {
    assignRetained(m_target, target);
}

void Scribble::setBrush(Texture2D* texture) {
    if (texture)
        m_brush->setTexture(texture);
}

void Scribble::setAntiAliasingBrush(bool on) {
    m_antiAliasingBrush = on;
}

void Scribble::setBrushSolid(bool solid, float rate) {
    // The program reads the rate only when solid is off. A rate of 1 then gives (0, 0, 0, 0),
    // which erases under type 0 without anti-aliasing; a rate of 0 gives opaque black.
    m_solid = solid;
    m_solidRate = rate;
}

void Scribble::setBrushAlphaTestValue(float value) {
    m_brushAlphaTestValue = value;
}

void Scribble::setTargetAlphaTestValue(float value) {
    m_targetAlphaTestValue = value;
}

void Scribble::antiAliasing(RenderTexture* canvas) {
    if (canvas)
        canvas->getTexture()->setLinearFiltering(true);
}

bool Scribble::canPaint() const {
    return m_program && m_brush->getTexture() && m_target && m_target->getTexture();
}

int Scribble::lineStep() const {
    const float drawnWidth = m_brush->getContentSize().width * m_brush->getScaleX();
    // A brush 64 wide at scale 0.5 is drawn 32 wide and steps by 8. One drawn 3 wide would come to
    // 0, which would keep the loop in ScribbleNode::linePoints() from ever advancing, hence the
    // minimum.
    return std::max(1, static_cast<int>(drawnWidth * 0.25f));
}

void Scribble::placeBrush(const Vec2& point) {
    const Vec2& target = m_target->getPosition();
    const Size& targetSize = m_target->getContentSize();
    const Size& brushSize = m_brush->getContentSize();
    // Finds the brush's top-left corner in the target, turning y-up canvas space into y-down
    // texture rows; both sprites count as anchored at their centres. For a 200 by 100 target at
    // (100, 50) and a 20 by 20 brush at the same point, x is 100 - 100 + 100 - 10 = 90 and y is
    // 100 - (50 - 50 + 50 + 10) = 40. Content sizes are used, so a scale on either sprite does not
    // enter the lookup.
    m_program->setUniformVec2(
        "v_texCoord_target", point.x - target.x + targetSize.width / 2 - brushSize.width / 2,
        targetSize.height - (point.y - target.y + targetSize.height / 2 + brushSize.height / 2));
    applyUniforms();
    m_brush->setPosition(point);
}

void Scribble::applyUniforms() {
    Texture2D* brush = m_brush->getTexture();
    Texture2D* target = m_target->getTexture();
    m_program->setUniformTexture("s_texture_brush", brush, kBrushUnit);
    m_program->setUniformVec2("v_texSize_brush", float(brush->getPixelsWide()),
                              float(brush->getPixelsHigh()));
    m_program->setUniformTexture("s_texture_target", target, kTargetUnit);
    // The program divides by this size to get texture coordinates: with the corner at 90, a brush
    // 20 pixels wide and a target 200 wide, the brush's middle reads (90 + 0.5 * 20) / 200 = 0.5.
    m_program->setUniformVec2("v_texSize_target", float(target->getPixelsWide()),
                              float(target->getPixelsHigh()));
    m_program->setUniformInt("anti_aliasing_brush", m_antiAliasingBrush ? 1 : 0);
    m_program->setUniformInt("v_solid_brush", m_solid ? 1 : 0);
    m_program->setUniformFloat("v_solid_rate", m_solidRate);
    // The two tests differ at the limit. With both values at 0, fully transparent brush texels are
    // dropped, but no target texel is.
    m_program->setUniformFloat("f_alpha_value_brush", m_brushAlphaTestValue);
    m_program->setUniformFloat("f_alpha_value_target", m_targetAlphaTestValue);
}
