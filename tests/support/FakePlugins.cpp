/*
 * Implements the test fakes. Window-size requests are logged as text and finish on a later
 * event-loop turn. The browser records or refuses addresses. Connectivity and app focus each hold
 * a flag and signal when it is set.
 */
#include "FakePlugins.h"

#include <QCoroTimer>
#include <QTimer>

namespace zelvo::testing {
namespace {
QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}
} // namespace

// pending_ stays true from the request until the one-millisecond timer fires. A second request
// started before then adds to overlapping, so a caller that awaits each task in turn keeps it at
// zero.
QCoro::Task<> FakeWindowSize::answerLater(QString request) {
    if (pending_)
        ++overlapping;
    pending_ = true;
    requests << request;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1);
    co_await timer;
    pending_ = false;
}

QCoro::Task<> FakeWindowSize::setMaxSize(QSize size) {
    return answerLater(QStringLiteral("max ") + sizeText(size));
}
QCoro::Task<> FakeWindowSize::setMinSize(QSize size) {
    return answerLater(QStringLiteral("min ") + sizeText(size));
}
QCoro::Task<> FakeWindowSize::setSize(QSize size) {
    return answerLater(QStringLiteral("size ") + sizeText(size));
}
QCoro::Task<> FakeWindowSize::clearMaxSize() {
    return answerLater(QStringLiteral("clear max"));
}

QCoro::Task<bool> FakeBrowser::openUrl(QUrl url) {
    if (refuses)
        co_return false;
    opened << url;
    co_return true;
}

QCoro::Task<bool> FakeConnectivity::isConnected() {
    co_return bool(connected_);
}

void FakeConnectivity::setConnected(bool connected) {
    connected_ = connected;
    Q_EMIT connectedChanged(connected);
}

void FakeAppFocus::setActive(bool active) {
    // Emits only on a real change, so listeners never see the same value twice in a row.
    if (active_ == active)
        return;
    active_ = active;
    Q_EMIT activeChanged(active);
}

} // namespace zelvo::testing
