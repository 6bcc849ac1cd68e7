#pragma once

#include <QCoroTask>
#include <QNetworkReply>
#include <QPointer>

namespace zelvo {

// Waits until the reply has finished, or has been deleted (with its network manager, when the
// program closes); answers whether it still exists. Awaiting the reply's own signal would never
// end in the second case: QCoro delivers signals queued, and a queued call to a deleted object
// is dropped.
QCoro::Task<bool> finishedOrGone(QPointer<QNetworkReply> reply);

// Aborts the reply unless it has ended. One that has already failed is left alone: its end is
// on its way, and aborting it in between would set a second error, which Qt warns of.
void abortIfUnderWay(QNetworkReply& reply);

} // namespace zelvo
