/*
 * Tests the section's data layer on a TestPlatform made fresh in init and, after the library is
 * drained, destroyed in cleanup. QavmirimHelper reads the shipped texts through a copy,
 * qavmirim.db, in the documents folder. The tests check that the copy survives restarts and that
 * damaged or wrongly typed copies are renamed with a ".corrupt" suffix and replaced. QavmirimBloc
 * is driven by load, search and NetworkBloc::catalogueSynchronised, and QavmirimTexts by load,
 * select and search. Each is awaited through settle. The reading-plan tests count queries through
 * a CountingSqlDatabase and check the fixed plan's shape.
 */
#include "AwaitTask.h"
#include "CountingSqlDatabase.h"
#include "DrainLibrary.h"
#include "SectionFixture.h"
#include "TestPlatform.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "platform/SqlDatabasePlugin.h"
#include "records/ParseError.h"
#include "section/QavmirimBloc.h"
#include "section/QavmirimHelper.h"
#include "section/QavmirimTexts.h"
#include "section/ReadingPlan.h"
#include "section/ReadingPlanRecords.h"
#include "settings/PreferencesStore.h"
#include "settings/Sort.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

// The section's data: the shipped texts copied once, the state of the section page and of the
// full-text page, and the reading plan.
class TestSectionData : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    // The path depends on platform_, so it is only meaningful between init and cleanup.
    QString copyPath() const {
        return QDir(platform_->documentsFolder()).filePath(QStringLiteral("qavmirim.db"));
    }
    static QList<QavmirimModel> texts() {
        return testing::await(QavmirimHelper::instance().getList());
    }
    // A missing list gives an empty list, and an item without a title contributes an empty string,
    // so the result's size always equals the item count.
    static QStringList titlesOf(const std::optional<QList<Items>>& items) {
        QStringList titles;
        for (const Items& item : items.value_or(QList<Items>()))
            titles << item.title.value_or(QString());
        return titles;
    }
    // Runs the action and waits for the signal it leads to, which may come at once.
    template <class Action> static void settle(QSignalSpy& signal, Action action) {
        // The count is taken before the action, so a signal emitted synchronously inside it still
        // satisfies the wait.
        const qsizetype before = signal.count();
        action();
        [&] { QTRY_VERIFY(signal.count() > before); }();
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        testing::drainLibrary();
        platform_.reset();
    }

    void firstStartCopiesTheTextsAndLaterStartsKeepTheCopy() {
        // No copy exists before the first read; the read itself makes it.
        QVERIFY(!QFile::exists(copyPath()));
        const QList<QavmirimModel> shipped = texts();
        QCOMPARE(shipped.size(), 12);
        QCOMPARE(shipped.first().id, 1);
        QVERIFY(!shipped.first().title->isEmpty() && !shipped.first().text->isEmpty());
        QVERIFY(QFile::exists(copyPath()));

        // The copy is changed (as a newer application's asset would differ): the next start
        // reads the copy as it is.
        auto& sql = *qobject_cast<platform::SqlDatabasePlugin*>(platform_->registry().plugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::booksPluginName)));
        // init gives the plugin handle of the open copy, which lets the test alter the copy
        // directly.
        const int handle = testing::await(QavmirimHelper::instance().init());
        testing::await(sql.execute(handle, QStringLiteral("UPDATE qavmirim SET title = 'Мой' "
                                                          "WHERE id = 1")));
        platform_->restart();
        const QList<QavmirimModel> kept = texts();
        QCOMPARE(kept.size(), 12);
        QCOMPARE(kept.first().title, QStringLiteral("Мой"));
        // A valid changed copy is read as it is and never set aside.
        QVERIFY(!QFile::exists(copyPath() + QStringLiteral(".corrupt")));
    }

    // One row holds text followed by 4096 'x' bytes; the other is a zero-length file.
    void damagedCopyIsKeptAsideAndCopiedAfresh_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database")
            << QByteArray("this is not a database at all, " + QByteArray(4096, 'x'));
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedCopyIsKeptAsideAndCopiedAfresh() {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(platform_->documentsFolder()));
        QFile damaged(copyPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(content);
        damaged.close();

        QCOMPARE(texts().size(), 12);
        QFile aside(copyPath() + QStringLiteral(".corrupt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The damaged bytes are moved aside unchanged, byte for byte.
        QCOMPARE(aside.readAll(), content);
    }

    // A database whose cells have the wrong types cannot give its texts: it is damaged like one
    // that is not a database, kept aside and copied afresh.
    void wronglyTypedCopyIsKeptAsideAndCopiedAfresh_data() {
        // Each row breaks exactly one column's type: id as text, title as blob, or text as a real
        // number.
        QTest::addColumn<QString>("row");
        QTest::newRow("id as text") << QStringLiteral("('abc', 'T', 'Matn')");
        QTest::newRow("title as blob") << QStringLiteral("(1, x'00ff', 'Matn')");
        QTest::newRow("text as number") << QStringLiteral("(1, 'T', 2.5)");
    }
    void wronglyTypedCopyIsKeptAsideAndCopiedAfresh() {
        QFETCH(QString, row);
        auto& sql = *qobject_cast<platform::SqlDatabasePlugin*>(platform_->registry().plugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::booksPluginName)));
        QVERIFY(QDir().mkpath(platform_->documentsFolder()));
        const int handle = testing::await(sql.open(copyPath()));
        testing::await(
            sql.execute(handle, QStringLiteral("CREATE TABLE qavmirim (id, title, text)")));
        testing::await(sql.execute(handle, QStringLiteral("INSERT INTO qavmirim VALUES ") + row));
        testing::await(sql.close(handle));

        QCOMPARE(texts().size(), 12);
        QVERIFY(QFile::exists(copyPath() + QStringLiteral(".corrupt")));
        // A second read also gives twelve texts, so the fresh copy made by the first read is
        // usable.
        QCOMPARE(texts().size(), 12);
    }

    // A null id counts as absent and is accepted. A numeric string, a numeric title or a
    // fractional id throws ParseError.
    void rowsAreReadStrictly_data() {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("fails");
        QTest::newRow("whole row")
            << QJsonObject{{"id", 3}, {"title", "Т"}, {"text", "Матн"}} << false;
        QTest::newRow("absent values") << QJsonObject{{"id", QJsonValue::Null}} << false;
        QTest::newRow("id as text") << QJsonObject{{"id", "3"}} << true;
        QTest::newRow("title as number") << QJsonObject{{"title", 5}} << true;
        QTest::newRow("fractional id") << QJsonObject{{"id", 1.5}} << true;
    }
    void rowsAreReadStrictly() {
        QFETCH(QJsonObject, row);
        QFETCH(bool, fails);
        try {
            const QavmirimModel read = QavmirimModel::fromJson(row);
            QVERIFY(!fails);
            // An accepted row must survive a round trip through toJson and fromJson unchanged.
            QCOMPARE(QavmirimModel::fromJson(read.toJson()), read);
        } catch (const ParseError&) {
            QVERIFY(fails);
        }
    }

    void searchInLatinFindsCyrillicTitles() {
        // Work 3 is an audiobook, and work 4 has author 7 instead of the default 2. Its title
        // matches the search, but it is not among the books found.
        testing::storeWorks({
            {1, QStringLiteral("Саодат йўли")},
            {2, QStringLiteral("Ҳикмат хазинаси")},
            {3, QStringLiteral("Саодат калити"), QStringLiteral("audiobook")},
            {4, QStringLiteral("Саодат бошқа муаллифда"), QStringLiteral("book"), 7},
        });
        NetworkBloc network;
        QavmirimBloc bloc(&network);
        QSignalSpy states(&bloc, &QavmirimBloc::stateChanged);

        settle(states, [&] { bloc.search(QStringLiteral("Saodat")); });
        QavmirimState found = bloc.state();
        QVERIFY(found.isSearch);
        QCOMPARE(titlesOf(found.books), QStringList{QStringLiteral("Саодат йўли")});
        QCOMPARE(titlesOf(found.audiobooks), QStringList{QStringLiteral("Саодат калити")});
        QCOMPARE(titlesOf(found.all).size(), 2);

        // Clearing the search returns to the lists: three in all, two of them books.
        settle(states, [&] { bloc.search(QString()); });
        found = bloc.state();
        QVERIFY(!found.isSearch);
        QCOMPARE(titlesOf(found.all).size(), 3);
        QCOMPARE(titlesOf(found.books).size(), 2);
    }

    void listsFollowTheStoredOrder_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        // With no stored order, items sort by updated date, newest first: Б (March), В (February),
        // А (January).
        QTest::newRow("nothing stored: newest first") << QString() << QStringList{"Б", "В", "А"};
        QTest::newRow("by name") << QStringLiteral("named") << QStringList{"А", "Б", "В"};
    }
    void listsFollowTheStoredOrder() {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        testing::storeWorks({
            {1, QStringLiteral("А"), QStringLiteral("book"), 2, QStringLiteral("2024-01-01")},
            {2, QStringLiteral("Б"), QStringLiteral("book"), 2, QStringLiteral("2024-03-01")},
            {3, QStringLiteral("В"), QStringLiteral("book"), 2, QStringLiteral("2024-02-01")},
        });
        if (!stored.isEmpty()) {
            PreferencesStore* store = testing::await(PreferencesStore::obtain());
            QVERIFY(testing::await(store->setAndWait(QStringLiteral("otherSort"), stored)));
        }
        NetworkBloc network;
        QavmirimBloc bloc(&network);
        QSignalSpy states(&bloc, &QavmirimBloc::stateChanged);
        settle(states, [&] { bloc.load(); });
        const QavmirimState loaded = bloc.state();
        QCOMPARE(titlesOf(loaded.books), expected);
        // A plain load leaves the all list empty; it is filled only in search and in the
        // cleared-search state above.
        QVERIFY(!loaded.all);
    }

    void eachSynchronisationStateReloadsExactlyOnce() {
        testing::storeWorks({{1, QStringLiteral("Саодат йўли")}});
        NetworkBloc network;
        QavmirimBloc bloc(&network);
        QSignalSpy states(&bloc, &QavmirimBloc::stateChanged);
        // Before its first event the holder does not listen.
        Q_EMIT network.catalogueSynchronised();
        QVERIFY(!bloc.isLoading());
        QCOMPARE(states.count(), 0);

        bloc.load();
        bloc.search(QStringLiteral("a"));
        bloc.load();
        bloc.search(QString());
        // Each event emits once; they run side by side, so any of them may finish last.
        QTRY_COMPARE(states.count(), 4);

        bloc.search(QStringLiteral("saodat"));
        QTRY_COMPARE(states.count(), 5);
        Q_EMIT network.catalogueSynchronised();
        QTRY_COMPARE(states.count(), 6);
        QTRY_VERIFY(!bloc.isLoading());
        // After loading finishes, the count is still 6, so the synchronisation reloaded exactly
        // once.
        QCOMPARE(states.count(), 6);
        // The reload shows the lists, not the search.
        QVERIFY(!bloc.state().isSearch);
        QCOMPARE(titlesOf(bloc.state().books), QStringList{QStringLiteral("Саодат йўли")});
    }

    void fullTextSearchOnlyNarrowsAndEmptyQueryResets() {
        QavmirimTexts page;
        QSignalSpy settled(&page, &QavmirimTexts::settled);
        settle(settled, [&] { page.load(); });
        const int all = int(page.texts()->size());
        QCOMPARE(page.selected(), 0);
        page.select(5);
        QCOMPARE(page.selected(), 5);
        // all is one past the last index, so this selection is ignored and 5 stays selected.
        page.select(all);
        QCOMPARE(page.selected(), 5);

        // Latin typed, Cyrillic found; the selection moves to the first text found.
        settle(settled, [&] { page.search(QStringLiteral("kitob")); });
        const int narrowed = int(page.texts()->size());
        QVERIFY(narrowed > 0 && narrowed < all);
        QCOMPARE(page.selected(), 0);
        for (const QavmirimModel& text : *page.texts())
            QVERIFY(text.text->toLower().contains(QStringLiteral("китоб")));

        // Deleting a letter brings nothing back: the search works on the list shown.
        settle(settled, [&] { page.search(QStringLiteral("kito")); });
        QCOMPARE(int(page.texts()->size()), narrowed);

        // Nothing found empties the list; one more letter searches every text again.
        settle(settled, [&] { page.search(QStringLiteral("kitoz")); });
        QVERIFY(page.texts()->isEmpty());
        // With nothing found, the selection is -1 and selectedText is a default model.
        QCOMPARE(page.selected(), -1);
        QCOMPARE(page.selectedText(), QavmirimModel());
        // A search on an empty list starts again from every text, which is why "ustoz" finds
        // something after "kitoz" found nothing.
        settle(settled, [&] { page.search(QStringLiteral("ustoz")); });
        QVERIFY(!page.texts()->isEmpty());

        settle(settled, [&] { page.search(QString()); });
        QCOMPARE(int(page.texts()->size()), all);
        // The empty query restores the full list and moves the selection back to the first text.
        QCOMPARE(page.selected(), 0);
    }

    void searchRightAfterAResetStartsFromEveryText() {
        QavmirimTexts page;
        QSignalSpy settled(&page, &QavmirimTexts::settled);
        settle(settled, [&] { page.load(); });
        settle(settled, [&] { page.search(QStringLiteral("sabr")); });
        const int narrowed = int(page.texts()->size());
        // Cleared and typed again before the full list has come back.
        page.search(QString());
        page.search(QStringLiteral("kitob"));
        // The reset settles on its own only when the full list is already at hand.
        QTRY_VERIFY(settled.count() >= 3);
        // A later read of the texts answered: both reads of the searches have been handled.
        texts();
        // More results than the "sabr" search had shows that "kitob" searched every text, not the
        // narrowed list.
        QVERIFY(int(page.texts()->size()) > narrowed);
        for (const QavmirimModel& text : *page.texts())
            QVERIFY(text.text->toLower().contains(QStringLiteral("китоб")));
    }

    // The plan's 106 books come from one query, read again only after a write to the titles.
    void readingPlanRecordsAreReadInOneQuery() {
        // The counting plugin is registered after a restart, under the main plugin name and not
        // the books one, before any plan query runs.
        platform_->restart();
        auto counting =
            std::make_unique<testing::CountingSqlDatabase>(platform_->databasesFolder());
        testing::CountingSqlDatabase* sql = counting.get();
        platform_->registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(counting));
        // The entries at positions 1 and 2 of the first list are books. Only the first is stored,
        // so the second must have no record.
        const qint64 stored = std::get<CItem>(ReadingPlan::firstList().at(1)).id;
        const qint64 missing = std::get<CItem>(ReadingPlan::firstList().at(2)).id;
        testing::storeWorks({{stored, QStringLiteral("Иймон калимаси")}});
        // Queries are counted by substring, so these fragments tell the one plan query apart from
        // per-title lookups.
        const QString planQuery = QStringLiteral("WHERE items.id IN (");
        const QString oneTitleQuery = QStringLiteral("WHERE items.id = ?1");

        ReadingPlanRecords records;
        QSignalSpy read(&records, &ReadingPlanRecords::recordsRead);
        settle(read, [&] { records.read(); });
        QCOMPARE(sql->countContaining(planQuery), 1);
        QCOMPARE(sql->countContaining(oneTitleQuery), 0);
        QVERIFY(records.record(stored));
        QVERIFY(!records.record(missing));
        QVERIFY(!records.record(stored)->read.value_or(false));

        // Marked read elsewhere: read again, once.
        Items marked = *records.record(stored);
        marked.read = true;
        // The write to the titles makes the records read again; recordsRead counts 2 and the plan
        // query runs a second time.
        settle(read, [&] { testing::await(DbSingleton::instance().insertItem(marked)); });
        QVERIFY(records.record(stored)->read.value_or(false));
        QCOMPARE(sql->countContaining(planQuery), 2);

        // The authors are not read by the plan.
        Author author;
        author.id = 2;
        author.authorName = QStringLiteral("Муаллиф");
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        testing::await(dao->insertAuthorsList({author}));
        // Draining the library lets any reaction to the authors' write finish before the counts
        // are checked.
        testing::drainLibrary();
        QCOMPARE(read.count(), 2);
        QCOMPARE(sql->countContaining(planQuery), 2);
    }

    void readingPlanHasSixStagesInOrder() {
        const QList<FItem> plan = ReadingPlan::readingSystemList();
        QCOMPARE(plan.size(), 112);
        QStringList headings;
        QList<int> sizes;
        QSet<qint64> ids;
        // Each heading opens a new count, and every following book adds to the last one, so the
        // plan must begin with a heading.
        for (const FItem& entry : plan) {
            if (const auto* heading = std::get_if<DItem>(&entry)) {
                headings << heading->headingKey;
                sizes << 0;
            } else {
                const CItem& book = std::get<CItem>(entry);
                QVERIFY(!book.title.isEmpty());
                ids.insert(book.id);
                ++sizes.last();
            }
        }
        QCOMPARE(headings,
                 (QStringList{"read_system.first", "read_system.second", "read_system.third",
                              "read_system.forth", "read_system.fifth", "read_system.erkin"}));
        // The counts add up to 17 + 26 + 24 + 23 + 11 + 5 = 106 books. With six headings, that
        // gives the 112 entries.
        QCOMPARE(sizes, (QList<int>{17, 26, 24, 23, 11, 5}));
        // 106 distinct ids for 106 books means no book appears twice in the plan.
        QCOMPARE(ids.size(), 106);
        QCOMPARE(std::get<CItem>(ReadingPlan::firstList().at(1)).id, 213);
        QCOMPARE(std::get<CItem>(ReadingPlan::erkinList().last()).id, 180);
        QCOMPARE(std::get<CItem>(ReadingPlan::secondList().at(15)).id, 9);
    }
};

// The data tests need no widgets, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(TestSectionData)
#include "tst_section_data.moc"
