/*
 * Exercises the book download path end to end against a fixture that provides a server with two
 * mirror paths and a document folder of its own. Each test builds a DownloadFixture, starts
 * DownloadHelper::downloadItem on a book record, and waits on the returned task with failureOf,
 * whose empty string means success. The assertions then read the state the helper shares with the
 * screens (downloadingIds, progressList, progressOf, the downloaded notifier and ErrorReporter
 * notices), along with the files left in the book folder and the requests the server counted.
 * Faults are injected through devserver::MirrorFault, for every file or for one named file, before
 * the download starts.
 */
#include "DownloadFixture.h"
#include "base/ErrorReporter.h"
#include "downloads/CheckDownloading.h"
#include "downloads/DownloadHelper.h"
#include "library/DbSingleton.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <vector>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

// A file that cannot be opened reads as an empty array, so a missing book compares equal only to
// empty expected content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first so an earlier book can be planted before any download has made
// the book folder. QVERIFY failing here returns from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden entries are included and "." and ".." are excluded, so a leftover temporary or hidden
// partial file makes the folder comparisons fail.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Planted at the book's path before a failing download, so a test can check that the earlier file
// survives byte for byte.
const QByteArray oldBook = QByteArrayLiteral("the book as it was before");

} // namespace

class TestBookDownloads : public QObject {
    Q_OBJECT

private slots:
    void downloadsTheBookAndTellsTheScreens();
    void choosesTheMirrorOfTheRecord_data();
    void choosesTheMirrorOfTheRecord();
    void secondStartOfARunningDownloadDoesNothing();
    void withoutNetworkShowsTheNoticeAndLeavesNoTrace();
    void cancellingOneKeepsTheOther();
    void cancellingAnIdleTitleOnlyNotifies();
    void unknownLengthIsReportedAsMinusOne();
    void followsARedirectToTheFinalMirror();
    void failedTransferLeavesTheEarlierFileAlone_data();
    void failedTransferLeavesTheEarlierFileAlone();
    void hostileNameStaysInTheBookFolder();
    void fullDiskFailsWithTheNoticeAndNoFile_data();
    void fullDiskFailsWithTheNoticeAndNoFile();
    void endlessDownloadStopsAtItsLimits_data();
    void endlessDownloadStopsAtItsLimits();
    void tenBooksAtOnce();
};

void TestBookDownloads::downloadsTheBookAndTellsTheScreens() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    QVERIFY(!CheckDownloading::isDownloaded(path));
    // Spies are attached before the download so every signal it emits is counted.
    QSignalSpy downloaded(&helper.downloadedNotifier(), &DownloadedNotifier::changed);
    QSignalSpy progress(&helper, &DownloadHelper::progressChanged);

    QCOMPARE(failureOf(helper.downloadItem(item)), QString());

    QCOMPARE(contentOf(path), contentOf(fixture.server().bookFile(*item.id)));
    QVERIFY(helper.downloadingIds().isEmpty());
    // Once the transfer ends, the title's progress reads as the closing record of 0 of 0.
    QCOMPARE(helper.progressOf(*item.id), (DownloadPrg{0, 0, *item.id}));
    // At least one report during the transfer plus the closing report.
    QVERIFY(progress.count() >= 2);
    const qint64 size = QFileInfo(path).size();
    const auto& records = helper.progressList();
    // Somewhere in the history, one report for this title has both received and total equal to the
    // final file size, so the last chunk was reported.
    QVERIFY(std::any_of(records.begin(), records.end(), [&](const DownloadPrg& record) {
        return record.id == *item.id && record.received == size && record.total == size;
    }));
    // One successful download emits changed exactly twice.
    QCOMPARE(downloaded.count(), 2);
    QVERIFY(CheckDownloading::isDownloaded(path));
    // The database key for the book appears asynchronously, so the check polls until it shows up.
    QVERIFY(waitUntil([&] {
        const auto& keys = DbSingleton::instance().keys();
        return std::any_of(keys.begin(), keys.end(),
                           [&](const BookKey& key) { return key.bookId == item.id; });
    }));
    // Only the finished file remains, with no temporary or partial companion.
    QCOMPARE(entriesOf(fixture.bookFolder()), QStringList{QFileInfo(path).fileName()});
}

void TestBookDownloads::choosesTheMirrorOfTheRecord_data() {
    // The record's tasIx flag decides which mirror path is asked for the file.
    QTest::addColumn<bool>("tasIx");
    QTest::addColumn<QString>("mirror");
    QTest::newRow("tasix") << true << "/mirror/tasix/";
    QTest::newRow("aws") << false << "/mirror/aws/";
}

void TestBookDownloads::choosesTheMirrorOfTheRecord() {
    QFETCH(bool, tasIx);
    QFETCH(QString, mirror);
    DownloadFixture fixture;
    const Items item = fixture.book(tasIx);
    QCOMPARE(failureOf(DownloadHelper::instance().downloadItem(item)), QString());
    // The chosen mirror is asked once, and the count for the shared "/mirror/" prefix shows that
    // no other mirror was asked.
    QCOMPARE(fixture.requestCount(mirror), 1);
    QCOMPARE(fixture.requestCount(QStringLiteral("/mirror/")), 1);
    QVERIFY(QFile::exists(fixture.bookPath(item)));
}

void TestBookDownloads::secondStartOfARunningDownloadDoesNothing() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const Items item = fixture.book();
    auto first = helper.downloadItem(item);
    // Started while the first is still running.
    auto second = helper.downloadItem(item);
    // The duplicate start adds no second entry.
    QCOMPARE(helper.downloadingIds(), QList<qint64>{*item.id});
    // The duplicate task ends successfully without running a transfer of its own.
    QCOMPARE(failureOf(std::move(second)), QString());
    QCOMPARE(failureOf(std::move(first)), QString());
    // One API request and one mirror request in total show that only the first start reached the
    // network.
    QCOMPARE(fixture.requestCount(QStringLiteral("/v2/download/")), 1);
    QCOMPARE(fixture.requestCount(QStringLiteral("/mirror/")), 1);
}

void TestBookDownloads::withoutNetworkShowsTheNoticeAndLeavesNoTrace() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const Items item = fixture.book();
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    // With connectivity off, the download ends before any request is made.
    fixture.platform.connectivity->setConnected(false);

    QCOMPARE(failureOf(helper.downloadItem(item)), QString());
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), qtTrId("toast.no_internet"));
    QVERIFY(helper.downloadingIds().isEmpty());
    // The prefix "/" matches every path, so the server received nothing at all.
    QCOMPARE(fixture.requestCount(QStringLiteral("/")), 0);

    // After reconnecting, the same title downloads normally, so the refused attempt left nothing
    // behind that blocks it.
    fixture.platform.connectivity->setConnected(true);
    QCOMPARE(failureOf(helper.downloadItem(item)), QString());
    QVERIFY(QFile::exists(fixture.bookPath(item)));
}

void TestBookDownloads::cancellingOneKeepsTheOther() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const QList<Items> both = fixture.books(2);
    const Items a = both[0];
    const Items b = both[1];
    devserver::MirrorFault slow;
    // At 20000 bytes per second, and only for a's file, a is still running when it is cancelled
    // while b is not slowed.
    slow.bytesPerSecond = 20000;
    fixture.server().setMirrorFaultFor(QStringLiteral("%1.db").arg(*a.id), slow);
    QSignalSpy downloaded(&helper.downloadedNotifier(), &DownloadedNotifier::changed);

    auto runningA = helper.downloadItem(a);
    auto runningB = helper.downloadItem(b);
    // Waiting for received bytes makes the cancel hit a transfer in flight rather than a pending
    // one.
    QVERIFY(waitUntil([&] { return helper.progressOf(*a.id).received > 0; }));
    helper.cancelItem(a);
    QCOMPARE(helper.downloadingIds().contains(*a.id), false);
    // A cancelled title reads as 100 of 100.
    QCOMPARE(helper.progressOf(*a.id), (DownloadPrg{100, 100, *a.id}));

    // The cancelled task still ends with a failure.
    QVERIFY(!failureOf(std::move(runningA)).isEmpty());
    QCOMPARE(failureOf(std::move(runningB)), QString());
    // No partial file of a is left, and b's file is complete.
    QVERIFY(!QFile::exists(fixture.bookPath(a)));
    QCOMPARE(contentOf(fixture.bookPath(b)), contentOf(fixture.server().bookFile(*b.id)));
    QCOMPARE(entriesOf(fixture.bookFolder()),
             QStringList{QFileInfo(fixture.bookPath(b)).fileName()});
    // Checked again after a's task ended, so the failing task does not overwrite the cancelled
    // state.
    QCOMPARE(helper.progressOf(*a.id), (DownloadPrg{100, 100, *a.id}));
    QVERIFY(helper.downloadingIds().isEmpty());
}

void TestBookDownloads::cancellingAnIdleTitleOnlyNotifies() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    QSignalSpy downloaded(&helper.downloadedNotifier(), &DownloadedNotifier::changed);
    QSignalSpy progress(&helper, &DownloadHelper::progressChanged);
    // Cancelling a title that is not downloading only tells the listeners that downloads changed.
    helper.cancelItem(fixture.book());
    QCOMPARE(downloaded.count(), 1);
    // No progress signal is emitted and no progress record is created.
    QCOMPARE(progress.count(), 0);
    QVERIFY(helper.progressList().isEmpty());
}

void TestBookDownloads::unknownLengthIsReportedAsMinusOne() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const Items item = fixture.book();
    devserver::MirrorFault noLength;
    noLength.noContentLength = true;
    // Slowed to 200000 bytes per second so the transfer produces several reports before it ends.
    noLength.bytesPerSecond = 200000;
    fixture.server().setMirrorFault(noLength);

    QCOMPARE(failureOf(helper.downloadItem(item)), QString());
    QList<DownloadPrg> transfer = helper.progressList();
    transfer.removeLast(); // the closing 0 of 0
    // Until the transfer ends the total is unknown; the last report gives the received size.
    const DownloadPrg last = transfer.takeLast();
    QCOMPARE(last.total, last.received);
    // At least one report must come before the last, and each of them has to carry the unknown
    // total of -1.
    QVERIFY(!transfer.isEmpty());
    for (const DownloadPrg& record : transfer)
        QCOMPARE(record.total, -1);
    QCOMPARE(contentOf(fixture.bookPath(item)), contentOf(fixture.server().bookFile(*item.id)));
}

void TestBookDownloads::followsARedirectToTheFinalMirror() {
    DownloadFixture fixture;
    // A record with the tasIx flag starts at the tasix mirror.
    const Items item = fixture.book(true);
    devserver::MirrorFault moved;
    // Every request for this file is answered with a 302 to the other mirror.
    moved.redirectStatus = 302;
    fixture.server().setMirrorFaultFor(QStringLiteral("%1.db").arg(*item.id), moved);
    // The switch is per file and so holds on both mirrors: the second one sends the file.
    connect(&fixture.server(), &devserver::DevServer::requestReceived, &fixture.server(),
            [&](const devserver::RecordedRequest& request) {
                // Once the aws mirror is asked, all faults are cleared so that request receives
                // the file. Without this, the two mirrors would redirect to each other forever.
                if (request.path.startsWith(QLatin1String("/mirror/aws/")))
                    fixture.server().clearMirrorFaults();
            });

    QCOMPARE(failureOf(DownloadHelper::instance().downloadItem(item)), QString());
    // Qt may send a GET again when a kept-alive connection closes under it, so count at least.
    QVERIFY(fixture.requestCount(QStringLiteral("/mirror/tasix/")) >= 1);
    QVERIFY(fixture.requestCount(QStringLiteral("/mirror/aws/")) >= 1);
    QCOMPARE(contentOf(fixture.bookPath(item)), contentOf(fixture.server().bookFile(*item.id)));
}

void TestBookDownloads::failedTransferLeavesTheEarlierFileAlone_data() {
    QTest::addColumn<devserver::MirrorFault>("fault");
    devserver::MirrorFault cut;
    // The length header is sent but the connection stops after 3000 bytes, so the short body must
    // be detected.
    cut.cutAfterBytes = 3000;
    devserver::MirrorFault missing;
    missing.status = 404;
    devserver::MirrorFault broken;
    broken.status = 500;
    devserver::MirrorFault notModified; // a 3xx with no address to follow
    notModified.status = 304;
    devserver::MirrorFault endlessRedirect; // both mirrors redirect to each other
    endlessRedirect.redirectStatus = 302;
    devserver::MirrorFault cutWithoutLength; // the end of the connection is not the end
    cutWithoutLength.noContentLength = true;
    cutWithoutLength.cutAfterBytes = 5000;
    // Each row has to fail the download without touching the planted file.
    QTest::newRow("cut transfer") << cut;
    QTest::newRow("cut transfer without length") << cutWithoutLength;
    QTest::newRow("404") << missing;
    QTest::newRow("500") << broken;
    QTest::newRow("3xx without target") << notModified;
    QTest::newRow("redirect loop") << endlessRedirect;
}

void TestBookDownloads::failedTransferLeavesTheEarlierFileAlone() {
    QFETCH(devserver::MirrorFault, fault);
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    // An earlier copy of the book exists before the failing attempt.
    writeFile(path, oldBook);
    fixture.server().setMirrorFault(fault);
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    QSignalSpy downloaded(&helper.downloadedNotifier(), &DownloadedNotifier::changed);

    QVERIFY(!failureOf(helper.downloadItem(item)).isEmpty());
    // The earlier file is untouched, so the failed transfer never replaced it in place.
    QCOMPARE(contentOf(path), oldBook);
    // No temporary or partial file is left beside it.
    QCOMPARE(entriesOf(fixture.bookFolder()), QStringList{QFileInfo(path).fileName()});
    QVERIFY(helper.downloadingIds().isEmpty());
    // A failed download does not tell listeners that the downloaded files changed.
    QCOMPARE(downloaded.count(), 0);
    // Exactly one notice is requested, and it is the generic download failure.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), qtTrId("toast.download_failed"));
}

void TestBookDownloads::hostileNameStaysInTheBookFolder() {
    DownloadFixture fixture;
    Items item = fixture.book();
    // A friendlyUrl that climbs out of the folder with "../" segments.
    item.friendlyUrl = QStringLiteral("../../escaped");
    QCOMPARE(failureOf(DownloadHelper::instance().downloadItem(item)), QString());
    // The slashes become underscores and ".db" is appended, so the name stays a single entry
    // inside the book folder.
    QCOMPARE(entriesOf(fixture.bookFolder()), QStringList{QStringLiteral(".._.._escaped.db")});
    // The documents folder still holds only the book folder.
    QCOMPARE(entriesOf(fixture.platform.documentsFolder()), QStringList{QStringLiteral("book")});
    // Nothing was written at the place the raw name would have reached.
    QVERIFY(!QFile::exists(fixture.platform.root() + QStringLiteral("/escaped.db")));
}

void TestBookDownloads::fullDiskFailsWithTheNoticeAndNoFile_data() {
    QTest::addColumn<qint64>("missingBytes");
    // -1 sets the size limit to half the book; a positive value sets it that many bytes short of
    // the full size.
    QTest::newRow("half of the book") << qint64(-1);
    // Only the last bytes stay in the file's buffer until it is committed.
    QTest::newRow("the last bytes") << qint64(10);
}

void TestBookDownloads::fullDiskFailsWithTheNoticeAndNoFile() {
    QFETCH(qint64, missingBytes);
    DownloadFixture fixture;
    const Items item = fixture.book();
    const qint64 bookSize = QFileInfo(fixture.server().bookFile(*item.id)).size();
    const QString path = fixture.bookPath(item);
    writeFile(path, oldBook);
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);

    // A file-size limit makes writes past it fail as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // For a 1000-byte book, the row of -1 gives a 500-byte limit and the row of 10 gives 990.
    small.rlim_cur = rlim_t(missingBytes < 0 ? bookSize / 2 : bookSize - missingBytes);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString failure = failureOf(DownloadHelper::instance().downloadItem(item));
    // Restored right after the download and before any assertion, so a failing comparison cannot
    // leave later writes in the process limited.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);

    // The failure text is printed when the check fails, to show which error came back instead.
    QVERIFY2(failure.contains(QLatin1String("cannot write")), qPrintable(failure));
    // The earlier file survives and no partial file is left, as in the failed-transfer test.
    QCOMPARE(contentOf(path), oldBook);
    QCOMPARE(entriesOf(fixture.bookFolder()), QStringList{QFileInfo(path).fileName()});
    QCOMPARE(notices.count(), 1);
    // A write failure is reported with the disk-full notice, not the generic one.
    QCOMPARE(notices.first().first().toString(), qtTrId("toast.download_disk_full"));
}

void TestBookDownloads::endlessDownloadStopsAtItsLimits_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("notice");
    const qint64 available = QStorageInfo(QDir::homePath()).bytesAvailable();
    // An 8 MiB cap on the size of one download.
    QTest::newRow("size limit") << QByteArray("ZELVO_MAX_DOWNLOAD_BYTES") << 8 * 1024 * 1024LL
                                << QStringLiteral("toast.download_failed");
    // Set above what is free: the download stops at its first look at the disk.
    QTest::newRow("free space floor")
        << QByteArray("ZELVO_MIN_FREE_DISK_BYTES") << available + 1024 * 1024 * 1024LL
        << QStringLiteral("toast.download_disk_full");
}

// An answer without a length that never ends must neither fill the disk nor become a book.
void TestBookDownloads::endlessDownloadStopsAtItsLimits() {
    QFETCH(QByteArray, setting);
    QFETCH(qint64, value);
    QFETCH(QString, notice);
    DownloadFixture fixture;
    const Items item = fixture.book();
    devserver::MirrorFault endless;
    // The server sends without a length and never finishes.
    endless.endless = true;
    fixture.server().setMirrorFault(endless);
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    // Set before the download starts so the limit applies to it. The scope guard unsets the
    // variable on every exit, including an early return from a failed check.
    qputenv(setting.constData(), QByteArray::number(value));
    const auto restore = qScopeGuard([setting] { qunsetenv(setting.constData()); });

    QVERIFY(!failureOf(DownloadHelper::instance().downloadItem(item)).isEmpty());

    // Not even a partial file is left in the book folder.
    QVERIFY(entriesOf(fixture.bookFolder()).isEmpty());
    QCOMPARE(notices.count(), 1);
    // The expected notice id comes from the row: a generic failure for the size cap and disk full
    // for the free-space floor.
    QCOMPARE(notices.first().first().toString(), qtTrId(notice.toUtf8().constData()));
}

void TestBookDownloads::tenBooksAtOnce() {
    DownloadFixture fixture;
    auto& helper = DownloadHelper::instance();
    // The tasks are all kept and awaited only after every one has started, so the ten transfers
    // overlap.
    std::vector<QCoro::Task<>> running;
    const QList<Items> ten = fixture.books(10);
    for (const Items& item : ten)
        running.push_back(helper.downloadItem(item));
    // All ten are registered as downloading before any is awaited.
    QCOMPARE(helper.downloadingIds().size(), 10);
    for (auto& task : running)
        QCOMPARE(failureOf(std::move(task)), QString());
    for (const Items& item : ten)
        QCOMPARE(contentOf(fixture.bookPath(item)), contentOf(fixture.server().bookFile(*item.id)));
}

QTEST_GUILESS_MAIN(TestBookDownloads)
#include "tst_book_downloads.moc"
