/*
 * Starts a failed catalogue synchronisation again: a reconnection retries at once, a window
 * activation only through the throttle, and both pass the same failed-and-idle check.
 */
#include "CatalogueRetry.h"

#include "NetworkBloc.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "platform/ConnectivityPlugin.h"

namespace zelvo {

CatalogueRetry::CatalogueRetry(NetworkBloc* bloc, QObject* parent) : QObject(parent), bloc_(bloc) {
    if (auto* connectivity = findPlugin<platform::ConnectivityPlugin>())
        connect(connectivity, &platform::ConnectivityPlugin::connectedChanged, this,
                &CatalogueRetry::connectivityChanged);
}

void CatalogueRetry::windowBecameActive() {
    // Checked before throttling as well, so an activation with nothing to retry never reaches the
    // throttle.
    if (bloc_ && bloc_->lastRunFailed() && !bloc_->isSynchronising())
        activation_.throttle([this] { retryIfFailed(); });
}

void CatalogueRetry::connectivityChanged(bool connected) {
    if (connected)
        retryIfFailed();
}

void CatalogueRetry::retryIfFailed() {
    if (!bloc_ || !bloc_->lastRunFailed() || bloc_->isSynchronising())
        return;
    qCInfo(logNetwork) << "Retrying the failed catalogue synchronisation";
    bloc_->getAll();
}

} // namespace zelvo
