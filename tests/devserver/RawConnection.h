#pragma once

#include "LoopbackClient.h"

#include <QByteArray>
#include <QTcpSocket>
#include <functional>
#include <optional>

namespace zelvo::devserver::testing {

// A plain TCP connection to the server, for what an HTTP client library hides: pipelined
// requests, HTTP/1.0, HEAD, partial, oversized or missing requests. Every wait runs the event
// loop, so the in-process server keeps serving, and ends at its deadline.
class RawConnection {
public:
    explicit RawConnection(quint16 port);

    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes);
    // A request with "Host: 127.0.0.1:<port>" and the given further header lines.
    static QByteArray request(const QByteArray& method, const QByteArray& path, quint16 port,
                              const QByteArray& version = "HTTP/1.1",
                              const QByteArray& headerLines = {});
    // Reads the next answer; a HEAD answer has no body, whatever its Content-Length says.
    std::optional<Answer> readAnswer(bool headOnly = false, int deadlineMs = 10000);
    bool waitForClosed(int deadlineMs = 10000);
    // Whether any byte of an answer has arrived and not been read yet.
    bool hasUnreadBytes();

private:
    void take();
    // Runs the event loop until `done` holds or the deadline passes; gives whether it held.
    bool waitFor(const std::function<bool()>& done, int deadlineMs);

    QTcpSocket socket_;
    QByteArray buffer_;
    bool closed_ = false;
};

} // namespace zelvo::devserver::testing
