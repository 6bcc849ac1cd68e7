// Book and chapter downloads from the local publisher server, run as a program of its own:
// one large book through DownloadHelper beside curl on the same address, the client's peak
// memory for a small and a large book, and ten books with a 40-chapter audiobook at once.
// 1 MB = 1 000 000 bytes.
#include "AwaitTask.h"
#include "BenchFailure.h"
#include "BusyWatch.h"
#include "MirrorFiles.h"
#include "PeakMemory.h"
#include "ServerProcess.h"
#include "TestPlatform.h"
#include "catalogue/BookExtensions.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "downloads/DownloadHelper.h"
#include "downloads/PathHelper.h"
#include "library/DbSingleton.h"
#include "network/HttpClient.h"
#include "records/BookKey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace zelvo;
using testing::await;
using testing::PeakMemory;

namespace {

constexpr qint64 megabyte = 1000 * 1000;
constexpr qint64 largeBookBytes = 200 * megabyte;
constexpr qint64 smallBookBytes = 20 * megabyte;
constexpr qint64 shelfBookBytes = 4 * megabyte;
constexpr qint64 chapterBytes = 1 * megabyte;
constexpr int shelfBookCount = 10;
constexpr int chapterCount = 40;
// Five runs each of the app and of curl; the median of five is the third value after sorting.
constexpr int runs = 5;
constexpr auto transferLimit = std::chrono::minutes(2);

double megabytes(qint64 bytes) {
    return bytes / double(megabyte);
}

double megabytesPerSecond(qint64 bytes, double seconds) {
    return megabytes(bytes) / seconds;
}

double secondsSince(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e9;
}

// The file the downloader writes the book to; it is checked and removed around each download.
QString bookPath(const Items& book) {
    return PathHelper::instance().bookDir().value_or(QString()) +
           BookExtensions::getDbName(book).value_or(QString());
}

void expectFile(const QString& path, qint64 bytes) {
    const qint64 size = QFileInfo(path).size();
    if (size != bytes)
        throw BenchFailure(
            QStringLiteral("%1 holds %2 bytes, not %3").arg(path).arg(size).arg(bytes));
}

// The address the app fetches the book from, as its download record gives it.
QString mirrorAddress(const QString& baseUrl, const Items& book) {
    // Asks the server's download-record endpoint for the book and takes the address from the first
    // record in payload; an empty payload throws.
    HttpClient client;
    const QUrl recordAddress(baseUrl +
                             QStringLiteral("/v2/download/%1?devicekey=bench").arg(*book.id));
    const QJsonArray payload =
        await(client.get(recordAddress)).body.toObject().value(QLatin1String("payload")).toArray();
    if (payload.isEmpty())
        throw BenchFailure(QStringLiteral("no download record for book %1").arg(*book.id));
    return BookKey::fromJson(payload.first().toObject()).downloadUrl();
}

struct AppTimes {
    double receivedSeconds = 0; // the last byte written to the temporary file
    double storedSeconds = 0;   // the book flushed to disk, renamed into place and listed
};

// One download as a user starts it: record, file, flush to disk, rename, folder listing.
AppTimes appDownload(const Items& book, qint64 bytes) {
    const QString path = bookPath(book);
    QFile::remove(path);
    auto& helper = DownloadHelper::instance();
    AppTimes times;
    QElapsedTimer clock;
    QObject watching; // ends the connection below however this function ends
    QObject::connect(&helper, &DownloadHelper::progressChanged, &watching, [&] {
        const DownloadPrg last = helper.progressList().last();
        if (last.received == bytes && times.receivedSeconds == 0)
            times.receivedSeconds = secondsSince(clock);
    });
    clock.start();
    await(helper.downloadItem(book), transferLimit);
    times.storedSeconds = secondsSince(clock);
    expectFile(path, bytes);
    QFile::remove(path);
    return times;
}

// Seconds of curl's transfer, as curl times it, and of flushing its file to disk afterwards.
std::pair<double, double> curlDownload(const QString& address, const QString& path, qint64 bytes) {
    QFile::remove(path);
    QProcess curl;
    curl.start(QStringLiteral("/usr/bin/curl"),
               {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                QStringLiteral("--fail"), QStringLiteral("--output"), path,
                QStringLiteral("--write-out"), QStringLiteral("%{time_total}"), address});
    const int limitMs = int(std::chrono::milliseconds(transferLimit).count());
    // A timeout and a failed exit are both reported with curl's error output.
    if (!curl.waitForFinished(limitMs) || curl.exitCode() != 0)
        throw BenchFailure(QStringLiteral("curl failed: ") +
                           QString::fromUtf8(curl.readAllStandardError()));
    const double transferSeconds = curl.readAllStandardOutput().trimmed().toDouble();
    expectFile(path, bytes);

    QFile written(path);
    QElapsedTimer clock;
    clock.start();
    // fsync on a read-only descriptor still writes the file's cached data to disk.
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        throw BenchFailure(QStringLiteral("cannot flush ") + path);
    const double flushSeconds = secondsSince(clock);
    written.remove();
    return {transferSeconds, flushSeconds};
}

// The values are MB/s, so best is the largest one. median sorts a copy and takes the element at
// size / 2, which is index 2 of five runs. Both expect at least one value.
struct Rates {
    QList<double> values;

    double best() const { return *std::max_element(values.begin(), values.end()); }
    double median() const {
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() / 2);
    }
};

void printRates(const char* what, const Rates& rates) {
    std::printf("  %-44s %6.0f %8.0f\n", what, rates.best(), rates.median());
}

// Above 1 the app is faster than curl; e.g. 150 and 200 MB/s give 0.75x.
void printRatio(const char* what, const Rates& app, const Rates& reference) {
    std::printf("  %-44s %5.2fx %7.2fx\n", what, app.best() / reference.best(),
                app.median() / reference.median());
}

void compareWithCurl(const Items& book, const QString& baseUrl, const QString& scratchFolder) {
    const QString address = mirrorAddress(baseUrl, book);
    const QString curlPath = scratchFolder + QStringLiteral("/curl-copy.db");
    Rates received;
    Rates stored;
    Rates curl;
    Rates flushedCurl;
    qint64 busiestMs = 0;
    // Each run times the app's download first, then curl's on the same address.
    for (int run = 0; run < runs; ++run) {
        {
            // Scoped to the app's download alone, so curl's run is not counted in the busiest
            // stretch; busiestMs keeps the longest stretch over all runs.
            testing::BusyWatch busy;
            const AppTimes times = appDownload(book, largeBookBytes);
            received.values << megabytesPerSecond(largeBookBytes, times.receivedSeconds);
            stored.values << megabytesPerSecond(largeBookBytes, times.storedSeconds);
            busiestMs = std::max(busiestMs, busy.longestMs());
        }
        const auto [transfer, flush] = curlDownload(address, curlPath, largeBookBytes);
        curl.values << megabytesPerSecond(largeBookBytes, transfer);
        flushedCurl.values << megabytesPerSecond(largeBookBytes, transfer + flush);
    }
    const QByteArray heading = QStringLiteral("%1 MB book, %2 runs each, MB/s")
                                   .arg(largeBookBytes / megabyte)
                                   .arg(runs)
                                   .toUtf8();
    std::printf("%-46s %6s %8s\n", heading.constData(), "best", "median");
    printRates("DownloadHelper, every byte received", received);
    printRates("DownloadHelper, book stored (flushed, renamed)", stored);
    printRates("curl -o", curl);
    printRates("curl -o, then flushed to disk", flushedCurl);
    printRatio("app received / curl", received, curl);
    printRatio("app stored / curl", stored, curl);
    printRatio("app stored / curl flushed", stored, flushedCurl);
    std::printf("  UI thread busy at most %lld ms at a stretch during the app's downloads\n",
                busiestMs);
}

// Counts the progress records this one download adds by comparing the list size before and after.
// When resetPeak fails, the peak may come from earlier work.
void measureMemory(const Items& book, qint64 bytes) {
    const auto& progress = DownloadHelper::instance().progressList();
    const qsizetype recordsBefore = progress.size();
    if (!PeakMemory::resetPeak())
        std::printf("  (the peak cannot be reset here: it includes earlier work)\n");
    const qint64 before = PeakMemory::resident();
    appDownload(book, bytes);
    const qint64 peak = PeakMemory::peak();
    std::printf("  %3.0f MB book: resident %.1f MB before, peak %.1f MB during (+%.1f MB); "
                "%lld progress records\n",
                megabytes(bytes), megabytes(before), megabytes(peak), megabytes(peak - before),
                qlonglong(progress.size() - recordsBefore));
}

// Starts every book's download at once and waits for all of them.
QCoro::Task<> downloadBooks(QList<Items> books) {
    // Every task is created before the first is awaited, so the downloads overlap; awaiting them
    // in order still waits for all of them.
    std::vector<QCoro::Task<>> running;
    for (const Items& book : books)
        running.push_back(DownloadHelper::instance().downloadItem(book));
    for (auto& download : running)
        co_await std::move(download);
}

// Counts the chapter files written from its making on.
class ChapterCount {
public:
    // The connection uses loop_ as its context. Each written chapter raises the count and quits
    // the loop, so waitFor checks the count again.
    ChapterCount() {
        QObject::connect(&AudioDownloadHelper::instance(), &AudioDownloadHelper::chapterDone,
                         &loop_, [this] {
                             ++written_;
                             loop_.quit();
                         });
    }

    // Runs the event loop until `count` chapters are written; false when time ran out first.
    bool waitFor(int count) {
        // The single-shot deadline also quits the loop; once it has fired, isActive is false and
        // the wait gives up.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop_, &QEventLoop::quit);
        deadline.start(transferLimit);
        while (written_ < count && deadline.isActive())
            loop_.exec();
        return written_ >= count;
    }

private:
    QEventLoop loop_;
    int written_ = 0;
};

void downloadShelfAndAudiobook(const QList<Items>& shelf, const QList<AudioItem>& chapters) {
    ChapterCount chaptersWritten;
    QElapsedTimer clock;
    clock.start();
    // The chapters start without waiting, and the counter made above counts from before they
    // start. booksSeconds marks the shelf alone.
    AudioDownloadHelper::instance().downloadAll(/*audiobookId=*/1, chapters);
    await(downloadBooks(shelf), transferLimit);
    const double booksSeconds = secondsSince(clock);
    if (!chaptersWritten.waitFor(int(chapters.size())))
        throw BenchFailure(QStringLiteral("the audiobook's chapters did not all arrive"));
    const double allSeconds = secondsSince(clock);

    for (const Items& book : shelf)
        expectFile(bookPath(book), shelfBookBytes);
    for (const AudioItem& chapter : chapters)
        expectFile(AudioFileExtensions::chapterFile(chapter).value_or(QString()), chapterBytes);
    // 10 books of 4 MB and 40 chapters of 1 MB give 80 MB.
    const qint64 total = shelf.size() * shelfBookBytes + chapters.size() * chapterBytes;
    std::printf("%lld books of %.0f MB and an audiobook of %lld chapters of %.0f MB at once:\n"
                "  %.0f MB in %.2f s, %.0f MB/s (the books were done after %.2f s; chapters go "
                "two at a time)\n",
                qlonglong(shelf.size()), megabytes(shelfBookBytes), qlonglong(chapters.size()),
                megabytes(chapterBytes), megabytes(total), allSeconds,
                megabytesPerSecond(total, allSeconds), booksSeconds);
}

// Locals are destroyed in reverse order, so the server process stops before its temporary data
// folder is removed, also when a BenchFailure unwinds this function.
void run() {
    QTemporaryDir serverData;
    devserver::ServerConfig config;
    config.titleCount = 60;
    config.dataFolder = serverData.path();
    config.demoAccount = false;

    // MirrorFiles and the server share the configuration and data folder, so the files sized here
    // are the ones the server process sends. All sizes are set before any download asks for them.
    MirrorFiles files(config);
    ServerProcess server(config);
    // Twelve books: the first is the large one, the second the small one, and the other ten form
    // the shelf.
    const QList<Items> books = files.books(2 + shelfBookCount);
    const Items largeBook = books.at(0);
    const Items smallBook = books.at(1);
    const QList<Items> shelf = books.mid(2);
    // The chapters need the server's address, so they are taken once it is listening.
    const QList<AudioItem> chapters = files.chapters(chapterCount, server.baseUrl());
    files.setBookSize(largeBook, largeBookBytes);
    files.setBookSize(smallBook, smallBookBytes);
    for (const Items& book : shelf)
        files.setBookSize(book, shelfBookBytes);
    for (const AudioItem& chapter : chapters)
        files.setChapterSize(chapter, chapterBytes);

    // The server's address goes into the environment before the test platform, the paths and the
    // database are set up.
    qputenv("ZELVO_API_HOST", server.baseUrl().toUtf8());
    testing::TestPlatform platform;
    await(PathHelper::init());
    await(DbSingleton::instance().init());

    std::printf("Downloads from the local publisher server (a process of its own), "
                "1 MB = 1 000 000 bytes\n");
    compareWithCurl(largeBook, server.baseUrl(), platform.root());
    std::printf("Peak memory of the process around one download:\n");
    measureMemory(smallBook, smallBookBytes);
    measureMemory(largeBook, largeBookBytes);
    downloadShelfAndAudiobook(shelf, chapters);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Only std::exception is caught; by then run's locals have been destroyed, so the server is
    // stopped and the temporary folders are removed.
    try {
        run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_downloads failed: %s\n", failure.what());
        return 1;
    }
    return 0;
}
