#pragma once

#include "HttpReply.h"
#include "WorkerPool.h"

#include <QFuture>
#include <functional>
#include <optional>

namespace zelvo::devserver {

// An endpoint's answer: ready at once, as most are, or still being made on the server's worker
// threads (large lists, generated files, password hashing). Work on a worker hands back its
// last step, which runs on the server's thread, where the server's records may be touched, once
// the connection that waits for the answer takes it; a connection that is gone by then drops it.
class AsyncReply {
public:
    using LastStep = std::function<HttpReply()>;

    AsyncReply(HttpReply ready); // NOLINT: an answer ready now is an AsyncReply
    explicit AsyncReply(QFuture<LastStep> work);

    // `work` runs on a worker; `lastStep` makes the answer of its result on the server's thread.
    template <typename T>
    static AsyncReply offLoop(WorkerPool& workers, std::function<T()> work,
                              std::function<HttpReply(T)> lastStep) {
        return AsyncReply(workers.run<LastStep>([work = std::move(work), lastStep] {
            return LastStep([result = work(), lastStep] { return lastStep(result); });
        }));
    }
    // `work` makes the whole answer on a worker.
    static AsyncReply offLoop(WorkerPool& workers, std::function<HttpReply()> work);

    bool isReady() const { return ready_.has_value(); }
    const QFuture<LastStep>& work() const { return work_; }
    // The answer: the ready one, or the one the last step makes once the work has finished.
    HttpReply take() const;
    // This answer passed through `change` when it is made.
    AsyncReply then(std::function<HttpReply(HttpReply)> change) const;

private:
    std::optional<HttpReply> ready_;
    QFuture<LastStep> work_;
    std::function<HttpReply(HttpReply)> change_;
};

} // namespace zelvo::devserver
