// The main of every benchmark: the allocator set up as the desktop game has it, so that the
// figures are those of the game, whichever benchmark runs first.
#include <benchmark/benchmark.h>

#include "platform/desktop/AllocatorTuning.h"

int main(int argc, char** argv) {
    desktop::tuneAllocatorForFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
