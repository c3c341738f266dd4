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
// Blocks this large come straight from the kernel and go straight back when freed. Setting
// the threshold above stops glibc from raising this one by itself as big blocks come and go,
// which would let the screens' large pictures and buffers fragment the heap over a long play.
constexpr int kOwnMappingBytes = 128 * 1024;

}  // namespace

void tuneAllocatorForFrames() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace desktop
