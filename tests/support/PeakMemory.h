#pragma once

#include <QtGlobal>

namespace zelvo::testing {

// The resident memory of this process, from /proc/self/status, in bytes.
class PeakMemory {
public:
    PeakMemory() = delete;

    // Hands freed heap memory back to the system and lowers the peak to what is resident now,
    // so that a later peak belongs to the work done since. False where the system does not
    // allow lowering the peak, or the address sanitizer holds freed memory back.
    static bool resetPeak();
    static qint64 resident();
    static qint64 peak();
    // The part of the resident memory that maps files (libraries, memory-mapped databases).
    static qint64 mappedFiles();
};

} // namespace zelvo::testing
