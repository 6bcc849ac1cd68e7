/*
 * Stores each started timer together with a QObject handle given to the caller. Destroying the
 * handle cancels the timer, which running() detects through the QPointer turning null.
 */
#include "ManualClock.h"

namespace zelvo::testing {

std::unique_ptr<QObject> ManualClock::start(std::chrono::milliseconds delay,
                                            std::function<void()> expired) {
    auto handle = std::make_unique<QObject>();
    timers.push_back(std::make_unique<Timer>(Timer{delay, std::move(expired), handle.get()}));
    return handle;
}

QList<ManualClock::Timer*> ManualClock::running() {
    QList<Timer*> alive;
    for (auto& timer : timers) {
        if (timer->handle)
            alive.append(timer.get());
    }
    return alive;
}

} // namespace zelvo::testing
