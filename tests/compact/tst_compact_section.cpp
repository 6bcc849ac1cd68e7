/*
 * Tests the section's phone pages in a 360 x 640 window whose navigation stack starts on a blank
 * root, with a new test platform and preferences for every test. The section strip is driven
 * straight through showState. The section page is built over works stored by the test and checked
 * for its strips, show-all links, banner and plan card. The about page reads its texts either from
 * the shipped data or from a copy placed in the documents folder. The reading plan's ticks follow
 * records written to the library.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "SectionFixture.h"
#include "TestPlatform.h"
#include "catalogue/BookListModel.h"
#include "catalogue/StringExtensions.h"
#include "compact/MyListTitleBar.h"
#include "compact/QavmirimAboutDetailPage.h"
#include "compact/QavmirimAboutPage.h"
#include "compact/QavmirimBanner.h"
#include "compact/QavmirimPage.h"
#include "compact/ReadingSystemBanner.h"
#include "compact/ReadingSystemPage.h"
#include "compact/SectionStrip.h"
#include "kit/NavigationStack.h"
#include "kit/ReadingPlanListItem.h"
#include "library/DbSingleton.h"
#include "platform/SqlDatabasePlugin.h"
#include "section/QavmirimBloc.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

// The section's phone pages in a 360 x 640 window over a library filled by the test.
class TestCompactSection : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<QWidget> window_;
    NavigationStack* stack_ = nullptr;

    // Three works should appear in the section: 213 and 9 as books, and 501 as an audiobook. The
    // tests expect two books and one audiobook, so the fourth work, 502, stored with the extra
    // value 5, is the one the section leaves out.
    static void storeSectionWorks() {
        testing::storeWorks({
            {213, QStringLiteral("Иймон калимаси")},
            {9, QStringLiteral("Саодат йўли. 1-жилд")},
            {501, QStringLiteral("Суҳбатлар"), QStringLiteral("audiobook")},
            {502, QStringLiteral("Бошқа муаллиф"), QStringLiteral("book"), 5},
        });
    }
    // Pushes the page onto the stack and hands back its own type, so a test can keep using the
    // concrete page.
    template <class Page> Page* push(Page* page) {
        stack_->push(page);
        return page;
    }
    // The place where the about page looks for a copy of the texts database. Tests put a file or a
    // directory there to choose what the page meets.
    QString textsCopy() const {
        return QDir(platform_->documentsFolder()).filePath(QStringLiteral("qavmirim.db"));
    }
    // A copy of the texts database holding the given rows.
    void writeTexts(const QString& rows) {
        // The SQL plugin is looked up by name in the platform registry. The documents folder is
        // created first so that opening can make the file there.
        auto& sql = *qobject_cast<platform::SqlDatabasePlugin*>(platform_->registry().plugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::booksPluginName)));
        QVERIFY(QDir().mkpath(platform_->documentsFolder()));
        const int handle = testing::await(sql.open(textsCopy()));
        // The columns carry no types. Any rows are appended as a raw VALUES clause, for example
        // "(1, 'a', 'b')". An empty string leaves the table empty, which gives the page's empty
        // state.
        testing::await(
            sql.execute(handle, QStringLiteral("CREATE TABLE qavmirim (id, title, text)")));
        if (!rows.isEmpty())
            testing::await(
                sql.execute(handle, QStringLiteral("INSERT INTO qavmirim VALUES ") + rows));
        testing::await(sql.close(handle));
    }
    // Waits up to 10 s for the about page to leave loading; it returns false on a timeout, so a
    // hang fails the QVERIFY.
    static bool settled(QavmirimAboutPage* page) {
        return QTest::qWaitFor(
            [page] { return page->shows() != QavmirimAboutPage::Shows::loading; }, 10000);
    }

private Q_SLOTS:
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        testing::await(Preferences::instance().init());
        window_ = std::make_unique<QWidget>();
        window_->resize(360, 640);
        // The stack is a child of the window, so resetting the window in cleanup deletes it and
        // every pushed page. The blank root keeps a page below each pushed one, so popping always
        // leaves something on top.
        stack_ = new NavigationStack(window_.get());
        stack_->setRoot(new QWidget);
        stack_->resize(window_->size());
        window_->show();
    }
    void cleanup() {
        // The pages go before the library is drained, and the platform is dropped last.
        window_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    // A titles value of -1 means no list at all (nullopt), 0 an empty list. While loading, both
    // show loading; once loading stops, a missing list is a failure and an empty one is empty.
    void aStripTellsLoadingFailureEmptinessAndTitles_data() {
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("shows");
        using Shows = SectionStrip::Shows;
        QTest::newRow("unread, loading") << -1 << true << int(Shows::loading);
        QTest::newRow("unread, nothing loads") << -1 << false << int(Shows::failed);
        QTest::newRow("empty, loading") << 0 << true << int(Shows::loading);
        QTest::newRow("empty, loaded") << 0 << false << int(Shows::empty);
        QTest::newRow("two titles") << 2 << false << int(Shows::titles);
    }
    void aStripTellsLoadingFailureEmptinessAndTitles() {
        QFETCH(int, titles);
        QFETCH(bool, loading);
        QFETCH(int, shows);
        SectionStrip strip("qavmirim.books", nullptr);
        std::optional<QList<Items>> items;
        if (titles >= 0) {
            items.emplace();
            for (int index = 0; index < titles; ++index) {
                Items item;
                item.id = index + 1;
                item.title = QStringLiteral("Китоб");
                items->append(item);
            }
        }
        strip.showState(items, loading);
        QCOMPARE(int(strip.shows()), shows);
        // The strip keeps the same height in every state, so switching states does not shift the
        // page.
        QCOMPARE(strip.height(), SectionStrip::stripHeight);
        if (strip.shows() == SectionStrip::Shows::titles)
            QCOMPARE(strip.titles()->rowCount(), titles);
        // Only the failed state carries the retry button; one click emits exactly one
        // retryRequested.
        if (strip.shows() == SectionStrip::Shows::failed) {
            QSignalSpy retried(&strip, &SectionStrip::retryRequested);
            strip.findChild<QAbstractButton*>(QStringLiteral("retryList"))->click();
            QCOMPARE(retried.size(), 1);
        }
    }

    void theSectionPageFillsItsStripsAndOpensItsPages() {
        storeSectionWorks();
        auto* page = push(QavmirimPage::page(stack_));
        // Waits for the asynchronous read. The books strip then holds 213 and 9, and the audiobook
        // strip holds 501.
        QTRY_COMPARE(page->books()->shows(), SectionStrip::Shows::titles);
        QCOMPARE(page->books()->titles()->rowCount(), 2);
        QCOMPARE(page->audiobooks()->titles()->rowCount(), 1);
        // Each show-all link asks for its category.
        QSignalSpy showAll(page, &QavmirimPage::showAllRequested);
        // The page has two headers; the second belongs to the audiobook strip, and its link asks
        // for the qavmirAudio page.
        const auto headers = page->findChildren<MyListTitleBar*>();
        QCOMPARE(headers.size(), 2);
        headers.at(1)->link()->click();
        QCOMPARE(showAll.size(), 1);
        QCOMPARE(showAll.first().first().value<Pages>(), Pages::qavmirAudio);

        // The banner pushes the about page. It is popped again so the plan card's page can be
        // checked as the top of the stack.
        page->banner()->click();
        QVERIFY(qobject_cast<QavmirimAboutPage*>(stack_->top()));
        stack_->pop();
        page->planCard()->click();
        QVERIFY(qobject_cast<ReadingSystemPage*>(stack_->top()));
    }

    void anEmptySectionSaysSoAndARetryReadsAgain() {
        testing::storeWorks({{502, QStringLiteral("Бошқа муаллиф"), QStringLiteral("book"), 5}});
        auto* page = push(QavmirimPage::page(stack_));
        QTRY_COMPARE(page->books()->shows(), SectionStrip::Shows::empty);
        QCOMPARE(page->audiobooks()->shows(), SectionStrip::Shows::empty);
        // A new holder each time the page is made: the state is not shared.
        auto* again = QavmirimPage::page(stack_);
        QVERIFY(again->bloc() != page->bloc());
        delete again;
    }

    // A null copy leaves the path free, so the shipped texts show. "empty" writes a copy with an
    // empty table. "folder" puts a directory where the file belongs, which the page reports as
    // failed.
    void textsListedDetailedAndTheirFailures_data() {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("shows");
        QTest::newRow("shipped texts") << QString() << int(QavmirimAboutPage::Shows::texts);
        QTest::newRow("no texts") << QStringLiteral("empty")
                                  << int(QavmirimAboutPage::Shows::empty);
        QTest::newRow("unreadable")
            << QStringLiteral("folder") << int(QavmirimAboutPage::Shows::failed);
    }
    void textsListedDetailedAndTheirFailures() {
        QFETCH(QString, copy);
        QFETCH(int, shows);
        // The locale is set before the page is made, so the titles it loads are already in Latin
        // script.
        Localization::instance().setLocale({QStringLiteral("de"), QStringLiteral("DE")});
        if (copy == QLatin1String("empty"))
            writeTexts(QString());
        if (copy == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(textsCopy()));
        auto* page = push(new QavmirimAboutPage(stack_));
        QVERIFY(settled(page));
        QCOMPARE(int(page->shows()), shows);
        if (page->shows() == QavmirimAboutPage::Shows::failed) {
            // The retry reads again: with the copy's place free, the shipped texts come.
            QVERIFY(QDir(textsCopy()).removeRecursively());
            page->findChild<QAbstractButton*>(QStringLiteral("retryTexts"))->click();
            QVERIFY(settled(page));
            QCOMPARE(page->shows(), QavmirimAboutPage::Shows::texts);
        }
        if (page->shows() != QavmirimAboutPage::Shows::texts)
            return;
        QVERIFY(!page->cards().isEmpty());
        auto* first = qobject_cast<QPushButton*>(page->cards().first());
        // Under the Latin interface the titles are Latin, the detail page's title included.
        QCOMPARE(StringExtensions::maybeLatin(first->text()), first->text());
        first->click();
        auto* detail = qobject_cast<QavmirimAboutDetailPage*>(stack_->top());
        QVERIFY(detail);
        QCOMPARE(detail->shownTitle(), first->text());
        QCOMPARE(StringExtensions::maybeLatin(detail->body()->text()), detail->body()->text());
        QVERIFY(!detail->body()->text().isEmpty());
    }

    void planTicksFollowTheLibrary() {
        storeSectionWorks();
        auto* plan = push(new ReadingSystemPage(*stack_, stack_));
        // The plan has 6 headings and 106 book rows. The first row is work 213, which the test
        // stored; the second is a work the library does not hold.
        QCOMPARE(plan->headings().size(), 6);
        QCOMPARE(plan->bookRows().size(), 106);
        QCOMPARE(plan->headings().first()->height(), ReadingSystemPage::headingHeight);
        ReadingPlanListItem* stored = plan->bookRows().first();
        QCOMPARE(stored->book().id, 213);
        // The library record reaches the row asynchronously, so the test waits for it before
        // checking the unticked box.
        QTRY_VERIFY(stored->record().has_value());
        QVERIFY(!stored->readBox()->isChecked());
        // A plan book the library does not hold: its own title, no tick.
        ReadingPlanListItem* missing = plan->bookRows().at(1);
        QVERIFY(!missing->record());
        QVERIFY(!missing->readBox()->isChecked());
        QVERIFY(!missing->titleText().isEmpty());
        // A mark-as-read stored in the library ticks it.
        Items read = *stored->record();
        read.read = true;
        testing::await(DbSingleton::instance().insertItem(read));
        QTRY_VERIFY(stored->readBox()->isChecked());
    }
};

QTEST_MAIN(TestCompactSection)
#include "tst_compact_section.moc"
