#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace zelvo {

// A leading-edge throttle: the first call of a burst runs at once, calls within `duration` after
// it are dropped, and nothing runs at the end of the burst. Time comes from a clock in
// milliseconds (a monotonic one unless given), which tests move forward.
class Throttling {
public:
    using Clock = std::function<qint64()>;
    // Milliseconds of the monotonic clock, the clock used unless another is given.
    static qint64 monotonicMs();

    explicit Throttling(std::chrono::milliseconds duration, Clock clock = {});
    Throttling(const Throttling&) = delete;
    Throttling& operator=(const Throttling&) = delete;

    std::chrono::milliseconds duration() const { return duration_; }
    bool isReady() const;
    void setClock(Clock clock);

    // Runs `action` when ready and gives its result; gives nothing when the call is dropped.
    // For an action without result: whether it ran.
    template <class Action> auto throttle(Action&& action) {
        using Result = std::invoke_result_t<Action&>;
        const bool runs = claim();
        if constexpr (std::is_void_v<Result>) {
            if (runs)
                action();
            return runs;
        } else {
            return runs ? std::optional<Result>(action()) : std::optional<Result>();
        }
    }

private:
    // Marks the throttle busy from now on; false when it is busy already.
    bool claim();

    std::chrono::milliseconds duration_;
    Clock clock_;
    std::optional<qint64> claimedAt_;
};

} // namespace zelvo
