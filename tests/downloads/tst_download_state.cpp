/*
 * Checks the per-title download state that the screens query. BookFileExtensions covers a whole
 * book, AudioFileExtensions and CheckDownloadingAudio cover audiobook chapters, and FolderListing
 * is tested for listings that finish out of order. Book state comes from a real download through
 * DownloadHelper. Chapter state comes from an empty chapter file created by hand, after which
 * CheckDownloadingAudio::init lets the synchronous check see it.
 */
#include "DownloadFixture.h"
#include "downloads/AudioFileExtensions.h"
#include "downloads/BookFileExtensions.h"
#include "downloads/CheckDownloading.h"
#include "downloads/CheckDownloadingAudio.h"
#include "downloads/DownloadHelper.h"
#include "downloads/FolderListing.h"
#include "library/DbSingleton.h"
#include "text/IntExtensions.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;

class TestDownloadState : public QObject {
    Q_OBJECT

private slots:
    void downloadedBookIsSeenAndRemoved();
    void chapterFilesAndRemainingSize();
    void aListingThatEndsLateIsDropped();
};

namespace {

// A folder listing whose reads end when the test says.
class HeldListing : public FolderListing {
public:
    // Each read lists the same folder, so two reads compete to set one folder's state.
    QCoro::Task<> read() { return readFolder(QStringLiteral("/books/")); }
    // Completes the listing-th call to entryNames, counted in call order from 0, with the given
    // names.
    void answer(int listing, const QStringList& names) {
        promises_[std::size_t(listing)]->addResult(names);
        promises_[std::size_t(listing)]->finish();
    }

protected:
    // Each call gets a fresh started promise that is kept open, so the listing ends only when
    // answer is called for it.
    QFuture<QStringList> entryNames(const QString&) override {
        promises_.push_back(std::make_unique<QPromise<QStringList>>());
        promises_.back()->start();
        return promises_.back()->future();
    }

private:
    // Held by pointer so each promise keeps one address as the vector grows.
    std::vector<std::unique_ptr<QPromise<QStringList>>> promises_;
};

} // namespace

// Two listings of one folder that end in the other order leave the later listing's state.
void TestDownloadState::aListingThatEndsLateIsDropped() {
    HeldListing listing;
    auto earlier = listing.read();
    auto later = listing.read();
    // The later read is answered first; the earlier one ends afterwards with different names.
    listing.answer(1, {QStringLiteral("new.epub")});
    await(std::move(later));
    listing.answer(0, {QStringLiteral("old.epub")});
    await(std::move(earlier));
    // Only the later read's names count, even though the earlier read finished last.
    QVERIFY(listing.isListed(QStringLiteral("/books/new.epub")));
    QVERIFY(!listing.isListed(QStringLiteral("/books/old.epub")));
}

void TestDownloadState::downloadedBookIsSeenAndRemoved() {
    DownloadFixture fixture;
    const Items item = fixture.book();
    // Before any download, the title is not downloaded and its path is the book folder.
    QVERIFY(!await(BookFileExtensions::isDownloaded(item)));
    QCOMPARE(BookFileExtensions::getPath(item), fixture.bookFolder());

    auto running = DownloadHelper::instance().downloadItem(item);
    // The title counts as downloading as soon as the task starts, before it is awaited.
    QVERIFY(BookFileExtensions::isDownloading(item));
    QCOMPARE(failureOf(std::move(running)), QString());
    QVERIFY(!BookFileExtensions::isDownloading(item));
    // The synchronous check is updated asynchronously after the download, so it is polled.
    QVERIFY(waitUntil([&] { return BookFileExtensions::isDownloadedSync(item); }));
    QVERIFY(await(BookFileExtensions::isDownloaded(item)));
    // The reported size is the file's size formatted by IntExtensions::getFileSize.
    QCOMPARE(await(BookFileExtensions::fileSize(item)),
             IntExtensions::getFileSize(QFileInfo(fixture.bookPath(item)).size(), 2));

    // Listeners hear that the downloaded files changed.
    QSignalSpy changes(&DownloadHelper::instance().downloadedNotifier(),
                       &DownloadedNotifier::changed);
    await(BookFileExtensions::deleteFile(item));
    QVERIFY(!QFile::exists(fixture.bookPath(item)));
    QVERIFY(!BookFileExtensions::isDownloadedSync(item));
    QVERIFY(!await(BookFileExtensions::isDownloaded(item)));
    QCOMPARE(changes.count(), 1);
    // With the file gone, asking for its size throws.
    QVERIFY_THROWS_EXCEPTION(std::exception, await(BookFileExtensions::fileSize(item)));
    // Removing it again finds nothing to remove and still succeeds.
    await(BookFileExtensions::deleteFile(item));
}

void TestDownloadState::chapterFilesAndRemainingSize() {
    DownloadFixture fixture;
    const QList<AudioItem> chapters = fixture.chaptersOf(fixture.audiobook(3));
    QDir().mkpath(fixture.audioFolder());
    // chapterFile gives an optional path. An empty file is enough to mark the chapter as present.
    QFile first(*AudioFileExtensions::chapterFile(chapters[0]));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.close();
    QCOMPARE(first.fileName(),
             fixture.audioFolder() + QStringLiteral("%1.mp3").arg(*chapters[0].id));

    // The expected remaining size adds the sizes of every chapter but the first, whose file
    // exists. For sizes 10, 20 and 30, it is 20 + 30 = 50.
    qint64 remaining = 0;
    for (qsizetype index = 1; index < chapters.size(); ++index)
        remaining += *chapters[index].fileSize;
    QCOMPARE(await(AudioFileExtensions::getFileSizes(chapters)),
             IntExtensions::getFileSize(remaining, 1));
    // The synchronous check does not see the file until CheckDownloadingAudio::init has run.
    QVERIFY(!AudioFileExtensions::isDownloadedSync(chapters[0]));
    await(CheckDownloadingAudio::init());
    QVERIFY(AudioFileExtensions::isDownloadedSync(chapters[0]));

    await(AudioFileExtensions::deleteAudio(chapters[0]));
    QVERIFY(!await(AudioFileExtensions::isDownloaded(chapters[0])));
    await(AudioFileExtensions::deleteAudio(chapters[1])); // never downloaded: nothing happens

    AudioItem nameless = chapters[2];
    // A URL ending in ".." leaves no usable file name, so no chapter file is derived.
    nameless.tasixUrl = fixture.server().baseUrl() + QStringLiteral("/mirror/tasix/audio/..");
    QCOMPARE(AudioFileExtensions::chapterFile(nameless), std::nullopt);
}

QTEST_GUILESS_MAIN(TestDownloadState)
#include "tst_download_state.moc"
