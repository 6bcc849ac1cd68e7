#include "BusyWatch.h"

namespace zelvo::testing {

BusyWatch::BusyWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, clock_.restart()); });
    clock_.start();
    timer_.start();
}

} // namespace zelvo::testing
