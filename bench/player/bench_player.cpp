// The player's figures: milliseconds from a play press on a downloaded chapter to the first
// position report (real Qt Multimedia player, generated MP3), the whole process's CPU, in
// percent of one core, while a chapter plays at 1x for 30 s and while the player page stands
// idle for 30 s, and milliseconds from a list of 5,000 chapters handed to the player page to
// the page painted with it.
#include "AwaitTask.h"
#include "Mp3Writer.h"
#include "QtAudioPlayer.h"
#include "TestPlatform.h"
#include "base/StartDetached.h"
#include "downloads/PathHelper.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/AudioPlayerService.h"
#include "player/LeftPagePlayer.h"
#include "player/PlayerLogging.h"
#include "records/Items.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

using namespace zelvo;

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Percent of one core the process used while the event loop ran for `seconds`.
double cpuPercentOver(int seconds) {
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    return (cpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9) * 100.0;
}

QList<AudioItem> manyChapters(int count) {
    QList<AudioItem> chapters;
    chapters.reserve(count);
    for (int number = 1; number <= count; ++number) {
        AudioItem chapter;
        chapter.id = 500000 + number;
        chapter.title = QStringLiteral("%1-боб. Саргузашт ва унинг давоми").arg(number);
        chapter.fileSize = 2'000'000;
        chapter.tasixUrl = QStringLiteral("http://127.0.0.1:1/audio/%1.mp3").arg(number);
        chapters.append(chapter);
    }
    return chapters;
}

// Hands the chapters to the page and paints it, as the first frame after the answer does.
double millisecondsToShow(AudioPlayerPageDesktop& page, const QList<AudioItem>& chapters) {
    QElapsedTimer shown;
    shown.start();
    page.left()->showChapters(chapters, chapters.at(chapters.size() / 2).id);
    QCoreApplication::processEvents();
    page.grab();
    return shown.nsecsElapsed() / 1e6;
}

AudiosModel audiobookOf(const QString& fileName) {
    AudioItem chapter;
    chapter.id = 1;
    chapter.title = QStringLiteral("1-боб");
    chapter.tasixUrl = QStringLiteral("http://127.0.0.1:1/mirror/tasix/audio/") + fileName;
    AudiosModel audiobook;
    audiobook.id = 77;
    audiobook.items = QList<AudioItem>{chapter};
    return audiobook;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "gstreamer"); // as the program chooses it at its start
    QApplication app(argc, argv);
    QTextStream out(stdout);
    testing::TestPlatform platform;
    platform.registry().add(std::make_unique<host::QtAudioPlayer>());
    testing::await(PathHelper::init());
    const QString folder = platform.documentsFolder() + QStringLiteral("/audio/");
    QDir().mkpath(folder);
    const QString fileName = QStringLiteral("bench-chapter.mp3");
    devserver::Mp3Writer::write(folder + fileName, 60);
    AudioPlayerService& service = AudioPlayerService::instance();

    // Press to first position report, ten times; each press restarts the chapter.
    QList<double> latencies;
    for (int run = 0; run < 10; ++run) {
        // A list read anew: its chapter restarts.
        const ChapterList list{audiobookOf(fileName), service.newListRevision()};
        QElapsedTimer pressed;
        bool reported = false;
        QEventLoop waiting;
        auto connection =
            QObject::connect(&service, &AudioPlayerService::positionChanged, &app, [&](qint64) {
                if (!reported) {
                    reported = true;
                    latencies.append(pressed.nsecsElapsed() / 1e6);
                    waiting.quit();
                }
            });
        pressed.start();
        startDetached(service.play(list, list.audiobook.items->at(0)),
                      {logPlayer(), QStringLiteral("Playing the chapter")});
        QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
        waiting.exec();
        QObject::disconnect(connection);
        service.pause();
        runFor(200);
    }
    std::sort(latencies.begin(), latencies.end());
    out << "player-press-to-first-position-ms median " << latencies.value(latencies.size() / 2)
        << " max " << (latencies.isEmpty() ? 0.0 : latencies.last()) << " runs " << latencies.size()
        << Qt::endl;

    service.playButton();
    out << "player-cpu-playing-1x-30s-percent " << cpuPercentOver(30) << Qt::endl;
    service.clear(-1);

    Items record;
    record.id = 77;
    record.title = QStringLiteral("Ўткан кунлар: тарихий роман, биринчи китоб, ўзбек адабиётининг "
                                  "мумтоз асари");
    auto* page = new AudioPlayerPageDesktop(record, service);
    page->resize(1400, 900);
    page->show();
    runFor(1000);
    out << "player-cpu-idle-page-30s-percent " << cpuPercentOver(30) << Qt::endl;

    const QList<AudioItem> chapters = manyChapters(5000);
    QList<double> showing;
    for (int run = 0; run < 5; ++run) {
        page->left()->showChapters({}, std::nullopt);
        QCoreApplication::processEvents();
        showing.append(millisecondsToShow(*page, chapters));
    }
    std::sort(showing.begin(), showing.end());
    out << "player-5000-chapters-shown-ms median " << showing.at(showing.size() / 2) << " max "
        << showing.last() << " widgets " << page->findChildren<QWidget*>().size() << Qt::endl;
    delete page;
    return 0;
}
