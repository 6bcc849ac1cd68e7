/*
 * Puts very large or very deeply nested pages into a book and checks that the reader opens it
 * quickly and keeps each page within HtmlBounds. A 1 ms timer counts ticks to show that the event
 * loop kept running during the open. Depending on the page, the first page is shown as it is, as
 * plain text, cut off with a note, or not at all, in which case a failure label is shown. A
 * second, table-driven test calls HtmlBounds::bound directly and checks when it cuts and when it
 * flattens markup to text.
 */
#include "ReaderFixture.h"
#include "SqliteConnection.h"
#include "base/ErrorReporter.h"
#include "reader/PageControlBloc.h"
#include "reader/PageListView.h"
#include "reader/ReaderPageDesktop.h"
#include "text/HtmlBounds.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zelvo;
using namespace zelvo::testing;
using zelvo::sqlite::SqliteConnection;

namespace {

const QString innerText = QStringLiteral("Ichidagi matn");

// depth opening divs, the text, then depth closing divs. For example, depth 100,000 gives
// 1,100,000 characters of markup around the text.
QString nestedDivs(int depth) {
    return QStringLiteral("<div>").repeated(depth) + innerText +
           QStringLiteral("</div>").repeated(depth);
}

// A paragraph of about that many characters.
QString longParagraph(qsizetype characters) {
    // Repeats a five-character word characters / 5 times. For example, 5,000,000 gives one million
    // words inside one paragraph.
    return QStringLiteral("<p>") + QStringLiteral("so'z ").repeated(characters / 5) +
           QStringLiteral("</p>");
}

void replaceFirstPage(const QString& path, const QString& page) {
    SqliteConnection book(path);
    // Only the row with the lowest rowid, the first page, changes; the other pages of the
    // generated book stay as they were.
    book.execute(QStringLiteral("update content set text = ? where rowid = "
                                "(select min(rowid) from content)"),
                 {page});
}

} // namespace

// Pages that would cost minutes and gigabytes to lay out: a book holding one opens at once,
// within the bounds of one page, and the window answers all the while.
class TestOutsizedPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outsizedPagesOpenWithinTheirBounds_data() {
        QTest::addColumn<int>("nesting");
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<QString>("outcome");
        // Its text lies past the cut: what is left of it is shown as plain text.
        QTest::newRow("100,000 nested divs") << 100'000 << qsizetype(0) << QStringLiteral("cut");
        // 40 levels is the deepest nesting kept as markup; one more level and the page is expected
        // to be flattened to plain text.
        QTest::newRow("41 nested divs") << 41 << qsizetype(0) << QStringLiteral("plain");
        QTest::newRow("40 nested divs") << 40 << qsizetype(0) << QStringLiteral("as it is");
        // 5 MB is cut down to size; 50 MB is expected to be refused outright, so no page is shown.
        QTest::newRow("a page of 5 MB") << 0 << qsizetype(5'000'000) << QStringLiteral("cut");
        QTest::newRow("a page of 50 MB") << 0 << qsizetype(50'000'000) << QStringLiteral("refused");
    }
    void outsizedPagesOpenWithinTheirBounds() {
        QFETCH(int, nesting);
        QFETCH(qsizetype, characters);
        QFETCH(QString, outcome);
        ReaderFixture fixture;
        const Items book = fixture.installBook(20);
        replaceFirstPage(fixture.bookPath(book),
                         nesting > 0 ? nestedDivs(nesting) : longParagraph(characters));
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        // The timer can only fire while the event loop runs, so ticks > 0 shows the open did not
        // block the loop from start to finish.
        int ticks = 0;
        QTimer answering;
        answering.setInterval(1);
        connect(&answering, &QTimer::timeout, &answering, [&ticks] { ++ticks; });
        answering.start();

        ReaderPageDesktop* reader = fixture.open(book);
        QVERIFY(reader);
        // The window went on answering while the book was read and prepared.
        QVERIFY(ticks > 0);
        if (outcome == QLatin1String("refused")) {
            // A refused book has no pages at all, shows the failure label and raises the
            // open-failed notice.
            QVERIFY(reader->bloc()->pages().isEmpty());
            QVERIFY(reader->failureLabel()->isVisible());
            QVERIFY(notices.contains(QVariantList{qtTrId("reader.open_failed")}));
            return;
        }
        PageListView* list = reader->pageList();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->count(), 20);
        QCOMPARE(list->firstVisible(), 0);
        const QString shown = list->plainTextOf(0);
        const QString stored = reader->bloc()->pages().first();
        // The 200 characters of slack leave room for the note that is appended when the text is
        // cut.
        QVERIFY(stored.size() <= HtmlBounds::maxCharacters + 200);
        if (outcome == QLatin1String("cut")) {
            QVERIFY(shown.endsWith(qtTrId("common.text_cut")));
            // A cut page must have no nested markup left.
            QVERIFY(!stored.contains(QStringLiteral("<div>")));
        } else {
            QCOMPARE(shown.trimmed(), innerText);
            // The markup survives only when the page was shown as it is; the plain outcome keeps
            // just the text.
            QCOMPARE(stored.contains(QStringLiteral("<div>")),
                     outcome == QLatin1String("as it is"));
        }
        // The next pages are the book's own.
        QVERIFY(!list->plainTextOf(1).isEmpty());
        // Grabbing the list paints it, so the page must lay out and render without failing.
        QVERIFY(list->grab().width() > 0);
    }

    // Bounding reads no further than its bound: its cost does not grow with the text.
    void boundsOfOneText_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("flattened");
        // The markup the note "note" passed to bound is expected to become when the text is cut.
        const QString note = QStringLiteral("<p><i>note</i></p>");
        QTest::newRow("short page") << QStringLiteral("<p>a <b>b</b></p>")
                                    << QStringLiteral("<p>a <b>b</b></p>") << false << false;
        // 500 paragraphs that are never closed are expected to count as shallow, not as nesting
        // 500 deep.
        QTest::newRow("unclosed paragraphs stay shallow")
            << QStringLiteral("<p>x").repeated(500) << QStringLiteral("<p>x").repeated(500) << false
            << false;
        QTest::newRow("void and self-closing tags")
            << QStringLiteral("<br><img src='x'/><hr>").repeated(100)
            << QStringLiteral("<br><img src='x'/><hr>").repeated(100) << false << false;
        QTest::newRow("comments hold no tags")
            << QStringLiteral("<!-- <div><div> -->t") << QStringLiteral("<!-- <div><div> -->t")
            << false << false;
        // The bound falls inside a tag: the cut comes before it.
        const QString longText =
            QStringLiteral("<p>") + QString(HtmlBounds::maxCharacters - 5, QLatin1Char('a'));
        QTest::newRow("cut between tags") << longText + QStringLiteral("<span style='x'>b</span>")
                                          << longText + note << true << false;
        const QString cell = QStringLiteral("<td>c</td>");
        // 200 cells are kept as markup; 201 are expected to be flattened to their text.
        QTest::newRow("200 table cells")
            << QStringLiteral("<table><tr>") + cell.repeated(200) + QStringLiteral("</tr></table>")
            << QStringLiteral("<table><tr>") + cell.repeated(200) + QStringLiteral("</tr></table>")
            << false << false;
        QTest::newRow("201 table cells")
            << QStringLiteral("<table><tr>") + cell.repeated(201) + QStringLiteral("</tr></table>")
            << QStringLiteral("c") << false << true;
        const QString table = QStringLiteral("<table><tr><td>");
        const QString tableEnd = QStringLiteral("</td></tr></table>");
        // Tables nested four deep are flattened even though the whole text is short.
        QTest::newRow("tables nested 4 deep")
            << table.repeated(4) + QStringLiteral("t") + tableEnd.repeated(4) << QStringLiteral("t")
            << false << true;
        // 3,001 elements are over the element count allowed. Only a sample of the flattened text
        // is checked.
        QTest::newRow("3,001 elements")
            << QStringLiteral("<b>e</b>").repeated(3001) << QStringLiteral("eee") << false << true;
        // 50 unclosed spans flatten the text, and the escaped entities must come through still
        // escaped.
        QTest::newRow("deep and escaped")
            << QStringLiteral("<span>").repeated(50) + QStringLiteral("a &lt;b&gt; &amp; c")
            << QStringLiteral("a &lt;b&gt; &amp; c") << false << true;
    }
    void boundsOfOneText() {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QFETCH(bool, cut);
        QFETCH(bool, flattened);
        const HtmlBounds::Bounded bounded = HtmlBounds::bound(html, QStringLiteral("note"));
        QCOMPARE(bounded.cut, cut);
        QCOMPARE(bounded.flattened, flattened);
        // Flattened output may add markup around the text, so only containment is checked there.
        if (flattened)
            QVERIFY2(bounded.html.contains(expected), qPrintable(bounded.html));
        else
            QCOMPARE(bounded.html, expected);
    }
};

QTEST_MAIN(TestOutsizedPages)
#include "tst_outsized_pages.moc"
