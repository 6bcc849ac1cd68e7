#include "NetworkConnectivity.h"

#include <QNetworkInformation>

namespace zelvo::host {

NetworkConnectivity::NetworkConnectivity(QObject* parent) : platform::ConnectivityPlugin(parent) {
    if (QNetworkInformation::loadDefaultBackend()) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this] { Q_EMIT connectedChanged(connectedNow()); });
    }
}

bool NetworkConnectivity::connectedNow() const {
    const auto* information = QNetworkInformation::instance();
    if (!information)
        return true;
    const auto reachability = information->reachability();
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

QCoro::Task<bool> NetworkConnectivity::isConnected() {
    co_return connectedNow();
}

} // namespace zelvo::host
