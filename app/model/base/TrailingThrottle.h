#pragma once

#include "OneShotClock.h"
#include "Throttling.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zelvo {

// At most one run per interval, and the latest call is never lost: the first call of a burst
// runs at once, later calls within the interval replace one another, and the last of them runs
// when the interval is over (which starts the next interval). Runs on the calling thread's
// timers; tests give a clock and timers of their own.
class TrailingThrottle {
public:
    explicit TrailingThrottle(std::chrono::milliseconds interval);
    TrailingThrottle(const TrailingThrottle&) = delete;
    TrailingThrottle& operator=(const TrailingThrottle&) = delete;
    ~TrailingThrottle();

    void call(std::function<void()> action);
    // Whether a call waits for the end of the interval.
    bool pending() const { return bool(pending_); }
    // Forgets the waiting call.
    void cancel();
    // The time source in milliseconds and the timers that end an interval.
    void setClock(Throttling::Clock clock, std::unique_ptr<OneShotClock> timers);

private:
    void runNow(std::function<void()> action);
    void intervalOver();

    std::chrono::milliseconds interval_;
    Throttling::Clock clock_;
    std::unique_ptr<OneShotClock> timers_;
    std::optional<qint64> lastRunAt_;
    std::function<void()> pending_;
    std::unique_ptr<QObject> intervalTimer_;
};

} // namespace zelvo
