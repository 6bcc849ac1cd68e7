/*
 * Helpers shared by the catalogue benchmarks. They read figures from /proc, wait on the event loop
 * without sleeping between checks, drive the main window until the shop's page and the covers in
 * view are shown, and rerun this program as a child process. A child is given a data folder, the
 * offscreen platform and the parent's launch time in its environment. A child reports on standard
 * output, through text lines that figureOf, median and machineLoad turn back into numbers.
 */
#include "ShopRuns.h"

#include "catalogue/BookListModel.h"
#include "catalogue/ListPage.h"
#include "kit/CardGrid.h"
#include "kit/ImageCache.h"
#include "navigation/NavBarCubit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace zelvo::bench {

double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A status line such as "VmRSS:   123456 kB" loses the field name, is trimmed, and keeps its
    // first word, so 123456 / 1024 gives about 120.6 MiB. An unreadable file or an absent field
    // answers -1.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024.0;
    }
    return -1;
}

// QTest::qWaitFor sleeps 10 ms between its looks, holding up the program it measures: this looks
// each time the event loop has nothing left to do, and sleeps only in it.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return true;
    // The local loop runs until the condition holds or the timeout fires. Checking in aboutToBlock
    // means each check happens just as the loop has run out of pending work.
    QEventLoop loop;
    bool reached = false;
    const auto look = [&] {
        // The flag stops further checks and repeated quits once the condition has held.
        if (!reached && done()) {
            reached = true;
            loop.quit();
        }
    };
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, look);
    // The loop is the timer's context, so the timer is dropped with the loop if the wait ends
    // first.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    // A last check catches a condition that became true in the turn that hit the timeout.
    return reached || done();
}

ListPage* shownShop(QWidget& window) {
    for (ListPage* page : window.findChildren<ListPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

bool coversInViewArrived(ListPage* page) {
    return coversInViewArrived(page->grid(), *page->model());
}

bool coversInViewArrived(QAbstractItemView* view, const BookListModel& model) {
    // Only what is on screen: a strip below the fold of its page shows no cards.
    const QRect shown = view->viewport()->visibleRegion().boundingRect();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect card = view->visualRect(model.index(row, 0));
        // Rows are visited in order, so the first card starting below or to the right of the shown
        // area ends the scan. Cards before it that lie outside the area, such as rows scrolled
        // past, are skipped. An empty model answers true.
        if (card.top() > shown.bottom() || card.left() > shown.right())
            break;
        if (!card.intersects(shown))
            continue;
        const QString address = model.itemAt(row).image.value_or(QString());
        if (!ImageCache::instance().isSettled(address))
            return false;
    }
    return true;
}

ListPage* openShopUntilPainted(QWidget& window) {
    // Waits for the widget the main page is built under, by its object name, before driving the
    // navigation bar. A wait that runs out aborts the run through qFatal.
    if (!waitUntil(
            [&] { return window.findChild<QWidget*>(QStringLiteral("screensMacos")) != nullptr; }))
        qFatal("the main page was not built");
    // Switching the navigation bar's state to the shop is what brings the shop's list page up.
    NavBarCubit::instance().emitState(NavBarState::shop());
    ListPage* page = nullptr;
    if (!waitUntil([&] {
            page = shownShop(window);
            return page && page->model()->rowCount() > 0;
        }))
        qFatal("the shop page showed no cards in time");
    // A synchronous repaint, so that the first cards have been painted when the page is returned.
    page->grid()->viewport()->repaint();
    return page;
}

ListPage* openShop(QWidget& window) {
    ListPage* page = openShopUntilPainted(window);
    if (!waitUntil([&] { return page->hasAnswer() && coversInViewArrived(page); }))
        qFatal("the shop page did not show its list and covers in time");
    return page;
}

namespace {

// The environment variable through which a parent hands its child the launch time.
const char* const launchedVariable = "ZELVO_BENCH_LAUNCHED_NS";

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Nanoseconds on the monotonic clock when this process was started, from /proc: a resolution of
// one clock tick, used when no parent said when it launched us.
qint64 processStartNs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return monotonicNs();
    const QByteArray line = stat.readAll();
    // Field 22 (start time in ticks since boot) counted after the command name's parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(19).toLongLong();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const qint64 sinceBootNs = qint64(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    // Ticks become seconds through the clock-tick rate. For example, 500 ticks at 100 per second
    // means a start 5 s after boot; with 3605 s since boot, the process started 3600 s ago.
    // Subtracting that from the monotonic clock puts the start on the clock the rest of the code
    // measures with.
    const qint64 startedAgoNs = sinceBootNs - ticks * 1'000'000'000 / sysconf(_SC_CLK_TCK);
    return monotonicNs() - startedAgoNs;
}

void prepareChild(QProcess& child, const QString& data, const QString& apiHost) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The data folder is split into the application's data and its cache, so runs can copy the
    // cache alone.
    environment.insert(QStringLiteral("ZELVO_DATA_DIR"), data + QStringLiteral("/app"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), data + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
        environment.insert(QString::fromLatin1(name), apiHost);
    // Stamped last, just before the child is started, so the child's figures include its loading
    // and linking.
    environment.insert(QString::fromLatin1(launchedVariable), QString::number(monotonicNs()));
    child.setProcessEnvironment(environment);
}

void runPrepared(QProcess& child, const QString& program, const QStringList& arguments) {
    QEventLoop loop;
    // Either signal ends the wait, so a child that fails to start does not leave the loop running
    // forever.
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    child.start(program, arguments);
    loop.exec();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(arguments.join(u' ')));
}

} // namespace

void runChild(const QStringList& arguments, const QString& data, const QString& apiHost) {
    QProcess child;
    // Both output channels go straight through, so the child's printed figures appear in this
    // process's output.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    prepareChild(child, data, apiHost);
    runPrepared(child, QCoreApplication::applicationFilePath(), arguments);
}

QString runChildCaptured(const QStringList& arguments, const QString& data,
                         const QString& apiHost) {
    return runProgramCaptured(QCoreApplication::applicationFilePath(), arguments, data, apiHost);
}

QString runProgramCaptured(const QString& program, const QStringList& arguments,
                           const QString& data, const QString& apiHost) {
    QProcess child;
    // Only standard error is forwarded; standard output stays buffered here until the child ends,
    // then is read as the answer.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prepareChild(child, data, apiHost);
    runPrepared(child, program, arguments);
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

double sinceLaunchMs() {
    // Computed once, on the first call: the parent's stamp when present, otherwise this process's
    // start time from /proc.
    static const qint64 launchedNs = [] {
        const QByteArray text = qgetenv(launchedVariable);
        return text.isEmpty() ? processStartNs() : text.toLongLong();
    }();
    return double(monotonicNs() - launchedNs) / 1e6;
}

namespace {

// Prints the time of its first painted frame and quits.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_)
            return;
        // Set before printing, so later paints report nothing.
        reported_ = true;
        std::printf("first-frame-ms %.1f\nresident-mib %.1f\n", sinceLaunchMs(),
                    statusMiB("VmRSS:"));
        std::fflush(stdout);
        // Queued, so the current paint completes before the event loop exits.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    bool reported_ = false;
};

} // namespace

int bareWindow(int argc, char** argv) {
    // Pins the launch time before the application is built. When /proc is unreadable, the fallback
    // then falls at the start of this function.
    sinceLaunchMs();
    QApplication application(argc, argv);
    BareWindow window;
    // The same size as the measured main window, so the two resident figures can be compared.
    window.resize(1280, 860);
    window.show();
    return application.exec();
}

double figureOf(const QString& output, const QString& key) {
    // The key is escaped and must be followed by one space and a number: key "resident-mib" in
    // "resident-mib 42.3" gives 42.3, and an absent key gives -1.
    const QRegularExpression pattern(QRegularExpression::escape(key) +
                                     QStringLiteral(" (-?[0-9.]+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Takes the element at index size / 2, so an even count takes the upper of the two middle
    // values: {1, 2, 3, 4} gives 3. An empty list gives 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

QString machineLoad() {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return QStringLiteral("load unknown");
    // The first three fields are the 1-, 5- and 15-minute load averages. A missing field comes out
    // as an empty string.
    const QList<QByteArray> fields = load.readAll().split(' ');
    return QStringLiteral("load %1 %2 %3")
        .arg(QString::fromLatin1(fields.value(0)), QString::fromLatin1(fields.value(1)),
             QString::fromLatin1(fields.value(2)));
}

} // namespace zelvo::bench
