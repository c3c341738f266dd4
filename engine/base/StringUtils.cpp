/*
 * Formats printf-style arguments into a string of whatever length they need, by measuring first
 * and writing second.
 */
#include "engine/base/StringUtils.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string formatV(const char* fmt, va_list args) {
    va_list copy;
    // The first pass uses up its argument list, so the second needs its own.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Covers an empty result and a formatting error alike.
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string result = formatV(fmt, args);
    va_end(args);
    return result;
}

}  // namespace engine
