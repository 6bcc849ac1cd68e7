#include "GstAudioPlayer.h"
#include "Mp3Writer.h"
#include "PlayerFixture.h"
#include "TagLibMp3Header.h"
#include "base/ErrorReporter.h"
#include "downloads/CheckDownloadingAudio.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;
using namespace std::chrono_literals;

namespace {

// How far each player moves while the first one plays two seconds more.
std::pair<qint64, qint64> moves(host::GstAudioPlayer& measured, host::GstAudioPlayer& reference) {
    const auto measuredStart = measured.position();
    const auto referenceStart = reference.position();
    if (!QTest::qWaitFor([&] { return measured.position() >= measuredStart + 2000ms; }, 10000))
        return {0, 0};
    return {(measured.position() - measuredStart).count(),
            (reference.position() - referenceStart).count()};
}

} // namespace

// Real MP3 files, as the local server makes its chapters, through GStreamer's playbin (no sound
// card needed) and the TagLib header reader.
class TestGstAudioPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // TagLib is loaded with the first length read, not with the program: first in this test, so
    // that nothing has read a length before.
    void theLengthReaderIsLoadedOnTheFirstRead() {
        const auto taglibLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libtag.so");
        };
        QVERIFY(!taglibLoaded());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 2));
        const auto length = host::TagLibMp3Header::readNow(path);
        QVERIFY(length);
        QVERIFY(qAbs(length->count() - 2000) < 200);
        QVERIFY(taglibLoaded());
    }

    void playsAGeneratedChapterAtTheChosenSpeed() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 8));
        const auto length = host::TagLibMp3Header::readNow(path);
        QVERIFY(length);
        QVERIFY(qAbs(length->count() - 8000) < 200);

        // Two players of the same file side by side, one of them made faster while it plays:
        // both follow the same clock, so the faster one moves twice as far in the same time.
        host::GstAudioPlayer normal;
        host::GstAudioPlayer faster;
        await(normal.setFilePath(path));
        await(faster.setFilePath(path));
        normal.play();
        faster.play();
        QTRY_VERIFY(normal.position() > 300ms && faster.position() > 300ms);
        QTRY_VERIFY(normal.duration());
        faster.setSpeed(2.0);
        const auto changedAt = faster.position();
        QTRY_VERIFY(faster.position() > changedAt + 300ms); // the new speed has taken effect

        const auto normalStart = normal.position();
        const auto fasterStart = faster.position();
        QTRY_VERIFY_WITH_TIMEOUT(faster.position() >= fasterStart + 2000ms, 10000);
        const auto normalMoved = (normal.position() - normalStart).count();
        const auto fasterMoved = (faster.position() - fasterStart).count();
        QVERIFY2(
            normalMoved > 0 && fasterMoved > 1.5 * double(normalMoved),
            qPrintable(QStringLiteral("%1 ms against %2 ms").arg(fasterMoved).arg(normalMoved)));
    }

    // The position is reported as playback starts, not at the player's next periodic update.
    void thePositionIsReportedAsPlaybackStarts() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 4));
        host::GstAudioPlayer player;
        await(player.setFilePath(path));
        QSignalSpy positions(&player, &host::GstAudioPlayer::positionChanged);
        player.play();
        QVERIFY(player.playing());
        QCOMPARE(positions.size(), 1);
    }

    // The speed chosen while one chapter plays holds for the next one loaded.
    void theChosenSpeedHoldsForTheNextFileLoaded() {
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.mp3"));
        const QString second = folder.filePath(QStringLiteral("second.mp3"));
        QVERIFY(devserver::Mp3Writer::write(first, 4));
        QVERIFY(devserver::Mp3Writer::write(second, 8));
        host::GstAudioPlayer normal;
        host::GstAudioPlayer faster;
        await(faster.setFilePath(first));
        faster.play();
        QTRY_VERIFY(faster.position() > 300ms);
        faster.setSpeed(2.0);

        await(faster.setFilePath(second));
        await(normal.setFilePath(second));
        QCOMPARE(faster.speed(), 2.0);
        faster.play();
        normal.play();
        QTRY_VERIFY(normal.position() > 300ms && faster.position() > 300ms);
        const auto [fasterMoved, normalMoved] = moves(faster, normal);
        QVERIFY2(
            normalMoved > 0 && fasterMoved > 1.5 * double(normalMoved),
            qPrintable(QStringLiteral("%1 ms against %2 ms").arg(fasterMoved).arg(normalMoved)));
    }

    // Without an audio output playing says so each time and the position runs all the same;
    // with one it says nothing.
    void playingWithoutAnAudioOutputSaysSo() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 4));
        bool outputAvailable = false;
        host::GstAudioPlayer player;
        player.setOutputCheck([&] { return outputAvailable; });
        QSignalSpy missing(&player, &platform::AudioPlayerPlugin::audioOutputMissing);
        await(player.setFilePath(path));
        QCOMPARE(missing.size(), 0);
        player.play();
        QCOMPARE(missing.size(), 1);
        QTRY_VERIFY(player.position() > 300ms);
        player.pause();
        outputAvailable = true;
        player.play();
        QCOMPARE(missing.size(), 1);
    }

    // The outputs are the system's own: this test's environment has no sound server and ranks
    // no device provider, so none is listed, and playing says so.
    void playingWhereTheSystemListsNoOutputSaysSo() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 2));
        host::GstAudioPlayer player;
        QSignalSpy missing(&player, &platform::AudioPlayerPlugin::audioOutputMissing);
        await(player.setFilePath(path));
        player.play();
        QCOMPARE(missing.size(), 1);
    }

    void aMissingOrDamagedFileFailsToLoad() {
        QTemporaryDir folder;
        host::GstAudioPlayer player;
        bool failed = false;
        try {
            await(player.setFilePath(folder.filePath(QStringLiteral("none.mp3"))));
        } catch (const platform::PlatformError&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!host::TagLibMp3Header::readNow(folder.filePath(QStringLiteral("none.mp3"))));
    }

    // A damaged chapter is one failure with one notice; the next chapter plays.
    void aDamagedChapterIsOneNotice() {
        PlayerFixture fixture(2);
        fixture.platform.registry().add(std::make_unique<host::GstAudioPlayer>());
        QDir().mkpath(fixture.audioFolder());
        QFile damaged(fixture.fileOf(0));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(64 * 1024, 'x'));
        damaged.close();
        QVERIFY(devserver::Mp3Writer::write(fixture.fileOf(1), 4));
        await(CheckDownloadingAudio::init());
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        auto failures = [&] {
            return std::count_if(notices.begin(), notices.end(), [](const QList<QVariant>& notice) {
                return notice.first().toString() == qtTrId("player.play_failed");
            });
        };
        await(fixture.service.play(fixture.list(), fixture.chapters().at(0)));
        QCOMPARE(failures(), 1);
        QVERIFY(!fixture.service.isPlaying());

        // Once the next chapter plays, the damaged one has told all it had to tell.
        await(fixture.service.play(fixture.list(), fixture.chapters().at(1)));
        QTRY_VERIFY(fixture.service.isPlaying() && fixture.service.position() > 300ms);
        QCOMPARE(failures(), 1);
    }

    void theEndOfAChapterStartsTheNextOne() {
        PlayerFixture fixture(2);
        fixture.platform.registry().add(std::make_unique<host::GstAudioPlayer>());
        QDir().mkpath(fixture.audioFolder());
        QVERIFY(devserver::Mp3Writer::write(fixture.fileOf(0), 2));
        QVERIFY(devserver::Mp3Writer::write(fixture.fileOf(1), 2));
        await(CheckDownloadingAudio::init());
        QSignalSpy started(&fixture.service, &AudioPlayerService::chapterStarted);
        await(fixture.service.play(fixture.list(), fixture.chapters().at(0)));
        QCOMPARE(started.size(), 1);
        QCOMPARE(fixture.service.chapterLength(), std::optional(2s));
        QVERIFY(waitUntil([&] { return fixture.service.currentIndex() == 1; }, 15000));
        QVERIFY(waitUntil([&] { return started.size() == 2; }, 5000));
        QVERIFY(fixture.service.isPlaying());
    }
};

QTEST_MAIN(TestGstAudioPlayer)
#include "tst_gst_audio_player.moc"
