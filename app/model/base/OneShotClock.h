#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace zelvo {

// Starts one-shot timers (the player's sleep timer, the end of a throttle's interval). The
// returned handle cancels its timer when destroyed. Tests put a clock of their own in place of
// the real one.
class OneShotClock {
public:
    virtual ~OneShotClock() = default;
    virtual std::unique_ptr<QObject> start(std::chrono::milliseconds delay,
                                           std::function<void()> expired) = 0;
};

// The clock of Qt's timers on the calling thread.
class TimerClock : public OneShotClock {
public:
    // Very coarse timers keep to the whole second, which suits long delays; short ones want a
    // finer type.
    explicit TimerClock(Qt::TimerType type = Qt::VeryCoarseTimer) : type_(type) {}
    std::unique_ptr<QObject> start(std::chrono::milliseconds delay,
                                   std::function<void()> expired) override;

private:
    Qt::TimerType type_;
};

} // namespace zelvo
