// What a broken or hostile server costs the HTTP client: memory and disk for an endless answer,
// a 100 MB answer and an endless error body, each for an API request (kept in memory) and for a
// download (streamed into a file). Each case runs until it ends or for a budget of seconds, then
// is cancelled. Prints one line per case:
//     case | outcome | seconds | MiB the server sent | peak memory growth (MiB) | MiB written
//     to the download's file (it is unnamed until committed, so it is counted as it is written)
#include "Firehose.h"
#include "PeakMemory.h"
#include "network/CancelToken.h"
#include "network/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

constexpr qint64 megabyte = 1024 * 1024;
constexpr int budgetMs = 8000;

struct Case {
    const char* name;
    int status;
    qint64 bodyBytes;
    bool download;
};

void run(const Case& scenario) {
    QTemporaryDir folder;
    Firehose server(scenario.status, scenario.bodyBytes, "application/json");
    HttpClient client;
    auto* cancel = new CancelToken(&client);
    QString outcome = QStringLiteral("ok");
    qint64 written = 0;
    bool finished = false;
    QElapsedTimer clock;
    PeakMemory::resetPeak();
    const qint64 before = PeakMemory::resident();
    clock.start();

    std::function<QCoro::Task<>()> request = [&]() -> QCoro::Task<> {
        try {
            if (scenario.download)
                co_await client.download(
                    server.url(QStringLiteral("/v2/media")),
                    folder.filePath(QStringLiteral("f.db")),
                    [&written](qint64 received, qint64) { written = received; }, cancel);
            else
                co_await client.get(server.url(QStringLiteral("/v2/media")), cancel);
        } catch (const std::exception& error) {
            outcome = QString::fromUtf8(error.what()).left(70);
        }
        finished = true;
    };
    auto task = request();
    QTimer budget;
    budget.setSingleShot(true);
    QObject::connect(&budget, &QTimer::timeout, [cancel] { cancel->cancel(); });
    budget.start(budgetMs);
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double seconds = clock.elapsed() / 1000.0;
    const qint64 growth = PeakMemory::peak() - before;
    std::printf("%-32s | %-66s | %4.1f s | %7.1f | %7.1f | %7.1f\n", scenario.name,
                qPrintable(outcome.left(66)), seconds, double(server.sentBytes()) / megabyte,
                double(growth) / megabyte, double(written) / megabyte);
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
    std::printf("%-32s | %-66s | %6s | %7s | %7s | %7s\n", "case", "outcome", "time", "sent",
                "memory", "written");
    for (const Case& scenario : cases)
        run(scenario);
    return 0;
}
