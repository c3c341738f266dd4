#pragma once

#include <filesystem>
#include <string>

#include "Registry.h"

namespace assetgen {

// Draws the recipe and writes it as PNG or JPEG, chosen by the file extension.
void writePicture(const PictureRecipe& recipe, const std::filesystem::path& file);

// Empty when the file decodes at the recipe's size, otherwise what is wrong with it.
std::string checkPicture(const PictureRecipe& recipe, const std::filesystem::path& file);

}  // namespace assetgen
