#pragma once

namespace zelvo {

// Hands memory that was freed after a burst of work (a synchronisation, decoding pictures) back
// to the system, on the application's worker pool. The C library otherwise keeps it for reuse, and
// the process's resident memory stays at its peak.
void returnFreedMemory();

// Lets the threads share at most `allocatorArenas` memory arenas of the C library, from the
// next thread that allocates on. By default each busy thread gets its own arena (up to eight
// per core); a long list decoded in slices on the pool's threads then leaves its records spread
// over many arenas, between freed pieces that trimming cannot return.
void limitAllocatorArenas();
constexpr int allocatorArenas = 2;

} // namespace zelvo
