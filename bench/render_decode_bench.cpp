// Screen-entry cost of a picture: decoding a 768x1136 PNG (with alpha) and a JPEG of that
// size, with the decoders the engine uses (libpng, libjpeg-turbo) against stb_image.
//
// Run: ./bench_render_decode_bench
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Image.h"

using namespace engine;

namespace {

// A synthetic RGBA picture is made once, written to a temporary file by Image and read back as
// compressed bytes, and these bytes are what the timed loops decode. The bytes for each format sit
// in a function-local static, filled by whichever benchmark asks first, so encoding stays outside
// the timing. Both decoders of a format therefore work on identical input, straight from memory,
// with no file access in the loop.
constexpr int WIDTH = 768;
constexpr int HEIGHT = 1136;

// Something like a game picture: smooth shading, hard-edged shapes, a little grain, and a
// transparent surround.
std::vector<uint8_t> picturePixels() {
    // The fixed seed gives the same grain, and so the same compressed size, on each run with the
    // same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    std::vector<uint8_t> rgba(size_t(WIDTH) * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            float dx = (x - WIDTH / 2.0f) / (WIDTH / 2.0f),
                  dy = (y - HEIGHT / 2.0f) / (HEIGHT / 2.0f);
            float r = std::sqrt(dx * dx + dy * dy);
            // Diagonal bands 40 pixels wide: x + y = 39 is in a stripe, 40 is not, 80 is again.
            bool stripe = ((x + y) / 40) % 2 == 0;
            uint8_t* p = &rgba[(size_t(y) * WIDTH + size_t(x)) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(180 + 60 * dx + grain(random), 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(
                std::clamp((stripe ? 140 : 90) + 50 * dy + grain(random), 0.0f, 255.0f));
            p[2] = static_cast<uint8_t>(std::clamp(70 + 100 * r + grain(random), 0.0f, 255.0f));
            // Opaque up to r = 0.575 (0.425 * 600 = 255), then fading to fully transparent at r =
            // 1; the corners, where r is about 1.41, are clamped to 0.
            p[3] = static_cast<uint8_t>(std::clamp((1.0f - r) * 600.0f, 0.0f, 255.0f));
        }
    }
    return rgba;
}

std::vector<uint8_t> encoded(const std::string& extension) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/render_decode_bench" + extension;
    Image image;
    image.initWithRawData(picturePixels(), WIDTH, HEIGHT);
    image.saveToFile(path, true);
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

const std::vector<uint8_t>& pngBytes() {
    static const std::vector<uint8_t> bytes = encoded(".png");
    return bytes;
}

const std::vector<uint8_t>& jpegBytes() {
    static const std::vector<uint8_t> bytes = encoded(".jpg");
    return bytes;
}

void decodeWithEngine(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        // Declared inside the loop so that each iteration also pays for allocating and freeing the
        // pixels, as the stb_image loop does.
        Image image;
        if (!image.initWithImageData(bytes.data(), bytes.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getData());
    }
    state.counters["file_KB"] = double(bytes.size()) / 1024.0;
}

void decodeWithStb(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        // The final 4 asks for RGBA output whatever the file holds, so a JPEG is expanded to four
        // channels too.
        stbi_uc* pixels =
            stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
        if (!pixels)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.counters["file_KB"] = double(bytes.size()) / 1024.0;
}

void PngLibpng(benchmark::State& state) {
    decodeWithEngine(state, pngBytes());
}
void PngStb(benchmark::State& state) {
    decodeWithStb(state, pngBytes());
}
void JpegLibjpegTurbo(benchmark::State& state) {
    decodeWithEngine(state, jpegBytes());
}
void JpegStb(benchmark::State& state) {
    decodeWithStb(state, jpegBytes());
}
BENCHMARK(PngLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngStb)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegLibjpegTurbo)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegStb)->Unit(benchmark::kMillisecond);

}  // namespace
