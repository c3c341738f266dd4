// Sounds of the flavour row and the dough table: the cookie pick, flour, vanilla and butter
// going in, the bowl's plop after each pour, the stirring loop and the dough-ready chime.
#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

SOUND("kelvra/sound/cookies/choose cookie.mp3") {
    Sound sound = sparkleRun(880, 3, 0.07);
    mixInto(sound, pop(), 0.0, 0.6);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/cookies/plop.mp3") {
    Sound sound = tone(Wave::Sine, 420, 160, 0.18);
    mixInto(sound, filteredNoise(0.08, 900, 300), 0.0, 0.3);
    normalise(sound, 0.8);
    return sound;
}

// A soft powdery hiss, quieter than a pour of milk.
SOUND("kelvra/sound/cookies/pour flour.mp3") {
    Sound sound = filteredNoise(1.4, 2500, 1200, 0.4);
    normalise(sound, 0.6);
    return sound;
}

SOUND("kelvra/sound/cookies/vanilla drip.mp3") {
    Sound sound = silence(0.6);
    for (int drop = 0; drop < 3; ++drop)
        mixInto(sound, tone(Wave::Sine, 1400 - drop * 150, 500, 0.09), drop * 0.18);
    normalise(sound, 0.8);
    return sound;
}

SOUND("kelvra/sound/cookies/butter plop.mp3") {
    Sound sound = tone(Wave::Sine, 260, 90, 0.22);
    mixInto(sound, filteredNoise(0.12, 600, 200), 0.02, 0.5);
    normalise(sound);
    return sound;
}

// Loops while the spoon moves: a thick squelch every half second.
SOUND("kelvra/sound/cookies/stir dough.mp3") {
    Sound sound = silence(1.0);
    for (int turn = 0; turn < 2; ++turn) {
        mixInto(sound, filteredNoise(0.35, 500, 250, 0.5), turn * 0.5, 0.8);
        mixInto(sound, tone(Wave::Sine, 180, 120, 0.2), turn * 0.5 + 0.1, 0.3);
    }
    normalise(sound, 0.7);
    return sound;
}

SOUND("kelvra/sound/cookies/dough ready.mp3") {
    Sound sound = sparkleRun(660, 5, 0.09);
    mixInto(sound, chime(1320, 0.8), 0.45, 0.6);
    normalise(sound);
    return sound;
}
