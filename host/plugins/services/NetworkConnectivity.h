#pragma once

#include "platform/ConnectivityPlugin.h"

namespace zelvo::host {

// Connectivity from the system's network information backend; where none is available the
// machine is taken as connected and requests report their own failures.
class NetworkConnectivity : public platform::ConnectivityPlugin {
    Q_OBJECT
public:
    explicit NetworkConnectivity(QObject* parent = nullptr);
    QCoro::Task<bool> isConnected() override;

private:
    bool connectedNow() const;
};

} // namespace zelvo::host
