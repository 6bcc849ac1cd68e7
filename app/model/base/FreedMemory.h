#pragma once

namespace zelvo {

// Hands memory that was freed after a burst of work (a synchronisation, decoding pictures) back
// to the system, on the application's worker pool. The C library otherwise keeps it for reuse, and
// the process's resident memory stays at its peak.
void returnFreedMemory();

// Lets the threads share at most `allocatorArenas` memory arenas of the C library, from the
// next thread that allocates on, and gives every block of `largeBlockBytes` or more its own
// mapping, handed back to the system as soon as it is freed. The C library otherwise raises that
// size to each large block freed: the blocks of a long list's rows, freed as they are decoded,
// would then stay in the process while its records are made. By default each busy thread gets its
// own arena (up to eight per core); a long list decoded in slices on the pool's threads then leaves
// its records spread over many arenas, between freed pieces that trimming cannot return.
void limitAllocatorArenas();
constexpr int allocatorArenas = 2;
constexpr int largeBlockBytes = 256 * 1024;

} // namespace zelvo
