#include "engine/platform/Allocator.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // glibc's own default; setting it stops the raising.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace eng
