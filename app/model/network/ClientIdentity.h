#pragma once

#include <QCoroTask>
#include <QString>

namespace zelvo {

// What a request that names this installation to the API host carries: the installation
// identifier and the application's version text, both read in one go.
struct ClientIdentity {
    QString deviceKey;
    QString version;

    static QCoro::Task<ClientIdentity> read();
    static QCoro::Task<QString> applicationVersion();
};

} // namespace zelvo
