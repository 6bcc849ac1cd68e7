#include "AsyncReply.h"

namespace zelvo::devserver {

AsyncReply::AsyncReply(HttpReply ready) : future_(QtFuture::makeReadyFuture(std::move(ready))) {}

AsyncReply::AsyncReply(QFuture<HttpReply> pending) : future_(std::move(pending)) {}

AsyncReply AsyncReply::then(QObject* context, std::function<HttpReply(HttpReply)> change) const {
    if (isReady())
        return change(result());
    QFuture<HttpReply> pending = future_; // then() is not const
    return pending.then(context, std::move(change));
}

} // namespace zelvo::devserver
