// 20 particle systems of 200 living particles each on a 640x960 headless screen: the frame
// loop's update alone, update plus drawing (quads built and submitted, renderer flushed), and
// the whole frame until the GL work is finished. The "NoFill" runs draw particles of size 0:
// the same engine and vertex work without the software rasteriser's pixel filling, which is
// what dominates on llvmpipe.
//
// Run: SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless ./bench_particles_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 960;
constexpr int SYSTEM_COUNT = 20;
constexpr int PARTICLES_PER_SYSTEM = 200;
constexpr float FRAME = 1.0f / 60.0f;

// Sparks rising and spreading, about 16 units across, fading out: a typical decoration.
ParticleConfig sparkConfig(int index, bool fill) {
    ParticleConfig config;
    config.totalParticles = PARTICLES_PER_SYSTEM;
    config.life = {2.0f, 0.3f};
    // Faster than the deaths so that the system stays full.
    config.emissionRate = 150.0f;
    config.angle = {90.0f, 40.0f};
    config.speed = {60.0f, 20.0f};
    config.gravity = {0.0f, -30.0f};
    config.tangentialAcceleration = {5.0f, 2.0f};
    config.sourcePositionVariance = {20.0f, 10.0f};
    config.startSize = fill ? Varied{16.0f, 4.0f} : Varied{};
    config.finishSize = fill ? Varied{6.0f, 2.0f} : Varied{};
    config.finishSpin = {180.0f, 90.0f};
    config.startColor = {{1.0f, 0.6f, 0.2f, 1.0f}, {0.0f, 0.2f, 0.2f, 0.0f}};
    config.finishColor = {{1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    config.positionType = index % 2 ? ParticlePositionType::Grouped : ParticlePositionType::Free;
    return config;
}

class ParticleScene {
  public:
    ParticleScene(int systemCount, bool fill) {
        m_ready = m_context.init(SCREEN_WIDTH, SCREEN_HEIGHT);
        if (!m_ready)
            return;
        m_renderer = std::make_unique<GLRenderer>();
        m_renderer->setScreen(m_context.getScreen());
        Director* director = Director::getInstance();
        director->setFrameSize(Size(SCREEN_WIDTH, SCREEN_HEIGHT));
        director->setDesignResolutionSize(SCREEN_WIDTH, SCREEN_HEIGHT, ResolutionPolicy::ShowAll);
        director->setRenderer(m_renderer.get());
        Device::seedRandom(1);
        Scene* scene = Scene::create();
        for (int i = 0; i < systemCount; ++i) {
            ParticleSystem* system =
                ParticleSystem::createWithConfig(sparkConfig(i, fill), nullptr);
            system->setPosition(80.0f + float(i % 4) * 160.0f, 100.0f + float(i / 4) * 180.0f);
            scene->addChild(system);
            m_systems.push_back(system);
        }
        director->runWithScene(scene);
        for (int frame = 0; frame < 240; ++frame)
            director->mainLoop(FRAME, false);
    }
    ~ParticleScene() {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
    }

    bool ready() const { return m_ready; }
    int particleCount() const {
        int count = 0;
        for (ParticleSystem* system : m_systems)
            count += system->getParticleCount();
        return count;
    }

  private:
    HeadlessGLContext m_context;
    std::unique_ptr<GLRenderer> m_renderer;
    std::vector<ParticleSystem*> m_systems;
    bool m_ready = false;
};

void runFrames(benchmark::State& state, bool draw, bool finish, bool fill = true) {
    ParticleScene scene(int(state.range(0)), fill);
    if (!scene.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        Director::getInstance()->mainLoop(FRAME, draw);
        if (finish)
            glFinish();
    }
    state.counters["particles"] = scene.particleCount();
}

void BM_ParticlesUpdate(benchmark::State& state) {
    runFrames(state, false, false);
}
void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
    runFrames(state, true, false);
}
void BM_ParticlesWholeFrameFinished(benchmark::State& state) {
    runFrames(state, true, true);
}
// Update, quad building and submission: the engine's own share of a frame, with the GL work
// of the flush left out of the timing.
void BM_ParticlesEngineShare(benchmark::State& state) {
    ParticleScene scene(int(state.range(0)), true);
    if (!scene.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director* director = Director::getInstance();
    GLRenderer* renderer = GLRenderer::current();
    for (auto _ : state) {
        director->mainLoop(FRAME, false);
        director->getRunningScene()->visit(renderer, AffineTransform::IDENTITY);
        state.PauseTiming();
        renderer->flush();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["particles"] = scene.particleCount();
}

void BM_ParticlesWholeFrameFinishedNoFill(benchmark::State& state) {
    runFrames(state, true, true, false);
}

// 0 systems: what the empty frame (clear, flush) costs on its own.
BENCHMARK(BM_ParticlesUpdate)->Arg(SYSTEM_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesUpdateAndDraw)->Arg(0)->Arg(SYSTEM_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesWholeFrameFinished)->Arg(0)->Arg(SYSTEM_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesEngineShare)->Arg(SYSTEM_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesWholeFrameFinishedNoFill)->Arg(SYSTEM_COUNT)->Unit(benchmark::kMillisecond);

}  // namespace
