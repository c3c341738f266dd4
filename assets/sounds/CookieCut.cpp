// The cutting table's own sound: a cutter pressed into the dough.
#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

// A soft press into the dough with a small sparkle as the cookie comes free.
SOUND("kelvra/sound/cookies/cutter stamp.mp3") {
    Sound sound = tone(Wave::Sine, 240, 120, 0.16);
    mixInto(sound, filteredNoise(0.14, 700, 250, 0.4), 0.0, 0.5);
    mixInto(sound, sparkleRun(1320, 2, 0.06), 0.12, 0.35);
    normalise(sound, 0.8);
    return sound;
}
