#include <GLES2/gl2.h>

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "platform/desktop/Frontends.h"
#include "platform/desktop/Screenshot.h"

namespace desktop {
namespace {

// Exactly one frame of game time per step, so that a run repeats to the frame.
constexpr float kFixedStep = 1.0f / 60.0f;
// Nothing shows the frames, so nothing waits for them: the software rasteriser would queue
// the work of frame after frame and keep its memory. Waiting this often bounds it at a small
// cost; waiting every frame would make the run much slower.
constexpr long kFramesBetweenWaits = 30;

// Draws into an off-screen framebuffer of the frame size. With draw-on-demand, frames are
// stepped without drawing; a screenshot draws the scene it needs, and render targets draw
// anyway because they flush themselves.
class HeadlessFrontend : public Frontend {
  public:
    explicit HeadlessFrontend(bool drawOnDemand) : m_drawOnDemand(drawOnDemand) {}

    ~HeadlessFrontend() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        // The renderer's GL objects go while their context is still current.
        m_renderer.reset();
    }

    bool open(const Options& options, std::string& error) {
        if (!m_context.init(options.frameWidth, options.frameHeight)) {
            error = "cannot create the headless GLES2 context (EGL surfaceless)";
            return false;
        }
        engine::Director::getInstance()->setFrameSize(
            engine::Size(options.frameWidth, options.frameHeight));
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen(m_context.getScreen());
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        return true;
    }

    bool pollEvents() override { return true; }
    float nextFrameDelta() override { return kFixedStep; }
    bool drawsEveryFrame() const override { return !m_drawOnDemand; }
    void presentFrame() override {
        if (++m_framesSinceWait < kFramesBetweenWaits)
            return;
        glFinish();
        m_framesSinceWait = 0;
    }

    bool saveScreenshot(const std::string& path, std::string& error) override {
        return drawAndSaveScreen(*m_renderer, path, error);
    }

  private:
    bool m_drawOnDemand;
    long m_framesSinceWait = 0;
    engine::HeadlessGLContext m_context;
    std::unique_ptr<engine::GLRenderer> m_renderer;
};

}  // namespace

// The off-screen framebuffer's format is fixed (RGBA8, depth 24, stencil 8), which covers
// what the game asks for; the attributes matter only for a window.
std::unique_ptr<Frontend> createHeadlessFrontend(const Options& options,
                                                 const engine::GLContextAttrs&,
                                                 std::string& error) {
    auto frontend = std::make_unique<HeadlessFrontend>(options.drawOnDemand);
    if (!frontend->open(options, error))
        return nullptr;
    return frontend;
}

}  // namespace desktop
