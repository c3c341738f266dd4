/*
 * Builds sounds as arrays of float samples computed from formulas. Silence sets the length, the
 * oscillator, chime and noise functions fill it sample by sample, and mixInto layers the results.
 * Mixing only adds and never limits, so normalise belongs after the last layer. For music, tune
 * has each voice parse its notation into steps and renders one note per step, then adds the beat,
 * trims and levels. No state is kept between calls, so equal arguments give equal samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds down, and counts negative times as zero, so a negative start in mixInto lands at the
// beginning.
size_t sampleCount(double seconds) {
    return size_t(std::max(0.0, seconds) * assetgen::kSampleRate);
}

double oscillator(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * cycle);
        case Wave::Triangle:
            return 1 - 4 * std::abs(cycle - 0.5);
        case Wave::Square:
            return cycle < 0.5 ? 0.6 : -0.6;
        case Wave::Saw:
            return 2 * cycle - 1;
    }
    return 0;
}

// Every recipe seeds its own generator: the pack must come out the same on every build,
// whichever thread makes which file.
std::mt19937 seededRandom() {
    return std::mt19937(20261223);
}

// Share of the gap to the new input that a one-pole filter closes per sample: 0 at 0 Hz, nearing 1
// as the cutoff rises.
double lowPassCoefficient(double hz) {
    return 1 - std::exp(-kTwoPi * hz / assetgen::kSampleRate);
}

}  // namespace

Sound silence(double seconds) {
    return Sound{std::vector<float>(sampleCount(seconds), 0.0f)};
}

void mixInto(Sound& target, const Sound& part, double atSeconds, double gain) {
    const size_t start = sampleCount(atSeconds);
    if (target.samples.size() < start + part.samples.size()) {
        target.samples.resize(start + part.samples.size(), 0.0f);
    }
    for (size_t i = 0; i < part.samples.size(); ++i) {
        target.samples[start + i] += float(part.samples[i] * gain);
    }
}

void normalise(Sound& sound, double peak) {
    float loudest = 0;
    for (float sample : sound.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // An empty or all-zero sound stays as it is; dividing by its peak would fill it with NaN.
    if (loudest > 0) {
        for (float& sample : sound.samples) {
            sample = float(sample * peak / loudest);
        }
    }
}

Sound tone(Wave wave, double startHz, double endHz, double seconds, double attack) {
    Sound sound = silence(seconds);
    const size_t count = sound.samples.size();
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / count;
        // Equal times give equal pitch ratios: 240 to 120 Hz passes about 170 Hz halfway, not 180.
        // Both frequencies must be above zero.
        const double hz = startHz * std::pow(endHz / startHz, t);
        // Summing the phase keeps the wave continuous while the pitch moves; multiplying the
        // current hz by the elapsed time would bend the glide.
        phase += hz / assetgen::kSampleRate;
        const double time = double(i) / assetgen::kSampleRate;
        const double envelope = std::min(1.0, time / attack) * std::pow(1 - t, 1.5);
        sound.samples[i] = float(oscillator(wave, phase) * envelope);
    }
    return sound;
}

Sound chime(double hz, double seconds) {
    Sound sound = silence(seconds);
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.15}};
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double time = double(i) / assetgen::kSampleRate;
        double value = 0;
        for (const auto& [ratio, level] : partials) {
            // Higher partials fade faster: after half a second the base is at about 0.14 of its
            // start, the 2.76 partial at 0.004 of its own.
            value += level * std::sin(kTwoPi * hz * ratio * time) * std::exp(-time * 4 * ratio);
        }
        sound.samples[i] = float(value * std::min(1.0, time / 0.002));
    }
    return sound;
}

Sound filteredNoise(double seconds, double startHz, double endHz, double swell) {
    Sound sound = silence(seconds);
    const size_t count = sound.samples.size();
    std::mt19937 random = seededRandom();
    std::uniform_real_distribution<double> white(-1, 1);
    double state = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / count;
        state +=
            lowPassCoefficient(startHz * std::pow(endHz / startHz, t)) * (white(random) - state);
        // Swell is a fraction of the length: 0.3 rises over the first 30% and falls over the last
        // 30%. With 0 the first sample computes 0/0, and std::min then returns its first argument,
        // so 1.0 must stay first for a flat envelope.
        const double envelope = std::min(1.0, t / swell) * std::min(1.0, (1 - t) / swell);
        sound.samples[i] = float(state * envelope);
    }
    // A low cutoff leaves much weaker noise, so levelling here makes a gain in mixInto mean the
    // same for any cutoff.
    normalise(sound, 0.8);
    return sound;
}

Sound pop() {
    Sound sound = tone(Wave::Sine, 900, 220, 0.12, 0.001);
    mixInto(sound, filteredNoise(0.03, 4000, 1500, 0.1), 0, 0.3);
    normalise(sound);
    return sound;
}

Sound click() {
    Sound sound = tone(Wave::Square, 1800, 1200, 0.035, 0.0005);
    mixInto(sound, tone(Wave::Sine, 600, 500, 0.05, 0.0005), 0, 0.5);
    normalise(sound, 0.7);
    return sound;
}

Sound whoosh(double seconds, bool rising) {
    return rising ? filteredNoise(seconds, 300, 5000, 0.6) : filteredNoise(seconds, 5000, 300, 0.2);
}

// Low noise with a slow wobble for the stream, plus bubbles of rising pitch.
Sound pour(double seconds) {
    Sound sound = filteredNoise(seconds, 700, 500, 0.15);
    std::mt19937 random = seededRandom();
    std::uniform_real_distribution<double> pitch(350, 800);
    // Bubbles last 0.06 s and start more than 0.1 s before the end, so they never lengthen the
    // sound, which matters when it is looped.
    for (double at = 0.05; at < seconds - 0.1; at += 0.09) {
        const double hz = pitch(random);
        mixInto(sound, tone(Wave::Sine, hz, hz * 1.8, 0.06, 0.004), at, 0.25);
    }
    normalise(sound, 0.8);
    return sound;
}

Sound sizzle(double seconds) {
    Sound sound = filteredNoise(seconds, 9000, 7000, 0.1);
    std::mt19937 random = seededRandom();
    // The latest start leaves room for a 0.012 s crackle, so the length holds. Seconds must exceed
    // 0.02 for a valid range.
    std::uniform_real_distribution<double> when(0, seconds - 0.02);
    for (int crackle = 0; crackle < int(seconds * 30); ++crackle) {
        mixInto(sound, filteredNoise(0.012, 6000, 3000, 0.3), when(random), 0.8);
    }
    normalise(sound, 0.7);
    return sound;
}

Sound sparkleRun(double baseHz, int notes, double spacing) {
    Sound sound;
    const int steps[] = {0, 4, 7, 12, 16, 19, 24};
    for (int i = 0; i < notes; ++i) {
        // The integer division i / 7 is deliberate: it adds a whole octave for each full pass
        // through the table. Note 3 is 12 semitones up, twice baseHz.
        const double hz = baseHz * std::pow(2.0, steps[i % 7] / 12.0 + i / 7);
        mixInto(sound, chime(hz, 0.6), i * spacing, 0.6);
    }
    normalise(sound);
    return sound;
}

namespace {

struct Step {
    int midi;  // -1 for a rest
    // In half beats, at least 1; each "-" adds one.
    int length;
};

int midiNumber(const std::string& token) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = token.at(0);
    if (letter < 'A' || letter > 'G') {
        throw std::invalid_argument("bad note " + token);
    }
    int semitone = semitones[letter - 'A'];
    size_t at = 1;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b')) {
        semitone += token[at] == '#' ? 1 : -1;
        ++at;
    }
    // C5 gives 12 * 6 + 0 = 72 and Bb3 gives 12 * 4 + 10 = 58. A missing octave makes std::stoi
    // throw.
    return 12 * (std::stoi(token.substr(at)) + 1) + semitone;
}

std::vector<Step> parseSteps(const std::string& notation) {
    std::vector<Step> steps;
    std::istringstream words(notation);
    std::string token;
    while (words >> token) {
        if (token == "|") {
            continue;
        }
        // A hold also lengthens a rest and carries across "|". A leading "-" has nothing to extend
        // and falls through to midiNumber, which throws.
        if (token == "-" && !steps.empty()) {
            ++steps.back().length;
        } else {
            steps.push_back({token == "." ? -1 : midiNumber(token), 1});
        }
    }
    return steps;
}

int totalSteps(const std::string& notation) {
    int total = 0;
    for (const Step& step : parseSteps(notation)) {
        total += step.length;
    }
    return total;
}

// Equal temperament from A4, number 69, at 440 Hz; 12 numbers up doubles the frequency.
double midiHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A played note: the wave with a gentle vibrato, quick attack, held, then released.
Sound note(Wave wave, double hz, double seconds) {
    Sound sound = silence(seconds);
    // Short notes release over 30% of their length, so the fade never takes up the whole note:
    // 0.25 s gives 0.075 s.
    const double release = std::min(0.08, seconds * 0.3);
    double phase = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double time = double(i) / assetgen::kSampleRate;
        phase += hz * (1 + 0.004 * std::sin(kTwoPi * 5.5 * time)) / assetgen::kSampleRate;
        const double envelope = std::min(1.0, time / 0.01) *
                                std::min(1.0, (seconds - time) / release) *
                                (0.75 + 0.25 * std::exp(-time * 6));
        sound.samples[i] = float(oscillator(wave, phase) * envelope);
    }
    return sound;
}

Sound voice(const std::string& notation, Wave wave, double stepSeconds) {
    Sound sound;
    int position = 0;
    for (const Step& step : parseSteps(notation)) {
        if (step.midi >= 0) {
            mixInto(sound, note(wave, midiHz(step.midi), step.length * stepSeconds),
                    position * stepSeconds);
        }
        // Rests advance the position too, which keeps later notes in time.
        position += step.length;
    }
    // Pads the end, since a closing rest adds no samples of its own.
    mixInto(sound, silence(totalSteps(notation) * stepSeconds), 0);
    return sound;
}

Sound kick() {
    return tone(Wave::Sine, 150, 45, 0.18, 0.002);
}
Sound hat() {
    return filteredNoise(0.05, 8000, 6000, 0.05);
}

}  // namespace

Sound tune(const Tune& tune) {
    // A step is half a beat: 120 beats per minute gives 0.25 s, so 32 steps last 8 s.
    const double stepSeconds = 30.0 / tune.beatsPerMinute;
    Sound music = voice(tune.melody, tune.lead, stepSeconds);
    mixInto(music, voice(tune.bass, Wave::Sine, stepSeconds), 0, 0.7);
    if (tune.beat) {
        const size_t steps = music.samples.size() / sampleCount(stepSeconds);
        for (size_t step = 0; step < steps; ++step) {
            // Even steps fall on the beat and get the kick; odd ones, between beats, get the
            // quieter hat.
            mixInto(music, step % 2 == 0 ? kick() : hat(), step * stepSeconds,
                    step % 2 == 0 ? 0.5 : 0.12);
        }
    }
    // A loop must end where it started: trim whatever the last beat left ringing.
    music.samples.resize(sampleCount(totalSteps(tune.melody) * stepSeconds));
    // Levelled after the trim, so only samples that stay in the loop set the peak. The melody
    // alone fixes the length: a longer bass is cut.
    normalise(music, 0.85);
    return music;
}

}  // namespace synth
