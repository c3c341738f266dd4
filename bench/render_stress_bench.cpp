// The stress frame (300 rotated, scaled, alpha-blended sprites from 6 textures, about three
// screens of overdraw) drawn by our renderer and by SDL's own GLES2 renderer, alternating
// frame by frame in one process, with the minor page faults each takes (both see the
// allocator as the shared main sets it up, so neither pays for the other's freed memory).
// Also: read-back and count of a 1080x1920 target, and the texture cache's bytes before and
// after a purge.
//
// Run: SDL_VIDEODRIVER=offscreen ./bench_render_stress_bench
#include <SDL.h>
#include <sys/resource.h>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenFramebuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Several GL measurements share one lazily built Stage, which holds the same sprite list twice: as
// a scene for our renderer and as textures for SDL's. The frame comparison sizes both sides
// through resize() before it draws, then times them in turn; the read-back and cache benchmarks
// use only our context and make it current first, since SDL's renderer may have left its own
// current. Pixels and placements come from fixed formulas and a fixed seed, so both renderers get
// the same work.
constexpr int DESIGN_WIDTH = 1080;
constexpr int DESIGN_HEIGHT = 1920;
constexpr int SPRITE_COUNT = 300;
constexpr int TEXTURE_COUNT = 6;
constexpr int TEXTURE_SIZE = 256;

// One placement, read by both renderers: an index into the texture lists, the sprite's centre in
// design units with y pointing up, a scale on the 256-pixel texture and a rotation.
struct SpriteSpec {
    int texture;
    float x, y, scale, degrees;
};

// Soft discs, rings and checkers with transparent margins, straight RGBA.
std::vector<uint8_t> texturePixels(int kind) {
    std::vector<uint8_t> rgba(TEXTURE_SIZE * TEXTURE_SIZE * 4);
    const uint8_t palette[TEXTURE_COUNT][3] = {{240, 80, 60},  {60, 200, 90},  {70, 110, 230},
                                               {250, 210, 60}, {200, 90, 220}, {90, 220, 230}};
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            float dx = x + 0.5f - TEXTURE_SIZE / 2.0f, dy = y + 0.5f - TEXTURE_SIZE / 2.0f;
            // Distance from the centre, scaled so that 1.0 lies 124 pixels out; shapes ending at r
            // = 1 thus keep a 4-pixel transparent margin at the nearest edges.
            float r = std::sqrt(dx * dx + dy * dy) / (TEXTURE_SIZE / 2.0f - 4.0f);
            float alpha = 0.0f;
            // Kinds 0 and 3 are discs, opaque up to r = 0.75 and gone at 1. Kinds 1 and 4 are
            // rings, strongest at r = 0.7 and gone at 0.5 and 0.9. Kinds 2 and 5 are 32-pixel
            // checkers alternating between alpha 1.0 and 0.6, cut to a circle.
            if (kind % 3 == 0)
                alpha = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            else if (kind % 3 == 1)
                alpha = std::clamp(1.0f - std::abs(r - 0.7f) * 5.0f, 0.0f, 1.0f);
            else if (r < 1.0f)
                alpha = ((x / 32 + y / 32) % 2) ? 1.0f : 0.6f;
            uint8_t* p = &rgba[size_t(y * TEXTURE_SIZE + x) * 4];
            p[0] = palette[kind][0];
            p[1] = palette[kind][1];
            p[2] = palette[kind][2];
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return rgba;
}

std::vector<SpriteSpec> stressSprites() {
    // A fixed seed keeps the scene the same from run to run, so figures can be compared.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> texture(0, TEXTURE_COUNT - 1);
    std::uniform_real_distribution<float> x(0, DESIGN_WIDTH), y(0, DESIGN_HEIGHT);
    // Scales 0.5 to 1.1 of 256 px: on average about three screens of sprite area.
    std::uniform_real_distribution<float> scale(0.5f, 1.1f), degrees(0, 360);
    std::vector<SpriteSpec> sprites;
    // Braced initialisation evaluates left to right, so each sprite draws texture, x, y, scale and
    // degrees in that order. Adding or reordering a draw changes every later sprite.
    for (int i = 0; i < SPRITE_COUNT; ++i)
        sprites.push_back({texture(random), x(random), y(random), scale(random), degrees(random)});
    return sprites;
}

// Counts stretches of neighbouring sprites with the same texture: textures 2, 2, 5, 2 give 3. It
// is reported beside draw_calls, because a renderer that keeps the drawing order and binds one
// texture per batch cannot do with fewer calls.
unsigned textureRuns(const std::vector<SpriteSpec>& sprites) {
    unsigned runs = 0;
    for (size_t i = 0; i < sprites.size(); ++i)
        runs += i == 0 || sprites[i].texture != sprites[i - 1].texture;
    return runs;
}

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One GLES2 context per renderer: ours in a window SDL made for it, SDL's in its own.
struct Stage {
    SDL_Window* ourWindow = nullptr;
    SDL_GLContext ourContext = nullptr;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<OffscreenFramebuffer> screen;
    // Indexed by kind, like sdlTextures, so that SpriteSpec::texture selects the same picture on
    // both sides.
    std::vector<Texture2D*> ourTextures;
    Scene* scene = nullptr;

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::vector<SDL_Texture*> sdlTextures;
    // Zero until the first resize(), so that call always builds the framebuffer and SDL's
    // renderer.
    int width = 0, height = 0;

    std::vector<SpriteSpec> sprites = stressSprites();

    bool init() {
        // The last argument keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // The window only carries the context and can stay tiny; frames go into the offscreen
        // framebuffer that resize() makes.
        ourWindow = SDL_CreateWindow("ours", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        ourContext = ourWindow ? SDL_GL_CreateContext(ourWindow) : nullptr;
        if (!ourContext)
            return false;
        SDL_GL_MakeCurrent(ourWindow, ourContext);
        renderer = std::make_unique<GLRenderer>();
        Director::getInstance()->setRenderer(renderer.get());
        for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
            Image image;
            image.initWithRawData(texturePixels(kind), TEXTURE_SIZE, TEXTURE_SIZE);
            Texture2D* texture = Texture2D::createWithImage(&image);
            texture->retain();
            ourTextures.push_back(texture);
        }
        scene = Scene::create();
        scene->retain();
        // Children are added in list order, the order in which sdlFrame() paints, which matters
        // because the sprites overlap and blend.
        for (const SpriteSpec& placement : sprites) {
            Sprite* sprite = Sprite::createWithTexture(ourTextures[size_t(placement.texture)]);
            sprite->setPosition(placement.x, placement.y);
            sprite->setScale(placement.scale);
            sprite->setRotation(placement.degrees);
            scene->addChild(sprite);
        }
        // This setup runs outside the director's main loop, so the pool is emptied by hand. The
        // textures and the scene were retained above to outlive this.
        AutoreleasePool::getInstance()->clear();

        // Both hints must be in place before resize() calls SDL_CreateRenderer. Naming a driver
        // makes SDL turn batching off by default, so it is asked for explicitly; otherwise the
        // comparison would be against unbatched drawing.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        return true;
    }

    void resize(int frameWidth, int frameHeight) {
        if (frameWidth == width && frameHeight == height)
            return;
        width = frameWidth;
        height = frameHeight;
        // Framebuffer objects belong to a context, and SDL's may be current after an earlier
        // frame. Ours is needed both to create the new framebuffer and to destroy the old one,
        // which goes when the pointer is reassigned.
        SDL_GL_MakeCurrent(ourWindow, ourContext);
        screen = std::make_unique<OffscreenFramebuffer>();
        screen->init(width, height);
        renderer->setScreen({screen->getFramebuffer(), width, height, false});
        Director* director = Director::getInstance();
        director->setFrameSize(Size(float(width), float(height)));
        director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, ResolutionPolicy::ShowAll);

        // Textures go first, then the renderer, then the window: destroying a renderer also frees
        // its textures, which would leave these pointers dangling.
        for (SDL_Texture* texture : sdlTextures)
            SDL_DestroyTexture(texture);
        sdlTextures.clear();
        if (sdlRenderer)
            SDL_DestroyRenderer(sdlRenderer);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        // Unlike ours, this window has the full frame size, because SDL draws straight into it.
        sdlWindow = SDL_CreateWindow("sdl", 0, 0, width, height, SDL_WINDOW_OPENGL);
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
            // On a little-endian machine ABGR8888 means the bytes R, G, B, A in memory, the order
            // texturePixels() writes.
            SDL_Texture* texture =
                SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  TEXTURE_SIZE, TEXTURE_SIZE);
            std::vector<uint8_t> pixels = texturePixels(kind);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), TEXTURE_SIZE * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            sdlTextures.push_back(texture);
        }
    }

    // The context switch is inside the timing, and glFinish makes the figure cover the completed
    // drawing rather than just its submission.
    double ourFrame() {
        auto start = std::chrono::steady_clock::now();
        SDL_GL_MakeCurrent(ourWindow, ourContext);
        renderer->renderFrame(scene);
        glFinish();
        return milliseconds(std::chrono::steady_clock::now() - start);
    }

    double sdlFrame() {
        auto start = std::chrono::steady_clock::now();
        // The same design-to-frame mapping as ours (letterboxed when the aspects differ).
        const Director* director = Director::getInstance();
        float scale = director->getScaleX();
        Vec2 origin = director->getViewportOrigin();
        SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer);
        for (const SpriteSpec& placement : sprites) {
            float side = TEXTURE_SIZE * placement.scale * scale;
            // Design y points up and SDL's points down, hence the flip. With scale 1, origin 0 and
            // height 1920, a sprite of scale 0.5 at (100, 200) has side 128 and centre (100,
            // 1720), so its destination starts at (36, 1656).
            float x = origin.x + placement.x * scale, y = height - (origin.y + placement.y * scale);
            SDL_FRect destination{x - side / 2, y - side / 2, side, side};
            SDL_RenderCopyExF(sdlRenderer, sdlTextures[size_t(placement.texture)], nullptr,
                              &destination, placement.degrees, nullptr, SDL_FLIP_NONE);
        }
        // With batching on, the copies above are only queued; the flush issues them as GL calls,
        // so that glFinish has something to wait for.
        SDL_RenderFlush(sdlRenderer);
        glFinish();  // SDL's context is current after its flush
        return milliseconds(std::chrono::steady_clock::now() - start);
    }
};

Stage& stage() {
    // Built on first use and kept until the process ends, so all benchmarks here share its
    // contexts and textures. A failed setup ends the whole process, not just the benchmark that
    // asked.
    static Stage* instance = [] {
        auto* s = new Stage();
        if (!s->init()) {
            std::fprintf(stderr, "stress bench: no GL (%s)\n", SDL_GetError());
            std::exit(1);
        }
        return s;
    }();
    return *instance;
}

rusage processUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

// A high-water mark for the whole process, in kilobytes on Linux; it never falls, so it includes
// whatever ran earlier.
long peakRssKilobytes() {
    return processUsage().ru_maxrss;
}

// Minor page faults of the whole process (the rasteriser's threads included) while `frame`
// runs, added to `faults`; returns the frame's milliseconds.
template <typename Frame>
double countingFaults(Frame frame, double& faults) {
    long before = processUsage().ru_minflt;
    // The frame times itself, so the two getrusage calls stay out of its milliseconds.
    double ms = frame();
    faults += double(processUsage().ru_minflt - before);
    return ms;
}

void StressFrameOursVsSdl(benchmark::State& state) {
    Stage& s = stage();
    // The library may call this function several times while it settles the iteration count; with
    // an unchanged size, resize() returns at once and the warm-up frames below are all that is
    // repeated.
    s.resize(int(state.range(0)), int(state.range(1)));
    s.ourFrame();  // first frames compile the drawing state
    s.sdlFrame();
    double ours = 0, sdl = 0, ourFaults = 0, sdlFaults = 0;
    for (auto _ : state) {
        double a = countingFaults([&s] { return s.ourFrame(); }, ourFaults);
        double b = countingFaults([&s] { return s.sdlFrame(); }, sdlFaults);
        ours += a;
        sdl += b;
        // Manual time is in seconds: frames of 4 ms and 6 ms are reported as 0.010. The
        // benchmark's own time is thus the sum of both renderers, and the counters hold the split.
        state.SetIterationTime((a + b) / 1000.0);
    }
    double frames = double(state.iterations());
    state.counters["ours_ms"] = ours / frames;
    state.counters["sdl_ms"] = sdl / frames;
    // A ratio of the summed times; below 1 means our renderer was the quicker.
    state.counters["ours_per_sdl"] = ours / sdl;
    state.counters["ours_faults"] = ourFaults / frames;
    state.counters["sdl_faults"] = sdlFaults / frames;
    state.counters["draw_calls"] = s.renderer->getDrawCallCount();
    state.counters["texture_runs"] = textureRuns(s.sprites);
    state.counters["peak_rss_MB"] = double(peakRssKilobytes()) / 1024.0;
}
BENCHMARK(StressFrameOursVsSdl)
    ->Args({1080, 1920})
    ->Args({640, 960})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The eating check: read a 1080x1920 target back and count the pixels with alpha above 10 and
// some colour.
void TargetReadBackAndCount(benchmark::State& state) {
    Stage& s = stage();
    SDL_GL_MakeCurrent(s.ourWindow, s.ourContext);
    Director::getInstance()->setRenderer(s.renderer.get());
    RenderTexture* target = RenderTexture::create(DESIGN_WIDTH, DESIGN_HEIGHT);
    // Held for the whole benchmark and balanced by the release at the end.
    target->retain();
    target->beginWithClear(0, 0, 0, 0);
    for (Node* sprite : s.scene->getChildren())
        target->drawNode(sprite);
    target->end();
    s.renderer->flush();
    glFinish();  // or the first read-back would also wait for the whole picture to be drawn
    size_t counted = 0;
    for (auto _ : state) {
        // Each iteration gets a new image and must release it, so the timing includes its
        // allocation as well as the read-back and the count.
        Image* image = target->newImage();
        counted = countVisiblePixels(*image);
        image->release();
        benchmark::DoNotOptimize(counted);
    }
    state.counters["counted_pixels"] = double(counted);
    target->release();
}
BENCHMARK(TargetReadBackAndCount)->Unit(benchmark::kMillisecond);

// The GL part of the above alone: glReadPixels into a buffer that is reused.
void TargetReadPixelsOnly(benchmark::State& state) {
    Stage& s = stage();
    SDL_GL_MakeCurrent(s.ourWindow, s.ourContext);
    // Nothing is drawn into this target, as only the transfer is measured and the pixel values do
    // not matter.
    OffscreenFramebuffer target;
    target.init(DESIGN_WIDTH, DESIGN_HEIGHT);
    // 1080 * 1920 * 4 = 8,294,400 bytes, allocated once outside the loop so that the allocation is
    // not timed.
    std::vector<uint8_t> pixels(size_t(DESIGN_WIDTH) * DESIGN_HEIGHT * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(TargetReadPixelsOnly)->Unit(benchmark::kMillisecond);

// Six pictures in the cache, three of them on sprites; bytes before and after the purge.
void TextureCachePurge(benchmark::State& state) {
    Stage& s = stage();
    SDL_GL_MakeCurrent(s.ourWindow, s.ourContext);
    std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::vector<std::string> paths;
    for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
        Image image;
        image.initWithRawData(texturePixels(kind), TEXTURE_SIZE, TEXTURE_SIZE);
        // The files are written before the loop, so encoding is not timed, whereas addImage()
        // inside it has files to load from.
        paths.push_back(folder + "/render_bench_" + std::to_string(kind) + ".png");
        image.savePng(paths.back(), true);
    }
    TextureCache* cache = TextureCache::getInstance();
    size_t before = 0, after = 0;
    for (auto _ : state) {
        std::vector<Sprite*> kept;
        for (int kind = 0; kind < TEXTURE_COUNT; ++kind) {
            Texture2D* texture = cache->addImage(paths[size_t(kind)]);
            // Kinds 0, 2 and 4 get a sprite that keeps their texture in use; 1, 3 and 5 are left
            // for the purge to drop.
            if (kind % 2 == 0) {
                kept.push_back(Sprite::createWithTexture(texture));
                kept.back()->retain();
            }
        }
        // Drops the pool's pending references before the purge, so that they don't count as uses.
        // The kept sprites survive through their retain().
        AutoreleasePool::getInstance()->clear();
        before = cache->getCachedTextureBytes();
        cache->removeUnusedTextures();
        after = cache->getCachedTextureBytes();
        for (Sprite* sprite : kept)
            sprite->release();
        // Empties the cache so that the next iteration starts by loading all six pictures again.
        cache->removeAllTextures();
    }
    state.counters["bytes_before_purge"] = double(before);
    state.counters["bytes_after_purge"] = double(after);
    state.counters["peak_rss_MB"] = double(peakRssKilobytes()) / 1024.0;
}
// A fixed count, since each iteration loads six files and the byte counters, not the time, are the
// main result.
BENCHMARK(TextureCachePurge)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
