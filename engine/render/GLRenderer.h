#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

namespace engine {

class Image;
class Texture2D;

// What the renderer treats as the screen.
struct ScreenSurface {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
    // A window's back buffer is drawn the GL way up and its rows are flipped after read-back;
    // an off-screen framebuffer is drawn upside down so that its rows come back top first.
    // Both give the same picture.
    bool isWindow = false;
};

// Where drawing into a target has put colour since its last clear: the bounding rectangle, in
// the target's pixels from its lower-left corner, of the quads drawn with colour writes on,
// rounded outward with a one-pixel margin and clipped to the target. Stencil marks leave no
// colour; a command of unknown extent (a custom command) covers the whole target, and so does
// a clear to a visible colour.
struct DrawnBounds {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool isEmpty() const { return right <= left || top <= bottom; }
    Rect toRect() const {
        return isEmpty()
                   ? Rect()
                   : Rect(float(left), float(bottom), float(right - left), float(top - bottom));
    }
    void clear() { *this = DrawnBounds(); }
    void coverWhole(int width, int height) { *this = {0, 0, width, height}; }
    // Widens to cover the pixel box [minX, maxX] x [minY, maxY], kept inside the target.
    void cover(float minX, float minY, float maxX, float maxY, int width, int height);
};

// The GLES2 renderer. Nodes queue work while the scene is visited; flush() executes the
// queue in order. Quads are batched: one draw call per run of quads with equal texture,
// program, uniform values and blend function, with no state change (clip, target) between.
// Needs a current GL context for its whole life.
class GLRenderer : public Renderer {
  public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The GL renderer behind `renderer`, or null when it is another kind (or null).
    static GLRenderer* from(Renderer* renderer);
    // The director's renderer when it is a GL renderer, else null.
    static GLRenderer* current();

    void setScreen(const ScreenSurface& screen) { m_screen = screen; }
    const ScreenSurface& getScreen() const { return m_screen; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // Executes anything still queued, clears the screen, visits `root` and draws it.
    void renderFrame(Node* root) override;
    void flush() override;

    // The screen after a flush: straight RGBA8 rows top to bottom with alpha forced to 255.
    // The caller releases the image.
    Image* readScreen();

    // Draw calls issued since the current (or last) frame began, flushes included.
    unsigned getDrawCallCount() const { return m_drawCalls; }

    // --- Quad submission (sprites, colour layers, labels, particles) ----------------------
    // Queues `count` quads given in node space; `transform` takes them to world (design)
    // space, normally the transform draw() receives. Colours must be premultiplied. A null
    // texture draws with a white texel (plain colour); a null program is the standard one
    // (texture x vertex colour). Consecutive submissions with equal texture, program, program
    // uniform values and blend share one draw call.
    void submitQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                     const V3F_C4B_T2F_Quad* quads, size_t count, const AffineTransform& transform);
    // Queues GL work that runs in order with the quads (it ends the current run). What it
    // draws is unknown, so a target with drawn bounds counts as covered.
    void submitCustomCommand(std::function<void()> command);

    // --- Clipping and targets (queued; used by the clipping nodes and render textures) ----
    // Quads submitted between beginStencil() and beginStencilContent() only mark the stencil
    // where their alpha exceeds `alphaThreshold`; content after that shows inside the marks
    // (outside when `inverted`) and inside every enclosing stencil. Nests up to 8 deep.
    void beginStencil(float alphaThreshold, bool inverted);
    void beginStencilContent();
    void endStencil();
    // Limits drawing to a world-space rectangle, intersected with enclosing scissors.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    // Draws into a framebuffer of `width` x `height` pixels, one pixel per world unit, with
    // world (0, 0) at its lower-left corner, until the matching endTarget(). `drawn`, when
    // given, is kept up to date as the work executes.
    void beginTarget(GLuint framebuffer, int width, int height,
                     std::shared_ptr<DrawnBounds> drawn = nullptr);
    void endTarget();
    // Clears the current target's colour (premultiplied).
    void clearTarget(const Color4F& color);

    GLProgram* getStandardProgram() const { return m_standardProgram; }
    GLProgram* getAlphaTestProgram() const { return m_alphaTestProgram; }
    Texture2D* getWhiteTexture() const { return m_whiteTexture; }
    // One linked program per fragment source (with the standard vertex stage) for the
    // renderer's life, so that a program's first draw is compiled by the driver only once. Its
    // users share the uniform values: each sets all it relies on before it draws. Null (logged)
    // when the source does not build.
    GLProgram* getSharedProgram(const std::string& fragmentSource);

  private:
    struct Command {
        Retained<Texture2D> texture;
        Retained<GLProgram> program;
        GLProgram::UniformValues uniforms;
        BlendFunc blend;
        size_t firstQuad = 0;
        size_t quadCount = 0;
        std::function<void()> custom;
        bool unknownExtent = false;
    };
    struct StencilLayer {
        bool inverted = false;
    };
    struct Scissor {
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
    };
    struct TargetState {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        // World to target pixels (bottom-up), then whether GL rows run top-down.
        float scaleX = 1.0f, scaleY = 1.0f, originX = 0.0f, originY = 0.0f;
        bool rowsTopDown = false;
        std::shared_ptr<DrawnBounds> drawn;
        bool colourWrites = true;  // off while stencils are marked
        std::vector<StencilLayer> stencilLayers;
        std::vector<Scissor> scissors;
    };

    TargetState screenState() const;
    void applyTarget(const TargetState& target);
    void applyStencilTest(const TargetState& target);
    void applyScissor(const TargetState& target);
    std::array<float, 16> projection(const TargetState& target) const;
    Scissor toPixels(const TargetState& target, const Rect& worldRect) const;
    void drawQuads(const Command& command);
    void noteDrawn(TargetState& target, const Command& command,
                   const std::vector<V3F_C4B_T2F_Quad>& quads) const;
    static void noteCleared(TargetState& target, const Color4F& color);
    void queueStateCommand(std::function<void()> command);
    void forgetBoundState();
    void useProgram(GLProgram* program);
    void pointAttributesAt(size_t firstQuad);

    ScreenSurface m_screen;
    Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Command> m_commands;
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    std::vector<float> m_stencilThresholds;  // while marking stencils, at submission
    std::vector<TargetState> m_targets;      // while executing
    unsigned m_drawCalls = 0;

    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLProgram* m_standardProgram = nullptr;   // retained
    GLProgram* m_alphaTestProgram = nullptr;  // retained
    Texture2D* m_whiteTexture = nullptr;      // retained
    std::map<std::string, Retained<GLProgram>> m_sharedPrograms;
    // GL state as last set while executing, to skip redundant calls.
    GLProgram* m_programInUse = nullptr;
    bool m_projectionSet = false;
    Texture2D* m_textureInUse = nullptr;
    // None when unknown: every pair of factors is a valid blend, (zero, zero) included.
    std::optional<BlendFunc> m_blendInUse;
    size_t m_attributeBase = 0;
};

}  // namespace engine
