#include "LogCapture.h"
#include "PlayerFixture.h"
#include "base/ErrorReporter.h"
#include "downloads/AudioDownloadHelper.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QUrl>

using namespace zelvo;
using namespace zelvo::testing;
using namespace std::chrono_literals;

namespace {

constexpr int crawl = 2000; // bytes per second: a transfer that runs for the whole test

// The path by which the mirror serves the chapter's file.
QString mirrorPathOf(PlayerFixture& fixture, int index) {
    return QUrl(*fixture.chapters().at(index).tasixUrl).path();
}

int storedInt(const QString& key) {
    PreferencesStore* store = await(PreferencesStore::obtain());
    return int(store->getInt(key, -99));
}

} // namespace

// The audio player service with a fake audio player and chapter files from the local server.
class TestAudioPlayerService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playTogglesOnlyTheVeryLoadedRecord() {
        PlayerFixture fixture;
        fixture.putOnDisk(0);
        fixture.playAndWait(0);
        fixture.audio().advanceTo(5s);

        await(fixture.service.play(fixture.list(), fixture.chapters().at(0)));
        QVERIFY(!fixture.audio().playing());
        await(fixture.service.play(fixture.list(), fixture.chapters().at(0)));
        QVERIFY(fixture.audio().playing());
        QCOMPARE(fixture.audio().position(), 5000ms);
        QCOMPARE(fixture.audio().loadedPaths.size(), 1);

        // A copy of the same reading is the same list, also once its chapters are copied apart.
        ChapterList copy = fixture.list();
        copy.audiobook.items->detach();
        await(fixture.service.play(copy, copy.audiobook.items->at(0)));
        QVERIFY(!fixture.audio().playing());
        QCOMPARE(fixture.audio().loadedPaths.size(), 1);
        fixture.service.playButton();

        // An equal chapter of a list read anew restarts the chapter from its beginning.
        const ChapterList fresh = fixture.freshCopy();
        await(fixture.service.play(fresh, fresh.audiobook.items->at(0)));
        QCOMPARE(fixture.audio().loadedPaths.size(), 2);
        QCOMPARE(fixture.audio().position(), 0ms);
        QVERIFY(fixture.audio().playing());
    }

    void aMissingChapterDownloadsThenPlaysWhileTheCurrentGoesOn() {
        PlayerFixture fixture;
        fixture.putOnDisk(0);
        fixture.playAndWait(0);
        QSignalSpy started(&fixture.service, &AudioPlayerService::chapterStarted);

        await(fixture.service.play(fixture.list(), fixture.chapters().at(2)));
        QCOMPARE(fixture.service.currentIndex(), 0); // untouched while downloading
        QVERIFY(fixture.audio().playing());
        QVERIFY(waitUntil([&] { return fixture.audio().loadedPaths.last() == fixture.fileOf(2); }));
        QCOMPARE(fixture.service.currentIndex(), 2);
        QVERIFY(fixture.audio().playing());
        QVERIFY(waitUntil([&] { return started.size() == 1; }));
    }

    void playForADownloadingChapterCancelsItAndStartsNothing() {
        PlayerFixture fixture;
        fixture.setMirrorRate(1, crawl);
        AudioDownloadHelper& downloads = AudioDownloadHelper::instance();
        await(fixture.service.play(fixture.list(), fixture.chapters().at(1)));
        QVERIFY(waitUntil([&] { return downloads.isDownloadingAudio(fixture.chapters().at(1)); }));

        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        LogCapture log("zelvo.player");
        await(fixture.service.play(fixture.list(), fixture.chapters().at(1)));
        QVERIFY(waitUntil([&] { return !downloads.isDownloadingAudio(fixture.chapters().at(1)); }));
        // The first request's download reports its cancel last: both requests have ended.
        QVERIFY(waitUntil([&] { return !log.warnings.filter("download cancelled").isEmpty(); }));
        QVERIFY(fixture.audio().loadedPaths.isEmpty());
        QVERIFY(!fixture.service.audiosModel());
        QCOMPARE(notices.size(), 0); // a cancel asked for is no failure
    }

    // A chapter that cannot be written for want of space says so, as a book download does.
    void aChapterDownloadOnAFullDiskNamesTheFullDisk() {
        PlayerFixture fixture;
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        // An answer without a length and a floor of free space above what the disk has: the
        // download stops at its first look at the disk, as on a full disk.
        devserver::MirrorFault unmeasured;
        unmeasured.noContentLength = true;
        fixture.server().setMirrorFaultFor(
            QStringLiteral("%1.mp3").arg(*fixture.chapters().at(1).id), unmeasured);
        const qint64 available = QStorageInfo(QDir::homePath()).bytesAvailable();
        qputenv("ZELVO_MIN_FREE_DISK_BYTES", QByteArray::number(available + (qint64(1) << 30)));
        const auto restore = qScopeGuard([] { qunsetenv("ZELVO_MIN_FREE_DISK_BYTES"); });

        await(fixture.service.play(fixture.list(), fixture.chapters().at(1)));
        QVERIFY(waitUntil([&] { return notices.size() > 0; }));
        QCoreApplication::processEvents();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("toast.download_disk_full"));
        QVERIFY(!QFile::exists(fixture.fileOf(1)));
        QVERIFY(fixture.audio().loadedPaths.isEmpty());
    }

    void aFinishedChapterAdvancesOncePerSecondAndStopsAfterTheLast() {
        PlayerFixture fixture(3);
        for (int index : {0, 1, 2})
            fixture.putOnDisk(index);
        fixture.playAndWait(0);

        // Three reports in a row, and again by the pause and the stop: one move to the next
        // chapter, which asks for one start of playback.
        fixture.audio().finish(3);
        QCOMPARE(fixture.session->activations, 2);
        QVERIFY(waitUntil([&] { return fixture.service.currentIndex() == 1; }));
        QVERIFY(waitUntil([&] { return fixture.audio().playing(); }));
        QCOMPARE(fixture.audio().loadedPaths.size(), 2);

        // Within the second after a move, an end is not followed.
        fixture.passTime(999ms);
        fixture.audio().finish();
        QCOMPARE(fixture.session->activations, 2);
        fixture.passTime(1ms);
        fixture.audio().finish();
        QCOMPARE(fixture.session->activations, 3);
        QVERIFY(waitUntil(
            [&] { return fixture.audio().loadedPaths.size() == 3 && fixture.audio().playing(); }));
        QCOMPARE(fixture.service.currentIndex(), 2);

        // After the last chapter nothing follows.
        fixture.passTime(1s);
        fixture.audio().finish();
        QCOMPARE(fixture.session->activations, 3);
        QCOMPARE(fixture.service.currentIndex(), 2);
        QCOMPARE(fixture.audio().loadedPaths.size(), 3);
        QVERIFY(!fixture.audio().playing());
    }

    // A chapter that ends while the next one downloads (download-all) leaves that download
    // running and plays the next chapter once its file is written.
    void theAdvanceWaitsForTheNextChapterThatIsDownloading() {
        PlayerFixture fixture(3);
        fixture.putOnDisk(0);
        fixture.setMirrorRate(1, 40000);
        AudioDownloadHelper& downloads = AudioDownloadHelper::instance();
        fixture.playAndWait(0);
        downloads.downloadAll(*fixture.audiobook.id, fixture.chapters());
        QVERIFY(waitUntil([&] { return downloads.isDownloadingAudio(fixture.chapters().at(1)); }));

        // The end asks for no start while the next chapter downloads: a request for it would
        // cancel its download.
        fixture.audio().finish(2);
        QCOMPARE(fixture.session->activations, 1);
        QVERIFY(downloads.isDownloadingAudio(fixture.chapters().at(1)));
        QCOMPARE(fixture.service.currentIndex(), 0);
        QVERIFY(waitUntil([&] { return fixture.service.currentIndex() == 1; }));
        QVERIFY(waitUntil([&] { return fixture.audio().playing(); }));
        QCOMPARE(fixture.audio().loadedPaths.last(), fixture.fileOf(1));
        QCOMPARE(fixture.requestCount(mirrorPathOf(fixture, 1)), 1); // fetched once, whole
        downloads.downloadAll(*fixture.audiobook.id, fixture.chapters());
    }

    void nextAndPreviousStopAtTheEndsOfTheQueue() {
        PlayerFixture fixture(2);
        fixture.putOnDisk(0);
        fixture.putOnDisk(1);
        fixture.service.nextButton(); // nothing loaded
        QCOMPARE(fixture.session->activations, 0);

        fixture.playAndWait(0);
        fixture.service.prevButton();
        QCOMPARE(fixture.session->activations, 1);
        fixture.service.nextButton();
        QCOMPARE(fixture.session->activations, 2);
        QVERIFY(waitUntil(
            [&] { return fixture.audio().loadedPaths.size() == 2 && fixture.audio().playing(); }));
        QCOMPARE(fixture.service.currentIndex(), 1);
        fixture.service.nextButton();
        QCOMPARE(fixture.session->activations, 2);
        QCOMPARE(fixture.audio().loadedPaths.size(), 2);
        QCOMPARE(fixture.service.currentIndex(), 1);
    }

    void skipsOfTenSecondsKeepInsideTheChapter() {
        PlayerFixture fixture(1);
        fixture.putOnDisk(0);
        fixture.audio().nextDuration = 60s;
        fixture.playAndWait(0);
        fixture.audio().advanceTo(52s);
        fixture.service.next10(); // 8 s left
        QCOMPARE(fixture.audio().position(), 52s);
        fixture.audio().advanceTo(50s);
        fixture.service.next10();
        QCOMPARE(fixture.audio().position(), 60s);
        fixture.audio().advanceTo(4s);
        fixture.service.previos10();
        QCOMPARE(fixture.audio().position(), 0s);
        fixture.audio().advanceTo(25s);
        fixture.service.previos10();
        QCOMPARE(fixture.audio().position(), 15s);
    }

    void clear_data() {
        QTest::addColumn<int>("argument");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("the loaded audiobook") << 0 << true;
        QTest::newRow("another audiobook") << 7 << false;
        QTest::newRow("minus one") << -1 << false;
    }
    void clear() {
        QFETCH(int, argument);
        QFETCH(bool, keeps);
        PlayerFixture fixture(1);
        fixture.putOnDisk(0);
        fixture.playAndWait(0);
        const qint64 id = argument == 0 ? *fixture.audiobook.id : argument;
        fixture.service.setSpeed(Speed::speed_15);
        fixture.service.clear(id);
        QCOMPARE(fixture.service.audiosModel().has_value(), keeps);
        QCOMPARE(fixture.audio().playing(), keeps);
        QCOMPARE(fixture.service.bookId(), keeps ? *fixture.audiobook.id : -1);
        QCOMPARE(fixture.service.queue().size(), keeps ? 1 : 0);
        QCOMPARE(fixture.service.speed(), Speed::speed_15);
    }

    void theSleepTimerPausesUnlessAnotherModeIsChosen() {
        PlayerFixture fixture(1);
        fixture.putOnDisk(0);
        fixture.playAndWait(0);
        fixture.service.setStopDuration(AudioDuration::minute15);
        QCOMPARE(fixture.clock->running().size(), 1);
        QCOMPARE(fixture.clock->running().first()->delay, 900s);
        fixture.service.setStopDuration(AudioDuration::minute30); // restarts with its own time
        QCOMPARE(fixture.clock->running().size(), 1);
        QCOMPARE(fixture.clock->running().first()->delay, 1800s);
        fixture.clock->running().first()->expired();
        QVERIFY(!fixture.audio().playing());
        QCOMPARE(fixture.service.loopMode(), AudioDuration::minute30);

        fixture.service.playButton();
        fixture.service.setStopDuration(AudioDuration::minute15);
        fixture.service.setStopDuration(AudioDuration::loopOne);
        // The fired timer's handle was handed to the event loop for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fixture.clock->running().isEmpty());
        QVERIFY(fixture.audio().playing());
    }

    void thePositionIsWrittenAtMostOncePerSecond() {
        PlayerFixture fixture(2);
        await(Preferences::instance().init());
        fixture.putOnDisk(1);
        const QString id = QString::number(*fixture.audiobook.id);
        fixture.service.saveLastPosition(12); // nothing loaded
        QCOMPARE(storedInt(QStringLiteral("lastAudio/") + id), -99);

        fixture.playAndWait(1);
        QCOMPARE(storedInt(QStringLiteral("lastAudio/") + id), 1); // stored as it started
        Preferences::instance().setLastAudio(id, 0);
        const QString positionKey =
            QStringLiteral("last/%1,%2").arg(id).arg(fixture.service.chapterLength()->count());
        fixture.service.saveLastPosition(0);
        fixture.service.saveLastPosition(std::nullopt);
        QCOMPARE(storedInt(QStringLiteral("lastAudio/") + id), 0);
        QCOMPARE(storedInt(positionKey), -99);
        fixture.service.saveLastPosition(7);
        fixture.service.saveLastPosition(8);
        QCOMPARE(storedInt(QStringLiteral("lastAudio/") + id), 1);
        QCOMPARE(storedInt(positionKey), 7);
        fixture.passTime(999ms);
        fixture.service.saveLastPosition(10);
        QCOMPARE(storedInt(positionKey), 7);
        fixture.passTime(1ms);
        fixture.service.saveLastPosition(9);
        QCOMPARE(storedInt(positionKey), 9);
    }

    void volumeSpeedAndModeReachThePlayerAndTheStore() {
        PlayerFixture fixture(1);
        await(Preferences::instance().init());
        QSignalSpy volumes(&fixture.service, &AudioPlayerService::volumeChanged);
        await(fixture.service.init());
        QCOMPARE(fixture.service.volume(), 100);
        fixture.service.setVolume(40);
        QCOMPARE(fixture.audio().volume(), 0.4);
        QCOMPARE(fixture.service.volume(), 40);
        fixture.service.setVolume(40);
        QCOMPARE(volumes.size(), 3); // notified also when unchanged

        fixture.service.setSpeed(Speed::speed_2);
        QCOMPARE(fixture.audio().speed(), 2.0);
        PreferencesStore* store = await(PreferencesStore::obtain());
        QCOMPARE(store->getDouble(QStringLiteral("speed"), 0), 2.0);
        fixture.service.setStopDuration(AudioDuration::minute45);
        QCOMPARE(store->getString(QStringLiteral("PlayerLoopMode"), {}),
                 QStringLiteral("minute45"));
    }

    // Each start of a chapter is stored, whoever started it: with no player page open, the
    // mini player's buttons and the end of a chapter move the stored chapter too.
    void theChapterIsStoredWheneverOneStarts() {
        PlayerFixture fixture(3);
        await(Preferences::instance().init());
        for (int index : {0, 1, 2})
            fixture.putOnDisk(index);
        const QString key = QStringLiteral("lastAudio/%1").arg(*fixture.audiobook.id);
        fixture.playAndWait(0);
        QCOMPARE(storedInt(key), 0);
        auto started = [&](int loads) {
            return waitUntil([&] {
                return fixture.audio().loadedPaths.size() == loads && fixture.audio().playing();
            });
        };
        fixture.service.nextButton();
        QVERIFY(started(2));
        QCOMPARE(storedInt(key), 1);
        fixture.audio().finish();
        QVERIFY(started(3));
        QCOMPARE(storedInt(key), 2);
        fixture.service.prevButton();
        QVERIFY(started(4));
        QCOMPARE(fixture.service.currentIndex(), 1);
        QCOMPARE(storedInt(key), 1);
    }

    // Without an audio output the user hears why there is no sound, once; playback goes on.
    void noAudioOutputIsToldOnceAndPlaybackGoesOn() {
        PlayerFixture fixture(2);
        fixture.putOnDisk(0);
        fixture.putOnDisk(1);
        fixture.audio().outputAvailable = false;
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        fixture.playAndWait(0);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("player.no_audio_output"));
        fixture.audio().advanceTo(5s);
        QCOMPARE(fixture.service.position(), 5000ms);
        // The first chapter plays on until the next one has started: wait for that start.
        QSignalSpy started(&fixture.service, &AudioPlayerService::chapterStarted);
        fixture.service.nextButton();
        QVERIFY(waitUntil([&] { return started.size() == 1; }));
        QCOMPARE(fixture.service.currentIndex(), 1);
        fixture.service.playButton();
        fixture.service.playButton();
        QVERIFY(fixture.audio().playing());
        QCOMPARE(notices.size(), 1);
    }

    // A chapter that cannot be played is one failure and one notice, although the player
    // reports it both as an error and by failing the load; the next failing chapter is told.
    void playbackErrorsReachTheUserAndStopTheQueue() {
        PlayerFixture fixture(2);
        fixture.putOnDisk(0);
        fixture.putOnDisk(1);
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        fixture.playAndWait(0);
        fixture.audio().failPlayback(QStringLiteral("no output device"));
        QCOMPARE(notices.size(), 1);
        QVERIFY(!fixture.audio().playing());

        fixture.audio().failingPaths.insert(fixture.fileOf(1));
        await(fixture.service.play(fixture.list(), fixture.chapters().at(1)));
        QCOMPARE(notices.size(), 2);
        QVERIFY(!fixture.audio().playing());
    }

    void anUnreadableHeaderRunsOnErrorAndPlaysAllTheSame() {
        PlayerFixture fixture(1);
        QDir().mkpath(fixture.audioFolder());
        QFile damaged(fixture.fileOf(0));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        int errors = 0;
        fixture.playAndWait(0, [&] { ++errors; });
        QCOMPARE(errors, 1);
        QVERIFY(!fixture.service.chapterLength());
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayerService)
#include "tst_audio_player_service.moc"
