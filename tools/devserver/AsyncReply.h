#pragma once

#include "HttpReply.h"

#include <QFuture>
#include <functional>

class QObject;

namespace zelvo::devserver {

// An endpoint's answer: ready at once, as most are, or still being made on the server's worker
// threads (large lists, generated files, password hashing) and finished on the server's thread.
class AsyncReply {
public:
    AsyncReply(HttpReply ready);            // NOLINT: an answer ready now is an AsyncReply
    AsyncReply(QFuture<HttpReply> pending); // NOLINT: so is one being made

    bool isReady() const { return future_.isFinished(); }
    HttpReply result() const { return future_.result(); }
    const QFuture<HttpReply>& future() const { return future_; }

    // The answer passed through `change`: at once when it is ready, else on the thread of
    // `context` when it is. `context` must outlive the work that makes the answer.
    AsyncReply then(QObject* context, std::function<HttpReply(HttpReply)> change) const;

private:
    QFuture<HttpReply> future_;
};

} // namespace zelvo::devserver
