/*
 * Holds the picture and sound recipes that static initialisers add before main() runs, and hands
 * them out as read-only lists in order of registration.
 */
#include "Registry.h"

#include <utility>

namespace assetgen {

// Function-local so that registration from static initialisers in any order is safe.
static std::vector<PictureRecipe>& pictureList() {
    static std::vector<PictureRecipe> list;
    return list;
}

static std::vector<SoundRecipe>& soundList() {
    static std::vector<SoundRecipe> list;
    return list;
}

// The result is always true; it exists so that a static bool can be initialised by the call.
bool addPicture(std::string path, int width, int height, DrawFunction draw) {
    pictureList().push_back({std::move(path), width, height, std::move(draw)});
    return true;
}

bool addSound(std::string path, SynthFunction synth) {
    soundList().push_back({std::move(path), std::move(synth)});
    return true;
}

const std::vector<PictureRecipe>& pictures() {
    return pictureList();
}
const std::vector<SoundRecipe>& sounds() {
    return soundList();
}

}  // namespace assetgen
