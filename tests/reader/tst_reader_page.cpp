/*
 * Drives the desktop reader page through ReaderFixture: opening a generated book, turning pages
 * with keys, saving the last page, sections and bookmarks in the side panel, the end-of-book
 * question, page colours and text size, accessibility, and failures to open a book. Each test
 * installs a book, opens it with fixture.open and works through the widgets and PageControlBloc
 * that ReaderPageDesktop exposes. Values stored in Preferences, in the book's file through
 * DatabaseHelper, or on the fixture's server are read back to confirm the visible state. Overlay
 * dialogs are found with OverlayDialog::openOver, and the reader closes when the host's navigation
 * stack drops back to one entry.
 */
#include "ManualClock.h"
#include "ReaderFixture.h"
#include "ServerRecords.h"
#include "SqliteConnection.h"
#include "base/ErrorReporter.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "reader/AaWidget.h"
#include "reader/ColorExtensions.h"
#include "reader/DatabaseHelper.h"
#include "reader/LeftPageReader.h"
#include "reader/ListItemReader.h"
#include "reader/PageControlBloc.h"
#include "reader/PageListView.h"
#include "reader/ReaderFonts.h"
#include "reader/ReaderPageDesktop.h"
#include "reader/ReadingModeChangingDialogContent.h"
#include "reader/ShowLastDialog.h"
#include "reader/TextSizeSlider.h"
#include "records/Contents.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "text/Translate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace zelvo;
using namespace zelvo::testing;
using zelvo::sqlite::SqliteConnection;

namespace {

QList<LastDialogContent*> openQuestions(const ReaderFixture& fixture) {
    QList<LastDialogContent*> open;
    // Only overlays over the host whose content is a LastDialogContent count as the end-of-book
    // question.
    for (OverlayDialog* dialog : OverlayDialog::openOver(fixture.host.get())) {
        if (auto* question = qobject_cast<LastDialogContent*>(dialog->content()))
            open.append(question);
    }
    return open;
}

ReadingModeChangingDialogContent* openSettings(ReaderPageDesktop* reader) {
    // Clicking the settings button opens the popup as an overlay. The result is null if no overlay
    // appears or the last one is of another type.
    reader->settingsButton()->click();
    const auto open = OverlayDialog::openOver(reader);
    return open.isEmpty() ? nullptr
                          : qobject_cast<ReadingModeChangingDialogContent*>(open.last()->content());
}

void press(ReaderPageDesktop* reader, Qt::Key key) {
    QTest::keyClick(reader, key);
    // Events posted by the key handler run before the caller makes its checks.
    QCoreApplication::processEvents();
}

} // namespace

class TestReaderPage : public QObject {
    Q_OBJECT

private slots:
    void opensWithDefaultsThenWhereTheReaderLeftIt();
    void keysMoveOnePageClampedAndEscapeCloses();
    void thePageShownAtTheEndOfASecondIsStored();
    void theLaterOfTwoSectionsOnAPageBecomesCurrent();
    void theEndOfBookQuestionComesOnceAndOnlySignedIn_data();
    void theEndOfBookQuestionComesOnceAndOnlySignedIn();
    void theEndOfBookQuestionTakesTheKeys();
    void theReaderIsNamedInTheInterfaceScript_data();
    void theReaderIsNamedInTheInterfaceScript();
    void markAsReadStoresTheReadFlag();
    void aFailedMarkKeepsTheQuestionOpen();
    void bookmarkNames_data();
    void bookmarkNames();
    void bookmarkButtonAddsAndRemovesEveryRowOfThePage();
    void quickBookmarkPressesAreDecidedInTurn_data();
    void quickBookmarkPressesAreDecidedInTurn();
    void sidePanelBackEntryAndBookmarkRows();
    void pageColourAndApplicationTheme();
    void textSizeSurvivesAReopen();
    void openingTheReaderLeavesTheFontMappingAlone();
    void aBookThatCannotBeOpenedSaysSo_data();
    void aBookThatCannotBeOpenedSaysSo();
    void theVisiblePageIsReadableThroughAccessibility();
    void theReaderFitsAPhoneWindow_data();
    void theReaderFitsAPhoneWindow();
};

void TestReaderPage::opensWithDefaultsThenWhereTheReaderLeftIt() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    ReaderPageDesktop* reader = fixture.open(book);
    // The defaults on a first open are: all 20 pages, page 0 at the top, text size 30, the Serif
    // family and the first card colour.
    QVERIFY(reader);
    PageControlBloc* bloc = reader->bloc();
    QCOMPARE(bloc->pages().size(), 20);
    QCOMPARE(reader->pageList()->firstVisible(), 0);
    QCOMPARE(bloc->textSize(), 30);
    QCOMPARE(bloc->fontFamily(), QStringLiteral("Serif"));
    QCOMPARE(bloc->cardColor(), cardColors[0]);
    QCOMPARE(bloc->currentPage(), 0);

    // The reader keeps the first visible page when it closes.
    press(reader, Qt::Key_Right);
    press(reader, Qt::Key_Right);
    // A third of the view's height keeps page 2 as the first visible page.
    reader->pageList()->scrollByPixels(reader->pageList()->height() / 3); // within page 2
    QCOMPARE(reader->pageList()->firstVisible(), 2);
    press(reader, Qt::Key_Escape);
    // The reader has closed once the navigation stack is back to one entry.
    QTRY_COMPARE(fixture.host->stack->count(), 1);
    QTRY_VERIFY(!fixture.reader());
    // The last page is stored under the book's friendlyUrl, or under an empty key if it has none.
    const QString key = book.friendlyUrl.value_or(QString());
    QCOMPARE(Preferences::instance().getLastPage(key), 2);

    // A colour index outside the three reads as the first colour.
    Preferences::instance().setColorIndex(7);
    reader = fixture.open(book);
    QVERIFY(reader);
    QCOMPARE(reader->pageList()->firstVisible(), 2);
    QCOMPARE(reader->bloc()->currentPage(), 2);
    // The reader reopens on the stored page 2, and colour index 7 falls back to cardColors[0].
    QCOMPARE(reader->bloc()->cardColor(), cardColors[0]);
}

// Turns are stored at most once a second, and the page shown when that second ends is stored
// then, not only when the reader closes (a crash would lose it).
void TestReaderPage::thePageShownAtTheEndOfASecondIsStored() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    const QString key = book.friendlyUrl.value_or(QString());
    Preferences::instance().setLastPage(key, 2);
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    QCOMPARE(reader->bloc()->currentPage(), 2);
    // The time is shared through the pointer, so the lambda given to the bloc sees every change
    // the test makes.
    auto now = std::make_shared<qint64>(0);
    auto timers = std::make_unique<ManualClock>();
    ManualClock& clock = *timers;
    // The bloc takes ownership of the timers, while the test keeps a reference to drive and
    // inspect them.
    reader->bloc()->setClock([now] { return *now; }, std::move(timers));

    press(reader, Qt::Key_Right);
    // The first turn, at time 0, is stored at once.
    QCOMPARE(Preferences::instance().getLastPage(key), 3);
    *now += 150;
    press(reader, Qt::Key_Right);
    *now += 150;
    press(reader, Qt::Key_Right);
    QCOMPARE(reader->bloc()->currentPage(), 5);
    // The turns at 150 and 300 ms fall in the same second, so page 5 is shown but 3 is still
    // stored, and one timer is waiting.
    QCOMPARE(Preferences::instance().getLastPage(key), 3);
    QCOMPARE(clock.running().size(), 1);
    // Held back for no longer than the rest of the second.
    const std::chrono::milliseconds held = clock.running().first()->delay;
    QVERIFY(held > std::chrono::milliseconds(0) && held <= std::chrono::milliseconds(1000));

    *now = 1000;
    // At 1000 ms the waiting timer fires and stores the page shown then, page 5.
    clock.running().first()->expired();
    QCOMPARE(Preferences::instance().getLastPage(key), 5);
}

void TestReaderPage::keysMoveOnePageClampedAndEscapeCloses() {
    ReaderFixture fixture;
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    PageListView* list = reader->pageList();
    press(reader, Qt::Key_Left);
    // Left on page 0 is clamped and stays there.
    QCOMPARE(list->firstVisible(), 0);
    press(reader, Qt::Key_Right);
    QCOMPARE(list->firstVisible(), 1);
    QCOMPARE(reader->bloc()->currentPage(), 1);
    // Up and Down are expected not to turn the page.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        press(reader, key);
        QCOMPARE(list->firstVisible(), 1);
    }
    reader->bloc()->setCurrent(19);
    press(reader, Qt::Key_Right);
    QCOMPARE(list->firstVisible(), 19);
    // Any current page past the end clamps to the last page, 19.
    reader->bloc()->setCurrent(500); // past the end shows the last page
    QCOMPARE(list->firstVisible(), 19);
    press(reader, Qt::Key_Left);
    QCOMPARE(list->firstVisible(), 18);
    // Only pages near the viewport were laid out.
    QVERIFY(list->laidOutCount() <= PageListView::keptDocuments);

    press(reader, Qt::Key_Escape);
    QTRY_COMPARE(fixture.host->stack->count(), 1);
}

void TestReaderPage::theLaterOfTwoSectionsOnAPageBecomesCurrent() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    {
        SqliteConnection connection(fixture.bookPath(book));
        connection.execute(QStringLiteral("insert into section values ('Ikkinchi', 0, 10)"));
    }
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    PageControlBloc* bloc = reader->bloc();
    // Sections load asynchronously, so the test waits for them.
    QTRY_VERIFY(bloc->sections().has_value());
    QVERIFY(bloc->currentSection());
    QCOMPARE(bloc->currentSection()->pageNumber, QStringLiteral("0"));

    // No section starts on page 5, so the section from page 0 stays current.
    bloc->setCurrent(5); // a page on which no section starts
    QCOMPARE(bloc->currentSection()->pageNumber, QStringLiteral("0"));
    // The inserted section has pageNumber 10, so it becomes current on page 10.
    bloc->setCurrent(10);
    QCOMPARE(bloc->currentSection()->name, QStringLiteral("Ikkinchi"));

    // The side panel follows: the selected row is the current section, rows count from 1.
    const auto rows = reader->sidePanel()->rows();
    QCOMPARE(rows.size(), 3);
    // The accessible name is the row number followed by the section name.
    QCOMPARE(rows.first()->accessibleName(), QStringLiteral("1 1-боб"));
    // The last row is selected because it is the current section.
    QVERIFY(rows.last()->isSelected());
    QVERIFY(!rows.first()->isSelected());
    // Clicking a row moves to the page of its section and makes that section current.
    rows.first()->click();
    QCOMPARE(reader->pageList()->firstVisible(), 0);
    QCOMPARE(bloc->currentSection()->name, QStringLiteral("1-боб"));
}

void TestReaderPage::theEndOfBookQuestionComesOnceAndOnlySignedIn_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("signed out") << false;
}

void TestReaderPage::theEndOfBookQuestionComesOnceAndOnlySignedIn() {
    QFETCH(bool, signedIn);
    ReaderFixture fixture;
    if (signedIn)
        fixture.signIn();
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    // Page 18 is one before the last page of 20. The question appears on reaching page 19, and
    // only for a signed-in user.
    reader->bloc()->setCurrent(18);
    QVERIFY(openQuestions(fixture).isEmpty());
    press(reader, Qt::Key_Right);
    QCOMPARE(openQuestions(fixture).size(), signedIn ? 1 : 0);
    if (signedIn)
        openQuestions(fixture).first()->noButton()->click();
    QTRY_VERIFY(openQuestions(fixture).isEmpty());
    // The focus is given back to the reader, since the question may have taken it.
    reader->setFocus();
    press(reader, Qt::Key_Left);
    press(reader, Qt::Key_Right);
    reader->pageList()->scrollByPixels(-50);
    // Leaving and returning to the last page, by key, scroll or setCurrent, must not ask again.
    // lastDialogShown is set even when the user is signed out.
    reader->bloc()->setCurrent(19);
    QVERIFY(openQuestions(fixture).isEmpty());
    QVERIFY(reader->bloc()->lastDialogShown());
}

// The question takes the focus: Escape and the arrows act on it, not on the reader beneath.
void TestReaderPage::theEndOfBookQuestionTakesTheKeys() {
    ReaderFixture fixture;
    fixture.signIn();
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    reader->bloc()->setCurrent(18);
    QCOMPARE(QApplication::focusWidget(), reader);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(openQuestions(fixture).size(), 1);
    LastDialogContent* question = openQuestions(fixture).first();
    // The question puts its focus on the yes button.
    QCOMPARE(QApplication::focusWidget(), question->yesButton());
    // These arrows move only within the question. The page stays at 19, which proves the reader
    // below did not turn.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY(question->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(reader->pageList()->firstVisible(), 19);
    // Escape closes the question but leaves the reader open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(openQuestions(fixture).isEmpty());
    QCOMPARE(fixture.reader(), reader);
    // The keys are the reader's again.
    QCOMPARE(QApplication::focusWidget(), reader);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    // With the focus back on the reader, Left turns the page again.
    QCOMPARE(reader->pageList()->firstVisible(), 18);
}

void TestReaderPage::theReaderIsNamedInTheInterfaceScript_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("latin");
    QTest::newRow("Uzbek Latin") << "de" << true;
    QTest::newRow("Uzbek Cyrillic") << "uz" << false;
    QTest::newRow("Russian") << "ru" << false;
}

void TestReaderPage::theReaderIsNamedInTheInterfaceScript() {
    QFETCH(QString, language);
    QFETCH(bool, latin);
    ReaderFixture fixture;
    await(Localization::instance().ensureInitialized());
    Localization::instance().setLocale({language, language.toUpper()});
    const Items book = fixture.installBook(20);
    // The generated title must contain Cyrillic letters (the range checked below). It is expected
    // in Latin transliteration only when latin is true.
    const QString cyrillic = book.title.value_or(QString());
    QVERIFY(book.lang != QStringLiteral("ru")); // a Russian title stays as it is
    QVERIFY(cyrillic.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))));
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    // The reader page's accessible name carries the book title.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(reader);
    QCOMPARE(accessible->text(QAccessible::Name), latin ? Translate::toLatin(cyrillic) : cyrillic);
}

void TestReaderPage::markAsReadStoresTheReadFlag() {
    ReaderFixture fixture;
    fixture.signIn();
    Items book = fixture.installBook(20);
    // The book is put in the local library so there is a row whose read flag can be checked.
    BooksDao* dao = storeInLibrary(book);
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    reader->bloc()->setCurrent(19);
    QCOMPARE(openQuestions(fixture).size(), 1);
    LastDialogContent* question = openQuestions(fixture).first();
    QSignalSpy answered(question, &LastDialogContent::answered);
    // Yes asks the server to mark the book read. The wait allows up to 20 s for the answer.
    question->yesButton()->click();
    QVERIFY(answered.wait(20000));

    QTRY_VERIFY(openQuestions(fixture).isEmpty());
    // Marked on the server for this login, a notice is shown, and the local library row is set to
    // read.
    QVERIFY(fixture.server().isRead(fixture.login, int(*book.id)));
    QVERIFY(notices.contains(QVariantList{qtTrId("reader.marked_as_read")}));
    const auto stored = await(dao->getBook(*book.id));
    QVERIFY(stored);
    QCOMPARE(stored->read, std::optional<bool>(true));
}

void TestReaderPage::aFailedMarkKeepsTheQuestionOpen() {
    ReaderFixture fixture;
    fixture.signIn();
    const Items book = fixture.installBook(20);
    BooksDao* dao = storeInLibrary(book);
    // Every call to the read endpoint fails with status 500.
    devserver::EndpointFault fault;
    fault.path = QStringLiteral("/v1/user/read");
    fault.status = 500;
    QVERIFY(fixture.server().addFault(fault));
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    reader->bloc()->setCurrent(19);
    QCOMPARE(openQuestions(fixture).size(), 1);
    LastDialogContent* question = openQuestions(fixture).first();
    QSignalSpy answered(question, &LastDialogContent::answered);
    question->yesButton()->click();
    QVERIFY(answered.wait(20000));

    // On failure the question stays open, shows a non-empty error and re-enables yes so the user
    // can retry. The local row stays unread.
    QCOMPARE(openQuestions(fixture).size(), 1);
    QVERIFY(question->errorLabel()->isVisibleTo(question));
    QVERIFY(!question->errorLabel()->text().isEmpty());
    QVERIFY(question->yesButton()->isEnabled());
    const auto stored = await(dao->getBook(*book.id));
    QVERIFY(stored && !stored->read.value_or(false));
    // No still closes the question after a failure.
    question->noButton()->click();
    QTRY_VERIFY(openQuestions(fixture).isEmpty());
}

void TestReaderPage::bookmarkNames_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("name");
    const QString words = QStringLiteral("Bir ikki uch to‘rt besh olti yetti sakkiz to‘qqiz o‘n "
                                         "o‘n bir o‘n ikki");
    // Position 50 falls inside "o‘n" (the 11th word); the name ends before the space after it.
    const QString expected = words.left(words.indexOf(QLatin1Char(' '), 50));
    QTest::newRow("plain") << words << expected;
    // Tags are dropped, entities and runs of spaces become single spaces, and the name comes out
    // the same as for the plain text.
    QTest::newRow("tags and entities") << QStringLiteral("<h3>Bir</h3> ikki &nbsp;uch <b>to‘rt</b>"
                                                         " besh olti yetti sakkiz to‘qqiz o‘n "
                                                         "o‘n bir o‘n ikki")
                                       << expected;
    // The opening tag's characters are not counted toward the position 50.
    QTest::newRow("long opening tag")
        << QStringLiteral("<p class='a very long class name that is longer than fifty "
                          "characters'>") +
               words
        << expected;
    // "Bir ikki uch" is 12 characters, so mid(12) continues the same words after a line break and
    // a run of five spaces.
    QTest::newRow("line breaks and five spaces")
        << QStringLiteral("Bir\n ikki      uch") + words.mid(12) << expected;
    // Text shorter than the limit is kept whole, without its tags.
    QTest::newRow("short page") << QStringLiteral("<p>Qisqa sahifa</p>")
                                << QStringLiteral("Qisqa sahifa");
}

void TestReaderPage::bookmarkNames() {
    QFETCH(QString, html);
    QFETCH(QString, name);
    QCOMPARE(PageControlBloc::bookmarkName(html), name);
}

void TestReaderPage::bookmarkButtonAddsAndRemovesEveryRowOfThePage() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    // The generated file has a bookmark on page 0; a second row for it is added here.
    await(DatabaseHelper::instance(book).insertBookmark(
        Bookmark{QStringLiteral("ikkinchi"), QStringLiteral("0"), QStringLiteral("0")}));
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    PageControlBloc* bloc = reader->bloc();
    // Bookmarks load asynchronously, so the test waits for both rows on page 0.
    QTRY_COMPARE(bloc->bookmarks().value_or(QList<Bookmark>()).size(), 2);
    QVERIFY(bloc->pageBookmarked());
    // An orange icon marks a bookmarked page.
    QCOMPARE(reader->bookmarkIconColor(), QColor(0xFF, 0x98, 0x00));

    // One click removes every row of the page, not just one.
    reader->bookmarkButton()->click();
    QTRY_VERIFY(bloc->bookmarks() && bloc->bookmarks()->isEmpty());
    QVERIFY(!bloc->pageBookmarked());
    QVERIFY(reader->bookmarkIconColor() != QColor(0xFF, 0x98, 0x00));

    bloc->setCurrent(3);
    reader->bookmarkButton()->click();
    QTRY_COMPARE(bloc->bookmarks()->size(), 1);
    const Bookmark added = bloc->bookmarks()->first();
    QCOMPARE(added.pageNumber, QStringLiteral("3"));
    QCOMPARE(added.startIndex, QStringLiteral("0"));
    // A new bookmark gets its name from bookmarkName applied to the page's stored HTML, so it
    // contains no markup.
    QCOMPARE(added.name, PageControlBloc::bookmarkName(bloc->pages().at(3)));
    QVERIFY(!added.name.contains(QLatin1Char('<')));
    QVERIFY(bloc->pageBookmarked());
    reader->bookmarkButton()->click();
    QTRY_VERIFY(bloc->bookmarks()->isEmpty());
    // The file itself holds no bookmarks afterwards, not only the bloc's copy.
    QCOMPARE(await(DatabaseHelper::instance(book).getBookmarks()).size(), 0);
}

void TestReaderPage::quickBookmarkPressesAreDecidedInTurn_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("rowsLeft");
    // Presses alternate between adding and removing: 1 → one row, 2 → add then remove → none, 3 →
    // one row.
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("three") << 3 << 1;
}

// Presses that come before the write of the first one has been read back: each is decided on
// what the one before it left, so the page never gets two rows.
void TestReaderPage::quickBookmarkPressesAreDecidedInTurn() {
    QFETCH(int, presses);
    QFETCH(int, rowsLeft);
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    PageControlBloc* bloc = reader->bloc();
    QTRY_VERIFY(bloc->bookmarks().has_value());
    // The rows that existed before, on other pages, must be untouched at the end.
    const QList<Bookmark> before = *bloc->bookmarks();
    bloc->setCurrent(3);

    std::vector<QCoro::Task<>> pressed;
    // Every press is created before the first one is awaited. bookmarkForPage is read before any
    // write, so each press gets the same starting state.
    for (int press = 0; press < presses; ++press)
        pressed.push_back(bloc->insertDeleteBookmark(bloc->bookmarkForPage(3)));
    for (QCoro::Task<>& press : pressed)
        await(std::move(press));

    // Counts the rows whose page is "3", so the check ignores the rows that came with the book.
    const auto onPage3 = [](const QList<Bookmark>& rows) {
        return std::count_if(rows.begin(), rows.end(), [](const Bookmark& row) {
            return row.pageNumber == QStringLiteral("3");
        });
    };
    const QList<Bookmark> stored = await(DatabaseHelper::instance(book).getBookmarks());
    // The file and the bloc's list must agree on page 3.
    QCOMPARE(onPage3(stored), rowsLeft);
    QCOMPARE(stored.size() - onPage3(stored), before.size());
    QCOMPARE(onPage3(*bloc->bookmarks()), rowsLeft);
}

void TestReaderPage::sidePanelBackEntryAndBookmarkRows() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    await(DatabaseHelper::instance(book).insertBookmark(
        Bookmark{QStringLiteral("beshinchi"), QStringLiteral("0"), QStringLiteral("5")}));
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    LeftPageReader* panel = reader->sidePanel();
    // The side panel has a fixed width on a wide window.
    QCOMPARE(panel->width(), LeftPageReader::panelWidth);
    // By default the panel lists sections.
    QTRY_COMPARE(panel->rows().size(), 2); // the sections

    panel->bookmarksEntry()->click();
    QVERIFY(reader->bookmarksListShown());
    QTRY_COMPARE(panel->rows().size(), 2); // the shipped bookmark and page 5
    ListItemReader* fifth = panel->rows().last();
    // The row number is the page plus one: page 5 shows as 6. Rows that can be deleted carry a
    // delete button.
    QCOMPARE(fifth->accessibleName(), QStringLiteral("6 beshinchi"));
    QVERIFY(fifth->deleteButton());
    fifth->click();
    QCOMPARE(reader->pageList()->firstVisible(), 5);
    // Moving by a bookmark makes its name the current section name.
    QCOMPARE(reader->bloc()->currentSection()->name, QStringLiteral("beshinchi"));
    QVERIFY(panel->rows().last()->isSelected());
    // Deleting the page 5 row leaves only the shipped bookmark.
    panel->rows().last()->deleteButton()->click();
    QTRY_COMPARE(panel->rows().size(), 1);

    // The back entry first returns from bookmarks to sections. Only a second press closes the
    // reader, taking the stack from 2 entries to 1.
    panel->backEntry()->click(); // back to the sections, the reader stays
    QVERIFY(!reader->bookmarksListShown());
    QCOMPARE(fixture.host->stack->count(), 2);
    panel->backEntry()->click(); // now it closes
    QTRY_COMPARE(fixture.host->stack->count(), 1);
}

void TestReaderPage::pageColourAndApplicationTheme() {
    ReaderFixture fixture;
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    AppSettingsNotifier* settings = fixture.host->settings;
    QVERIFY(!settings->isDark());
    ReadingModeChangingDialogContent* popup = openSettings(reader);
    QVERIFY(popup);
    QCOMPARE(popup->swatches().size(), 3);
    // Three swatches, with the stored first colour selected.
    QVERIFY(popup->swatches().at(0)->isSelected());

    // The dark page colour with the light theme: dark pages, the theme stays light.
    popup->swatches().at(2)->click();
    QVERIFY(!settings->isDark());
    QVERIFY(reader->isDarkMode());
    QCOMPARE(reader->pageList()->boxColor(), QColor(0x2D, 0x31, 0x30));
    QCOMPARE(reader->pageList()->pageStyle().textColor, QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(Preferences::instance().getColorIndex(), 2);
    QVERIFY(popup->swatches().at(2)->isSelected());

    // The first page colour with the dark theme: the box is dark, and choosing it turns the
    // theme light.
    settings->toggleTheme();
    QVERIFY(settings->isDark());
    popup->swatches().at(1)->click();
    QVERIFY(!settings->isDark());
    QCOMPARE(reader->pageList()->boxColor(), cardColors[1]);
    QCOMPARE(reader->pageList()->pageStyle().textColor, QColor(0x58, 0x4A, 0x30));
    // Swatch 0 under a dark theme draws the dark box and text, but the stored index stays 0.
    popup->swatches().at(0)->click();
    settings->toggleTheme();
    QVERIFY(reader->isDarkMode());
    QCOMPARE(reader->pageList()->boxColor(), QColor(0x2D, 0x31, 0x30));
    QCOMPARE(reader->pageList()->pageStyle().textColor, QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(Preferences::instance().getColorIndex(), 0);
}

void TestReaderPage::textSizeSurvivesAReopen() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    ReadingModeChangingDialogContent* popup = openSettings(reader);
    QVERIFY(popup);
    // The slider starts at the default text size of 30.
    QCOMPARE(popup->slider()->value(), 30);
    popup->slider()->setFocus();
    QTest::keyClick(popup->slider(), Qt::Key_Left);
    QTest::keyClick(popup->slider(), Qt::Key_Left);
    // Two Left presses take the size from 30 to 26, two points a step, and the page style follows
    // at once.
    QCOMPARE(reader->bloc()->textSize(), 26);
    QCOMPARE(reader->pageList()->pageStyle().textSize, 26);
    // Escape on the slider closes only the popup; the reader stays open.
    QTest::keyClick(popup->slider(), Qt::Key_Escape); // closes the popup
    QTRY_VERIFY(OverlayDialog::openOver(reader).isEmpty());
    reader->setFocus();
    press(reader, Qt::Key_Escape);
    QTRY_COMPARE(fixture.host->stack->count(), 1);

    reader = fixture.open(book);
    QVERIFY(reader);
    // The size is stored, so a fresh reader opens at 26 and the slider shows 26.
    QCOMPARE(reader->bloc()->textSize(), 26);
    popup = openSettings(reader);
    QVERIFY(popup);
    QCOMPARE(popup->slider()->value(), 26);
}

// The font names books use are mapped once, when the application starts: the mapping is the
// whole process's, and a reader opening must not remake it.
void TestReaderPage::openingTheReaderLeavesTheFontMappingAlone() {
    ReaderFixture fixture;
    const Items book = fixture.installBook(20);
    const QString serif = QStringLiteral("Serif");
    // A substitution is set before the open, so any change made by the reader would show as a
    // difference.
    QFont::insertSubstitution(serif, QStringLiteral("Sentinel Serif"));
    const QStringList before = QFont::substitutes(serif);

    QVERIFY(fixture.open(book));
    QVERIFY(fixture.open(book));

    const QStringList after = QFont::substitutes(serif);
    // The test's substitution is removed and ReaderFonts::install remaps, so later tests in the
    // process see the usual mapping.
    QFont::removeSubstitutions(serif);
    ReaderFonts::install();
    QCOMPARE(after, before);
}

void TestReaderPage::aBookThatCannotBeOpenedSaysSo_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("deleted") << QStringLiteral("deleted");
    QTest::newRow("not a database") << QStringLiteral("text");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("endless") << QStringLiteral("endless");
}

void TestReaderPage::aBookThatCannotBeOpenedSaysSo() {
    QFETCH(QString, damage);
    ReaderFixture fixture;
    // 200 pages make the file large enough that cutting it to a third damages its data.
    const Items book = fixture.installBook(200);
    const QString path = fixture.bookPath(book);
    if (damage == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (damage == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'x'));
    } else if (damage == QLatin1String("endless")) {
        QVERIFY(QFile::remove(path));
        SqliteConnection endless(path);
        // A view with unbounded recursion, so reading content never runs out of rows. The reader
        // must still give up and show a failure.
        endless.execute(QStringLiteral("create view content as with recursive n(i) as (select 1 "
                                       "union all select i + 1 from n) select 'page ' || i as "
                                       "text from n"));
        endless.execute(QStringLiteral("create table section (name, startIndex, pageNumber)"));
        endless.execute(QStringLiteral("create table bookmark (name, startIndex, pageNumber)"));
    } else {
        QFile file(path);
        // The truncated case: the file is cut to a third of its size.
        QVERIFY(file.resize(file.size() / 3));
    }
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    QSignalSpy reports(&fixture.server(), &devserver::DevServer::botReportReceived);
    ReaderPageDesktop* reader = fixture.open(book);
    QVERIFY(reader);
    // For every kind of damage: no pages, a visible failure label, no page list or bookmark
    // button, and the open-failed notice.
    QVERIFY(reader->bloc()->pages().isEmpty());
    QVERIFY(reader->failureLabel()->isVisible());
    QVERIFY(!reader->pageList()->isVisible());
    QVERIFY(!reader->bookmarkButton()->isVisible());
    QVERIFY(notices.contains(QVariantList{qtTrId("reader.open_failed")}));
    // The report of a deleted file is dropped by the report channel (its size is unreadable).
    if (damage != QLatin1String("deleted"))
        QTRY_COMPARE(reports.size(), 1);
    press(reader, Qt::Key_Escape);
    QTRY_COMPARE(fixture.host->stack->count(), 1);
    // Nothing is stored for a book that showed no page.
    QVERIFY(!Preferences::instance().isLoaded() ||
            Preferences::instance().getLastPage(book.friendlyUrl.value_or(QString())) == 0);
}

void TestReaderPage::theReaderFitsAPhoneWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("360x640") << QSize(360, 640);
    QTest::newRow("390x844") << QSize(390, 844);
}

// In a phone window the reader keeps the window's width: the pages fill it, and the side panel
// takes their place under the toolbar until a place is chosen in it.
void TestReaderPage::theReaderFitsAPhoneWindow() {
    QFETCH(QSize, size);
    ReaderFixture fixture;
    // The host is resized before the reader opens, so the reader lays out for the phone size from
    // the start.
    fixture.host->resize(size);
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    const auto insideWindow = [&](QWidget* widget) {
        // A widget's rectangle is mapped into host coordinates and must lie wholly inside the
        // window.
        const QRect shown(widget->mapTo(fixture.host.get(), QPoint()), widget->size());
        return QRect(QPoint(), size).contains(shown);
    };
    QCOMPARE(fixture.host->size(), size);
    auto* pages = reader->findChild<PageListView*>();
    auto* panel = reader->findChild<LeftPageReader*>();
    auto* panelButton = reader->findChild<QToolButton*>(QStringLiteral("readerSidePanel"));
    QVERIFY(pages->isVisible() && insideWindow(pages));
    // The pages take more than three quarters of the window's width.
    QVERIFY(pages->width() > size.width() * 3 / 4);
    QVERIFY(!panel->isVisible());
    // Every visible toolbar button must fit inside the window.
    for (auto* button : reader->findChildren<QToolButton*>())
        if (button->isVisible())
            QVERIFY2(insideWindow(button), qPrintable(button->objectName()));

    // The panel button swaps the pages for the panel, and a second click swaps them back.
    panelButton->click();
    QVERIFY(panel->isVisible() && insideWindow(panel));
    QVERIFY(!pages->isVisible());
    QVERIFY(insideWindow(panelButton));
    panelButton->click();
    QVERIFY(!panel->isVisible());
    QVERIFY(pages->isVisible());

    // On a wide window the panel shows again at its fixed width, beside the pages.
    fixture.host->resize(1400, 900);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(pages->isVisible());
    QCOMPARE(panel->width(), LeftPageReader::panelWidth);
}

void TestReaderPage::theVisiblePageIsReadableThroughAccessibility() {
    ReaderFixture fixture;
    ReaderPageDesktop* reader = fixture.open(fixture.installBook(20));
    QVERIFY(reader);
    // Every control must have a non-empty accessible name.
    for (QWidget* control :
         QList<QWidget*>{reader->settingsButton(), reader->panelButton(), reader->bookmarkButton(),
                         reader->sidePanel()->searchField(), reader->sidePanel()->backEntry(),
                         reader->sidePanel()->bookmarksEntry()})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    press(reader, Qt::Key_Right);
    PageListView* list = reader->pageList();
    // After one turn, page index 1 is announced as page 2.
    QCOMPARE(list->accessibleName(), qtTrId("reader.page_number") + QStringLiteral(" 2"));
    const QString text = list->accessibleDescription();
    // The description gives the visible page as plain text, with no markup and more than 100
    // characters.
    QVERIFY(text.startsWith(QStringLiteral("2")));
    QVERIFY(!text.contains(QLatin1Char('<')));
    QVERIFY(text.size() > 100);
}

QTEST_MAIN(TestReaderPage)
#include "tst_reader_page.moc"
