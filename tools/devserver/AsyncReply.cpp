/*
 * Holds either a ready HttpReply or a future of a last step, plus an optional change_ that take()
 * applies to the finished answer. then() composes changes so each one runs in the order it was
 * added.
 */
#include "AsyncReply.h"

namespace zelvo::devserver {

AsyncReply::AsyncReply(HttpReply ready) : ready_(std::move(ready)) {}

AsyncReply::AsyncReply(QFuture<LastStep> work) : work_(std::move(work)) {}

AsyncReply AsyncReply::offLoop(WorkerPool& workers, std::function<HttpReply()> work) {
    return AsyncReply(workers.run<LastStep>(
        [work = std::move(work)] { return LastStep([answer = work()] { return answer; }); }));
}

HttpReply AsyncReply::take() const {
    if (ready_)
        return *ready_;
    const HttpReply answer = work_.result()();
    return change_ ? change_(answer) : answer;
}

AsyncReply AsyncReply::then(std::function<HttpReply(HttpReply)> change) const {
    // A ready answer is changed at once and stays ready, with no change_ kept.
    if (ready_)
        return change(*ready_);
    AsyncReply changed = *this;
    if (change_)
        changed.change_ = [first = change_, change](HttpReply answer) {
            return change(first(std::move(answer)));
        };
    else
        changed.change_ = std::move(change);
    return changed;
}

} // namespace zelvo::devserver
