/*
 * Both calls act only under the GNU C library and compile to nothing elsewhere; trimming runs on a
 * pool thread.
 */
#include "FreedMemory.h"

#include "AppContext.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zelvo {

void returnFreedMemory() {
#ifdef __GLIBC__
    AppContext::current().workerPool().start([] { malloc_trim(0); });
#endif
}

void limitAllocatorArenas() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, allocatorArenas);
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

} // namespace zelvo
