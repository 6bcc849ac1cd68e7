// One full catalogue synchronisation from the local publisher server, of 10 000, 25 000 and
// 50 000 titles, into a fresh library, into a full one whose catalogue grew (every step runs) and
// into a full one whose catalogue did not (as at most starts): wall time, the peak memory of the
// run and what stays resident after it, the longest stretch the UI thread's event loop was kept
// busy, and the download, parse and insert shares beside a plain QJsonDocument parse of the same
// answers (on a loaded machine the UI thread's own processor time in its longest stretch tells
// its work from waiting for a core). Title counts may be given on the command line
// (`bench_catalogue_sync 10000`).
#include "AwaitTask.h"
#include "BusyWatch.h"
#include "PeakMemory.h"
#include "ServerProcess.h"
#include "TestPlatform.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/HttpClient.h"
#include "network/NetworkBloc.h"
#include "records/Authors.h"
#include "records/BaseModel.h"
#include "records/BaseModelContents.h"
#include "settings/Preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

using namespace zelvo;
using testing::await;

namespace {

const QString purchasePath = QStringLiteral(
    "/v2/media?limit=9999&fields=id,title,purchased,iscampaign,read,pricesum,old_price");
const QString contentsPath = QStringLiteral(
    "/v2/media?limit=9999&fields=id,lang,mtype,image,thumb,updated,entered,title,friendly_url,"
    "author,author_id,category_id,description,contents,");
const QString authorsPath = QStringLiteral("/v2/author?limit=9999");

qint64 mib(qint64 bytes) {
    return bytes / (1024 * 1024);
}

struct Shares {
    double downloadMs = 0;
    double parseMs = 0;
    double plainParseMs = 0;
    double insertMs = 0;
    qint64 bytes = 0;
};

// Asks once for every page the synchronisation will ask for, so that the server builds and keeps
// its answers before the clock runs: the time is the server's, not the client's.
double warmServer(const QString& base, int titles) {
    HttpClient client;
    QElapsedTimer clock;
    clock.start();
    for (int offset = 0; offset < titles; offset += 9999) {
        const QString page = offset == 0 ? QString() : QStringLiteral("&offset=%1").arg(offset);
        for (const QString& path : {purchasePath, contentsPath}) {
            const int at = int(path.indexOf(QLatin1Char('&')));
            (void)await(client.getUndecoded(QUrl(base + path.left(at) + page + path.mid(at))));
        }
    }
    (void)await(client.getUndecoded(QUrl(base + authorsPath)));
    return clock.nsecsElapsed() / 1e6;
}

// Fetches the three answers with the raw client, then decodes them as records and as plain JSON.
Shares measureShares(const QString& base, BooksDao& dao) {
    Shares shares;
    HttpClient client;
    QElapsedTimer clock;
    QList<QJsonObject> answers;
    for (const QString& path : {purchasePath, contentsPath, authorsPath}) {
        clock.start();
        answers << await(client.get(QUrl(base + path))).body.toObject();
        shares.downloadMs += clock.nsecsElapsed() / 1e6;
    }
    clock.start();
    const BaseModel media = BaseModel::fromJson(answers[0]);
    const BaseModelContents contents = BaseModelContents::fromJson(answers[1]);
    const Authors authors = Authors::fromJson(answers[2]);
    shares.parseMs = clock.nsecsElapsed() / 1e6;
    clock.start();
    await(dao.replaceAllItems(media.items.value_or(QList<Items>())));
    await(dao.deleteAllContents());
    await(dao.insertListContents(contents.items.value_or(QList<Contents>())));
    await(dao.insertAuthorsList(authors.items.value_or(QList<Author>())));
    shares.insertMs = clock.nsecsElapsed() / 1e6;
    for (const QJsonObject& answer : answers) {
        const QByteArray bytes = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        shares.bytes += bytes.size();
        clock.start();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        shares.plainParseMs += clock.nsecsElapsed() / 1e6;
        (void)document;
    }
    return shares;
}

void runOne(int titles) {
    QTemporaryDir data;
    devserver::ServerConfig config;
    config.titleCount = titles;
    config.dataFolder = data.path();
    // A program of its own: the server's work is not counted as the client's.
    ServerProcess server(config);
    for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
        qputenv(name, server.baseUrl().toUtf8());
    testing::TestPlatform platform;
    std::printf("%6d titles: the server builds its answers in %.1f ms (once; kept after)\n", titles,
                warmServer(server.baseUrl(), titles));
    await(Preferences::instance().init());
    BooksDao& dao = *await(DbSingleton::instance().getDb());

    for (const char* library : {"fresh", "full", "same"}) {
        NetworkBloc bloc;
        if (QByteArray(library) == "full")
            await(dao.deleteAllContents()); // a full library whose catalogue grew: all steps run
        testing::PeakMemory::resetPeak();
        const qint64 before = testing::PeakMemory::resident();
        testing::BusyWatch busy;
        QElapsedTimer clock;
        clock.start();
        await(bloc.synchronise(), std::chrono::minutes(5));
        // Counted, not read: the rows of a read would be freed on this thread within the watch.
        const qint64 stored = await(dao.contentsCount());
        const double wallMs = clock.nsecsElapsed() / 1e6;
        const qint64 peak = testing::PeakMemory::peak();
        // What the run keeps once the freed memory went back to the system, as the
        // synchronisation asks for at its end.
        testing::PeakMemory::resetPeak();
        std::printf("%6d titles, %-5s library: sync %7.1f ms (%lld rows), UI thread busy at most "
                    "%3lld ms (its own processor time in it %.1f ms, at most %.1f in any), memory "
                    "%lld MiB before, peak %lld, after %lld (%lld of it files mapped)\n",
                    titles, library, wallMs, qlonglong(stored), busy.longestMs(),
                    busy.longestCpuMs(), busy.longestOwnMs(), mib(before), mib(peak),
                    mib(testing::PeakMemory::resident()), mib(testing::PeakMemory::mappedFiles()));
        std::fflush(stdout);
    }
    const Shares shares = measureShares(server.baseUrl(), dao);
    std::printf("%6d titles: download %.1f ms (%.1f MB), record parse %.1f ms, insert %.1f ms, "
                "plain QJsonDocument parse %.1f ms\n",
                titles, shares.downloadMs, shares.bytes / 1e6, shares.parseMs, shares.insertMs,
                shares.plainParseMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QList<int> sizes;
    for (const QString& argument : application.arguments().mid(1))
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {10000, 25000, 50000};
    for (const int titles : sizes)
        runOne(titles);
    return 0;
}
