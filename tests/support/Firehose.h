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

protected:
    void run() override;

private:
    int status_;
    qint64 bodyBytes_;
    QByteArray contentType_;
    quint16 port_ = 0;
    QSemaphore listening_;
    QAtomicInteger<qint64> sent_ = 0;
};

} // namespace zelvo::testing
