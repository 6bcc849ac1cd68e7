#pragma once

#include <QAtomicInteger>
#include <QByteArray>
#include <QSemaphore>
#include <QThread>
#include <QUrl>

namespace zelvo::testing {

// Answers one request with a body of the given size (-1: without end, and so without
// Content-Length), as fast as the connection takes it, from a thread of its own: it goes on
// sending while the client holds up its event loop, as a busy screen holds up the
// user-interface thread.
class Firehose : public QThread {
public:
    Firehose(int status, qint64 bodyBytes,
             QByteArray contentType = QByteArrayLiteral("application/octet-stream"));
    ~Firehose() override;

    QUrl url(const QString& path = QStringLiteral("/book.db")) const;
    qint64 sentBytes() const { return sent_.loadRelaxed(); }
    // Blocks the calling thread until the connection takes no more (the client has stopped
    // reading: nothing was accepted over `stallWaits` waits for the socket) or the whole body
    // has gone out. False when neither happened within the limit.
    bool waitUntilHeldUpOrSent(int timeoutMs);

    static constexpr int stallWaits = 3;
    static constexpr int stallWaitMs = 100;

protected:
    void run() override;

private:
    int status_;
    qint64 bodyBytes_;
    QByteArray contentType_;
    quint16 port_ = 0;
    QSemaphore listening_;
    QAtomicInteger<qint64> sent_ = 0;
    QSemaphore heldUpOrSent_;
};

} // namespace zelvo::testing
