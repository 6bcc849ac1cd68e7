// Figures of the compact layout in its phone window, each in a fresh run over a library already
// stored (as on any start after the first):
// - at 50 000 titles: the time from the start of the process to the shop's first painted strip,
//   to the shop painted again when its entry is chosen again (after the books entry), and the
//   resident memory with the shop shown; a keystroke on the search page over the shop's titles
//   to its painted result;
// - at 10 000 titles, on the whole list with 1 000 titles ticked: turning the selection mode on
//   and ticking one more row, each to its painted list, with the number of list resets and the
//   longest stretch the user-interface thread was busy.
//
// The program runs itself: `--fill N` stores the catalogue, `--show N` measures. The catalogue
// server is unreachable, so no synchronisation starts; covers come from a local server.
#include "AwaitTask.h"
#include "BusyWatch.h"
#include "CatalogueFixture.h"
#include "DevServer.h"
#include "PhoneWindowSize.h"
#include "RegisterGeneratedPlugins.h"
#include "ShopRuns.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "catalogue/BookListModel.h"
#include "catalogue/SearchBloc.h"
#include "catalogue/SearchProviders.h"
#include "compact/AllBooksPage.h"
#include "compact/MainPage.h"
#include "compact/SearchPage.h"
#include "compact/ShopPage.h"
#include "compact/TitleList.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

Q_LOGGING_CATEGORY(logBench, "zelvo.bench")

QElapsedTimer sinceStart;

double milliseconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int fill(int titles, const QString& coverServer) {
    AppContext context;
    QMainWindow window;
    host::RegisterGeneratedPlugins(context.plugins(), window);
    bench::CatalogueFixture fixture(titles);
    fixture.imageAddress = coverServer + QStringLiteral("/files/covers/%1.png");
    fixture.thumbAddress = coverServer + QStringLiteral("/files/covers/%1-thumb.png");
    BooksDao* books = testing::await(DbSingleton::instance().getDb());
    testing::await(fixture.fill(*books, *DbSingleton::instance().configDao()),
                   std::chrono::minutes(5));
    return 0;
}

NavigationStack* stackOf(EngineView* view) {
    auto* app = qobject_cast<MyApp*>(view->root());
    return app ? app->navigationStack() : nullptr;
}

MainPage* mainPageOf(EngineView* view) {
    NavigationStack* stack = stackOf(view);
    return stack && stack->count() > 0 ? qobject_cast<MainPage*>(stack->widget(0)) : nullptr;
}

// The shop shown as the main page's body with its first strip holding cards; then painted.
ShopPage* paintedShop(EngineView* view) {
    ShopPage* shop = nullptr;
    if (!waitUntil([&] {
            MainPage* main = mainPageOf(view);
            shop = main ? qobject_cast<ShopPage*>(main->body()) : nullptr;
            return shop && shop->strips().first()->rowCount() > 0;
        }))
        qFatal("the shop showed no strip in time");
    shop->repaint();
    return shop;
}

void measureSelection(int titles, NavigationStack& stack) {
    auto* page = AllBooksPage::page(Pages::allBooks, stack);
    stack.push(page);
    if (!waitUntil(
            [&] { return page->titles()->hasAnswer() && page->titles()->rowCount() > 1001; }))
        qFatal("the whole list was not shown in time");
    BookListModel* list = page->titles();
    for (int row = 1; row <= 1000; ++row)
        page->selection()->addToList(list->itemAt(row));
    page->selection()->toogleOpened();
    page->repaint();
    int resets = 0;
    QObject::connect(list, &QAbstractItemModel::modelReset, page, [&resets] { ++resets; });
    std::vector<double> opened;
    std::vector<double> ticked;
    qint64 longestBusy = 0;
    double longestOwn = 0;
    for (int round = 0; round < 10; ++round) {
        page->selection()->toogleOpened(); // off
        page->repaint();
        QTest::qWait(20);
        // Each user action runs in its own turn of the event loop, as a press or a tap does.
        testing::BusyWatch busy;
        QElapsedTimer clock;
        clock.start();
        page->selection()->toogleOpened(); // on
        page->repaint();
        opened.push_back(milliseconds(clock));
        QTest::qWait(20);
        const Items& row = list->itemAt(0);
        clock.restart();
        if (page->selection()->isSelected(row))
            page->selection()->removeToList(row);
        else
            page->selection()->addToList(row);
        page->list()->viewport()->repaint();
        ticked.push_back(milliseconds(clock));
        QTest::qWait(20);
        longestBusy = std::max(longestBusy, busy.longestMs());
        longestOwn = std::max(longestOwn, busy.longestOwnMs());
    }
    std::printf("%6d titles, 1 000 ticked: selection mode on to painted list: median %.1f ms, "
                "worst %.1f ms; a tick to painted row: median %.1f ms, worst %.1f ms; %d list "
                "resets; user-interface thread busy at most %lld ms at a time (of it at most "
                "%.1f ms on a core)\n",
                titles, median(opened), *std::max_element(opened.begin(), opened.end()),
                median(ticked), *std::max_element(ticked.begin(), ticked.end()), resets,
                qlonglong(longestBusy), longestOwn);
    stack.remove({page});
}

void measureSearch(int titles, NavigationStack& stack) {
    auto* page = SearchPage::page(Pages::shop, stack);
    stack.push(page);
    if (!waitUntil([&] { return page->bloc()->state() == SearchBloc::State::success; }))
        qFatal("the search page found nothing in time");
    const QString typed = QStringLiteral("kunlar");
    std::vector<double> keystrokes;
    for (int step = 0; step < typed.size() * 2; ++step) {
        QElapsedTimer clock;
        bool answered = false;
        auto connection = QObject::connect(page->bloc(), &SearchBloc::stateChanged, page,
                                           [&answered] { answered = true; });
        clock.start();
        if (step < typed.size())
            QTest::keyClick(page->field(), typed[step].toLatin1());
        else
            QTest::keyClick(page->field(), Qt::Key_Backspace);
        waitUntil([&] { return answered; });
        page->repaint();
        keystrokes.push_back(milliseconds(clock));
        QObject::disconnect(connection);
    }
    std::printf("%6d titles: search keystroke to painted result: median %.1f ms, worst %.1f ms\n",
                titles, median(keystrokes),
                *std::max_element(keystrokes.begin(), keystrokes.end()));
    stack.remove({page});
}

int show(int titles) {
    AppContext context;
    QMainWindow window;
    auto* view = new EngineView(&window, EngineView::Start::Manually);
    window.setCentralWidget(view);
    host::RegisterGeneratedPlugins(
        context.plugins(), window,
        std::make_unique<host::PhoneWindowSize>(&window, QSize(390, 844)));
    NavBarCubit::instance().emitState(NavBarState::shop());
    window.show();
    QTimer::singleShot(0, view, [view] {
        startDetached(zelvo::main(view, Layout::compact),
                      {logBench(), QStringLiteral("Starting the compact layout")});
    });
    paintedShop(view);
    const double firstStrip = milliseconds(sinceStart);
    std::printf("%6d titles: start to the compact shop's first painted strip: %.0f ms\n", titles,
                firstStrip);
    std::vector<double> again;
    for (int round = 0; round < 5; ++round) {
        NavBarCubit::instance().emitState(NavBarState::books());
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        NavBarCubit::instance().emitState(NavBarState::shop());
        paintedShop(view);
        again.push_back(milliseconds(clock));
    }
    std::printf("%6d titles: the shop entry chosen again to its painted strip: median %.1f ms, "
                "worst %.1f ms\n",
                titles, median(again), *std::max_element(again.begin(), again.end()));
    std::printf("%6d titles: resident memory with the compact shop shown %.1f MiB (peak %.1f "
                "MiB)\n",
                titles, statusMiB("VmRSS:"), statusMiB("VmHWM:"));
    NavigationStack* stack = stackOf(view);
    if (titles >= 50000)
        measureSearch(titles, *stack);
    else
        measureSelection(titles, *stack);
    return 0;
}

int orchestrate() {
    const QString unreachable = QStringLiteral("http://127.0.0.1:1");
    QTemporaryDir serverData;
    devserver::ServerConfig config;
    config.titleCount = 1000;
    config.dataFolder = serverData.path();
    devserver::DevServer server(config);
    if (server.listen() == 0)
        qFatal("local publisher server did not start");
    for (int titles : {10000, 50000}) {
        QTemporaryDir data;
        runChild({QStringLiteral("--fill"), QString::number(titles), server.baseUrl()}, data.path(),
                 unreachable);
        runChild({QStringLiteral("--show"), QString::number(titles)}, data.path(), unreachable);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    sinceStart.start();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments[1] == QStringLiteral("--fill"))
        return fill(arguments[2].toInt(), arguments[3]);
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--show"))
        return show(arguments[2].toInt());
    return orchestrate();
}
