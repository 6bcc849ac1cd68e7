// The reader as a program of its own, on the offscreen platform: from the read action to the
// first painted page of a 1200-page book (beside a 20-page one), a Right-arrow page change to
// the painted page, the resident memory with each book open, and the opening of books whose
// first page is 100 000 nested elements or 5 MB long, with the longest time the window was held.
// 1 MB = 1 000 000 bytes.
#include "BusyWatch.h"
#include "PeakMemory.h"
#include "ReaderFixture.h"
#include "SqliteConnection.h"
#include "desktop/DesktopFeatureScreens.h"
#include "kit/NavigationStack.h"
#include "reader/PageControlBloc.h"
#include "reader/PageListView.h"
#include "reader/ReaderPageDesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

// Seven runs is an odd count, so the median is one measured run: after sorting, index 7 / 2 = 3 is
// the middle of the seven.
constexpr int runs = 7;
constexpr int pageTurns = 60;

// nsecsElapsed is integer nanoseconds; dividing by 1e6 keeps the fraction, so 12 345 678 ns
// becomes 12.3 ms.
double milliseconds(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

// The list is taken by value, so the sort leaves the caller's order alone; measureOpening still
// reads the first run from times.first() afterwards. An even count yields the upper of the two
// middle values, and the list must not be empty.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Decimal megabytes, as the file header defines them: 250 000 000 bytes prints as 250.0.
double megabytes(qint64 bytes) {
    return bytes / 1e6;
}

// Runs the event loop until the page list has painted pages.
bool waitForPaint(PageListView* list) {
    QEventLoop loop;
    bool painted = false;
    // Only a pagesPainted emitted while this loop runs is counted, so the caller must start the
    // action that paints before calling here.
    auto connection = QObject::connect(list, &PageListView::pagesPainted, &loop, [&] {
        painted = true;
        loop.quit();
    });
    // After 30 000 ms without a paint the loop quits with painted still false, and the callers
    // decide whether that is fatal.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    // Disconnecting before returning keeps a later pagesPainted from reaching the lambda, whose
    // captured locals end with this call.
    QObject::disconnect(connection);
    return painted;
}

// The read action opens the reader; the time runs until its first page is painted.
ReaderPageDesktop* openTimed(ReaderFixture& fixture, const Items& book, double& elapsedMs) {
    // The clock starts before openReader, so the figure includes building the reader page as well
    // as painting it.
    QElapsedTimer clock;
    clock.start();
    DesktopFeatureScreens().openReader(*fixture.host->stack, book);
    // The new reader is expected on top of the stack. If that top is not a ReaderPageDesktop, or
    // nothing paints within 30 s, the program stops.
    auto* reader = qobject_cast<ReaderPageDesktop*>(fixture.host->stack->top());
    if (!reader || !waitForPaint(reader->pageList()))
        qFatal("the reader did not paint a page");
    elapsedMs = milliseconds(clock);
    return reader;
}

void close(ReaderFixture& fixture) {
    // The 20 ms wait lets events queued by the pop run before the next open is timed.
    fixture.host->stack->pop();
    QTest::qWait(20);
}

void measureOpening(ReaderFixture& fixture, const Items& book, const char* label) {
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        double elapsed = 0;
        openTimed(fixture, book, elapsed);
        times.append(elapsed);
        close(fixture);
    }
    // The first run is printed apart from the median because it is the only open that has not
    // followed a close of the same book.
    std::printf("reader open to first painted page, %s: median %.1f ms, first %.1f ms, "
                "slowest %.1f ms (%d runs)\n",
                label, median(times), times.first(), *std::max_element(times.begin(), times.end()),
                runs);
}

void measurePageTurns(ReaderFixture& fixture, const Items& book) {
    double opening = 0;
    ReaderPageDesktop* reader = openTimed(fixture, book, opening);
    // Turning starts at page 500 of 1200, so the 60 turns cover pages 500 to 560. The result of
    // this wait is not checked.
    reader->bloc()->setCurrent(500);
    waitForPaint(reader->pageList());
    QList<double> times;
    for (int turn = 0; turn < pageTurns; ++turn) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(reader, Qt::Key_Right);
        if (!waitForPaint(reader->pageList()))
            qFatal("the next page was not painted");
        times.append(milliseconds(clock));
    }
    std::printf("Right arrow to the painted page, 1200-page book: median %.2f ms, slowest "
                "%.2f ms (%d turns)\n",
                median(times), *std::max_element(times.begin(), times.end()), pageTurns);
    close(fixture);
}

// With turns = 19, the pages read are the first one plus 19 more, 20 in all. The 50 ms wait lets
// queued work finish, and resident memory is read while the book is still open.
qint64 residentWithOpen(ReaderFixture& fixture, const Items& book, int turns) {
    double opening = 0;
    ReaderPageDesktop* reader = openTimed(fixture, book, opening);
    for (int turn = 0; turn < turns; ++turn) {
        QTest::keyClick(reader, Qt::Key_Right);
        waitForPaint(reader->pageList());
    }
    QTest::qWait(50);
    const qint64 resident = PeakMemory::resident();
    close(fixture);
    return resident;
}

void measureMemory(ReaderFixture& fixture, const Items& shortBook, const Items& longBook) {
    // Both books opened once first, so fonts, caches and the SQL worker are warm.
    residentWithOpen(fixture, shortBook, 0);
    residentWithOpen(fixture, longBook, 0);
    PeakMemory::resetPeak();
    QTest::qWait(50);
    // Idle memory is read after the warm-up opens have closed, so each later difference is what
    // one open book adds.
    const qint64 idle = PeakMemory::resident();
    const qint64 withShort = residentWithOpen(fixture, shortBook, 19);
    PeakMemory::resetPeak();
    const qint64 withLong = residentWithOpen(fixture, longBook, 19);
    PeakMemory::resetPeak();
    const qint64 withLongRead = residentWithOpen(fixture, longBook, 200);
    std::printf("resident memory: idle %.1f MB; 20-page book open (20 pages read) %.1f MB "
                "(+%.1f); 1200-page book open (20 pages read) %.1f MB (+%.1f); after 200 pages "
                "read %.1f MB (+%.1f)\n",
                megabytes(idle), megabytes(withShort), megabytes(withShort - idle),
                megabytes(withLong), megabytes(withLong - idle), megabytes(withLongRead),
                megabytes(withLongRead - idle));
}

void measureOutsizedPage(ReaderFixture& fixture, const Items& book, const QString& page,
                         const char* label) {
    // The text of the row with the lowest rowid in the book's content table is replaced, which
    // makes the given markup the book's first page. The change stays in the book, so the second
    // call overwrites the first.
    sqlite::SqliteConnection(fixture.bookPath(book))
        .execute(QStringLiteral("update content set text = ? where rowid = "
                                "(select min(rowid) from content)"),
                 {page});
    // The watch is made before the open, so its longest stall covers the whole opening.
    BusyWatch busy;
    double opening = 0;
    openTimed(fixture, book, opening);
    std::printf("reader open to first painted page, first page %s: %.1f ms; window held at most "
                "%lld ms (%.1f ms of its own processor time)\n",
                label, opening, busy.longestMs(), busy.longestOwnMs());
    close(fixture);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used only when no platform is already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ReaderFixture fixture(1200);
    // The window size is set once, so every measurement lays out the same area.
    fixture.host->resize(1400, 900);
    const Items longBook = fixture.installBook(1200);
    const Items shortBook = fixture.installBook(20);
    measureOpening(fixture, shortBook, "20 pages");
    measureOpening(fixture, longBook, "1200 pages");
    measurePageTurns(fixture, longBook);
    // Memory is measured before the outsized pages, because those rewrite the 20-page book's first
    // page.
    measureMemory(fixture, shortBook, longBook);
    const QString nested = QStringLiteral("<div>").repeated(100'000) + QStringLiteral("matn") +
                           QStringLiteral("</div>").repeated(100'000);
    measureOutsizedPage(fixture, shortBook, nested, "of 100 000 nested divs");
    // "so'z " is 5 characters, so 1 000 000 repeats plus the 7 characters of the tags make 5 000
    // 007 bytes in UTF-8, about 5 MB.
    const QString longPage = QStringLiteral("<p>") + QStringLiteral("so'z ").repeated(1'000'000) +
                             QStringLiteral("</p>");
    measureOutsizedPage(fixture, shortBook, longPage, "of 5 MB");
    return 0;
}
