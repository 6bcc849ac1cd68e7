// The player's figures: milliseconds from a play press on a downloaded chapter to the first
// position report (the program's GStreamer player, generated MP3), beside a bare GStreamer
// `playbin` on the same file from its start to its first answered position, the whole process's
// CPU, in percent of one core, while a chapter plays at 1x for 30 s and while the player page
// stands idle for 30 s (its long title scrolling, a title a few pixels too long, and beside them
// a title that fits), and
// milliseconds from a list of 5,000 chapters handed to the player page to the page painted with it.
#include "AwaitTask.h"
#include "GstAudioPlayer.h"
#include "Mp3Writer.h"
#include "TestPlatform.h"
#include "base/StartDetached.h"
#include "downloads/PathHelper.h"
#include "kit/MarqueeWidget.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/AudioPlayerService.h"
#include "player/LeftPagePlayer.h"
#include "player/PlayerLogging.h"
#include "player/RightPagePlayer.h"
#include "records/Items.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLibrary>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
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

// GStreamer's own player element, reached through the system's library at run time (the build
// has no GStreamer headers): the floor under the press-to-position figure.
class BarePlaybin {
public:
    BarePlaybin()
        : gstreamer_(QStringLiteral("gstreamer-1.0"), 0),
          gobject_(QStringLiteral("gobject-2.0"), 0) {
        init_ = resolve<void (*)(int*, char***)>(gstreamer_, "gst_init");
        make_ =
            resolve<void* (*)(const char*, const char*)>(gstreamer_, "gst_element_factory_make");
        setState_ = resolve<int (*)(void*, int)>(gstreamer_, "gst_element_set_state");
        getState_ =
            resolve<int (*)(void*, int*, int*, quint64)>(gstreamer_, "gst_element_get_state");
        queryPosition_ =
            resolve<int (*)(void*, int, qint64*)>(gstreamer_, "gst_element_query_position");
        unref_ = resolve<void (*)(void*)>(gstreamer_, "gst_object_unref");
        set_ = resolve<void (*)(void*, const char*, ...)>(gobject_, "g_object_set");
        if (!init_ || !make_ || !setState_ || !getState_ || !queryPosition_ || !unref_ || !set_)
            qFatal("GStreamer's library could not be loaded");
        init_(nullptr, nullptr);
    }

    // Milliseconds from setting `path` playing to the first position the pipeline answers, or -1.
    double millisecondsToFirstPosition(const QString& path) {
        constexpr int statePlaying = 4;
        constexpr int stateNull = 1;
        constexpr int formatTime = 3;
        constexpr quint64 noTimeout = ~quint64(0);
        void* playbin = make_("playbin", nullptr);
        if (!playbin)
            return -1;
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        QElapsedTimer pressed;
        pressed.start();
        set_(playbin, "uri", uri.constData(), nullptr);
        setState_(playbin, statePlaying);
        int state = 0;
        int pending = 0;
        getState_(playbin, &state, &pending, noTimeout);
        qint64 position = -1;
        double answeredAt = -1;
        if (state == statePlaying && queryPosition_(playbin, formatTime, &position))
            answeredAt = pressed.nsecsElapsed() / 1e6;
        setState_(playbin, stateNull);
        unref_(playbin);
        return answeredAt;
    }

private:
    template <class Function> static Function resolve(QLibrary& library, const char* name) {
        return reinterpret_cast<Function>(library.resolve(name));
    }

    QLibrary gstreamer_;
    QLibrary gobject_;
    void (*init_)(int*, char***) = nullptr;
    void* (*make_)(const char*, const char*) = nullptr;
    int (*setState_)(void*, int) = nullptr;
    int (*getState_)(void*, int*, int*, quint64) = nullptr;
    int (*queryPosition_)(void*, int, qint64*) = nullptr;
    void (*unref_)(void*) = nullptr;
    void (*set_)(void*, const char*, ...) = nullptr;
};

double medianOf(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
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
    QApplication app(argc, argv);
    QTextStream out(stdout);
    testing::TestPlatform platform;
    platform.registry().add(std::make_unique<host::GstAudioPlayer>());
    testing::await(PathHelper::init());
    const QString folder = platform.documentsFolder() + QStringLiteral("/audio/");
    QDir().mkpath(folder);
    const QString fileName = QStringLiteral("bench-chapter.mp3");
    devserver::Mp3Writer::write(folder + fileName, 60);
    AudioPlayerService& service = AudioPlayerService::instance();

    // "--idle" measures the idle page alone.
    const bool idleOnly = app.arguments().contains(QStringLiteral("--idle"));
    // Press to first position report, ten times; each press restarts the chapter. Each is
    // preceded by a bare pipeline playing the same file.
    BarePlaybin bare;
    QList<double> bareLatencies;
    QList<double> latencies;
    for (int run = 0; run < (idleOnly ? 0 : 10); ++run) {
        bareLatencies.append(bare.millisecondsToFirstPosition(folder + fileName));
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
    if (!idleOnly) {
        std::sort(latencies.begin(), latencies.end());
        const double pressMedian = medianOf(latencies);
        const double bareMedian = medianOf(bareLatencies);
        out << "player-press-to-first-position-ms median " << pressMedian << " max "
            << (latencies.isEmpty() ? 0.0 : latencies.last()) << " runs " << latencies.size()
            << "; bare playbin median " << bareMedian << " = " << pressMedian / bareMedian << "x"
            << Qt::endl;
        service.playButton();
        out << "player-cpu-playing-1x-30s-percent " << cpuPercentOver(30) << Qt::endl;
        service.clear(-1);
    }

    Items record;
    record.id = 77;
    record.title = QStringLiteral("Ўткан кунлар: тарихий роман, биринчи китоб, ўзбек адабиётининг "
                                  "мумтоз асари");
    auto* page = new AudioPlayerPageDesktop(record, service);
    page->resize(1400, 900);
    page->show();
    runFor(1000);
    MarqueeWidget* title = page->right()->title();
    out << "player-cpu-idle-page-30s-percent " << cpuPercentOver(30) << " overflow "
        << title->scrollRange() << " px" << Qt::endl;
    {
        // A title a little too long for its place: its run moves a few pixels.
        const QString longTitle = title->text()->text();
        QString shortOverflow = longTitle;
        while (shortOverflow.size() > 1 && title->scrollRange() > 12) {
            shortOverflow.chop(1);
            title->text()->setText(shortOverflow);
        }
        runFor(1000);
        out << "player-cpu-idle-page-short-overflow-30s-percent " << cpuPercentOver(30)
            << " overflow " << title->scrollRange() << " px" << Qt::endl;
        title->text()->setText(longTitle);
        runFor(1000);
    }
    {
        // The floor under that figure: the same page with a title that fits, which stands still.
        Items fitting = record;
        fitting.title = QStringLiteral("Ўткан кунлар");
        AudioPlayerPageDesktop still(fitting, service);
        still.resize(page->size());
        page->hide();
        still.show();
        runFor(1000);
        out << "player-cpu-idle-page-still-title-30s-percent " << cpuPercentOver(30) << Qt::endl;
        page->show();
    }

    if (idleOnly) {
        delete page;
        return 0;
    }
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
