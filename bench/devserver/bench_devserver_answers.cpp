// Milliseconds per answer of the local publisher server, side by side on a kept-alive
// connection and on a new connection per request, for a small answer (under 4 KB) and for
// catalogue pages of about 10 KB and 60 KB. The server runs on its own thread; the client is a
// blocking socket, as an application's HTTP client would see it.
#include "DevServer.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace zelvo::devserver;

namespace {

constexpr int waitMs = 10000;

// The server with its own event loop, so the blocking client below cannot hold it up.
class ServerThread : public QThread {
public:
    explicit ServerThread(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

    quint16 startAndWaitForPort() {
        start();
        listening_.acquire();
        return port_;
    }

protected:
    void run() override {
        ServerConfig config;
        config.titleCount = 300;
        config.dataFolder = dataFolder_;
        DevServer server(config);
        port_ = server.listen();
        listening_.release();
        exec();
    }

private:
    QString dataFolder_;
    QSemaphore listening_;
    quint16 port_ = 0;
};

quint16 serverPort = 0;

QByteArray requestFor(const QByteArray& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(serverPort) +
           "\r\nAccept: application/json\r\n\r\n";
}

bool connectTo(QTcpSocket& socket) {
    socket.connectToHost(QStringLiteral("127.0.0.1"), serverPort);
    return socket.waitForConnected(waitMs);
}

// Sends one request and reads its whole answer; gives the body size, or -1 on a failure.
qint64 exchange(QTcpSocket& socket, const QByteArray& request) {
    socket.write(request);
    QByteArray received;
    qsizetype headEnd = -1;
    while ((headEnd = received.indexOf("\r\n\r\n")) < 0) {
        if (!socket.waitForReadyRead(waitMs))
            return -1;
        received += socket.readAll();
    }
    const QByteArray head = received.left(headEnd).toLower();
    const qsizetype lengthAt = head.indexOf("content-length:");
    if (lengthAt < 0)
        return -1;
    const qint64 length = head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15)
                              .trimmed()
                              .toLongLong();
    qint64 bodyBytes = received.size() - headEnd - 4;
    while (bodyBytes < length) {
        if (!socket.waitForReadyRead(waitMs))
            return -1;
        bodyBytes += socket.readAll().size();
    }
    return length;
}

void keptAlive(benchmark::State& state, const QByteArray& path) {
    QTcpSocket socket;
    if (!connectTo(socket)) {
        state.SkipWithError("cannot connect");
        return;
    }
    const QByteArray request = requestFor(path);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = exchange(socket, request);
        if (bytes < 0) {
            state.SkipWithError("no answer");
            return;
        }
    }
    state.counters["bodyBytes"] = double(bytes);
}

void newConnection(benchmark::State& state, const QByteArray& path) {
    const QByteArray request = requestFor(path);
    qint64 bytes = 0;
    for (auto _ : state) {
        QTcpSocket socket;
        if (!connectTo(socket)) {
            state.SkipWithError("cannot connect");
            return;
        }
        bytes = exchange(socket, request);
        if (bytes < 0) {
            state.SkipWithError("no answer");
            return;
        }
        socket.abort();
    }
    state.counters["bodyBytes"] = double(bytes);
}

void registerAnswers() {
    const std::pair<const char*, QByteArray> answers[] = {
        {"health", "/health"},
        {"media10", "/v2/media?limit=10"},
        {"media60", "/v2/media?limit=60"},
    };
    for (const auto& [name, path] : answers) {
        benchmark::RegisterBenchmark((std::string("answer/") + name + "/keptAlive").c_str(),
                                     [path = path](benchmark::State& s) { keptAlive(s, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("answer/") + name + "/newConnection").c_str(),
                                     [path = path](benchmark::State& s) { newConnection(s, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    ServerThread server(data.path());
    serverPort = server.startAndWaitForPort();
    if (serverPort == 0)
        return 1;
    registerAnswers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.quit();
    server.wait();
    return 0;
}
