#pragma once

#include "platform/ConnectivityPlugin.h"

namespace zelvo::host {

// Connectivity from the system's network information backend; where none is available the
// machine is taken as connected and requests report their own failures. The backend (Qt loads
// each of its plug-ins to choose one, and they reach the system bus) is loaded by
// startWatching, or at the first question.
class NetworkConnectivity : public platform::ConnectivityPlugin {
    Q_OBJECT
public:
    explicit NetworkConnectivity(QObject* parent = nullptr);
    QCoro::Task<bool> isConnected() override;

    // Loads the backend and follows its changes; once only.
    void startWatching();

private:
    bool connectedNow();

    bool watching_ = false;
};

} // namespace zelvo::host
