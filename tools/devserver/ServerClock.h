#pragma once

#include <chrono>

namespace zelvo::devserver {

// The time the account limits and expiries are judged by: the steady clock, which tests may
// move on, so an hour's limit or a code's lifetime runs out without waiting for it.
class ServerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    TimePoint now() const { return std::chrono::steady_clock::now() + offset_; }
    void advance(std::chrono::seconds by) { offset_ += by; }

private:
    std::chrono::steady_clock::duration offset_{};
};

} // namespace zelvo::devserver
