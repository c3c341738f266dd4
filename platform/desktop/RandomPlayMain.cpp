// pelmora-random-play SEED [SECONDS [WIDTHxHEIGHT]]: prints a seeded random play as an input
// script (docs/input-scripts.md), for `pelmora --script`.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/RandomPlay.h"

namespace {

// Callers can `return usage()` to end with status 2. The text goes to stderr because stdout
// carries the script.
int usage() {
    std::fprintf(stderr, "usage: pelmora-random-play SEED [SECONDS [WIDTHxHEIGHT]]\n");
    return 2;
}

// Takes a decimal number above zero with nothing after its digits: "12x" leaves `end` on the 'x'
// and is refused, as are "0", "-3" and an empty text.
bool readWhole(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::RandomPlayOptions options;
    long seed = 0;
    if (argc < 2 || argc > 4 || !readWhole(argv[1], seed))
        return usage();
    options.seed = static_cast<std::uint32_t>(seed);
    if (argc > 2) {
        long seconds = 0;
        if (!readWhole(argv[2], seconds))
            return usage();
        options.seconds = static_cast<double>(seconds);
    }
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &options.frameWidth, &options.frameHeight) != 2)
        return usage();
    // "%d" also reads zero and negative sizes, so "0x960" gets past sscanf and is stopped here.
    if (options.frameWidth <= 0 || options.frameHeight <= 0)
        return usage();
    std::fputs(desktop::randomPlayScript(options).c_str(), stdout);
    return 0;
}
