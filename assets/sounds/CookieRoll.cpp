// The rolling pin's loop: a soft wooden rumble that swells and ebbs twice a second and is
// silent at both ends, so it loops without a click.
#include <cmath>

#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

SOUND("kelvra/sound/cookies/rolling pin.mp3") {
    constexpr double kTwoPi = 6.283185307179586;
    Sound sound = filteredNoise(1.0, 260, 260, 0.0);
    mixInto(sound, filteredNoise(1.0, 900, 900, 0.0), 0.0, 0.2);
    const size_t count = sound.samples.size();
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / count;
        sound.samples[i] *= float(0.5 - 0.5 * std::cos(2 * kTwoPi * t));
    }
    normalise(sound, 0.6);
    return sound;
}
