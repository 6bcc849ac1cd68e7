#pragma once

#include "base/Throttling.h"

#include <QObject>
#include <QPointer>
#include <chrono>

namespace zelvo {

class NetworkBloc;

// Runs a failed catalogue synchronisation again when there is reason to hope: when the
// connectivity service reports the network back, and when the window becomes active (at most
// once in `activationInterval`, so that switching windows does not flood the server). Nothing
// is retried while a run is under way or after the last run succeeded.
class CatalogueRetry : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds activationInterval{10000};

    // Listens to the connectivity service, when the host registered one.
    explicit CatalogueRetry(NetworkBloc* bloc, QObject* parent = nullptr);

    void windowBecameActive();
    void connectivityChanged(bool connected);
    // The clock of the activation interval, which tests move themselves.
    void setClock(Throttling::Clock clock) { activation_.setClock(std::move(clock)); }

private:
    void retryIfFailed();

    QPointer<NetworkBloc> bloc_;
    Throttling activation_{activationInterval};
};

} // namespace zelvo
