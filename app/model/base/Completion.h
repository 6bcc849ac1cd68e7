#pragma once

#include <QFuture>
#include <QPromise>
#include <memory>

namespace zelvo {

// Something under way that other callers wait for: they await `waitable()`. It completes with
// `complete()`, or, when its owner goes first, as soon as it is destroyed, so no waiter is left
// suspended for ever (a waiting coroutine then re-checks its owner and gives up). Awaiting a
// signal of the owner instead would never resume: QCoro delivers signals queued, and a queued
// call to a destroyed object is dropped.
class Completion {
public:
    Completion() : promise_(std::make_unique<QPromise<void>>()) { promise_->start(); }
    ~Completion() {
        if (promise_)
            promise_->finish();
    }
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    QFuture<void> waitable() const { return promise_->future(); }
    // Later calls do nothing.
    void complete() {
        if (!promise_)
            return;
        promise_->finish();
        promise_.reset();
    }

private:
    std::unique_ptr<QPromise<void>> promise_;
};

} // namespace zelvo
