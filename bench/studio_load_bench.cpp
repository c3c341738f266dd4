// Loading a studio scene file of 200 nodes the way a step screen does: node tree with its
// pictures, layout at the screen size, timeline bound to the tree. "Cold" reads a file this
// process has not loaded before with an empty texture cache; "warm" loads the same file again
// with its nine pictures cached.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/studio/SceneReader.h"
#include "engine/studio/StudioLayout.h"
#include "engine/studio/Timeline.h"

using namespace engine;

namespace {

constexpr int kPanels = 20;
constexpr int kItemsPerPanel = 9;  // 1 root + 20 panels + 180 items = 201 nodes

// The picture's name depends on the index alone while the node's name also holds the panel, so 180
// distinct sprites share nine files, pic0.png to pic8.png. Item 8 has a left margin of 8 * 70 + 8
// = 568, and with its width of 64 it ends at 632, inside the 640-wide panel.
std::string item(int panel, int index) {
    std::string name = "item" + std::to_string(panel) + "_" + std::to_string(index);
    return R"({"kind": "Sprite", "name": ")" + name + R"(", "picture": "pic)" +
           std::to_string(index) + R"(.png",
      "size": [64, 64], "anchor": [0.5, 0.5], "position": [)" +
           std::to_string(index * 70) + R"(, 40], "opacity": 230, "color": "#ffeecc",
      "layout": {"horizontal": "left", "left": )" +
           std::to_string(index * 70 + 8) +
           R"(, "yPercent": 50},
      "sound": {"file": "tap.mp3"},
      "tracks": {"position": [{"frame": 0, "value": [0, 0], "easing": "sineOut"},
                              {"frame": 30, "value": [10, 20]}],
                 "rotation": [{"frame": 0, "value": 0}, {"frame": 30, "value": 15}]}})";
}

std::string sceneText() {
    std::string panels;
    for (int p = 0; p < kPanels; ++p) {
        std::string items;
        for (int i = 0; i < kItemsPerPanel; ++i)
            items += (i ? "," : "") + item(p, i);
        panels += std::string(p ? "," : "") + R"({"name": "panel)" + std::to_string(p) +
                  R"(", "size": [640, 80], "layout": {"stretchWidth": true, "yPercent": )" +
                  std::to_string(p * 5) + R"(}, "children": [)" + items + "]}";
    }
    // The clip's 30 frames at 60 per second last half a second and end on the items' last
    // keyframes.
    return R"({"root": {"name": "root", "size": [640, 960], "children": [)" + panels +
           R"(]}, "timeline": {"frameRate": 60, "clips": {"in": {"start": 0, "end": 30}}}})";
}

// Lives until the process exits, so the GL context outlasts every load that makes textures in it.
struct BenchFolder {
    BenchFolder() {
        path = std::filesystem::temp_directory_path() / "pelmora_studio_bench";
        std::filesystem::create_directories(path);
        context.init(64, 64);
        for (int i = 0; i < kItemsPerPanel; ++i)
            writePicture(path / ("pic" + std::to_string(i) + ".png"));
        text = sceneText();
        FileUtils::getInstance()->setResourceRoot(path.string() + "/");
        setLogMinimumPriority(LogPriority::Error);
    }
    // Returns the bare name, to be found under the resource root set above. The temporary stream
    // closes at the end of its statement, so the file is complete before anyone loads it.
    std::string write(const std::string& name) const {
        std::ofstream(path / name) << text;
        return name;
    }
    // 256 x 256, as a mid-sized item picture of the game.
    static void writePicture(const std::filesystem::path& file) {
        std::vector<uint8_t> rgba(256 * 256 * 4);
        // The bytes run through 0 to 250 and repeat every 251, out of step with the 4-byte pixels,
        // so the picture is not a flat colour.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = uint8_t(i * 7 % 251);
        Image image;
        image.initWithRawData(std::move(rgba), 256, 256);
        image.savePng(file.string(), true);
    }
    HeadlessGLContext context;
    std::filesystem::path path;
    std::string text;
};

// Built on the first call, which both benchmarks make outside their timed sections.
const BenchFolder& folder() {
    static BenchFolder instance;
    return instance;
}

void loadLikeAScreen(const std::string& file) {
    LoadedScene scene = SceneReader::createScene(file);
    // The root must have its new size before the layout: the panels stretch to its width, here 720
    // instead of the file's 640.
    scene.root->setContentSize({720, 1280});
    layoutChildren(scene.root);
    if (scene.timeline) {
        scene.timeline->startWithTarget(scene.root);
        scene.timeline->gotoFrameAndPause(0);
    }
    benchmark::DoNotOptimize(scene.root);
    // Releases the tree within the timed load; no main loop runs here, so without this the trees
    // of all iterations would pile up.
    AutoreleasePool::getInstance()->clear();
}

void BM_LoadSceneCold(benchmark::State& state) {
    int fileIndex = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = folder().write("cold" + std::to_string(fileIndex++) + ".csb");
        // Drops the pictures left by the previous iteration, so that each timed load decodes and
        // uploads all nine again.
        TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
        loadLikeAScreen(file);
    }
}

void BM_LoadSceneWarm(benchmark::State& state) {
    const std::string file = folder().write("warm.csb");
    // This untimed load fills the texture cache, which keeps the pictures after the tree is gone.
    loadLikeAScreen(file);
    for (auto _ : state)
        loadLikeAScreen(file);
}

}  // namespace

BENCHMARK(BM_LoadSceneCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneWarm)->Unit(benchmark::kMillisecond);
