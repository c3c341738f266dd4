// Building blocks for sound recipes: oscillators and noise shaped by envelopes, and a small
// step notation for looping tunes. Everything is mono at assetgen::kSampleRate.
#pragma once

#include <string>

#include "Registry.h"

namespace synth {

using assetgen::Sound;

enum class Wave { Sine, Triangle, Square, Saw };

Sound silence(double seconds);
// Adds part into target starting at the given time, growing target when needed.
void mixInto(Sound& target, const Sound& part, double atSeconds, double gain = 1.0);
// Scales so that the loudest sample reaches peak.
void normalise(Sound& sound, double peak = 0.9);

// A tone gliding exponentially from startHz to endHz, with a short attack and a decay to
// silence over its length.
Sound tone(Wave wave, double startHz, double endHz, double seconds, double attack = 0.005);
// A bell: a sine with two inharmonic partials and a long exponential decay.
Sound chime(double hz, double seconds);
// White noise through a low-pass filter whose cutoff moves from startHz to endHz; the loudness
// swells in and fades out.
Sound filteredNoise(double seconds, double startHz, double endHz, double swell = 0.3);

// Ready-made effects.
Sound pop();
Sound click();
Sound whoosh(double seconds, bool rising);
Sound pour(double seconds);
Sound sizzle(double seconds);
Sound sparkleRun(double baseHz, int notes, double spacing);

// A loop made of a lead melody, a bass line and a soft beat.
// Step notation: one token per half beat; "C5", "F#4", "Bb3" start a note, "-" holds the
// previous note, "." is a rest, "|" is ignored and only helps the eye.
struct Tune {
    double beatsPerMinute;
    std::string melody;
    std::string bass;
    Wave lead = Wave::Triangle;
    bool beat = true;
};
Sound tune(const Tune& tune);

}  // namespace synth
