// Sounds for the engine's demo scene and the frontend tests.
#include "Registry.h"
#include "sounds/Synth.h"

using namespace synth;

SOUND("enginetest/pop.mp3") {
    return pop();
}

SOUND("enginetest/loop.mp3") {
    return tune({.beatsPerMinute = 120,
                 .melody = "C5 - E5 - G5 - E5 - | F5 - A5 - G5 - . . | "
                           "E5 - G5 - C6 - G5 - | F5 - D5 - C5 - - -",
                 .bass = "C3 - - - C3 - - - | F2 - - - G2 - - - | "
                         "C3 - - - A2 - - - | F2 - G2 - C3 - - -"});
}
