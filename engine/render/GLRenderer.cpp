/*
 * Queues drawing work while nodes are visited and sends it to GL in flush. submitQuads moves quads
 * to world space and joins them to the last run when texture, program, blend and uniforms match.
 * Target, stencil and scissor calls queue functions in the same list, so they take effect in
 * submission order. m_targets is a stack with the screen at the bottom, pushed and popped as the
 * queue runs, while m_stencilThresholds follows submission. Fields such as m_programInUse mirror
 * GL state to skip repeated calls and must be reset when other code touches GL.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Pixels.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// 16-bit indices address 65536 vertices: 16384 quads per draw call.
constexpr size_t MAX_QUADS_PER_DRAW = 16384;

const char* const STANDARD_FRAGMENT = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Marks the stencil only where the picture is solid enough.
const char* const ALPHA_TEST_FRAGMENT = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold)
        discard;
    gl_FragColor = color;
}
)";

GLProgram* createBuiltInProgram(const char* fragmentSource) {
    GLProgram* program = GLProgram::createWithFragmentSource(fragmentSource);
    if (program)
        program->retain();
    return program;
}

Texture2D* createWhiteTexture() {
    auto* image = new Image();
    // One opaque white texel: the standard fragment multiplies by it, so untextured quads show
    // their vertex colour unchanged.
    image->initWithRawData(std::vector<uint8_t>(4, 255), 1, 1);
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    if (texture)
        texture->retain();
    return texture;
}

void transformQuad(V3F_C4B_T2F_Quad& quad, const AffineTransform& t) {
    for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        // Both are copied first, since the second formula needs the old x. A quarter turn (a 0, b
        // 1, c -1, d 0) with tx 10 and ty 0 takes (2, 3) to (7, 2).
        float x = v->x, y = v->y;
        v->x = t.a * x + t.c * y + t.tx;
        v->y = t.b * x + t.d * y + t.ty;
    }
}

// Where a quad can leave colour: the corners of the part of its texture coordinates that lies
// in the texture's visible bounds, mapped onto the quad. A quad is a parallelogram with
// texture coordinates that vary linearly over it (what sprites, labels and particles submit);
// any other gets its four corners.
template <typename Include>
void coverVisiblePart(const V3F_C4B_T2F_Quad& quad, const Rect& visible, const Include& include) {
    const V3F_C4B_T2F &bl = quad.bl, &br = quad.br, &tl = quad.tl;
    const float su = br.u - bl.u, sv = br.v - bl.v, tu = tl.u - bl.u, tv = tl.v - bl.v;
    // Zero when the texture coordinates span no area, for instance with all corners on one texel.
    // The division below is then impossible, so such quads take the four-corner path.
    const float det = su * tv - tu * sv;
    float u0 = std::min({bl.u, br.u, tl.u, quad.tr.u}),
          u1 = std::max({bl.u, br.u, tl.u, quad.tr.u});
    float v0 = std::min({bl.v, br.v, tl.v, quad.tr.v}),
          v1 = std::max({bl.v, br.v, tl.v, quad.tr.v});
    const bool wholeTexture = visible.origin.x <= u0 && visible.origin.y <= v0 &&
                              visible.getMaxX() >= u1 && visible.getMaxY() >= v1;
    const bool parallelogram = std::fabs(quad.tr.x - (br.x + tl.x - bl.x)) < 0.01f &&
                               std::fabs(quad.tr.y - (br.y + tl.y - bl.y)) < 0.01f &&
                               std::fabs(quad.tr.u - (br.u + tl.u - bl.u)) < 1e-6f &&
                               std::fabs(quad.tr.v - (br.v + tl.v - bl.v)) < 1e-6f;
    if (wholeTexture || !parallelogram || std::fabs(det) < 1e-12f) {
        for (const V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
            include(Vec2(v->x, v->y));
        return;
    }
    u0 = std::max(u0, visible.origin.x), u1 = std::min(u1, visible.getMaxX());
    v0 = std::max(v0, visible.origin.y), v1 = std::min(v1, visible.getMaxY());
    if (u0 >= u1 || v0 >= v1)
        return;  // only clear texels
    for (float u : {u0, u1}) {
        for (float v : {v0, v1}) {
            // s and t are the steps along bl-br and bl-tl that reach (u, v), by Cramer's rule.
            // With u running from 0 to 1 along a quad 100 wide that starts at x 0, visible bounds
            // of 0.25 to 0.75 give s 0.25 and 0.75, so x 25 and 75.
            const float s = ((u - bl.u) * tv - (v - bl.v) * tu) / det;
            const float t = (su * (v - bl.v) - sv * (u - bl.u)) / det;
            include(Vec2(bl.x + s * (br.x - bl.x) + t * (tl.x - bl.x),
                         bl.y + s * (br.y - bl.y) + t * (tl.y - bl.y)));
        }
    }
}

}  // namespace

void DrawnBounds::cover(float minX, float minY, float maxX, float maxY, int width, int height) {
    // Outward to whole pixels, plus one for the pixels an edge may touch when rasterised. An
    // edge a rounding error past a pixel boundary stays on it: the margin covers it.
    constexpr float kRounding = 1e-3f;
    // Edges at 10 and 20 give 9 and 21. An edge at 20.0005 still gives 21; without the rounding
    // allowance it would give 22.
    int l = std::max(0, static_cast<int>(std::floor(minX + kRounding)) - 1);
    int b = std::max(0, static_cast<int>(std::floor(minY + kRounding)) - 1);
    int r = std::min(width, static_cast<int>(std::ceil(maxX - kRounding)) + 1);
    int t = std::min(height, static_cast<int>(std::ceil(maxY - kRounding)) + 1);
    if (r <= l || t <= b)
        return;
    if (isEmpty()) {
        *this = {l, b, r, t};
        return;
    }
    left = std::min(left, l);
    bottom = std::min(bottom, b);
    right = std::max(right, r);
    top = std::max(top, t);
}

GLRenderer::GLRenderer() {
    m_standardProgram = createBuiltInProgram(STANDARD_FRAGMENT);
    m_alphaTestProgram = createBuiltInProgram(ALPHA_TEST_FRAGMENT);
    m_whiteTexture = createWhiteTexture();
    if (!m_standardProgram || !m_alphaTestProgram || !m_whiteTexture)
        logTagged(LogPriority::Error, "render", "built-in programs or textures failed");

    std::vector<GLushort> indices(MAX_QUADS_PER_DRAW * 6);
    for (size_t quad = 0; quad < MAX_QUADS_PER_DRAW; ++quad) {
        // Four vertices per quad: quad 1 uses 4, 5, 6, 6, 5, 7. The last quad starts at 65532 and
        // ends at 65535, the largest 16-bit index.
        auto first = static_cast<GLushort>(quad * 4);
        const GLushort corners[6] = {0, 1, 2, 2, 1, 3};  // bl br tl, tl br tr
        for (int i = 0; i < 6; ++i)
            indices[quad * 6 + i] = static_cast<GLushort>(first + corners[i]);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);
}

GLRenderer::~GLRenderer() {
    m_commands.clear();
    m_sharedPrograms.clear();
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    releaseAndNull(m_standardProgram);
    releaseAndNull(m_alphaTestProgram);
    releaseAndNull(m_whiteTexture);
}

GLProgram* GLRenderer::getSharedProgram(const std::string& fragmentSource) {
    // Keyed by the full source text. Callers with the same source get the same object, so a
    // uniform set by one applies to quads the others queue afterwards. A failed program is not
    // stored: the next request compiles it again.
    auto found = m_sharedPrograms.find(fragmentSource);
    if (found != m_sharedPrograms.end())
        return found->second.get();
    GLProgram* program = GLProgram::createWithFragmentSource(fragmentSource);
    if (program)
        m_sharedPrograms.emplace(fragmentSource, Retained<GLProgram>(program));
    return program;
}

GLRenderer* GLRenderer::from(Renderer* renderer) {
    return dynamic_cast<GLRenderer*>(renderer);
}

GLRenderer* GLRenderer::current() {
    return from(Director::getInstance()->getRenderer());
}

// --- Frames -------------------------------------------------------------------------------

void GLRenderer::renderFrame(Node* root) {
    // Work left in the queue is drawn first, on the targets it was queued for and before the
    // counter restarts. Emptying m_targets makes the next flush take a fresh screenState, so a new
    // screen size or scale applies from this frame and no target or clip of the last one carries
    // over.
    flush();
    m_drawCalls = 0;
    m_targets.clear();
    clearTarget(m_clearColor);
    if (root)
        root->visit(this, AffineTransform::IDENTITY);
    flush();
}

GLRenderer::TargetState GLRenderer::screenState() const {
    const Director* director = Director::getInstance();
    TargetState screen;
    screen.framebuffer = m_screen.framebuffer;
    screen.width = m_screen.width;
    screen.height = m_screen.height;
    screen.scaleX = director->getScaleX();
    screen.scaleY = director->getScaleY();
    screen.originX = director->getViewportOrigin().x;
    screen.originY = director->getViewportOrigin().y;
    // Off the window, the picture is drawn upside down in GL terms, so that its top row comes
    // first in memory. projection and toPixels both follow this flag.
    screen.rowsTopDown = !m_screen.isWindow;
    return screen;
}

void GLRenderer::flush() {
    if (m_targets.empty())
        m_targets.push_back(screenState());
    if (m_commands.empty())
        return;
    // Other code (texture uploads, read-backs) may have changed GL state since the last flush.
    forgetBoundState();
    // Sets framebuffer, viewport and clips from the TargetState, so a flush in the middle of
    // clipped content carries on with the same clips.
    applyTarget(m_targets.back());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)), m_quads.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    for (GLuint attribute : {GLProgram::ATTRIBUTE_POSITION, GLProgram::ATTRIBUTE_COLOR,
                             GLProgram::ATTRIBUTE_TEX_COORD})
        glEnableVertexAttribArray(attribute);

    // Custom commands may queue more work; it starts a new queue for the next flush.
    std::vector<Command> commands;
    std::vector<V3F_C4B_T2F_Quad> uploaded;
    commands.swap(m_commands);
    uploaded.swap(m_quads);
    for (const Command& command : commands) {
        // Fetched again for each command, because a custom one may push or pop targets and so
        // invalidate the reference.
        TargetState& target = m_targets.back();
        if (command.custom) {
            if (command.unknownExtent && target.drawn)
                target.drawn->coverWhole(target.width, target.height);
            command.custom();
            // Program, texture, blend function and attribute pointers are set again after a custom
            // command. The buffer bindings, enabled arrays and blending from above are not, so
            // they must still hold when it returns.
            forgetBoundState();
        } else {
            if (target.drawn && target.colourWrites)
                noteDrawn(target, command, uploaded);
            drawQuads(command);
        }
    }
    // Only when nothing new was queued: swapping the emptied lists in would otherwise drop that
    // work.
    if (m_commands.empty()) {
        // Keep the storage for the next frame.
        commands.clear();
        uploaded.clear();
        m_commands.swap(commands);
        m_quads.swap(uploaded);
    }
}

void GLRenderer::forgetBoundState() {
    m_programInUse = nullptr;
    m_projectionSet = false;
    m_textureInUse = nullptr;
    m_blendInUse.reset();
    m_attributeBase = SIZE_MAX;
}

void GLRenderer::useProgram(GLProgram* program) {
    // Uniforms belong to the program, so the projection is sent again after each program switch
    // and, through m_projectionSet, after each change of target.
    if (program == m_programInUse && m_projectionSet)
        return;
    if (program != m_programInUse) {
        glUseProgram(program->getHandle());
        m_programInUse = program;
    }
    std::array<float, 16> matrix = projection(m_targets.back());
    glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, matrix.data());
    glUniform1i(program->getTextureLocation(), 0);
    m_projectionSet = true;
}

void GLRenderer::pointAttributesAt(size_t firstQuad) {
    if (firstQuad == m_attributeBase)
        return;
    m_attributeBase = firstQuad;
    // With a vertex buffer bound, GL reads the pointer as a byte offset into it, so m_vertexBuffer
    // must be bound to GL_ARRAY_BUFFER here.
    auto* base = reinterpret_cast<const char*>(firstQuad * sizeof(V3F_C4B_T2F_Quad));
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(GLProgram::ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, x));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, r));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, u));
}

void GLRenderer::drawQuads(const Command& command) {
    useProgram(command.program.get());
    // Sent for each run, even with the program unchanged, because a run has its own copy of the
    // values.
    GLProgram::applyUniformValues(command.uniforms);
    if (command.texture.get() != m_textureInUse) {
        glBindTexture(GL_TEXTURE_2D, command.texture->getName());
        m_textureInUse = command.texture.get();
    }
    if (!m_blendInUse || !(command.blend == *m_blendInUse)) {
        glBlendFunc(command.blend.src, command.blend.dst);
        m_blendInUse = command.blend;
    }
    // The static indices address the quads of one window of MAX_QUADS_PER_DRAW; GLES2 has no
    // base vertex, so the attributes point at the window's start and move only between
    // windows.
    size_t quad = command.firstQuad, end = command.firstQuad + command.quadCount;
    while (quad < end) {
        // Ten quads from 16380 take two draws. The first has window 0 and count 4, at byte 16380 *
        // 6 * 2 = 196560 of the indices; the second has window 16384, count 6 and offset 0.
        size_t window = quad - quad % MAX_QUADS_PER_DRAW;
        size_t count = std::min(end, window + MAX_QUADS_PER_DRAW) - quad;
        pointAttributesAt(window);
        auto* indexOffset = reinterpret_cast<const void*>((quad - window) * 6 * sizeof(GLushort));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                       indexOffset);
        ++m_drawCalls;
        quad += count;
    }
}

void GLRenderer::noteDrawn(TargetState& target, const Command& command,
                           const std::vector<V3F_C4B_T2F_Quad>& quads) const {
    const Rect visible = command.texture ? command.texture->getVisibleBounds() : Rect(0, 0, 1, 1);
    // Starts inside out, so the first point sets all four edges. If no quad has a visible part,
    // minX stays above maxX and nothing is noted. Scissors and stencil are not considered, so the
    // box can be larger than what was drawn.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto include = [&](const Vec2& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (size_t i = command.firstQuad; i < command.firstQuad + command.quadCount; ++i)
        coverVisiblePart(quads[i], visible, include);
    if (minX > maxX)
        return;
    target.drawn->cover(target.originX + minX * target.scaleX,
                        target.originY + minY * target.scaleY,
                        target.originX + maxX * target.scaleX,
                        target.originY + maxY * target.scaleY, target.width, target.height);
}

Image* GLRenderer::readScreen() {
    flush();
    std::vector<uint8_t> pixels =
        readFramebufferPixels(m_screen.framebuffer, m_screen.width, m_screen.height);
    // GL reads rows from the bottom up. A screen that is no window was already drawn flipped (see
    // rowsTopDown), so its rows are in order.
    if (m_screen.isWindow)
        flipRows(pixels.data(), m_screen.width, m_screen.height);
    forceOpaque(pixels.data(), pixels.size() / 4);
    // The caller owns the new image and must release it. It is returned even when there were no
    // pixels to read.
    auto* image = new Image();
    if (!image->initWithRawData(std::move(pixels), m_screen.width, m_screen.height))
        logTagged(LogPriority::Warn, "render", "the screen has no pixels to read");
    return image;
}

// --- Submission ---------------------------------------------------------------------------

void GLRenderer::submitQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                             const V3F_C4B_T2F_Quad* quads, size_t count,
                             const AffineTransform& transform) {
    if (count == 0)
        return;
    // Defaults are filled in before the comparison below, so quads submitted with null join runs
    // that use the same default. drawQuads relies on both being set.
    if (!texture)
        texture = m_whiteTexture;
    if (!program)
        program = m_standardProgram;
    // Between beginStencil and beginStencilContent the alpha test replaces whatever program was
    // passed, so that discarded pixels leave the stencil unmarked. The innermost threshold
    // applies.
    if (!m_stencilThresholds.empty()) {
        program = m_alphaTestProgram;
        program->setUniformFloat("u_alphaThreshold", m_stencilThresholds.back());
    }
    const GLProgram::UniformValues& uniforms = program->getUniformValues();
    // Quads join only the last command, as joining an earlier one would change the drawing order.
    // Three submits of 10 quads with equal state become one run of 30, but a state command between
    // them starts a new run.
    bool extendsLastRun =
        !m_commands.empty() && !m_commands.back().custom &&
        m_commands.back().texture.get() == texture && m_commands.back().program.get() == program &&
        m_commands.back().blend == blend && m_commands.back().uniforms == uniforms;
    if (!extendsLastRun) {
        Command command;
        command.texture = Retained<Texture2D>(texture);
        command.program = Retained<GLProgram>(program);
        command.uniforms = uniforms;
        command.blend = blend;
        command.firstQuad = m_quads.size();
        m_commands.push_back(std::move(command));
    }
    m_commands.back().quadCount += count;
    size_t first = m_quads.size();
    m_quads.insert(m_quads.end(), quads, quads + count);
    // Transforming on the CPU lets quads of nodes with different transforms share a run.
    for (size_t i = first; i < m_quads.size(); ++i)
        transformQuad(m_quads[i], transform);
}

void GLRenderer::submitCustomCommand(std::function<void()> command) {
    queueStateCommand(std::move(command));
    m_commands.back().unknownExtent = true;
}

void GLRenderer::queueStateCommand(std::function<void()> command) {
    Command custom;
    custom.custom = std::move(command);
    m_commands.push_back(std::move(custom));
}

// --- Targets, stencil and scissor ---------------------------------------------------------

std::array<float, 16> GLRenderer::projection(const TargetState& target) const {
    float flip = target.rowsTopDown ? -1.0f : 1.0f;
    float width = float(std::max(target.width, 1)), height = float(std::max(target.height, 1));
    std::array<float, 16> m{};
    // Column-major: scale on the diagonal, offset in m[12] and m[13]. A world x becomes the pixel
    // originX + x * scaleX, then a position from -1 to 1 across the width. With width 800, scale 2
    // and origin 0, x 100 is pixel 200 and ends at -0.5.
    m[0] = 2.0f * target.scaleX / width;
    m[5] = flip * 2.0f * target.scaleY / height;
    m[10] = 1.0f;
    m[12] = 2.0f * target.originX / width - 1.0f;
    m[13] = flip * (2.0f * target.originY / height - 1.0f);
    m[15] = 1.0f;
    return m;
}

void GLRenderer::noteCleared(TargetState& target, const Color4F& color) {
    if (!target.drawn)
        return;
    // Only a clear to all zeros can empty the bounds. Another colour counts as drawn over the
    // whole target, even under a scissor, so the bounds err on the large side.
    bool transparent = color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f;
    // A scissored clear leaves whatever was drawn outside the scissor.
    if (transparent && target.scissors.empty())
        target.drawn->clear();
    else if (!transparent)
        target.drawn->coverWhole(target.width, target.height);
}

GLRenderer::Scissor GLRenderer::toPixels(const TargetState& target, const Rect& worldRect) const {
    // Edges are rounded, not sizes, so rectangles that share an edge in the world share it in
    // pixels. With scale 1.5 and origin 0, x from 1 to 3 becomes 2 to 5, a width of 3.
    auto left = std::lround(target.originX + worldRect.getMinX() * target.scaleX);
    auto right = std::lround(target.originX + worldRect.getMaxX() * target.scaleX);
    auto bottom = std::lround(target.originY + worldRect.getMinY() * target.scaleY);
    auto top = std::lround(target.originY + worldRect.getMaxY() * target.scaleY);
    Scissor scissor;
    scissor.x = static_cast<GLint>(left);
    scissor.width = static_cast<GLsizei>(std::max(0L, right - left));
    scissor.height = static_cast<GLsizei>(std::max(0L, top - bottom));
    // With rows top down, y is measured from the other end: target height 100, bottom 10 and top
    // 30 give y 70 and height 20.
    scissor.y = static_cast<GLint>(target.rowsTopDown ? target.height - top : bottom);
    return scissor;
}

void GLRenderer::applyTarget(const TargetState& target) {
    // The matrix depends on the target's size, scale and origin, so useProgram must send it again.
    m_projectionSet = false;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilTest(target);
    applyScissor(target);
}

void GLRenderer::applyStencilTest(const TargetState& target) {
    // Content must not change the stencil bits it is tested against; beginStencil opens one bit
    // when it needs to write.
    glStencilMask(0);
    if (target.stencilLayers.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Layer n owns bit n; a pixel passes when every layer's bit says "inside" (or "outside"
    // for inverted layers).
    GLint reference = 0;
    // With layers normal, inverted, normal the mask is 7 and the reference 5: a pixel marked 5
    // passes, one marked 7 lies in the inverted shape and fails.
    GLuint mask = 0;
    for (size_t layer = 0; layer < target.stencilLayers.size(); ++layer) {
        GLuint bit = 1u << layer;
        mask |= bit;
        if (!target.stencilLayers[layer].inverted)
            reference |= static_cast<GLint>(bit);
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, reference, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::applyScissor(const TargetState& target) {
    if (target.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Scissor& s = target.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.x, s.y, s.width, s.height);
}

void GLRenderer::beginStencil(float alphaThreshold, bool inverted) {
    // This part runs at flush, when m_targets.back() is the target being drawn to. The threshold
    // below is pushed at once, because submitQuads reads it while nodes are visited.
    queueStateCommand([this, inverted] {
        TargetState& target = m_targets.back();
        target.stencilLayers.push_back({inverted});
        // A third layer gets bit 1 << 2 = 4. The write mask keeps the clear and the marks to that
        // bit, so the outer layers' bits survive.
        GLuint bit = 1u << (target.stencilLayers.size() - 1);
        if (target.stencilLayers.size() > 8)
            logTagged(LogPriority::Error, "render", "stencil clips nest deeper than 8");
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The test lets each pixel through, and those the shader does not discard write the
        // layer's bit. Outer layers are not tested here; applyStencilTest checks all bits together
        // for the content.
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The shape leaves no colour, so flush must not add it to the drawn bounds.
        target.colourWrites = false;
    });
    m_stencilThresholds.push_back(alphaThreshold);
}

void GLRenderer::beginStencilContent() {
    // Quads submitted from here on keep their own program again, unless an outer stencil is still
    // being drawn.
    if (!m_stencilThresholds.empty())
        m_stencilThresholds.pop_back();
    queueStateCommand([this] {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_targets.back().colourWrites = true;
        applyStencilTest(m_targets.back());
    });
}

void GLRenderer::endStencil() {
    queueStateCommand([this] {
        TargetState& target = m_targets.back();
        if (!target.stencilLayers.empty())
            target.stencilLayers.pop_back();
        applyStencilTest(target);
    });
}

void GLRenderer::pushScissor(const Rect& worldRect) {
    queueStateCommand([this, worldRect] {
        TargetState& target = m_targets.back();
        Scissor scissor = toPixels(target, worldRect);
        if (!target.scissors.empty()) {
            const Scissor& outer = target.scissors.back();
            // Outer 0 to 100 and inner 80 to 150 leave 80 to 100. Rectangles that do not meet give
            // a size of 0, which hides all the content.
            GLint left = std::max(scissor.x, outer.x), bottom = std::max(scissor.y, outer.y);
            GLint right = std::min(scissor.x + scissor.width, outer.x + outer.width);
            GLint top = std::min(scissor.y + scissor.height, outer.y + outer.height);
            scissor = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
        }
        target.scissors.push_back(scissor);
        applyScissor(target);
    });
}

void GLRenderer::popScissor() {
    queueStateCommand([this] {
        TargetState& target = m_targets.back();
        if (!target.scissors.empty())
            target.scissors.pop_back();
        applyScissor(target);
    });
}

void GLRenderer::beginTarget(GLuint framebuffer, int width, int height,
                             std::shared_ptr<DrawnBounds> drawn) {
    queueStateCommand([this, framebuffer, width, height, drawn] {
        TargetState target;
        target.framebuffer = framebuffer;
        target.width = width;
        target.height = height;
        target.drawn = drawn;
        // Clips are kept per target: those of the outer one do not apply here and are back after
        // endTarget.
        m_targets.push_back(target);
        applyTarget(target);
    });
}

void GLRenderer::endTarget() {
    queueStateCommand([this] {
        // The screen at the bottom is not popped, so back() stays valid even after an unmatched
        // call.
        if (m_targets.size() > 1)
            m_targets.pop_back();
        applyTarget(m_targets.back());
    });
}

void GLRenderer::clearTarget(const Color4F& color) {
    // Queued, so it clears after the quads submitted before it and ahead of those that follow. An
    // active scissor limits it.
    queueStateCommand([this, color] {
        // Colour only: depth is never used, and each stencil clip clears its own bit first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
        noteCleared(m_targets.back(), color);
    });
}

}  // namespace engine
