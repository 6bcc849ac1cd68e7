#pragma once

#include "HttpConnection.h"

#include <QHostAddress>
#include <QSet>
#include <QTcpServer>

namespace zelvo::devserver {

// The HTTP server itself: accepts connections and hands each to an HttpConnection. Keeps their
// number bounded: when it is full, the connection idle longest makes room for a new one; when
// none is idle, the new one is refused.
class HttpFrontend : public QObject {
    Q_OBJECT
public:
    struct Settings {
        HttpConnection::Settings connection;
        int maxConnections = 512;
    };

    HttpFrontend(HttpConnection::Dispatcher dispatcher, Settings settings,
                 QObject* parent = nullptr);

    // The port listened on, or 0 when it cannot be bound.
    quint16 listen(const QHostAddress& address, quint16 port);
    qsizetype connectionCount() const { return connections_.size(); }
    // Connections accepted since the start.
    qint64 acceptedCount() const { return acceptedCount_; }

private:
    void acceptConnections();
    bool makeRoom();

    QTcpServer server_;
    HttpConnection::Dispatcher dispatcher_;
    Settings settings_;
    QSet<HttpConnection*> connections_;
    qint64 acceptedCount_ = 0;
};

} // namespace zelvo::devserver
