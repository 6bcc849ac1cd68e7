// What a broken or hostile server costs the HTTP client: memory and disk for an endless answer,
// a 100 MB answer and an endless error body, each for an API request (kept in memory) and for a
// download (streamed into a file). Each case runs until it ends or for a budget of seconds, then
// is cancelled. Prints one line per case:
//     case | outcome | seconds | peak memory growth (MiB) | disk in use when it ended (MiB)
#include "network/CancelToken.h"
#include "network/HttpClient.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>

using namespace zelvo;

namespace {

constexpr qint64 megabyte = 1024 * 1024;
constexpr int budgetMs = 8000;

qint64 statusField(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

void resetPeak() {
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

qint64 folderBytes(const QString& folder) {
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        total += QFileInfo(files.next()).size();
    return total;
}

// Answers one request from a thread of its own: `bodyBytes` of body (-1: without end, and
// without Content-Length), as fast as the client takes it.
class Firehose : public QThread {
public:
    Firehose(int status, qint64 bodyBytes) : status_(status), bodyBytes_(bodyBytes) {
        start();
        listening_.acquire();
    }
    ~Firehose() override {
        requestInterruption();
        wait();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v2/media").arg(port_)); }

protected:
    void run() override {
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
        while (!request.contains("\r\n\r\n") && client->waitForReadyRead(20000))
            request += client->readAll();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) +
                          " Answer\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (bodyBytes_ >= 0)
            head += "Content-Length: " + QByteArray::number(bodyBytes_) + "\r\n";
        client->write(head + "\r\n");
        const QByteArray block(megabyte, ' ');
        for (qint64 sent = 0; (bodyBytes_ < 0 || sent < bodyBytes_) && !isInterruptionRequested();
             sent += block.size()) {
            const qint64 length =
                bodyBytes_ < 0 ? block.size() : std::min<qint64>(block.size(), bodyBytes_ - sent);
            client->write(block.constData(), length);
            while (client->bytesToWrite() > 0 &&
                   client->state() == QAbstractSocket::ConnectedState && !isInterruptionRequested())
                client->waitForBytesWritten(100);
            if (client->state() != QAbstractSocket::ConnectedState)
                return;
        }
        client->disconnectFromHost();
    }

private:
    int status_;
    qint64 bodyBytes_;
    quint16 port_ = 0;
    QSemaphore listening_;
};

struct Case {
    const char* name;
    int status;
    qint64 bodyBytes;
    bool download;
};

void run(const Case& scenario) {
    QTemporaryDir folder;
    Firehose server(scenario.status, scenario.bodyBytes);
    HttpClient client;
    auto* cancel = new CancelToken(&client);
    QString outcome = QStringLiteral("ok");
    qint64 diskAtEnd = 0;
    bool finished = false;
    QElapsedTimer clock;
    resetPeak();
    const qint64 before = statusField("VmRSS");
    clock.start();

    std::function<QCoro::Task<>()> request = [&]() -> QCoro::Task<> {
        try {
            if (scenario.download)
                co_await client.download(server.url(), folder.filePath(QStringLiteral("f.db")), {},
                                         cancel);
            else
                co_await client.get(server.url(), cancel);
        } catch (const std::exception& error) {
            outcome = QString::fromUtf8(error.what()).left(70);
        }
        finished = true;
    };
    auto task = request();
    QTimer budget;
    budget.setSingleShot(true);
    QObject::connect(&budget, &QTimer::timeout, [&] {
        diskAtEnd = folderBytes(folder.path());
        cancel->cancel();
    });
    budget.start(budgetMs);
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (budget.isActive())
        diskAtEnd = folderBytes(folder.path());
    const double seconds = clock.elapsed() / 1000.0;
    const qint64 growth = statusField("VmHWM") - before;
    std::printf("%-34s | %-70s | %5.1f s | %7.1f MiB | %7.1f MiB\n", scenario.name,
                qPrintable(outcome), seconds, double(growth) / megabyte,
                double(diskAtEnd) / megabyte);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const Case cases[] = {
        {"endless answer, API request", 200, -1, false},
        {"100 MB answer, API request", 200, 100 * megabyte, false},
        {"endless error body, API request", 500, -1, false},
        {"endless answer, download", 200, -1, true},
        {"100 MB answer, download", 200, 100 * megabyte, true},
        {"endless error body, download", 500, -1, true},
    };
    std::printf("%-34s | %-70s | %7s | %11s | %11s\n", "case", "outcome", "time", "peak memory",
                "disk");
    for (const Case& scenario : cases)
        run(scenario);
    return 0;
}
