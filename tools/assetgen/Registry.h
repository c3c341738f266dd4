// Recipes register themselves under the pack path of the file they make. Each recipe file
// is linked into its own generator program, so the registry holds one screen's assets.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// What a picture recipe draws on: a cairo context on a transparent surface of the
// registered size, with y pointing down as usual in cairo.
struct Canvas {
    cairo_t* cr;
    double width;
    double height;
};

// Mono samples in -1..1 at kSampleRate.
struct Sound {
    std::vector<float> samples;
};
inline constexpr int kSampleRate = 44100;

using DrawFunction = std::function<void(const Canvas&)>;
using SynthFunction = std::function<Sound()>;

struct PictureRecipe {
    std::string path;
    int width;
    int height;
    DrawFunction draw;
};

struct SoundRecipe {
    std::string path;
    SynthFunction synth;
};

bool addPicture(std::string path, int width, int height, DrawFunction draw);
bool addSound(std::string path, SynthFunction synth);

const std::vector<PictureRecipe>& pictures();
const std::vector<SoundRecipe>& sounds();

}  // namespace assetgen

#define ASSETGEN_CONCAT_INNER(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT_INNER(a, b)

#define ASSETGEN_PICTURE(path, width, height, fn)                        \
    static void fn(const assetgen::Canvas& canvas);                      \
    [[maybe_unused]] static const bool ASSETGEN_CONCAT(fn, Registered) = \
        assetgen::addPicture(path, width, height, fn);                   \
    static void fn(const assetgen::Canvas& canvas)

#define ASSETGEN_SOUND(path, fn)                                         \
    static assetgen::Sound fn();                                         \
    [[maybe_unused]] static const bool ASSETGEN_CONCAT(fn, Registered) = \
        assetgen::addSound(path, fn);                                    \
    static assetgen::Sound fn()

#define ASSETGEN_FAMILY(fn)                                                    \
    static bool fn();                                                          \
    [[maybe_unused]] static const bool ASSETGEN_CONCAT(fn, Registered) = fn(); \
    static bool fn()

// PICTURE("kelvra/png/x.png", 200, 100) { draw on canvas.cr ... }
#define PICTURE(path, width, height) \
    ASSETGEN_PICTURE(path, width, height, ASSETGEN_CONCAT(drawPicture, __LINE__))

// SOUND("kelvra/sound/x.mp3") { return Sound{...}; }
#define SOUND(path) ASSETGEN_SOUND(path, ASSETGEN_CONCAT(synthSound, __LINE__))

// For numbered series: ASSET_FAMILY { for (...) addPicture(...); return true; }
#define ASSET_FAMILY ASSETGEN_FAMILY(ASSETGEN_CONCAT(registerFamily, __LINE__))
