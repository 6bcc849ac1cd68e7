/*
 * Wraps a repeating QTimer that emits tick, an elapsed timer restarted on each start, and a
 * one-shot wait that code can await.
 */
#include "PollClock.h"

#include <QCoroTimer>

namespace zelvo {

PollClock::PollClock(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &PollClock::tick);
}

void PollClock::start(int periodMs) {
    elapsed_.start();
    timer_.start(periodMs);
}

void PollClock::stop() {
    timer_.stop();
}

QCoro::Task<> PollClock::wait(int milliseconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(milliseconds);
    co_await timer;
}

} // namespace zelvo
