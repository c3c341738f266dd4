/*
 * Runs the game in an SDL window with a GLES2 context: it passes mouse, touch, key and window
 * events to the engine, measures frame times and swaps buffers. Opening makes the video system,
 * window, context and renderer in that order, and the destructor takes them down in reverse. Input
 * points are turned into frame pixels and then into the engine's design coordinates. The renderer
 * is owned here while the Director holds a plain pointer to it, so the two have to be parted
 * before the renderer goes.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/GLRenderer.h"
#include "platform/desktop/Frontends.h"
#include "platform/desktop/Screenshot.h"

namespace desktop {
namespace {

// Measured frame times are clamped so that a stall (a dragged window, a breakpoint) does not
// jump the game ahead, and a burst of fast frames does not freeze it.
constexpr float kMinFrameSeconds = 1.0f / 240.0f;
constexpr float kMaxFrameSeconds = 1.0f / 15.0f;
// Room left for the desktop's panels and the window frame when the frame is scaled to fit.
constexpr float kDisplayShare = 0.9f;

// The window's size: the frame's, scaled down when it does not fit on the display.
float windowScaleFor(int frameWidth, int frameHeight) {
    SDL_Rect usable;
    // Only display 0 is asked; when SDL cannot tell its bounds, the window takes the full frame
    // size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1.0f;
    // The tighter side decides, which keeps the frame's proportions. A 640 x 960 frame on a usable
    // area of 1920 x 1040 gives min(2.7, 0.975) = 0.975. The cap at 1 below keeps a small frame
    // from being enlarged.
    float fit =
        std::min(usable.w * kDisplayShare / frameWidth, usable.h * kDisplayShare / frameHeight);
    return std::min(1.0f, fit);
}

// SDL reads these attributes when it creates the window and the context, so this has to run before
// SDL_CreateWindow.
void requestGLES2(const engine::GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (attrs.multisamplingCount > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    }
}

// Instances are handed out by createWindowFrontend only after open has succeeded, so the other
// methods use m_window and m_renderer without checking them.
class WindowFrontend : public Frontend {
  public:
    // The Director lets go of its pointer first, then the renderer goes while the GL context still
    // exists, so that any GL objects it frees still have their context. The null checks cover an
    // open that failed before the window or the context was made.
    ~WindowFrontend() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        if (m_context)
            SDL_GL_DeleteContext(m_context);
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // On failure `error` gets the step that failed and SDL's own message, and whatever was made so
    // far is left to the destructor.
    bool open(const Options& options, const engine::GLContextAttrs& attrs, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        requestGLES2(attrs);
        float scale = windowScaleFor(options.frameWidth, options.frameHeight);
        // SDL_WINDOW_ALLOW_HIGHDPI lets the drawable have more pixels than the window has units,
        // which is why the frame size is read back from the drawable below.
        m_window = SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    static_cast<int>(std::lround(options.frameWidth * scale)),
                                    static_cast<int>(std::lround(options.frameHeight * scale)),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            error = std::string("cannot create a GLES2 context: ") + SDL_GetError();
            return false;
        }
        // Asks for one swap per display refresh, so presentFrame may block and pace the loop.
        SDL_GL_SetSwapInterval(1);
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
        // The window shows the frame at its own scale; the game lays out in design units, so
        // it only sees the frame at the size actually drawn.
        engine::Director::getInstance()->setFrameSize(engine::Size(drawableWidth, drawableHeight));
        m_renderer = std::make_unique<engine::GLRenderer>();
        m_renderer->setScreen({0, drawableWidth, drawableHeight, true});
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        // The clock starts here so that the first frame is not charged for the time spent opening
        // the window.
        m_lastTicks = SDL_GetPerformanceCounter();
        return true;
    }

    // False means that the program was asked to quit; events queued behind that one are left
    // unhandled.
    bool pollEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                return false;
            handle(event);
        }
        return true;
    }

    float nextFrameDelta() override {
        Uint64 now = SDL_GetPerformanceCounter();
        // Counter ticks over ticks per second: 160000 ticks at 10 MHz are 0.016 s.
        double seconds = double(now - m_lastTicks) / double(SDL_GetPerformanceFrequency());
        m_lastTicks = now;
        // A stall of 2 s comes out as 1/15 s, about 67 ms, and a frame of 1 ms as 1/240 s, about
        // 4.2 ms.
        return std::clamp(static_cast<float>(seconds), kMinFrameSeconds, kMaxFrameSeconds);
    }

    bool drawsEveryFrame() const override { return true; }
    void presentFrame() override { SDL_GL_SwapWindow(m_window); }

    bool saveScreenshot(const std::string& path, std::string& error) override {
        return drawAndSaveScreen(*m_renderer, path, error);
    }

  private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches and marks them with
                // SDL_TOUCH_MOUSEID. They are skipped here and in the motion case, or one finger
                // would reach the game twice.
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT)
                    mouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so hovering does not reach the
                // game as a touch.
                if (event.motion.which != SDL_TOUCH_MOUSEID &&
                    (event.motion.state & SDL_BUTTON_LMASK))
                    engine::input::touchMoved(fromWindow(event.motion.x, event.motion.y));
                break;
            case SDL_FINGERDOWN:
                engine::input::touchBegan(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                engine::input::touchMoved(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                engine::input::touchEnded(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(event.type == SDL_KEYDOWN, event.key);
                break;
            case SDL_WINDOWEVENT:
                windowEvent(event.window.event);
                break;
            default:
                break;
        }
    }

    void mouseButton(bool down, int x, int y) {
        engine::Vec2 point = fromWindow(x, y);
        if (down)
            engine::input::touchBegan(point);
        else
            engine::input::touchEnded(point);
    }

    void key(bool down, const SDL_KeyboardEvent& event) {
        // A held key keeps sending key-down events; the game hears of the press once.
        if (event.repeat)
            return;
        SDL_Keycode sym = event.keysym.sym;
        engine::KeyCode code = sym == SDLK_ESCAPE    ? engine::KeyCode::KEY_ESCAPE
                               : sym == SDLK_AC_BACK ? engine::KeyCode::KEY_BACK
                                                     : engine::KeyCode::KEY_NONE;
        if (code == engine::KeyCode::KEY_NONE)
            return;
        if (down)
            engine::input::keyPressed(code);
        else
            engine::input::keyReleased(code);
    }

    // Focus loss and minimising are the phone's "home button"; each is reported once.
    void windowEvent(Uint8 what) {
        bool away = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
        bool back = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
        engine::Application* application = engine::Application::getInstance();
        // Minimising can bring both a focus loss and a minimise event: the first sets
        // m_inBackground, and the second then finds away equal to it and stops here. An unrelated
        // event, such as a resize, has to be ruled out by name, because its away is false and
        // would look like a return while in the background.
        if (!application || (!away && !back) || away == m_inBackground)
            return;
        m_inBackground = away;
        if (away)
            application->applicationDidEnterBackground();
        else
            application->applicationWillEnterForeground();
    }

    // Window coordinates scale to frame pixels by the drawable's share of the window, which
    // is exact at any window scale and pixel density.
    engine::Vec2 fromWindow(int x, int y) const {
        // In a window 500 units wide with a drawable of 1000 pixels, x = 120 becomes frame pixel
        // 240. Both sizes are read on each call, so nothing has to be kept in step with the
        // window.
        int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
        SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
        return engine::Director::getInstance()->convertFrameToDesign(engine::Vec2(
            x * float(drawableWidth) / windowWidth, y * float(drawableHeight) / windowHeight));
    }

    // Touch positions come as fractions of the window.
    engine::Vec2 fromTouch(float x, float y) const {
        // The frame size was set to the drawable's size in open, so a fraction of 0.25 on a frame
        // 640 wide is pixel 160.
        const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
        return engine::Director::getInstance()->convertFrameToDesign(
            engine::Vec2(x * frame.width, y * frame.height));
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<engine::GLRenderer> m_renderer;
    Uint64 m_lastTicks = 0;
    // Starts false, so the focus gained when the window first appears is not reported as a return.
    bool m_inBackground = false;
};

}  // namespace

// Returns null with `error` set when open fails; the half-opened frontend is destroyed on the way
// out, which frees what it had made.
std::unique_ptr<Frontend> createWindowFrontend(const Options& options,
                                               const engine::GLContextAttrs& attrs,
                                               std::string& error) {
    auto frontend = std::make_unique<WindowFrontend>();
    if (!frontend->open(options, attrs, error))
        return nullptr;
    return frontend;
}

}  // namespace desktop
