/*
 * Measures event-loop stalls with a 1 ms precise timer, noting the longest gap between ticks and
 * the thread's own processor time.
 */
#include "BusyWatch.h"

#include <ctime>

namespace zelvo::testing {
namespace {

// Processor time this thread has used, in microseconds.
qint64 threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // For example, 2 s and 5,000,000 ns gives 2,005,000 µs.
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace

BusyWatch::BusyWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const qint64 gap = clock_.restart();
        const qint64 cpu = threadCpuMicroseconds();
        const qint64 spent = cpu - cpuAtTick_;
        cpuAtTick_ = cpu;
        longestOwn_ = std::max(longestOwn_, spent);
        // The processor time is kept only for the longest gap.
        if (gap > longest_) {
            longest_ = gap;
            longestCpu_ = spent;
        }
    });
    // The baseline is set before the timer starts.
    cpuAtTick_ = threadCpuMicroseconds();
    clock_.start();
    timer_.start();
}

} // namespace zelvo::testing
