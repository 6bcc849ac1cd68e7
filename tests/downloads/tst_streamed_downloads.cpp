#include "AwaitTask.h"
#include "PeakMemory.h"
#include "network/HttpClient.h"
#include "network/TransportError.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

constexpr qint64 megabyte = 1024 * 1024;

// Answers one request with a body of the given size, as fast as the connection takes it, from
// a thread of its own: it goes on sending while the test holds up its event loop, as a busy
// screen holds up the user-interface thread.
class Firehose : public QThread {
public:
    Firehose(int status, qint64 bodyBytes) : status_(status), bodyBytes_(bodyBytes) {
        start();
        listening_.acquire();
    }
    ~Firehose() override {
        requestInterruption(); // when no client came
        wait();
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/book.db").arg(port_)); }

protected:
    void run() override {
        QTcpServer listener;
        listener.listen(QHostAddress::LocalHost);
        port_ = listener.serverPort();
        listening_.release();
        while (!listener.hasPendingConnections() && !isInterruptionRequested())
            listener.waitForNewConnection(50);
        if (listener.hasPendingConnections())
            answer(std::unique_ptr<QTcpSocket>(listener.nextPendingConnection()));
    }

private:
    void answer(std::unique_ptr<QTcpSocket> client) {
        QByteArray request;
        while (!request.contains("\r\n\r\n") && client->waitForReadyRead(20000))
            request += client->readAll();
        client->write("HTTP/1.1 " + QByteArray::number(status_) +
                      " Answer\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(bodyBytes_) + "\r\nConnection: close\r\n\r\n");
        const QByteArray block(megabyte, 'b');
        for (qint64 sent = 0; sent < bodyBytes_; sent += block.size()) {
            client->write(block.constData(), std::min<qint64>(block.size(), bodyBytes_ - sent));
            while (client->bytesToWrite() > 0 && client->waitForBytesWritten(20000)) {
            }
        }
        client->disconnectFromHost();
        if (client->state() != QAbstractSocket::UnconnectedState)
            client->waitForDisconnected(20000);
    }

    int status_;
    qint64 bodyBytes_;
    quint16 port_ = 0;
    QSemaphore listening_;
};

} // namespace

class TestStreamedDownloads : public QObject {
    Q_OBJECT

private slots:
    void aBusyScreenDoesNotPileTheFileUpInMemory();
    void aLargeErrorPageEndsTheDownload();
};

void TestStreamedDownloads::aBusyScreenDoesNotPileTheFileUpInMemory() {
    constexpr qint64 fileBytes = 96 * megabyte;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.db"));
    Firehose server(200, fileBytes);
    HttpClient client;
    // The screen is busy for a second when the first bytes arrive; the server sends on.
    bool held = false;
    const auto holdOnce = [&held](qint64, qint64) {
        if (!std::exchange(held, true))
            QThread::msleep(1000);
    };
    if (!PeakMemory::resetPeak())
        QSKIP("the peak memory figure cannot be lowered here");
    const qint64 before = PeakMemory::resident();

    await(client.download(server.url(), path, holdOnce));

    QCOMPARE(QFileInfo(path).size(), fileBytes);
    const qint64 growth = PeakMemory::peak() - before;
    // Held whole, the file alone would add 96 MiB; streamed, about the read-ahead window and
    // the buffers of the two sockets remain.
    QVERIFY2(growth < 48 * megabyte, qPrintable(QStringLiteral("memory grew by %1 MiB while the "
                                                               "screen was busy")
                                                    .arg(growth / megabyte)));
}

void TestStreamedDownloads::aLargeErrorPageEndsTheDownload() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.db"));
    Firehose server(404, 8 * megabyte);
    HttpClient client;

    try {
        await(client.download(server.url(), path), std::chrono::seconds(30));
        QFAIL("an error page became the book");
    } catch (const TransportError& error) {
        QCOMPARE(error.kind(), TransportError::Kind::ErrorAnswer);
    } catch (const AwaitTimeout&) {
        QFAIL("the download never ended");
    }
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestStreamedDownloads)
#include "tst_streamed_downloads.moc"
