#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

namespace fuzz_support {

// The fuzzer's input as text. The first call turns the readers' warnings off: malformed input
// is the point here, and millions of log lines would only slow the run down.
inline std::string quietInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogMinimumPriority(engine::LogPriority::Error);
        return true;
    }();
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support
