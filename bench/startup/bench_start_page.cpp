// The start as the user sees it, each time from the launch of a fresh process, beside a bare Qt
// window of the same size launched the same way at the same moment (its first frame is the
// floor; figures are printed with their ratio to it):
// - the program's first painted frame and its start page (the section page with both strips
//   and the covers in view painted) over a stored library of 50 000 titles, starting without a
//   reachable catalogue server;
// - the first start over an empty library, synchronised from a local publisher server of
//   10 000 and 50 000 titles, to the start page visually complete.
// Each round runs the bare windows and the program's starts in a shuffled order; the medians of
// the rounds are printed with the machine's load. The benchmark's own bare window loads every
// library the program does; the other bare window is a program that loads Qt Widgets alone.
//
// The program runs itself: `--bare` is the bare window, `--fill` synchronises a library,
// `--start` measures one start.
#include "AwaitTask.h"
#include "DevServer.h"
#include "MainAppWindow.h"
#include "ShopRuns.h"
#include "base/AppContext.h"
#include "catalogue/BookListModel.h"
#include "network/NetworkBloc.h"
#include "section/BookStrip.h"
#include "section/QavmirimPageMacos.h"
#include "settings/Preferences.h"
#include "shell/EngineView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

const int rounds = 7;

// --fill: one synchronisation into the empty library of the data folder.
int fill() {
    AppContext context;
    host::MainAppWindow window; // registers the platform services
    testing::await(Preferences::instance().init());
    NetworkBloc bloc;
    testing::await(bloc.synchronise(), std::chrono::minutes(5));
    return 0;
}

bool stripComplete(BookStrip* strip) {
    return !strip->showsProgress() && strip->model()->rowCount() > 0 &&
           coversInViewArrived(strip->view(), *strip->model());
}

// --start: the program's start, as the host makes it, until the start page is complete.
int start() {
    AppContext context;
    host::MainAppWindow window;
    double firstFrameAt = -1;
    QObject::connect(window.engineView(), &EngineView::firstFramePainted, &window,
                     [&] { firstFrameAt = sinceLaunchMs(); });
    window.resize(1280, 860);
    window.show();
    QavmirimPageMacos* page = nullptr;
    if (!waitUntil(
            [&] {
                page = window.findChild<QavmirimPageMacos*>();
                return page && page->isVisible() && stripComplete(page->booksStrip()) &&
                       stripComplete(page->audiobooksStrip());
            },
            60000)) {
        for (BookStrip* strip : {page->booksStrip(), page->audiobooksStrip()})
            std::fprintf(stderr, "strip: progress %d, %d cards, covers in view %d\n",
                         strip->showsProgress(), strip->model()->rowCount(),
                         coversInViewArrived(strip->view(), *strip->model()));
        qFatal("the start page was not complete within 60 s");
    }
    window.repaint();
    std::printf("first-frame-ms %.1f\nstart-page-ms %.1f\n", firstFrameAt, sinceLaunchMs());
    return 0;
}

// One start's figures, by name, over the rounds.
using Figures = std::map<QString, std::vector<double>>;

// Beside the benchmark's own bare window (which loads every library the program loads) and
// beside a bare window in a program that loads Qt Widgets alone.
void report(const Figures& figures, const QString& name, const QString& label) {
    const double bare = median(figures.at(QStringLiteral("bare")));
    const double bareProgram = median(figures.at(QStringLiteral("bare program")));
    const double value = median(figures.at(name));
    std::printf("%-64s median %7.1f ms = %5.1fx a bare window's first frame (%.1f ms), %5.1fx "
                "a bare window's own program's (%.1f ms)\n",
                qPrintable(label), value, value / bare, bare, value / bareProgram, bareProgram);
}

int orchestrate() {
    const QString unreachable = QStringLiteral("http://127.0.0.1:1");
    const QString before = machineLoad();
    Figures figures;
    std::mt19937 shuffle(31);

    QTemporaryDir serverData10k;
    QTemporaryDir serverData50k;
    devserver::ServerConfig config;
    config.titleCount = 10000;
    config.dataFolder = serverData10k.path();
    devserver::DevServer server10k(config);
    config.titleCount = 50000;
    config.dataFolder = serverData50k.path();
    devserver::DevServer server50k(config);
    if (server10k.listen() == 0 || server50k.listen() == 0)
        qFatal("local publisher server did not start");

    // The stored library; one start makes the covers of the start page on the server.
    QTemporaryDir stored;
    runChild({QStringLiteral("--fill")}, stored.path(), server50k.baseUrl());
    runChildCaptured({QStringLiteral("--start")}, stored.path(), unreachable);
    for (const devserver::DevServer* server : {&server10k, &server50k}) {
        QTemporaryDir first;
        runChildCaptured({QStringLiteral("--start")}, first.path(), server->baseUrl());
    }

    using Run = std::function<void()>;
    const auto startOver = [&](const QString& name, const QString& data, const QString& api) {
        const QString output = runChildCaptured({QStringLiteral("--start")}, data, api);
        figures[name + QStringLiteral(" first frame")].push_back(
            figureOf(output, QStringLiteral("first-frame-ms")));
        figures[name].push_back(figureOf(output, QStringLiteral("start-page-ms")));
    };
    std::vector<Run> runs{
        [&] {
            const QString output =
                runChildCaptured({QStringLiteral("--bare")}, stored.path(), unreachable);
            figures[QStringLiteral("bare")].push_back(
                figureOf(output, QStringLiteral("first-frame-ms")));
        },
        [&] {
            const QString output = runProgramCaptured(QStringLiteral(ZELVO_BARE_WINDOW_PROGRAM), {},
                                                      stored.path(), unreachable);
            figures[QStringLiteral("bare program")].push_back(
                figureOf(output, QStringLiteral("first-frame-ms")));
        },
        [&] { startOver(QStringLiteral("stored 50000"), stored.path(), unreachable); },
        [&] {
            QTemporaryDir empty;
            startOver(QStringLiteral("empty 10000"), empty.path(), server10k.baseUrl());
        },
        [&] {
            QTemporaryDir empty;
            startOver(QStringLiteral("empty 50000"), empty.path(), server50k.baseUrl());
        },
    };
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(runs.begin(), runs.end(), shuffle);
        for (const Run& run : runs)
            run();
    }
    std::printf("start, medians of %d shuffled rounds (%s before, %s after):\n", rounds,
                qPrintable(before), qPrintable(machineLoad()));
    report(figures, QStringLiteral("stored 50000 first frame"),
           QStringLiteral("50 000 titles stored: the program's first frame"));
    report(figures, QStringLiteral("stored 50000"),
           QStringLiteral("50 000 titles stored: start page visually complete"));
    report(figures, QStringLiteral("empty 10000"),
           QStringLiteral("first start, empty library, 10 000 titles: start page complete"));
    report(figures, QStringLiteral("empty 50000"),
           QStringLiteral("first start, empty library, 50 000 titles: start page complete"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    sinceLaunchMs();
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
    if (mode == QStringLiteral("--start")) {
        QApplication application(argc, argv);
        return start();
    }
    QCoreApplication application(argc, argv);
    return orchestrate();
}
