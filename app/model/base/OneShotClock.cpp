/*
 * Builds single-shot Qt timers on the calling thread; the returned owner cancels a timer when
 * destroyed.
 */
#include "OneShotClock.h"

#include <QTimer>

namespace zelvo {

std::unique_ptr<QObject> TimerClock::start(std::chrono::milliseconds delay,
                                           std::function<void()> expired) {
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setTimerType(type_);
    // The timer is the context, so the callback is disconnected once the handle deletes the timer.
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(expired));
    timer->start(delay);
    return timer;
}

} // namespace zelvo
