// Figures of the shop page over a library of 10 000 and 50 000 titles, each measured in a fresh
// run of the real window over a library already stored (as on any start after the first):
// - the time from the launch of the process to the first painted shop page (its first cards,
//   covers still on their way), to the covers of the first screen painted (what the user sees),
//   to the whole list in (the scroll bar at its full length) and to both, once with
//   covers fetched from the local server and once from the disk cache: medians of shuffled
//   rounds, each beside a bare Qt window launched the same way in the same round;
// - the process's resident memory with the whole list shown;
// - the time from a search keystroke in the search field to the repainted grid, with the
//   library unchanged and right after a write of the catalogue (the page's query runs again);
// - the time from a tap on a card's bookmark to the repainted card, on the owned books page
//   (whose list shows bookmarks) and on the shop (whose list does not), with the longest stretch
//   the user-interface thread was busy until the list's query answered again.
//
// The program runs itself: `--fill N` stores the catalogue, `--show N [--keystrokes]` measures;
// `--show N --early-tap` taps a bookmark on the shop's first cards while its whole list is read.
// The library is read from the data folder; the catalogue server is unreachable, so no
// synchronisation starts, and covers come from a local publisher server.
#include "AwaitTask.h"
#include "BusyWatch.h"
#include "CatalogueFixture.h"
#include "DevServer.h"
#include "MainAppWindow.h"
#include "ShopRuns.h"
#include "base/AppContext.h"
#include "catalogue/BookListModel.h"
#include "catalogue/ListPage.h"
#include "kit/CardGrid.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

const int rounds = 7;

double milliseconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// --fill N: the catalogue as a synchronisation stores it, with covers on the local server.
int fill(int titles, const QString& coverServer) {
    AppContext context;
    host::MainAppWindow window; // registers the platform services
    bench::CatalogueFixture fixture(titles);
    fixture.imageAddress = coverServer + QStringLiteral("/files/covers/%1.png");
    fixture.thumbAddress = coverServer + QStringLiteral("/files/covers/%1-thumb.png");
    BooksDao* books = testing::await(DbSingleton::instance().getDb());
    testing::await(fixture.fill(*books, *DbSingleton::instance().configDao()),
                   std::chrono::minutes(5));
    return 0;
}

// CPU milliseconds of the calling thread: the user-interface thread's own work, which the
// machine's load does not stretch.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Does `action` (a keystroke), then waits for the page's new list and paints the grid. Adds
// the user-interface thread's CPU milliseconds until then to `cpu`.
double untilRepainted(ListPage* page, const std::function<void()>& action,
                      std::vector<double>* cpu = nullptr) {
    double shownAt = -1;
    double cpuAtShown = 0;
    QElapsedTimer clock;
    auto connection = QObject::connect(page, &ListPage::listShown, page, [&] {
        if (shownAt >= 0)
            return;
        page->grid()->viewport()->repaint();
        shownAt = milliseconds(clock);
        cpuAtShown = threadCpuMs();
    });
    const double cpuBefore = threadCpuMs();
    clock.start();
    action();
    if (!waitUntil([&] { return shownAt >= 0; }))
        std::fprintf(stderr, "no list shown within 60 s\n");
    QObject::disconnect(connection);
    if (cpu)
        cpu->push_back(cpuAtShown - cpuBefore);
    return shownAt;
}

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void measureKeystrokes(int titles, QWidget& window, ListPage* page) {
    QLineEdit* field = page->findChild<QLineEdit*>();
    // As a user does: the field is clicked, and the typing starts a moment later.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active\n");
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::qWait(300);
    const QString typed = QStringLiteral("kunlar 12");
    const auto keystroke = [&](int step) {
        // Typing the text one letter at a time, then erasing it.
        if (step < typed.size())
            QTest::keyClick(field, typed[step].toLatin1());
        else
            QTest::keyClick(field, Qt::Key_Backspace);
    };
    const int steps = int(typed.size()) * 2;

    std::vector<double> unchanged;
    std::vector<double> unchangedCpu;
    for (int step = 0; step < steps; ++step)
        unchanged.push_back(untilRepainted(
            page, [&] { keystroke(step); }, &unchangedCpu));

    BooksDao* books = testing::await(DbSingleton::instance().getDb());
    QList<Items> catalogue = bench::CatalogueFixture(titles).syncedItems();
    std::vector<double> afterWrite;
    std::vector<double> afterWriteCpu;
    std::vector<double> newAnswer;
    qint64 longestStall = 0;
    for (int step = 0; step < steps; ++step) {
        // A synchronisation stores one changed purchase state, which the library announces; the
        // keystroke follows at once. The grid answers it from the remembered list; the new
        // answer of the query follows.
        Items changed = catalogue[step];
        changed.pricesum = QString::number(1000 + step);
        const auto before = page->model()->shownList();
        testing::BusyWatch busy;
        QElapsedTimer clock;
        clock.start();
        testing::await(books->insertList({changed}));
        afterWrite.push_back(untilRepainted(
            page, [&] { keystroke(step); }, &afterWriteCpu));
        if (!waitUntil([&] { return page->model()->shownList() != before; }))
            std::fprintf(stderr, "the new answer was not shown within 60 s\n");
        newAnswer.push_back(milliseconds(clock));
        longestStall = std::max(longestStall, busy.longestMs());
    }
    std::printf("%6d titles: keystroke to repainted grid, library unchanged: median %.1f ms, "
                "worst %.1f ms (keystroke %d); user-interface thread CPU median %.1f ms, worst "
                "%.1f ms (%s)\n",
                titles, median(unchanged), worst(unchanged),
                int(std::max_element(unchanged.begin(), unchanged.end()) - unchanged.begin()) + 1,
                median(unchangedCpu), worst(unchangedCpu), qPrintable(machineLoad()));
    QStringList each;
    for (std::size_t step = 0; step < unchanged.size(); ++step)
        each << QStringLiteral("%1/%2")
                    .arg(unchanged[step], 0, 'f', 1)
                    .arg(unchangedCpu[step], 0, 'f', 1);
    std::printf("%6d titles: each keystroke, library unchanged (ms, wall/UI-thread CPU): %s\n",
                titles, qPrintable(each.join(u' ')));
    std::printf("%6d titles: keystroke to repainted grid right after a catalogue write: median "
                "%.1f ms, worst %.1f ms (user-interface thread CPU median %.1f ms, worst %.1f "
                "ms); the query's new answer shown after median %.1f ms, worst %.1f ms; "
                "user-interface thread busy at most %lld ms at a time\n",
                titles, median(afterWrite), worst(afterWrite), median(afterWriteCpu),
                worst(afterWriteCpu), median(newAnswer), worst(newAnswer), qlonglong(longestStall));
}

// Taps the bookmark of the first cards of the page shown at `state`, each until its card is
// repainted with the new mark (or, where the list shows no marks, until the write is stored) and
// the list's query has answered again.
void measureBookmarkTaps(int titles, QWidget& window, const NavBarState& state, const char* name,
                         bool marksShown) {
    NavBarCubit::instance().emitState(state);
    ListPage* page = nullptr;
    if (!waitUntil([&] {
            page = shownShop(window);
            return page && page->hasAnswer() && page->model()->rowCount() > 0;
        }))
        qFatal("the %s page showed no titles within 60 s", name);
    BookListModel* model = page->model();
    const int taps = std::min(8, model->rowCount());
    std::vector<double> shown;
    qint64 longestStall = 0;
    for (int row = 0; row < taps; ++row) {
        const std::optional<qint64> before = model->itemAt(row).saved;
        double shownAt = -1;
        bool stored = false;
        QElapsedTimer clock;
        auto marked = QObject::connect(model, &QAbstractItemModel::dataChanged, page, [&] {
            if (shownAt < 0 && model->itemAt(row).saved != before) {
                page->grid()->viewport()->repaint();
                shownAt = milliseconds(clock);
            }
        });
        auto written =
            QObject::connect(&DbSingleton::instance().tableChanges(),
                             &DatabaseChanges::tablesChanged, page, [&] { stored = true; });
        const auto list = model->shownList();
        testing::BusyWatch busy;
        clock.start();
        Q_EMIT page->grid()->toggleTapped(row);
        if (!waitUntil([&] { return stored; }))
            std::fprintf(stderr, "the bookmark was not stored within 60 s\n");
        if (marksShown) {
            // The card shows the mark, then the query answers again with it.
            if (!waitUntil([&] { return shownAt >= 0 && model->shownList() != list; }))
                std::fprintf(stderr, "the list did not answer again within 60 s\n");
        } else {
            shownAt = milliseconds(clock);
        }
        // The reload the write started ends within the watch.
        QTest::qWait(50);
        shown.push_back(shownAt);
        longestStall = std::max(longestStall, busy.longestMs());
        QObject::disconnect(marked);
        QObject::disconnect(written);
    }
    std::printf("%6d titles: bookmark tap to repainted card on the %s page (%d titles listed): "
                "median %.1f ms, worst %.1f ms; user-interface thread busy at most %lld ms at a "
                "time\n",
                titles, name, model->rowCount(), median(shown),
                *std::max_element(shown.begin(), shown.end()), qlonglong(longestStall));
}

// Taps the first card's bookmark on the shop's first cards, while its whole list is still read,
// and prints when the write was stored.
void measureEarlyBookmarkTap(int titles, ListPage* page) {
    const bool listRead = page->hasAnswer();
    bool stored = false;
    QElapsedTimer clock;
    auto written = QObject::connect(&DbSingleton::instance().tableChanges(),
                                    &DatabaseChanges::tablesChanged, page, [&] { stored = true; });
    double answeredAt = -1;
    auto answered = QObject::connect(page, &ListPage::listShown, page, [&] {
        if (answeredAt < 0)
            answeredAt = milliseconds(clock);
    });
    clock.start();
    Q_EMIT page->grid()->toggleTapped(0);
    if (!waitUntil([&] { return stored; }))
        std::fprintf(stderr, "the bookmark was not stored within 60 s\n");
    const double storedAt = milliseconds(clock);
    // The list's decoding ends before the program does.
    if (!waitUntil([&] { return page->hasAnswer() && answeredAt >= 0; }))
        std::fprintf(stderr, "the list was not shown within 120 s\n");
    std::printf("%6d titles: bookmark tap on the shop's first cards stored after %.1f ms (whole "
                "list %s, shown %.1f ms after the tap)\n",
                titles, storedAt, listRead ? "already read" : "still being read", answeredAt);
    QObject::disconnect(written);
    QObject::disconnect(answered);
}

// --show N: start as the program does, open the shop, wait for its covers.
int show(int titles, bool keystrokes, const QString& coversFrom) {
    AppContext context;
    host::MainAppWindow window;
    window.resize(1280, 860);
    window.show();
    // The main page is built once the preferences are read; the shop is opened at once.
    ListPage* page = openShopUntilPainted(window);
    if (coversFrom == QStringLiteral("--early-tap")) {
        measureEarlyBookmarkTap(titles, page);
        return 0;
    }
    const double cardsPaintedAt = sinceLaunchMs();
    // The covers of the first cards may come before the whole list does, or after it.
    double firstCoversAt = -1;
    double answeredAt = -1;
    if (!waitUntil([&] {
            if (answeredAt < 0 && page->hasAnswer()) {
                // Laid out and painted: the scroll bar has the whole list's length.
                page->grid()->viewport()->repaint();
                answeredAt = sinceLaunchMs();
            }
            const bool covers = coversInViewArrived(page);
            if (firstCoversAt < 0 && covers) {
                page->grid()->viewport()->repaint();
                firstCoversAt = sinceLaunchMs();
            }
            return answeredAt >= 0 && covers;
        }))
        qFatal("the shop page did not show its list and covers in time");
    page->grid()->viewport()->repaint();
    if (coversFrom.isEmpty())
        return 0;
    if (!keystrokes) {
        std::printf("cards-painted-ms %.1f\nfirst-covers-ms %.1f\nanswered-ms %.1f\n"
                    "covers-painted-ms %.1f\nrows %d\n",
                    cardsPaintedAt, firstCoversAt, answeredAt, sinceLaunchMs(),
                    page->model()->rowCount());
        return 0;
    }
    std::printf("%6d titles: resident memory with the shop shown %.1f MiB (peak %.1f MiB)\n",
                titles, statusMiB("VmRSS:"), statusMiB("VmHWM:"));
    measureKeystrokes(titles, window, page);
    measureBookmarkTaps(titles, window, NavBarState::shop(), "shop", false);
    measureBookmarkTaps(titles, window, NavBarState::books(), "owned books", true);
    return 0;
}

// Medians over shuffled rounds of a bare window's first frame and the shop's starts with covers
// from the local server and from the disk cache.
void measureStarts(int titles, const QString& data, const QString& unreachable) {
    const QString count = QString::number(titles);
    const QString before = machineLoad();
    std::map<QString, std::vector<double>> figures;
    const auto showing = [&](const QString& coversFrom) {
        const QString output =
            runChildCaptured({QStringLiteral("--show"), count, coversFrom}, data, unreachable);
        figures[QStringLiteral("cards")].push_back(
            figureOf(output, QStringLiteral("cards-painted-ms")));
        figures[coversFrom].push_back(figureOf(output, QStringLiteral("covers-painted-ms")));
        figures[QStringLiteral("first covers ") + coversFrom].push_back(
            figureOf(output, QStringLiteral("first-covers-ms")));
        figures[QStringLiteral("answered ") + coversFrom].push_back(
            figureOf(output, QStringLiteral("answered-ms")));
    };
    const QString fromServer = QStringLiteral("from the local server");
    const QString fromCache = QStringLiteral("from the disk cache");
    std::vector<std::function<void()>> runs{
        [&] {
            const QString output = runChildCaptured({QStringLiteral("--bare")}, data, unreachable);
            figures[QStringLiteral("bare")].push_back(
                figureOf(output, QStringLiteral("first-frame-ms")));
        },
        [&] {
            QDir(data + QStringLiteral("/cache")).removeRecursively();
            showing(fromServer);
        },
        [&] { showing(fromCache); },
    };
    std::mt19937 shuffle(titles);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(runs.begin(), runs.end(), shuffle);
        for (const auto& run : runs)
            run();
    }
    const double bare = median(figures[QStringLiteral("bare")]);
    std::printf("%6d titles, medians of %d shuffled rounds (%s before, %s after); a bare "
                "window's first frame %.1f ms:\n",
                titles, rounds, qPrintable(before), qPrintable(machineLoad()), bare);
    const double cards = median(figures[QStringLiteral("cards")]);
    std::printf("%6d titles: launch to first painted shop page (cards, covers pending): %.0f ms "
                "= %.1fx\n",
                titles, cards, cards / bare);
    for (const QString& coversFrom : {fromServer, fromCache}) {
        const double firstCovers = median(figures[QStringLiteral("first covers ") + coversFrom]);
        const double wholeList = median(figures[QStringLiteral("answered ") + coversFrom]);
        const double both = median(figures[coversFrom]);
        std::printf("%6d titles, covers %s: launch to the first screen's covers painted (what the "
                    "user sees) %.0f ms = %.1fx; to the whole list in (scroll bar at its full "
                    "length) %.0f ms = %.1fx; to both %.0f ms = %.1fx\n",
                    titles, qPrintable(coversFrom), firstCovers, firstCovers / bare, wholeList,
                    wholeList / bare, both, both / bare);
    }
}

// `sizes`: the library sizes measured (all three when empty); `keystrokesOnly` leaves out the
// starts.
int orchestrate(std::vector<int> sizes, bool keystrokesOnly) {
    if (sizes.empty())
        sizes = {1000, 10000, 50000};
    // The catalogue server nobody answers at: the starts do not synchronise.
    const QString unreachable = QStringLiteral("http://127.0.0.1:1");
    QTemporaryDir serverData;
    devserver::ServerConfig config;
    config.titleCount = 50000;
    config.dataFolder = serverData.path();
    devserver::DevServer server(config);
    if (server.listen() == 0)
        qFatal("local publisher server did not start");
    for (int titles : sizes) {
        QTemporaryDir data;
        const QString count = QString::number(titles);
        runChild({QStringLiteral("--fill"), count, server.baseUrl()}, data.path(), unreachable);
        // The server makes each cover on its first request: one run to make them.
        runChild({QStringLiteral("--show"), count, QString()}, data.path(), unreachable);
        if (!keystrokesOnly)
            measureStarts(titles, data.path(), unreachable);
        runChild({QStringLiteral("--show"), count, QStringLiteral("from the disk cache"),
                  QStringLiteral("--keystrokes")},
                 data.path(), unreachable);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    sinceLaunchMs();
    const QStringList arguments = [&] {
        QStringList list;
        for (int index = 1; index < argc; ++index)
            list << QString::fromLocal8Bit(argv[index]);
        return list;
    }();
    // The unreachable catalogue server keeps the start from synchronising.
    for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
        qputenv(name, "http://127.0.0.1:1");
    const QString mode = arguments.value(0);
    if (mode == QStringLiteral("--bare"))
        return bareWindow(argc, argv);
    if (mode == QStringLiteral("--fill")) {
        QApplication application(argc, argv);
        return fill(arguments.value(1).toInt(), arguments.value(2));
    }
    if (mode == QStringLiteral("--show")) {
        QApplication application(argc, argv);
        return show(arguments.value(1).toInt(), arguments.contains(QStringLiteral("--keystrokes")),
                    arguments.value(2));
    }
    QCoreApplication application(argc, argv);
    // `--titles N`: only the library of N titles; `--keystrokes-only`: no start figures.
    std::vector<int> sizes;
    const qsizetype titlesAt = arguments.indexOf(QStringLiteral("--titles"));
    if (titlesAt >= 0)
        sizes.push_back(arguments.value(titlesAt + 1).toInt());
    return orchestrate(sizes, arguments.contains(QStringLiteral("--keystrokes-only")));
}
