#pragma once
// The memory allocator's settings for the whole run, set once at the start.
#include <malloc.h>

namespace core {

// Large blocks (an archive's records) are taken from the heap and what is freed stays with the
// process up to 256 MB: a reload of an archive reuses the memory of the previous load instead
// of mapping and faulting in fresh pages; the peak of one load is unchanged.
inline void ConfigureAllocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace core
