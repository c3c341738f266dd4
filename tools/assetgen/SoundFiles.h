#pragma once

#include <filesystem>
#include <string>

#include "Registry.h"

namespace assetgen {

// Synthesises the recipe, writes it as 16-bit WAV and encodes it to MP3 with LAME.
void writeSound(const SoundRecipe& recipe, const std::filesystem::path& file);

// Empty when the file looks like MP3 audio, otherwise what is wrong with it.
std::string checkSound(const std::filesystem::path& file);

}  // namespace assetgen
