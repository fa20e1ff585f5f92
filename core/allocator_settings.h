#pragma once
// The memory allocator's settings for the whole run, set once at the start.
#include <malloc.h>

#include <climits>

namespace core {

// Blocks up to 32 MB (an archive's records) are taken from the heap, and what is freed stays
// with the process: a reload of an archive reuses the memory of the previous load instead of
// faulting in fresh pages, which on a virtual machine costs more than reading the file (a load
// of 1,000,000 articles: 6 s with the memory given back between loads, 0.1-0.2 s without).
// The peak of one load is unchanged.
inline void ConfigureAllocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

}  // namespace core
