#pragma once

#include "base/OneShotClock.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace zelvo::testing {

// A clock whose timers run only when the test fires them.
class ManualClock : public OneShotClock {
public:
    struct Timer {
        std::chrono::milliseconds delay;
        std::function<void()> expired;
        QPointer<QObject> handle;
    };
    std::unique_ptr<QObject> start(std::chrono::milliseconds delay,
                                   std::function<void()> expired) override;
    // The timers not yet cancelled.
    QList<Timer*> running();
    std::vector<std::unique_ptr<Timer>> timers;
};

} // namespace zelvo::testing
