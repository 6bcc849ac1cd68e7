#pragma once

#include "ServerConfig.h"

#include <QProcess>
#include <QString>

// The local publisher server run as a program of its own on a free loopback port, so that its
// threads and memory are not counted with the client's. Stopped when this object goes.
class ServerProcess {
public:
    // Starts the server over the configuration's data folder and waits until it listens;
    // throws BenchFailure when it does not.
    explicit ServerProcess(const zelvo::devserver::ServerConfig& config);
    ~ServerProcess();

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const { return baseUrl_; }

private:
    QProcess process_;
    QString baseUrl_;
};
