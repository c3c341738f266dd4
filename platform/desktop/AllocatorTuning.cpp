#include "platform/desktop/AllocatorTuning.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {
namespace {

// Mesa's software rasteriser frees several megabytes of working memory at the end of every
// frame and takes them again on the next. glibc gives freed memory at the top of a heap back
// to the kernel once more than 128 KiB lie there, so every frame page-faulted all of it in
// anew. Up to this much is kept instead.
constexpr int kKeptFreeBytes = 64 * 1024 * 1024;
// Blocks from this size on are mapped on their own and unmapped when freed. It is glibc's
// starting value, which glibc raises by itself each time such a block is freed unless a
// threshold has been set, as here. Raised, it lets the screens' large pictures and buffers
// come from the heap and fragment it, and the resident size creeps up over a long play.
constexpr int kOwnMappingBytes = 128 * 1024;

}  // namespace

void tuneAllocatorForFrames() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace desktop
