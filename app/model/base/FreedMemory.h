#pragma once

namespace zelvo {

// Hands memory that was freed after a burst of work (a synchronisation, decoding pictures) back
// to the system, on the application's worker pool. The C library otherwise keeps it for reuse, and
// the process's resident memory stays at its peak.
void returnFreedMemory();

} // namespace zelvo
