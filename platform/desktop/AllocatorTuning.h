#pragma once

namespace desktop {

// Sets the C library's allocator up for a program that draws frame after frame with a
// software rasteriser. Call first thing in main.
void tuneAllocatorForFrames();

}  // namespace desktop
