// Sounds of the shared audio players: the cake line's effects, the studio screens' effects
// and the music of the making steps and the party screen.
#include <cmath>

#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

namespace {

const double kTwoPi = 6.283185307179586;

// A steady tone with no decay, for loops that must sound the same at both ends: whole
// cycles only, so the loop point does not click.
Sound steadyHum(double hz, double seconds, double wobbleHz) {
    Sound sound = silence(std::round(seconds * hz) / hz);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double time = double(i) / assetgen::kSampleRate;
        const double wobble = 1.0 + 0.15 * std::sin(kTwoPi * wobbleHz * time);
        sound.samples[i] =
            float(wobble * (std::sin(kTwoPi * hz * time) + 0.4 * std::sin(kTwoPi * 2 * hz * time)));
    }
    normalise(sound, 0.5);
    return sound;
}

// Short dry bursts, like teeth in a biscuit or an eggshell giving way.
Sound crunches(int count, double spacing, double brightHz) {
    Sound sound;
    for (int i = 0; i < count; ++i)
        mixInto(sound, filteredNoise(0.05, brightHz, brightHz * 0.4, 0.1), i * spacing,
                1.0 - 0.2 * i);
    normalise(sound);
    return sound;
}

// Notes of `hz` struck one after another.
Sound chimes(std::initializer_list<double> hz, double spacing, double ring) {
    Sound sound;
    double at = 0;
    for (double note : hz) {
        mixInto(sound, chime(note, ring), at, 0.7);
        at += spacing;
    }
    normalise(sound);
    return sound;
}

// Many tiny grains over `seconds`, like sugar or sprinkles falling.
Sound grains(double seconds, double perSecond, double brightHz) {
    Sound sound = filteredNoise(seconds, brightHz * 0.5, brightHz * 0.4, 0.2);
    for (double at = 0.01; at < seconds - 0.02; at += 1.0 / perSecond)
        mixInto(sound, filteredNoise(0.008, brightHz, brightHz, 0.5),
                at + 0.3 / perSecond * std::sin(at * 37.0), 0.9);
    normalise(sound, 0.7);
    return sound;
}

Sound withThud(Sound sound, double at, double gain) {
    mixInto(sound, tone(Wave::Sine, 140, 45, 0.25, 0.002), at, gain);
    normalise(sound);
    return sound;
}

}  // namespace

// ---- The cake line (AudioHelp) ---------------------------------------------------------

SOUND("kelvra/sound/select.mp3") {
    Sound sound = tone(Wave::Sine, 1320, 1760, 0.09, 0.002);
    mixInto(sound, click(), 0, 0.5);
    normalise(sound, 0.8);
    return sound;
}

// A wooden knock rather than the studio screens' bubbly pop.
SOUND("kelvra/sound/button_general.mp3") {
    Sound sound = tone(Wave::Triangle, 720, 480, 0.09, 0.001);
    mixInto(sound, filteredNoise(0.02, 3000, 1200, 0.2), 0, 0.4);
    normalise(sound, 0.8);
    return sound;
}

SOUND("kelvra/sound/choose.mp3") {
    return chimes({880, 1109, 1319}, 0.08, 0.5);
}

SOUND("kelvra/sound/crack egg.mp3") {
    Sound sound = crunches(2, 0.07, 7000);
    // The egg's contents dropping into the bowl.
    mixInto(sound, tone(Wave::Sine, 620, 260, 0.18, 0.004), 0.25, 0.6);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/add sugar.mp3") {
    return grains(1.2, 90, 9000);
}

// Looped while the carton pours.
SOUND("kelvra/sound/add milk.mp3") {
    return pour(2.0);
}

SOUND("kelvra/sound/pour ice.mp3") {
    Sound sound = filteredNoise(0.9, 1500, 800, 0.2);
    const double clinks[][2] = {{3136, 0.02}, {2637, 0.15}, {3520, 0.27},
                                {2794, 0.41}, {3951, 0.52}, {2349, 0.66}};
    for (const auto& [hz, at] : clinks)
        mixInto(sound, chime(hz, 0.2), at, 0.6);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/drop_oil.mp3") {
    Sound sound = tone(Wave::Sine, 420, 140, 0.35, 0.01);
    mixInto(sound, tone(Wave::Sine, 300, 110, 0.25, 0.01), 0.28, 0.7);
    mixInto(sound, filteredNoise(0.08, 1200, 400, 0.3), 0.3, 0.3);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/stir the batter.mp3") {
    Sound sound;
    // Four rounds of the whisk, each a swell of thick, wet noise.
    for (int round = 0; round < 4; ++round)
        mixInto(sound, filteredNoise(0.55, 350, 900, 0.45), round * 0.5, 1.0);
    normalise(sound, 0.7);
    return sound;
}

SOUND("kelvra/sound/add.mp3") {
    Sound sound = tone(Wave::Sine, 320, 120, 0.22, 0.003);
    mixInto(sound, pop(), 0.02, 0.5);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/swish.mp3") {
    return filteredNoise(0.3, 600, 7000, 0.5);
}

// The reward stars: a sparkling run under a short fanfare.
SOUND("kelvra/sound/all star .mp3") {
    Sound sound = sparkleRun(784, 7, 0.08);
    mixInto(sound, chimes({523, 659, 784, 1047}, 0.12, 0.8), 0.0, 0.6);
    normalise(sound);
    return sound;
}

// Looped while the cake bakes: the oven's hum with a faint crackle.
SOUND("kelvra/sound/baking.mp3") {
    Sound sound = steadyHum(110, 3.0, 0.5);
    mixInto(sound, sizzle(sound.samples.size() / double(assetgen::kSampleRate)), 0, 0.15);
    normalise(sound, 0.6);
    return sound;
}

// The oven timer.
SOUND("kelvra/sound/baking ok.mp3") {
    return chimes({2093, 2093}, 0.35, 1.0);
}

SOUND("kelvra/sound/oven_open.mp3") {
    Sound sound = tone(Wave::Saw, 170, 260, 0.45, 0.05);
    mixInto(sound, click(), 0, 0.6);
    normalise(sound, 0.7);
    return sound;
}

SOUND("kelvra/sound/oven_closedoor.mp3") {
    Sound sound = filteredNoise(0.12, 1500, 300, 0.1);
    return withThud(sound, 0.0, 1.0);
}

SOUND("kelvra/sound/banner drop.mp3") {
    return withThud(tone(Wave::Sine, 1500, 500, 0.45, 0.01), 0.42, 0.9);
}

SOUND("kelvra/sound/reset.mp3") {
    Sound sound = whoosh(0.4, false);
    mixInto(sound, chimes({1047, 784, 523}, 0.07, 0.35), 0.1, 0.6);
    normalise(sound);
    return sound;
}

// A decoration vanishing in a puff.
SOUND("kelvra/sound/delete.mp3") {
    Sound sound = filteredNoise(0.3, 5000, 400, 0.15);
    mixInto(sound, tone(Wave::Sine, 500, 180, 0.15, 0.002), 0.02, 0.6);
    normalise(sound);
    return sound;
}

// ---- The studio screens (SoundPlayer) --------------------------------------------------

SOUND("kelvra/sound/general/button_general.mp3") {
    return pop();
}

// Heavier than the home screen's fly-in: the ingredient lands with a bright ring.
SOUND("kelvra/sound/general/ingredients_fly_in.mp3") {
    Sound sound = whoosh(0.35, true);
    mixInto(sound, chime(2093, 0.35), 0.25, 0.6);
    mixInto(sound, tone(Wave::Sine, 260, 120, 0.12, 0.002), 0.3, 0.4);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/next.mp3") {
    return chimes({1047, 1568}, 0.1, 0.45);
}

SOUND("kelvra/sound/category_selection_1.mp3") {
    Sound sound = tone(Wave::Triangle, 988, 988, 0.15, 0.002);
    mixInto(sound, click(), 0, 0.4);
    normalise(sound, 0.8);
    return sound;
}

// A marimba-like pair instead of the single tick of the other tabs.
SOUND("kelvra/sound/other/category_selection_1.mp3") {
    Sound sound = tone(Wave::Sine, 659, 659, 0.18, 0.001);
    mixInto(sound, tone(Wave::Sine, 880, 880, 0.2, 0.001), 0.07, 0.8);
    normalise(sound, 0.8);
    return sound;
}

// A quick rewind.
SOUND("kelvra/sound/UI/reset.mp3") {
    return tone(Wave::Saw, 1400, 280, 0.3, 0.005);
}

// Bubbles popping back down the scale.
SOUND("kelvra/sound/Sound/reset.mp3") {
    Sound sound;
    const double bubbles[] = {1200, 950, 760, 600};
    for (int i = 0; i < 4; ++i)
        mixInto(sound, tone(Wave::Sine, bubbles[i] * 0.6, bubbles[i], 0.08, 0.002), i * 0.07);
    normalise(sound, 0.8);
    return sound;
}

SOUND("kelvra/sound/general/draw_success.mp3") {
    return sparkleRun(1047, 5, 0.06);
}

// "Ta-da": a bright chord struck at once.
SOUND("kelvra/sound/other/draw_success.mp3") {
    Sound sound = chime(523, 1.0);
    mixInto(sound, chime(659, 1.0), 0.0, 0.9);
    mixInto(sound, chime(784, 1.0), 0.0, 0.8);
    mixInto(sound, chime(1047, 1.0), 0.12, 0.7);
    normalise(sound);
    return sound;
}

// A page of notes turning.
SOUND("kelvra/sound/note_swish.mp3") {
    return filteredNoise(0.28, 2000, 6500, 0.35);
}

SOUND("kelvra/sound/eat.mp3") {
    return crunches(3, 0.09, 4000);
}

SOUND("kelvra/sound/camera.mp3") {
    Sound sound = click();
    mixInto(sound, filteredNoise(0.07, 6000, 2500, 0.15), 0.02, 0.7);
    mixInto(sound, click(), 0.11, 0.8);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/general/pop_up_open.mp3") {
    Sound sound = tone(Wave::Sine, 300, 900, 0.16, 0.004);
    mixInto(sound, pop(), 0.13, 0.6);
    normalise(sound);
    return sound;
}

// ---- Music (looped) ----------------------------------------------------------------------

// The making steps: a busy kitchen tune in G major, about 33 s.
SOUND("kelvra/sound/make stage.mp3") {
    const std::string a =
        "G4 - B4 D5 | G5 - D5 - | E5 - C5 E5 | D5 - - - | "
        "C5 - E5 C5 | B4 - G4 B4 | A4 - F#4 A4 | G4 - - - | ";
    const std::string b =
        "D5 - D5 E5 | F#5 - D5 - | G5 - E5 - | D5 - B4 - | "
        "C5 - C5 D5 | E5 - C5 - | B4 - A4 - | G4 - - . | ";
    const std::string bassA =
        "G2 - D3 - | G2 - D3 - | C3 - G2 - | D3 - A2 - | "
        "C3 - G2 - | G2 - D3 - | D3 - A2 - | G2 - D3 - | ";
    const std::string bassB =
        "D3 - A2 - | D3 - A2 - | E3 - B2 - | G2 - D3 - | "
        "C3 - G2 - | C3 - G2 - | D3 - A2 - | G2 - G2 - | ";
    return tune({.beatsPerMinute = 116,
                 .melody = a + b + a + b,
                 .bass = bassA + bassB + bassA + bassB,
                 .lead = Wave::Triangle});
}

// The party of all three foods: fast and bright in A major, about 34 s.
SOUND("kelvra/sound/rock-that-party.mp3") {
    const std::string verse =
        "A4 A4 C#5 E5 | A5 - E5 - | F#5 F#5 E5 C#5 | E5 - - - | "
        "D5 D5 F#5 A5 | G#5 - E5 - | B4 C#5 D5 B4 | A4 - - - | ";
    const std::string chorus =
        "E5 - A5 - | G#5 - E5 - | F#5 - D5 - | E5 - C#5 - | "
        "D5 - F#5 - | E5 - C#5 - | B4 - G#4 B4 | A4 - - . | ";
    const std::string bassVerse =
        "A2 A2 E3 A2 | A2 A2 E3 A2 | D3 D3 A2 D3 | E3 E3 B2 E3 | "
        "D3 D3 A2 D3 | E3 E3 B2 E3 | E3 E3 B2 E3 | A2 A2 E3 A2 | ";
    const std::string bassChorus =
        "A2 - E3 - | E3 - B2 - | D3 - A2 - | A2 - E3 - | "
        "D3 - A2 - | A2 - E3 - | E3 - B2 - | A2 - E3 - | ";
    return tune({.beatsPerMinute = 140,
                 .melody = verse + chorus + verse + chorus + chorus,
                 .bass = bassVerse + bassChorus + bassVerse + bassChorus + bassChorus,
                 .lead = Wave::Square});
}
