/*
 * Runs a one-shot HTTP server on a thread of its own. The constructor starts the thread and blocks
 * until the port is known, and the destructor interrupts the thread and joins it. run() accepts
 * one client, reads its request head and streams the body in 1 MiB blocks. heldUpOrSent_ is
 * released once, either when writes stall or after the last block has gone.
 */
#include "Firehose.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <utility>

namespace zelvo::testing {

Firehose::Firehose(int status, qint64 bodyBytes, QByteArray contentType)
    : status_(status), bodyBytes_(bodyBytes), contentType_(std::move(contentType)) {
    start();
    // Blocks until run() has stored port_, so url() never builds an address with port 0.
    listening_.acquire();
}

Firehose::~Firehose() {
    requestInterruption(); // when no client came, or the body has no end
    wait();
}

bool Firehose::waitUntilHeldUpOrSent(int timeoutMs) {
    return heldUpOrSent_.tryAcquire(1, timeoutMs);
}

QUrl Firehose::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

void Firehose::run() {
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost);
    port_ = listener.serverPort();
    listening_.release();
    while (!listener.hasPendingConnections() && !isInterruptionRequested())
        listener.waitForNewConnection(50);
    if (!listener.hasPendingConnections())
        return;
    std::unique_ptr<QTcpSocket> client(listener.nextPendingConnection());
    QByteArray request;
    // Reads until the blank line that ends the request head, or until 20 seconds pass without
    // data; the request is not parsed further.
    while (!request.contains("\r\n\r\n") && client->waitForReadyRead(20000))
        request += client->readAll();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) +
                      " Answer\r\nContent-Type: " + contentType_ + "\r\nConnection: close\r\n";
    if (bodyBytes_ >= 0)
        head += "Content-Length: " + QByteArray::number(bodyBytes_) + "\r\n";
    client->write(head + "\r\n");
    const QByteArray block(1024 * 1024, 'b');
    bool toldHeldUp = false;
    // With bodyBytes_ = 2500000 the blocks are 1048576, 1048576 and 402848 bytes. With -1 the loop
    // ends only on disconnect or interruption.
    for (qint64 sent = 0; bodyBytes_ < 0 || sent < bodyBytes_; sent += block.size()) {
        const qint64 length =
            bodyBytes_ < 0 ? block.size() : std::min<qint64>(block.size(), bodyBytes_ - sent);
        client->write(block.constData(), length);
        sent_.fetchAndAddRelaxed(length);
        int idleWaits = 0;
        while (client->bytesToWrite() > 0 && client->state() == QAbstractSocket::ConnectedState &&
               !isInterruptionRequested()) {
            // Each wait that ends without progress adds one. After stallWaits (3) such 100 ms
            // waits in a row, the client counts as held up, and std::exchange makes sure that is
            // signalled only once.
            idleWaits = client->waitForBytesWritten(stallWaitMs) ? 0 : idleWaits + 1;
            if (idleWaits >= stallWaits && !std::exchange(toldHeldUp, true))
                heldUpOrSent_.release();
        }
        if (client->state() != QAbstractSocket::ConnectedState || isInterruptionRequested())
            return;
    }
    if (!toldHeldUp)
        heldUpOrSent_.release();
    client->disconnectFromHost();
    if (client->state() != QAbstractSocket::UnconnectedState)
        client->waitForDisconnected(20000);
}

} // namespace zelvo::testing
