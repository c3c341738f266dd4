#pragma once

#include <string>

namespace engine {

// The full path of a picture file, or "" (logged) when there is none.
std::string resolvePicturePath(const std::string& path);

}  // namespace engine
