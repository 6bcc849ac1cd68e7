#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace zelvo::testing {

// The longest stretch the event loop of this thread was kept busy while the watch lives: the
// longest gap between ticks of a 1 ms timer.
class BusyWatch {
public:
    BusyWatch();
    qint64 longestMs() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

} // namespace zelvo::testing
