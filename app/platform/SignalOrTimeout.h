#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

namespace zelvo {

// Awaits the next emission of `signal` or the end of `timeout`, whichever comes first, and
// yields true when the signal came. Use it instead of QCoro's qCoro(sender, signal, timeout):
// that one delivers the signal queued to its own awaiter, so a signal queued just before the
// timeout ends reaches an awaiter that is already gone (a use after free). Here both wake-ups
// share one small state that outlives the awaiter, and only the first of them resumes.
template <typename Sender, typename Signal> class SignalOrTimeout {
public:
    SignalOrTimeout(Sender* sender, Signal signal, std::chrono::milliseconds timeout)
        : sender_(sender), signal_(signal), timeout_(timeout), wake_(std::make_shared<Wake>()) {}
    ~SignalOrTimeout() {
        if (!wake_)
            return; // moved from
        // A wake-up already queued, or a timer still running, finds the wait over.
        wake_->over = true;
        QObject::disconnect(connection_);
    }
    SignalOrTimeout(const SignalOrTimeout&) = delete;
    SignalOrTimeout& operator=(const SignalOrTimeout&) = delete;
    SignalOrTimeout(SignalOrTimeout&&) noexcept = default;
    SignalOrTimeout& operator=(SignalOrTimeout&&) noexcept = default;

    bool await_ready() const noexcept { return sender_.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        wake_->waiting = waiting;
        // Queued like QCoro's, so the sender finishes its emission before the waiter runs.
        connection_ = QObject::connect(
            sender_.data(), signal_, sender_.data(), [wake = wake_] { resume(*wake, true); },
            Qt::QueuedConnection);
        QTimer::singleShot(timeout_, [wake = wake_] { resume(*wake, false); });
    }

    bool await_resume() const noexcept { return wake_->signalled; }

private:
    struct Wake {
        std::coroutine_handle<> waiting;
        bool over = false;
        bool signalled = false;
    };

    static void resume(Wake& wake, bool signalled) {
        if (wake.over)
            return;
        wake.over = true;
        wake.signalled = signalled;
        wake.waiting.resume();
    }

    QPointer<Sender> sender_;
    Signal signal_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<Wake> wake_;
    QMetaObject::Connection connection_;
};

} // namespace zelvo
