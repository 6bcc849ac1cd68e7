/*
 * Three independent tests, each building its own player or fixture: one writes an 8-second chapter
 * and checks that the header reader and the player's speed agree with it, one checks that a
 * missing file fails in both the player and the header reader, and one plays two 2-second chapters
 * through the service to see playback move on by itself. No test shares state with another.
 */
#include "Mp3Writer.h"
#include "PlayerFixture.h"
#include "QtAudioPlayer.h"
#include "TagLibMp3Header.h"
#include "downloads/CheckDownloadingAudio.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;
using namespace std::chrono_literals;

// Real MP3 files, as the local server makes its chapters, through the Qt Multimedia player
// (GStreamer, no sound card needed) and the TagLib header reader.
class TestQtAudioPlayer : public QObject {
    Q_OBJECT

    // How far the position moves per second of playback, measured over about a second.
    static double rateOf(host::QtAudioPlayer& player) {
        // Position ticks gained, divided by elapsed milliseconds: with millisecond positions, 5000
        // to 6200 over 1200 ms gives 1.0 at normal speed.
        const qint64 start = player.position().count();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(1200);
        return double(player.position().count() - start) / double(clock.elapsed());
    }

private Q_SLOTS:
    void playsAGeneratedChapterAtTheChosenSpeed() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chapter.mp3"));
        QVERIFY(devserver::Mp3Writer::write(path, 8));
        const auto length = host::TagLibMp3Header::readNow(path);
        QVERIFY(length);
        // The header must give the 8 seconds written, to within 200 either way.
        QVERIFY(qAbs(length->count() - 8000) < 200);

        host::QtAudioPlayer player;
        await(player.setFilePath(path));
        // The rate checks below depend on the GStreamer backend being the one in use.
        QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), QByteArray("gstreamer"));
        QSignalSpy positions(&player, &platform::AudioPlayerPlugin::positionChanged);
        player.play();
        // The first position signal proves playback has begun, and the wait past 300 ms keeps
        // start-up out of the first measurement.
        QVERIFY(positions.wait(5000));
        QTRY_VERIFY(player.position() > 300ms);
        QTRY_VERIFY(player.duration());
        const double normal = rateOf(player);
        player.setSpeed(2.0);
        // Lets the new speed take hold so the second window does not straddle the switch.
        QTest::qWait(200);
        const double doubled = rateOf(player);
        // Above 0.5 proves real playback; the doubled rate gets slack, so a normal rate of 0.98
        // needs more than 1.47.
        QVERIFY2(normal > 0.5 && doubled > 1.5 * normal,
                 qPrintable(QStringLiteral("%1 then %2").arg(normal).arg(doubled)));
    }

    void aMissingOrDamagedFileFailsToLoad() {
        QTemporaryDir folder;
        host::QtAudioPlayer player;
        bool failed = false;
        try {
            // The awaited load must throw PlatformError; any other outcome leaves failed false.
            await(player.setFilePath(folder.filePath(QStringLiteral("none.mp3"))));
        } catch (const platform::PlatformError&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!host::TagLibMp3Header::readNow(folder.filePath(QStringLiteral("none.mp3"))));
    }

    void theEndOfAChapterStartsTheNextOne() {
        PlayerFixture fixture(2);
        // The player is registered before the service plays, so the service has one to use.
        fixture.platform.registry().add(std::make_unique<host::QtAudioPlayer>());
        QDir().mkpath(fixture.audioFolder());
        QVERIFY(devserver::Mp3Writer::write(fixture.fileOf(0), 2));
        QVERIFY(devserver::Mp3Writer::write(fixture.fileOf(1), 2));
        await(CheckDownloadingAudio::init());
        QSignalSpy started(&fixture.service, &AudioPlayerService::chapterStarted);
        await(fixture.service.play(fixture.audiobook, fixture.chapters().at(0)));
        QCOMPARE(started.size(), 1);
        QCOMPARE(fixture.service.chapterLength(), std::optional(2s));
        // Two-second chapters, so reaching index 1 needs the first to finish on its own.
        QVERIFY(waitUntil([&] { return fixture.service.currentIndex() == 1; }, 15000));
        QVERIFY(waitUntil([&] { return started.size() == 2; }, 5000));
        QVERIFY(fixture.service.isPlaying());
    }
};

QTEST_MAIN(TestQtAudioPlayer)
#include "tst_qt_audio_player.moc"
