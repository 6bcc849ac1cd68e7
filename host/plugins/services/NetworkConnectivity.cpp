/*
 * Answers connectivity from QNetworkInformation, which is loaded once on the first watch or
 * question. A machine without a backend counts as connected, and reachability changes are passed
 * on as connectedChanged with the current answer.
 */
#include "NetworkConnectivity.h"

#include <QLoggingCategory>
#include <QNetworkInformation>

namespace zelvo::host {

Q_LOGGING_CATEGORY(logConnectivity, "zelvo.connectivity")

NetworkConnectivity::NetworkConnectivity(QObject* parent) : platform::ConnectivityPlugin(parent) {}

void NetworkConnectivity::startWatching() {
    if (watching_)
        return;
    // Set before loading, so a backend that failed to load is not tried again.
    watching_ = true;
    if (!QNetworkInformation::loadDefaultBackend()) {
        qCInfo(logConnectivity) << "No network information backend; taken as connected";
        return;
    }
    // Changes are only followed when a backend loaded; without one connectedChanged is never
    // emitted.
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this] { Q_EMIT connectedChanged(connectedNow()); });
}

bool NetworkConnectivity::connectedNow() {
    startWatching();
    const auto* information = QNetworkInformation::instance();
    if (!information)
        return true;
    const auto reachability = information->reachability();
    // Unknown, Local, Site and Online all count as connected; only Disconnected does not.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

QCoro::Task<bool> NetworkConnectivity::isConnected() {
    co_return connectedNow();
}

} // namespace zelvo::host
