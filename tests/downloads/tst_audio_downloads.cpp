/*
 * Tests how the audio download helper schedules chapters against the local server. The tests
 * expect two chapters to transfer at once while the rest wait in request order. A second request
 * for the same chapter cancels it, and failed, cut or cancelled transfers leave no file. A
 * chapter's local name is the last part of its tasix URL. AudioFixture wraps DownloadFixture with
 * an audiobook's first chapters, per-chapter mirror faults that slow, fail or cut a transfer, and
 * a map of the running tasks keyed by chapter index. The crawl rate keeps chosen transfers in
 * flight for a whole test so the helper's active and waiting lists can be read.
 */
#include "DownloadFixture.h"
#include "LogCapture.h"
#include "downloads/AudioDownloadHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

// The progress a chapter reports when it is not transferring; tests compare the whole value
// against it.
const DownloadPrg idle{0, 0, -1};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a comparison with the served bytes
    // then fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder) {
    // Hidden entries are included, so leftover partial files with dot names are also counted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QList<qint64> idsOf(const QList<AudioItem>& chapters) {
    QList<qint64> ids;
    for (const AudioItem& chapter : chapters)
        ids.append(*chapter.id);
    return ids;
}

// An audiobook's chapters, each sent by the mirror at the given rate (0: at full speed).
struct AudioFixture : DownloadFixture {
    QList<AudioItem> chapters;
    AudioDownloadHelper& helper = AudioDownloadHelper::instance();

    // audiobook(count) guarantees at least count chapters, so mid always yields exactly count of
    // them. tasIx is set on every copy; chapterIsNamedFromTheFirstMirror clears it on its own
    // copy.
    explicit AudioFixture(int count) {
        chapters = chaptersOf(audiobook(count)).mid(0, count);
        for (AudioItem& chapter : chapters)
            chapter.tasIx = true;
    }
    // Cancels every chapter before the base destructor settles the application, so no transfer
    // keeps writing into the next test.
    ~AudioFixture() {
        for (const AudioItem& chapter : chapters)
            helper.cancelAudio(chapter, false);
    }
    void setRate(int index, int bytesPerSecond) {
        devserver::MirrorFault slow;
        slow.bytesPerSecond = bytesPerSecond;
        setFault(index, slow);
    }
    void setFault(int index, const devserver::MirrorFault& fault) {
        // Faults are keyed by the served file name; a chapter with id 42 is matched by "42.mp3".
        server().setMirrorFaultFor(QStringLiteral("%1.mp3").arg(*chapters[index].id), fault);
    }
    QString fileOf(int index) const {
        // The local file takes the last path part of the tasix URL.
        return audioFolder() + QFileInfo(*chapters[index].tasixUrl).fileName();
    }
    QByteArray served(int index) {
        return contentOf(server().chapterFile(int(*chapters[index].id)));
    }
    // Requests the chapter and waits until it holds a slot or waits in the queue; the request
    // is kept in `running` at the chapter's index.
    void request(int index) {
        // emplace leaves an entry already stored at this index unchanged.
        running.emplace(index, helper.downloadAudio(chapters[index]));
        QVERIFY(waitUntil([&] { return helper.isDownloadingAudio(chapters[index]); }));
    }
    std::map<int, QCoro::Task<>> running;
    QList<qint64> active() const { return helper.downloadingAudio(); }
    QList<qint64> waiting() const { return idsOf(helper.downloadingAudioQueque()); }
    qint64 id(int index) const { return *chapters[index].id; }
};

// At 2000 bytes per second a chapter does not finish within a test, so it keeps its slot or its
// place in the queue.
constexpr int crawl = 2000; // bytes per second: runs for the whole test

} // namespace

class TestAudioDownloads : public QObject {
    Q_OBJECT

private slots:
    void twoTransferAndTheRestWaitInOrder();
    void secondRequestCancels();
    void aCancelIsKeptForATransferNotYetStarted();
    void failureKeepsWaitingChaptersWaiting();
    void transferWithoutLengthFreesItsSlotWhenItEnds();
    void downloadAllSkipsChaptersOnDiskAndTogglesOff();
    void chapterIsNamedFromTheFirstMirror();
    void chapterWithoutUsableNameWritesNothing_data();
    void chapterWithoutUsableNameWritesNothing();
    void chapterShorterThanItsRecordIsNotStored();
};

void TestAudioDownloads::twoTransferAndTheRestWaitInOrder() {
    AudioFixture fixture(4);
    // Serving chapter 0 at twice its size per second makes it finish in about half a second, while
    // the other three crawl.
    fixture.setRate(0, int(fixture.served(0).size()) * 2);
    for (int index : {1, 2, 3})
        fixture.setRate(index, crawl);
    for (int index : {0, 1, 2, 3})
        fixture.request(index);
    // Two slots are taken in request order; chapter 3 is queued and shows idle progress.
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(0), fixture.id(1)}));
    QCOMPARE(fixture.waiting(), (QList<qint64>{fixture.id(2), fixture.id(3)}));
    QCOMPARE(fixture.helper.getModel(fixture.id(3)).progress(), idle);

    QSignalSpy done(&fixture.helper, &AudioDownloadHelper::chapterDone);
    // Only chapter 0 can finish, so the first chapterDone belongs to it.
    QVERIFY(waitUntil([&] { return done.count() == 1; }));
    QCOMPARE(contentOf(fixture.fileOf(0)), fixture.served(0));
    // The next waiting chapter takes the free slot on a later turn of the event loop.
    QVERIFY(waitUntil([&] { return fixture.active().size() == 2; }));
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(1), fixture.id(2)}));
    QCOMPARE(fixture.waiting(), QList<qint64>{fixture.id(3)});
}

void TestAudioDownloads::secondRequestCancels() {
    AudioFixture fixture(4);
    for (int index : {0, 1, 2, 3})
        fixture.setRate(index, crawl);
    for (int index : {0, 1, 2, 3})
        fixture.request(index);

    // A waiting chapter leaves the queue; nothing else starts.
    QCOMPARE(failureOf(fixture.helper.downloadAudio(fixture.chapters[3])), QString());
    QCOMPARE(fixture.waiting(), QList<qint64>{fixture.id(2)});
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(0), fixture.id(1)}));

    // A running chapter is cancelled and the first waiting one takes its slot; the other
    // transfer goes on.
    QCOMPARE(failureOf(fixture.helper.downloadAudio(fixture.chapters[0])), QString());
    // The cancelled chapter's progress is back to idle at once, before its original task has
    // ended.
    QCOMPARE(fixture.helper.getModel(fixture.id(0)).progress(), idle);
    QVERIFY(waitUntil([&] { return fixture.active().contains(fixture.id(2)); }));
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(1), fixture.id(2)}));
    QVERIFY(fixture.waiting().isEmpty());
    // The first request's task for chapter 0 ends with a failure, and no partial file is left
    // behind.
    QVERIFY(!failureOf(std::move(fixture.running[0])).isEmpty());
    QVERIFY(!QFile::exists(fixture.fileOf(0)));
    QVERIFY(
        waitUntil([&] { return fixture.helper.getModel(fixture.id(1)).progress().received > 0; }));
}

// A transfer takes its token when it is admitted and hands it to the network only once its
// folder exists: a cancel in between must still be there to read.
void TestAudioDownloads::aCancelIsKeptForATransferNotYetStarted() {
    AudioFixture fixture(1);
    AudioDownloadModel& model = fixture.helper.getModel(fixture.id(0));
    // The QPointer becomes null if the old token is deleted. Flushing deferred deletes shows that
    // the renewal does not delete a token a transfer may still hold.
    const QPointer<CancelToken> taken = model.cancelToken();
    model.cancelAndRenewToken();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(taken);
    QVERIFY(taken->isCancelled());
    QVERIFY(model.cancelToken() != taken);
    QVERIFY(!model.cancelToken()->isCancelled());
}

void TestAudioDownloads::failureKeepsWaitingChaptersWaiting() {
    AudioFixture fixture(3);
    devserver::MirrorFault missing;
    missing.status = 404;
    // The 404 arrives after 300 ms, so chapters 1 and 2 are requested while chapter 0 still holds
    // its slot.
    missing.delayMs = 300;
    fixture.setFault(0, missing);
    fixture.setRate(1, crawl);
    for (int index : {0, 1, 2})
        fixture.request(index);
    QCOMPARE(fixture.waiting(), QList<qint64>{fixture.id(2)});

    QVERIFY(!failureOf(std::move(fixture.running[0])).isEmpty());

    // After the failure chapter 2 stays queued and is not moved into the freed slot.
    QCOMPARE(fixture.active(), QList<qint64>{fixture.id(1)});
    QCOMPARE(fixture.waiting(), QList<qint64>{fixture.id(2)});
    QCOMPARE(fixture.helper.getModel(fixture.id(0)).progress(), idle);
    QVERIFY(!QFile::exists(fixture.fileOf(0)));
}

void TestAudioDownloads::transferWithoutLengthFreesItsSlotWhenItEnds() {
    AudioFixture fixture(3);
    devserver::MirrorFault noLength;
    noLength.noContentLength = true;
    noLength.bytesPerSecond = int(fixture.served(0).size()) * 2;
    fixture.setFault(0, noLength);
    fixture.setRate(1, crawl);
    fixture.setRate(2, crawl);
    for (int index : {0, 1, 2})
        fixture.request(index);
    QVERIFY(
        waitUntil([&] { return fixture.helper.getModel(fixture.id(0)).progress().total == -1; }));

    // The transfer that ended without a length completes without failure, stores the whole file
    // and frees its slot for chapter 2.
    QCOMPARE(failureOf(std::move(fixture.running[0])), QString());

    QCOMPARE(contentOf(fixture.fileOf(0)), fixture.served(0));
    QVERIFY(waitUntil([&] { return fixture.active().contains(fixture.id(2)); }));
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(1), fixture.id(2)}));
    QVERIFY(fixture.waiting().isEmpty());
}

void TestAudioDownloads::downloadAllSkipsChaptersOnDiskAndTogglesOff() {
    AudioFixture fixture(5);
    for (int index : {2, 3, 4})
        fixture.setRate(index, crawl);
    // Files already on disk for chapters 0 and 1 must make downloadAll skip them.
    QDir().mkpath(fixture.audioFolder());
    for (int index : {0, 1}) {
        QFile file(fixture.fileOf(index));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Any id will do; it only keys the download-all toggle.
    const qint64 book = 77;
    LogCapture log("zelvo.downloads");

    // The first call switches download-all on, queues the chapters that are not on disk and fills
    // both slots. The second call with the same book switches it off and cancels them.
    fixture.helper.downloadAll(book, fixture.chapters);
    QCOMPARE(fixture.helper.downloadAllIds(), QList<qint64>{book});
    QVERIFY(waitUntil([&] { return fixture.waiting().size() == 1; }));
    QCOMPARE(fixture.active(), (QList<qint64>{fixture.id(2), fixture.id(3)}));
    QCOMPARE(fixture.waiting(), QList<qint64>{fixture.id(4)});

    fixture.helper.downloadAll(book, fixture.chapters);
    QVERIFY(fixture.helper.downloadAllIds().isEmpty());
    QVERIFY(fixture.active().isEmpty());
    QVERIFY(fixture.waiting().isEmpty());
    // Both transfers report their end; their unfinished files go with them.
    QVERIFY(waitUntil([&] { return log.warnings.filter("not downloaded").size() == 2; }));
    // Only the two pre-existing files remain once the cancelled transfers have removed their
    // partial files.
    QTRY_COMPARE(entriesOf(fixture.audioFolder()).size(), 2);
    QVERIFY(fixture.active().isEmpty());
    QCOMPARE(contentOf(fixture.fileOf(0)), QByteArray("kept"));
}

void TestAudioDownloads::chapterIsNamedFromTheFirstMirror() {
    AudioFixture fixture(1);
    AudioItem chapter = fixture.chapters[0];
    chapter.tasIx = false;
    // The file is named from this tasix URL, but with tasIx false the bytes come from the aws
    // mirror, as the request counts show.
    chapter.tasixUrl = fixture.server().baseUrl() + QStringLiteral("/mirror/tasix/audio/named.mp3");
    QSignalSpy done(&fixture.helper, &AudioDownloadHelper::chapterDone);
    bool called = false;

    QCOMPARE(failureOf(fixture.helper.downloadAudio(chapter, [&] { called = true; })), QString());

    QCOMPARE(contentOf(fixture.audioFolder() + QStringLiteral("named.mp3")), fixture.served(0));
    QVERIFY(called);
    QCOMPARE(done.count(), 1);
    QVERIFY(fixture.active().isEmpty());
    QCOMPARE(fixture.requestCount(QStringLiteral("/mirror/aws/")), 1);
    QCOMPARE(fixture.requestCount(QStringLiteral("/mirror/tasix/")), 0);
}

void TestAudioDownloads::chapterWithoutUsableNameWritesNothing_data() {
    QTest::addColumn<QString>("tail");
    // None of these tails yields a usable file name, so the download must fail before any mirror
    // request is sent.
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
}

void TestAudioDownloads::chapterWithoutUsableNameWritesNothing() {
    QFETCH(QString, tail);
    AudioFixture fixture(1);
    AudioItem chapter = fixture.chapters[0];
    chapter.tasixUrl = fixture.server().baseUrl() + QStringLiteral("/mirror/tasix/audio/") + tail;

    QVERIFY(!failureOf(fixture.helper.downloadAudio(chapter)).isEmpty());

    QVERIFY(entriesOf(fixture.audioFolder()).isEmpty());
    QCOMPARE(fixture.requestCount(QStringLiteral("/mirror/")), 0);
    QVERIFY(fixture.active().isEmpty());
}

// Without a length the end of the connection looks like the end of the file; the record's
// "file_size" tells a cut chapter apart.
void TestAudioDownloads::chapterShorterThanItsRecordIsNotStored() {
    AudioFixture fixture(1);
    // The record's file_size equals the served size; that match is what makes the cut below
    // detectable.
    QCOMPARE(fixture.chapters[0].fileSize.value_or(0), qint64(fixture.served(0).size()));
    devserver::MirrorFault cut;
    cut.noContentLength = true;
    // The server closes the connection after 5000 bytes without sending a length, so the end looks
    // normal unless the size is checked against the record.
    cut.cutAfterBytes = 5000;
    fixture.setFault(0, cut);

    const QString failure = failureOf(fixture.helper.downloadAudio(fixture.chapters[0]));

    QVERIFY2(failure.contains(QLatin1String("not a whole file")), qPrintable(failure));
    QVERIFY(!QFile::exists(fixture.fileOf(0)));
    QVERIFY(fixture.active().isEmpty());
}

QTEST_MAIN(TestAudioDownloads)
#include "tst_audio_downloads.moc"
