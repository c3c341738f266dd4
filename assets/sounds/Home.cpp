// Music and effects of the loading and home screens.
#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

// Played from the loading screen on: a bouncy tune in C major, about 15 s long.
SOUND("kelvra/sound/Kids Fun.mp3") {
    const std::string verse =
        "C5 - E5 G5 | A5 - G5 - | E5 - C5 D5 | E5 - - - | "
        "F5 - A5 F5 | G5 - E5 - | D5 - B4 D5 | C5 - - - | ";
    const std::string bass =
        "C3 - G2 - | F2 - G2 - | A2 - E2 - | C3 - G2 - | "
        "F2 - C3 - | C3 - A2 - | G2 - G2 - | C3 - G2 - | ";
    // A livelier middle part so that the loop does not repeat every few seconds.
    const std::string bridge =
        "A5 - A5 G5 | F5 - A5 - | G5 - G5 F5 | E5 - G5 - | "
        "F5 - F5 E5 | D5 - F5 - | E5 - D5 - | G5 - - - | ";
    const std::string bridgeBass =
        "F2 - C3 - | F2 - C3 - | C3 - G2 - | C3 - G2 - | "
        "D3 - A2 - | D3 - A2 - | G2 - D3 - | G2 - D3 - | ";
    return tune({.beatsPerMinute = 132,
                 .melody = verse + verse + bridge + verse,
                 .bass = bass + bass + bridgeBass + bass,
                 .lead = Wave::Square});
}

// The home screen's gentler tune in F major.
SOUND("kelvra/sound/start page.mp3") {
    const std::string melody =
        "F5 - - A5 | C6 - A5 - | Bb5 - G5 - | A5 - - - | "
        "G5 - - Bb5 | A5 - F5 - | G5 - E5 - | F5 - - - | ";
    const std::string bass =
        "F3 - C3 - | F3 - C3 - | G2 - D3 - | F3 - C3 - | "
        "C3 - G2 - | F3 - C3 - | C3 - G2 - | F3 - C3 - | ";
    // A middle part that climbs before the tune comes home.
    const std::string bridge =
        "D6 - C6 - | Bb5 - A5 - | G5 - A5 Bb5 | C6 - - - | "
        "Bb5 - A5 - | G5 - F5 - | E5 - G5 - | C6 - - - | ";
    const std::string bridgeBass =
        "Bb2 - F3 - | Bb2 - F3 - | C3 - G2 - | F3 - C3 - | "
        "G2 - D3 - | C3 - G2 - | C3 - G2 - | C3 - G2 - | ";
    return tune({.beatsPerMinute = 104,
                 .melody = melody + bridge + melody,
                 .bass = bass + bridgeBass + bass});
}

SOUND("kelvra/sound/ingredients_fly_in.mp3") {
    Sound sound = whoosh(0.45, true);
    mixInto(sound, chime(1568, 0.4), 0.3, 0.5);
    normalise(sound);
    return sound;
}

SOUND("kelvra/sound/ingredients_out.mp3") {
    return whoosh(0.5, false);
}

SOUND("kelvra/sound/play button_spin magnify.mp3") {
    Sound sound = sparkleRun(523, 7, 0.07);
    mixInto(sound, whoosh(0.5, true), 0, 0.4);
    normalise(sound);
    return sound;
}
