/*
 * Accepts TCP clients and gives each an HttpConnection sharing one dispatcher and settings. Live
 * connections are tracked in a set, which each connection leaves when destroyed; past
 * maxConnections, the longest-idle one is closed to make room, and a new client is refused when
 * none is idle.
 */
#include "HttpFrontend.h"

#include "ServerLog.h"

#include <QTcpSocket>

namespace zelvo::devserver {

HttpFrontend::HttpFrontend(HttpConnection::Dispatcher dispatcher, Settings settings,
                           QObject* parent)
    : QObject(parent), dispatcher_(std::move(dispatcher)), settings_(settings) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpFrontend::acceptConnections);
}

quint16 HttpFrontend::listen(const QHostAddress& address, quint16 port) {
    // With port 0 the server picks a free port, and serverPort gives the one bound.
    if (server_.listen(address, port))
        return server_.serverPort();
    qCWarning(serverLog).noquote()
        << "cannot listen on" << address.toString() << port << "-" << server_.errorString();
    return 0;
}

void HttpFrontend::acceptConnections() {
    // Takes every pending client in one signal, since several may arrive before it is handled.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (!makeRoom()) {
            qCWarning(serverLog) << "refusing a connection: all" << settings_.maxConnections
                                 << "connections are busy";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Counts only admitted connections, not refused ones.
        ++acceptedCount_;
        auto* connection = new HttpConnection(socket, dispatcher_, settings_.connection, this);
        connections_.insert(connection);
        // Keeps the set to live connections; a connection already removed by makeRoom is simply
        // not found again.
        connect(connection, &QObject::destroyed, this,
                [this, connection] { connections_.remove(connection); });
    }
}

bool HttpFrontend::makeRoom() {
    if (connections_.size() < settings_.maxConnections)
        return true;
    HttpConnection* longestIdle = nullptr;
    for (HttpConnection* connection : std::as_const(connections_)) {
        // Only idle connections, with no request begun, are candidates, so a request in progress
        // is never cut off.
        if (connection->isIdle() && (!longestIdle || connection->idleMs() > longestIdle->idleMs()))
            longestIdle = connection;
    }
    if (!longestIdle)
        return false;
    // Removed at once, because close only schedules deletion and the set must shrink before the
    // new connection is added.
    connections_.remove(longestIdle);
    longestIdle->close();
    return true;
}

} // namespace zelvo::devserver
