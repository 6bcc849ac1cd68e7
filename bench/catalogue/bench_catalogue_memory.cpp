// Memory and CPU of the real window over libraries of 1 000, 10 000 and 50 000 titles, each
// stored by a real synchronisation from a local publisher server of that size:
// - resident and peak memory with the shop shown and the covers in view painted (beside a bare
//   Qt window's resident memory after its first frame), once started
//   without a reachable catalogue server and once with the start-up synchronisation (whose
//   catalogue is unchanged), and whether that synchronisation showed the shop's list again;
// - at 10 000 titles, scrolling the shop from top to bottom at a wheel's pace and as fast as the
//   loop allows: CPU seconds and cores on average, resident memory before, after and after 10 s
//   idle.
//
// The program runs itself: `--fill` synchronises a library, `--show [--sync] [--scroll]`
// measures one start over it; `--scrolling [rounds] [wheel|loop]` takes only the scrolling figure
// (both paces unless one is named),
// `--titles N` only the figures of a library of N titles and `--sync-peaks N rounds` only the
// start-up synchronisation's peak over one library of N titles, with the medians of the rounds.
#include "AwaitTask.h"
#include "DevServer.h"
#include "MainAppWindow.h"
#include "ShopRuns.h"
#include "base/AppContext.h"
#include "catalogue/BookListModel.h"
#include "catalogue/ListPage.h"
#include "kit/CardGrid.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "settings/Preferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The C library's heap in use and held free, in MiB: what resident memory beyond the heap's
// live blocks is made of.
QString heapFigures() {
    const struct mallinfo2 heap = mallinfo2();
    constexpr double mib = 1024.0 * 1024.0;
    return QStringLiteral("heap %1 MiB in use, %2 MiB free")
        .arg(double(heap.uordblks + heap.hblkhd) / mib, 0, 'f', 1)
        .arg(double(heap.fordblks) / mib, 0, 'f', 1);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// --fill: one synchronisation into the empty library of the data folder.
int fill() {
    AppContext context;
    host::MainAppWindow window; // registers the platform services
    testing::await(Preferences::instance().init());
    NetworkBloc bloc;
    testing::await(bloc.synchronise(), std::chrono::minutes(5));
    return 0;
}

// Two ways over the same distance, top to bottom:
// - "as fast as the loop allows": 400 px, a forced paint and a 16 ms wait per step, as earlier
//   figures were taken (its cores measure the loop more than anything a user meets);
// - "at a wheel's pace": one wheel notch (three lines of the grid's step) every 16 ms, sent as a
//   wheel event and painted the way the window paints, as a user spinning the wheel meets it.
enum class ScrollPace { asFastAsTheLoopAllows, wheelNotchEvery16Ms };

void scrollByLoop(ListPage* page) {
    QScrollBar* bar = page->grid()->verticalScrollBar();
    constexpr int pixelsPerFrame = 400;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + pixelsPerFrame);
        page->grid()->viewport()->repaint();
        QTest::qWait(16);
    }
}

void scrollByWheel(ListPage* page) {
    QWidget* viewport = page->grid()->viewport();
    QScrollBar* bar = page->grid()->verticalScrollBar();
    QEventLoop loop;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(16);
    QObject::connect(&frames, &QTimer::timeout, &loop, [&] {
        if (bar->value() >= bar->maximum()) {
            loop.quit();
            return;
        }
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent notch(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &notch);
    });
    frames.start();
    loop.exec();
}

void scrollThrough(ListPage* page, int titles, ScrollPace pace) {
    QScrollBar* bar = page->grid()->verticalScrollBar();
    bar->setValue(0);
    page->grid()->viewport()->repaint();
    const double residentBefore = statusMiB("VmRSS:");
    const double cpuBefore = cpuSeconds();
    const double uiCpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    if (pace == ScrollPace::asFastAsTheLoopAllows)
        scrollByLoop(page);
    else
        scrollByWheel(page);
    // The covers of the last screen arrive.
    waitUntil([&] { return coversInViewArrived(page); });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const double uiCpu = threadCpuSeconds() - uiCpuBefore;
    const double residentAfter = statusMiB("VmRSS:");
    QTest::qWait(10000);
    std::printf("%6d titles: scrolling the shop (%d cards, %d px) top to bottom %s: %.1f s, %.1f "
                "CPU s (%.2f cores, %.2f on the user-interface thread); resident %.1f MiB before, "
                "%.1f after, %.1f after 10 s idle (%s)\n",
                titles, page->model()->rowCount(), bar->maximum(),
                pace == ScrollPace::asFastAsTheLoopAllows ? "as fast as the loop allows"
                                                          : "at a wheel's pace (a notch per 16 ms)",
                seconds, cpu, cpu / seconds, uiCpu / seconds, residentBefore, residentAfter,
                statusMiB("VmRSS:"), qPrintable(machineLoad()));
    std::fflush(stdout);
}

// Both paces, one after the other: the second finds the covers the first fetched on disk.
void scrollThrough(ListPage* page, int titles) {
    scrollThrough(page, titles, ScrollPace::wheelNotchEvery16Ms);
    scrollThrough(page, titles, ScrollPace::asFastAsTheLoopAllows);
}

// --show: a start over the stored library, the shop opened at once.
int show(int titles, bool synchronising, bool scrolling, bool quiet,
         std::optional<ScrollPace> scrollOnly, double bareResident) {
    AppContext context;
    host::MainAppWindow window;
    window.resize(1280, 860);
    window.show();
    ListPage* page = openShop(window);
    const double shopShownMs = sinceLaunchMs();
    int listsShown = 0;
    QObject::connect(page, &ListPage::listShown, page, [&] { ++listsShown; });
    if (synchronising) {
        auto* bloc = &NetworkBloc::instance();
        if (!bloc || !waitUntil([&] { return bloc->isSynchronised(); }))
            qFatal("the start-up synchronisation did not end");
        QTest::qWait(2000); // the pages' queries after it
    }
    page->grid()->viewport()->repaint();
    if (quiet)
        return 0;
    if (scrollOnly) {
        scrollThrough(page, titles, *scrollOnly);
        return 0;
    }
    const double resident = statusMiB("VmRSS:");
    const double peak = statusMiB("VmHWM:");
    std::printf("%6d titles, %s: resident %.1f MiB (%.1fx a bare window), peak %.1f MiB (%.2fx "
                "resident) with the shop shown",
                titles, synchronising ? "start-up synchronisation" : "no synchronisation      ",
                resident, resident / bareResident, peak, peak / resident);
    if (synchronising)
        std::printf("; shop list shown again after it: %d times", listsShown);
    std::printf("; shop with its list and covers in view at %.0f ms", shopShownMs);
    std::printf("; %s (%s)\n", qPrintable(heapFigures()), qPrintable(machineLoad()));
    if (scrolling)
        scrollThrough(page, titles);
    return 0;
}

// Copies the folder `from` to `to`, replacing what was there.
void copyFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to}) != 0)
        qFatal("could not copy %s", qPrintable(from));
}

// A local publisher server of `titles` titles keeping its files in `folder`, listening.
std::unique_ptr<devserver::DevServer> startedServer(int titles, const QString& folder) {
    devserver::ServerConfig config;
    config.titleCount = titles;
    config.dataFolder = folder;
    auto server = std::make_unique<devserver::DevServer>(config);
    if (server->listen() == 0)
        qFatal("local publisher server did not start");
    return server;
}

// The scrolling figure alone (`--scrolling`): a library of 10 000 titles, one start to make
// the covers in view, then the measured scrolls, each pace in its own start from the same disk
// cache (the first screen's covers only), so that both fetch every other cover from the server.
int orchestrateScrolling(int rounds, const QStringList& paces) {
    const QString unreachable = QStringLiteral("http://127.0.0.1:1");
    const int titles = 10000;
    QTemporaryDir serverData;
    const auto server = startedServer(titles, serverData.path());
    QTemporaryDir data;
    const QString count = QString::number(titles);
    runChild({QStringLiteral("--fill"), count}, data.path(), server->baseUrl());
    runChild({QStringLiteral("--show"), count, QStringLiteral("1"), QStringLiteral("--quiet")},
             data.path(), unreachable);
    const QString cache = data.path() + QStringLiteral("/cache");
    const QString firstScreen = data.path() + QStringLiteral("/cache-first-screen");
    copyFolder(cache, firstScreen);
    for (int round = 0; round < rounds; ++round) {
        for (const QString& pace : paces) {
            copyFolder(firstScreen, cache);
            runChild({QStringLiteral("--show"), count, QStringLiteral("1"),
                      QStringLiteral("--scroll-only"), pace},
                     data.path(), unreachable);
        }
    }
    return 0;
}

// The start-up synchronisation alone, `rounds` times over one library of `titles` titles: each
// start's line, then the medians of its peak and of the peak's ratio to resident.
int orchestrateSyncPeaks(int titles, int rounds) {
    QTemporaryDir serverData;
    const auto server = startedServer(titles, serverData.path());
    QTemporaryDir data;
    const QString count = QString::number(titles);
    runChild({QStringLiteral("--fill"), count}, data.path(), server->baseUrl());
    runChild({QStringLiteral("--show"), count, QStringLiteral("1"), QStringLiteral("--quiet")},
             data.path(), server->baseUrl());
    const QRegularExpression figures(
        QStringLiteral("resident ([0-9.]+) MiB .*peak ([0-9.]+) MiB \\(([0-9.]+)x resident\\)"));
    std::vector<double> residents;
    std::vector<double> peaks;
    std::vector<double> ratios;
    std::vector<double> shopShown;
    const QRegularExpression shopFigure(QStringLiteral("covers in view at ([0-9.]+) ms"));
    for (int round = 0; round < rounds; ++round) {
        const QString line = runChildCaptured(
            {QStringLiteral("--show"), count, QStringLiteral("1"), QStringLiteral("--sync")},
            data.path(), server->baseUrl());
        std::printf("%s", qPrintable(line));
        const QRegularExpressionMatch found = figures.match(line);
        if (!found.hasMatch())
            qFatal("no figures in the start's line");
        residents.push_back(found.captured(1).toDouble());
        peaks.push_back(found.captured(2).toDouble());
        ratios.push_back(found.captured(3).toDouble());
        shopShown.push_back(shopFigure.match(line).captured(1).toDouble());
    }
    std::printf("%6d titles, start-up synchronisation, medians of %d: resident %.1f MiB, peak "
                "%.1f MiB, %.3fx resident; shop with its list and covers in view at %.0f ms "
                "(%s)\n",
                titles, rounds, median(residents), median(peaks), median(ratios), median(shopShown),
                qPrintable(machineLoad()));
    return 0;
}

// `sizes`: the library sizes measured (all three when empty).
int orchestrate(std::vector<int> sizes) {
    if (sizes.empty())
        sizes = {1000, 10000, 50000};
    // An address nothing answers: the start finds no catalogue server.
    const QString unreachable = QStringLiteral("http://127.0.0.1:1");
    std::vector<double> bareResidents;
    for (int run = 0; run < 5; ++run) {
        QTemporaryDir data;
        bareResidents.push_back(
            figureOf(runChildCaptured({QStringLiteral("--bare")}, data.path(), unreachable),
                     QStringLiteral("resident-mib")));
    }
    const QString bare = QString::number(median(bareResidents));
    std::printf("a bare window's resident memory after its first frame: %s MiB (%s)\n",
                qPrintable(bare), qPrintable(machineLoad()));
    for (int titles : sizes) {
        QTemporaryDir serverData;
        const auto server = startedServer(titles, serverData.path());
        QTemporaryDir data;
        const QString count = QString::number(titles);
        runChild({QStringLiteral("--fill"), count}, data.path(), server->baseUrl());
        // The server makes each cover on its first request: one start to make those in view.
        runChild({QStringLiteral("--show"), count, bare, QStringLiteral("--quiet")}, data.path(),
                 unreachable);
        runChild({QStringLiteral("--show"), count, bare}, data.path(), unreachable);
        runChild({QStringLiteral("--show"), count, bare, QStringLiteral("--sync")}, data.path(),
                 server->baseUrl());
        if (titles == 10000)
            runChild({QStringLiteral("--show"), count, bare, QStringLiteral("--scroll")},
                     data.path(), unreachable);
    }
    return 0;
}

} // namespace

// `--scroll-only wheel|loop`: the one pace a start scrolls at, measuring nothing else.
std::optional<ScrollPace> scrollPaceOf(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--scroll-only"));
    if (at < 0)
        return std::nullopt;
    return arguments.value(at + 1) == QStringLiteral("loop") ? ScrollPace::asFastAsTheLoopAllows
                                                             : ScrollPace::wheelNotchEvery16Ms;
}

int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    const QString mode = arguments.value(0);
    if (mode == QStringLiteral("--bare"))
        return bareWindow(argc, argv);
    if (mode == QStringLiteral("--fill")) {
        QApplication application(argc, argv);
        return fill();
    }
    if (mode == QStringLiteral("--show")) {
        QApplication application(argc, argv);
        return show(arguments.value(1).toInt(), arguments.contains(QStringLiteral("--sync")),
                    arguments.contains(QStringLiteral("--scroll")),
                    arguments.contains(QStringLiteral("--quiet")), scrollPaceOf(arguments),
                    arguments.value(2).toDouble());
    }
    QCoreApplication application(argc, argv);
    if (mode == QStringLiteral("--scrolling")) {
        const QString pace = arguments.value(2);
        const QStringList paces = pace.isEmpty()
                                      ? QStringList{QStringLiteral("wheel"), QStringLiteral("loop")}
                                      : QStringList{pace};
        return orchestrateScrolling(std::max(1, arguments.value(1).toInt()), paces);
    }
    if (mode == QStringLiteral("--sync-peaks"))
        return orchestrateSyncPeaks(arguments.value(1).toInt(),
                                    std::max(1, arguments.value(2).toInt()));
    // `--titles N`: only the library of N titles.
    std::vector<int> sizes;
    if (mode == QStringLiteral("--titles"))
        sizes.push_back(arguments.value(1).toInt());
    return orchestrate(sizes);
}
