/*
 * Runs an action at once when the interval since the last run is over; otherwise it stores the
 * action and starts one timer for the time left. When that timer fires, the stored action runs and
 * its run starts a new interval.
 */
#include "TrailingThrottle.h"

namespace zelvo {

TrailingThrottle::TrailingThrottle(std::chrono::milliseconds interval) : interval_(interval) {
    setClock({}, nullptr);
}

TrailingThrottle::~TrailingThrottle() = default;

void TrailingThrottle::setClock(Throttling::Clock clock, std::unique_ptr<OneShotClock> timers) {
    // Dropping the waiting call and its timer first keeps a timer of the old clock from firing
    // later.
    cancel();
    lastRunAt_.reset(); // a time from another clock says nothing about this one
    clock_ = clock ? std::move(clock) : Throttling::Clock(&Throttling::monotonicMs);
    timers_ = timers ? std::move(timers) : std::make_unique<TimerClock>(Qt::CoarseTimer);
}

void TrailingThrottle::call(std::function<void()> action) {
    const qint64 now = clock_();
    if (!lastRunAt_ || now - *lastRunAt_ >= interval_.count()) {
        cancel();
        runNow(std::move(action));
        return;
    }
    pending_ = std::move(action);
    // Later calls in the same interval only replace the action, and the running timer keeps its
    // end.
    if (!intervalTimer_) {
        // With an interval of 1000, a last run at 5000 and a call at 5300, the timer waits 700 ms.
        const auto left = std::chrono::milliseconds(*lastRunAt_ + interval_.count() - now);
        intervalTimer_ = timers_->start(left, [this] { intervalOver(); });
    }
}

void TrailingThrottle::cancel() {
    pending_ = nullptr;
    intervalTimer_.reset();
}

void TrailingThrottle::runNow(std::function<void()> action) {
    lastRunAt_ = clock_();
    action();
}

void TrailingThrottle::intervalOver() {
    // The timer is still delivering its signal: it goes once that is over.
    if (intervalTimer_)
        intervalTimer_.release()->deleteLater();
    std::function<void()> action = std::exchange(pending_, nullptr);
    if (action)
        runNow(std::move(action));
}

} // namespace zelvo
