#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace zelvo::testing {

// The longest stretch the event loop of this thread was kept busy while the watch lives: the
// longest gap between ticks of a 1 ms timer. On a loaded machine a gap also holds time the thread
// waited for a core; `longestCpuMs` is the processor time the thread itself spent in that gap,
// and `longestOwnMs` the longest such time in any gap.
class BusyWatch {
public:
    BusyWatch();
    qint64 longestMs() const { return longest_; }
    double longestCpuMs() const { return longestCpu_ / 1e3; }
    double longestOwnMs() const { return longestOwn_ / 1e3; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    qint64 cpuAtTick_ = 0;
    qint64 longestCpu_ = 0;
    qint64 longestOwn_ = 0;
};

} // namespace zelvo::testing
