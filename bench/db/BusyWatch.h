#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace zelvo::bench {

// The longest time the event loop of this thread went without turning while the watch lives:
// a one-millisecond timer notes the gap between its ticks.
class BusyWatch {
public:
    BusyWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 longestMs() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

} // namespace zelvo::bench
