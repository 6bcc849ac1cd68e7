/*
 * Keeps one claim time: the throttle is ready before any claim, and again once the clock has moved
 * at least the duration past it.
 */
#include "Throttling.h"

namespace zelvo {

qint64 Throttling::monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Throttling::Throttling(std::chrono::milliseconds duration, Clock clock) : duration_(duration) {
    setClock(std::move(clock));
}

void Throttling::setClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(&monotonicMs);
}

bool Throttling::isReady() const {
    // With a duration of 500 and a claim at 1000, it is ready again from 1500 on.
    return !claimedAt_ || clock_() - *claimedAt_ >= duration_.count();
}

bool Throttling::claim() {
    if (!isReady())
        return false;
    claimedAt_ = clock_();
    return true;
}

} // namespace zelvo
