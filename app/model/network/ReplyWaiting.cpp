/*
 * Helpers that wait for a network reply's end and abort one still running.
 */
#include "ReplyWaiting.h"

#include "base/Completion.h"

#include <QCoroFuture>
#include <memory>

namespace zelvo {

QCoro::Task<bool> finishedOrGone(QPointer<QNetworkReply> reply) {
    if (!reply)
        co_return false;
    if (reply->isFinished())
        co_return true;
    auto ended = std::make_shared<Completion>();
    QObject::connect(reply.data(), &QNetworkReply::finished, reply.data(),
                     [ended] { ended->complete(); });
    // Connected without a context object, this runs even while the reply is being deleted, ending
    // a wait that finished alone would leave open.
    QObject::connect(reply.data(), &QObject::destroyed, [ended] { ended->complete(); });
    QFuture<void> answered = ended->waitable();
    co_await answered;
    co_return !reply.isNull();
}

void abortIfUnderWay(QNetworkReply& reply) {
    if (!reply.isFinished() && reply.error() == QNetworkReply::NoError)
        reply.abort();
}

} // namespace zelvo
