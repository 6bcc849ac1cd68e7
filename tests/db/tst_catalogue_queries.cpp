#include "AwaitTask.h"
#include "TestPlatform.h"
#include "catalogue/BookListExtensions.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/CatalogueListCache.h"
#include "library/ConfigDao.h"

#include <QTest>
#include <algorithm>
#include <functional>

using namespace zelvo;

namespace {

struct Title {
    qint64 id;
    std::optional<QString> lang;
    QString mtype;
    qint64 authorId;
    QString author;
    qint64 categoryId;
    qint64 purchased;
    bool iscampaign;
    bool read;
    std::optional<QString> pricesum;
    std::optional<QString> oldPrice;
    QString updated;
};

// One small catalogue that tells every list apart: a "qq" title, a title without language,
// a capitalised media type, prices with spaces, a campaign title, a title missing from
// `contents`, authors whose names differ in case or continue, and local state rows.
const QList<Title>& titles() {
    static const QList<Title> all{
        {1, "uz", "book", 2, "Муаллиф", 1, 0, false, false, "25000", "30000", "2024-01-01"},
        {2, "uz", "book", 3, "Other", 1, 0, false, false, "25000", "30 000", "2024-01-02"},
        {3, "qq", "book", 2, "Муаллиф", 1, 1, false, true, "0", {}, "2024-01-09"},
        {4, {}, "book", 3, "Other", 1, 0, false, false, "100", "200", "2024-01-04"},
        {5, "ru", "audiobook", 2, "Муаллиф", 6, 1, false, true, "0", {}, "2024-01-05"},
        {6, "uz", "Book", 2, "Муаллиф", 6, 0, false, false, "0", {}, "2024-01-06"},
        {7, "uz", "book", 3, "Other", 1, 0, true, false, "15000", {}, "2024-01-07"},
        {9, "uz", "audiobook", 14, "Abdulla Qodiriy", 6, 0, false, false, "9000", {}, "2024-01-03"},
        {10, "uz", "book", 3, "Other", 1, 1, false, false, "0", {}, "2023-01-01"},
        {11,
         "uz",
         "audiobook",
         14,
         "Abdulla Qodiriy va boshqalar",
         1,
         0,
         false,
         false,
         "0",
         {},
         "2024-01-08"},
        {12, "uz", "book", 14, "ABDULLA QODIRIY", 1, 0, false, false, "0", {}, "2022-01-01"},
    };
    return all;
}

// What the purchase-state list of the synchronisation stores.
Items syncedRow(const Title& title) {
    Items row;
    row.id = title.id;
    row.title = QStringLiteral("Китоб %1").arg(title.id);
    row.purchased = title.purchased;
    row.iscampaign = title.iscampaign;
    row.read = title.read;
    row.pricesum = title.pricesum;
    row.oldPrice = title.oldPrice;
    return row;
}

Contents descriptiveRow(const Title& title) {
    Contents row;
    row.id = title.id;
    row.lang = title.lang;
    row.mtype = title.mtype;
    row.title = QStringLiteral("Китоб %1").arg(title.id);
    row.author = title.author;
    row.authorId = title.authorId;
    row.categoryId = title.categoryId;
    row.updated = title.updated;
    row.entered = title.updated;
    return row;
}

BookConfig localState(qint64 id, std::optional<qint64> saved, std::optional<qint64> lastReading,
                      qint64 time) {
    BookConfig config;
    config.bookId = id;
    config.saved = saved;
    config.lastReading = lastReading;
    config.time = time;
    return config;
}

QList<qint64> idsOf(const QList<Items>& items) {
    QList<qint64> ids;
    for (const Items& item : items)
        ids << item.id.value_or(-1);
    return ids;
}

using ListQuery = std::function<QCoro::Task<QList<Items>>(BooksDao&)>;

} // namespace

Q_DECLARE_METATYPE(ListQuery)

class TestCatalogueQueries : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<AppDatabase> database_;

    BooksDao& dao() { return database_->booksDao(); }

private Q_SLOTS:
    void initTestCase() {
        platform_ = std::make_unique<testing::TestPlatform>();
        database_ = testing::await(AppDatabase::build());
        QList<Items> synced;
        QList<Contents> descriptive;
        for (const Title& title : titles()) {
            synced << syncedRow(title);
            descriptive << descriptiveRow(title);
        }
        Items withoutContents;
        withoutContents.id = 8;
        withoutContents.purchased = 0;
        synced << withoutContents;
        testing::await(dao().insertList(synced));
        testing::await(dao().insertListContents(descriptive));

        // Rows stored whole by a mark-as-read: their own language, update time and local state.
        for (qint64 id : {10, 12}) {
            Items whole = syncedRow(titles()[id == 10 ? 8 : 10]);
            whole.lang = u"xx";
            whole.updated = id == 10 ? u"2030-01-01" : u"2031-01-01";
            whole.saved = 1;
            whole.lastReading = 1;
            whole.time = 5;
            testing::await(dao().inse(whole));
        }

        ConfigDao& configs = database_->configDao();
        testing::await(configs.insertConfig(localState(1, 1, {}, 100)));
        testing::await(configs.insertConfig(localState(7, 1, {}, 300)));
        testing::await(configs.insertConfig(localState(4, 1, {}, 400)));
        testing::await(configs.insertConfig(localState(2, 0, {}, 500)));
        testing::await(configs.insertConfig(localState(5, {}, 1, 50)));
        testing::await(configs.insertConfig(localState(6, 1, {}, 600)));
        testing::await(configs.deleteBook(6));
    }

    void cleanupTestCase() {
        database_.reset();
        platform_.reset();
    }

    void listsHoldTheirTitles_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QList<qint64>>("ids");
        // How many leading ids have a fixed order; SQLite returns the rest in its own order.
        QTest::addColumn<int>("fixed");
        auto row = [](const char* name, ListQuery query, QList<qint64> ids, int fixed) {
            QTest::newRow(name) << query << ids << (fixed < 0 ? int(ids.size()) : fixed);
        };
        const int all = -1;
        // Not purchased, campaign included, "qq" and missing language left out; the rows stored
        // whole come first because a bare `updated` sorts by the `items` column.
        row("getAllNotPurchased", &BooksDao::getAllNotPurchased, {12, 1, 2, 6, 7, 9, 11}, 1);
        row("getDiscountedBooks", &BooksDao::getDiscountedBooks, {1}, all);
        row("getQavmirimAudios", &BooksDao::getQavmirimAudios, {5}, all);
        row("getQavmirimBooks exact media type", &BooksDao::getQavmirimBooks, {1}, all);
        row("getAllBooksPurchasedUpDesc", &BooksDao::getAllBooksPurchasedUpDesc, {10, 7}, all);
        row("getAllAudiosPurchasedUpDesc", &BooksDao::getAllAudiosPurchasedUpDesc, {5}, all);
        row("getQoravelAudio", &BooksDao::getQoravelAudio, {5, 9}, 0);
        row("getQoravel LIKE media type", &BooksDao::getQoravel, {6}, all);
        row("getAllAudiosNOTPurchased", &BooksDao::getAllAudiosNOTPurchased, {9, 11}, 0);
        row("getAllBooksNotPurchased", &BooksDao::getAllBooksNotPurchased, {12, 1, 2, 7}, 1);
        row("getSaved newest first", &BooksDao::getSaved, {7, 1}, all);
        row("getReadedBooks with qq", &BooksDao::getReadedBooks, {3, 5}, all);
        row(
            "getAuthorsBooks case and whole name",
            [](BooksDao& dao) { return dao.getAuthorsBooks(QStringLiteral("abdulla qodiriy")); },
            {12, 9}, 1);
        row(
            "getAuthorsBooks wildcard", [](BooksDao& dao) { return dao.getAuthorsBooks("Abd%"); },
            {12, 9, 11}, 1);
    }

    void listsHoldTheirTitles() {
        QFETCH(ListQuery, query);
        QFETCH(QList<qint64>, ids);
        QFETCH(int, fixed);
        QList<qint64> found = idsOf(testing::await(query(dao())));
        QCOMPARE(found.size(), ids.size());
        std::sort(found.begin() + fixed, found.end());
        std::sort(ids.begin() + fixed, ids.end());
        QCOMPARE(found, ids);
    }

    // Titles stored by the synchronisation share one update time (none): the index on the
    // update time must give them in the order a sort of the whole table gives, as on the
    // schema without the index.
    void titlesOfOneUpdateTimeKeepTheirOrder_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QString>("where");
        QTest::newRow("getAllNotPurchased")
            << ListQuery(&BooksDao::getAllNotPurchased)
            << u"WHERE purchased=0 and contents.lang != 'qq' or purchased=0 and iscampaign = 0 "
               "and contents.lang != 'qq'"_qs;
        QTest::newRow("getAllBooksNotPurchased")
            << ListQuery(&BooksDao::getAllBooksNotPurchased)
            << u"WHERE contents.mtype = 'book' and purchased=0 and contents.lang != 'qq'"_qs;
    }

    void titlesOfOneUpdateTimeKeepTheirOrder() {
        QFETCH(ListQuery, query);
        QFETCH(QString, where);
        const platform::SqlResult withoutIndex = testing::await(database_->execute(
            u"SELECT * FROM items NOT INDEXED Inner join contents on items.id = contents.id "
            "Left Join BookKey on items.id = bookKey.bookId "_qs +
            where + u" ORDER BY updated DESC"_qs));
        QList<qint64> expected;
        for (qsizetype row = 0; row < withoutIndex.rowCount; ++row)
            expected << withoutIndex.at(row, 0).toLongLong();
        QVERIFY(expected.size() > 3);
        QCOMPARE(idsOf(testing::await(query(dao()))), expected);
    }

    void joinedRecordTakesTheLastColumnOfEachName() {
        const std::optional<Items> first = testing::await(dao().getBook(1));
        QVERIFY(first);
        QCOMPARE(first->lang, "uz"); // contents
        QCOMPARE(first->updated, "2024-01-01");
        QCOMPARE(first->oldPrice, "30000"); // items
        QCOMPARE(first->saved, 1);          // BookConfig
        QCOMPARE(first->time, 100);

        // Stored whole with local state, but no BookConfig row: the join's NULLs win.
        const Items marked = *testing::await(dao().getBook(10));
        QCOMPARE(marked.lang, "uz");
        QVERIFY(!marked.saved && !marked.lastReading && !marked.time);
        const QList<Items> purchased = testing::await(dao().getAllBooksPurchasedUpDesc());
        QVERIFY(!purchased.first().saved && !purchased.first().lastReading);

        // A query without the local-state join keeps the catalogue row's own fields.
        const QList<Items> notPurchased = testing::await(dao().getAllNotPurchased());
        QCOMPARE(notPurchased.first().id, 12);
        QCOMPARE(notPurchased.first().saved, 1);
        QCOMPARE(notPurchased.first().lang, "uz");

        const Items audio = testing::await(dao().getAllAudiosPurchasedUpDesc()).first();
        QCOMPARE(audio.lastReading, 1);
        QVERIFY(!audio.saved);
    }

    // A listed title leaves out what no list shows; the title read alone has it.
    void listedTitlesLeaveOutWhatNoListShows() {
        const Items alone = *testing::await(dao().getBook(1));
        QCOMPARE(alone.entered, "2024-01-01");
        const QList<Items> listed = testing::await(dao().getBooks({1}));
        QCOMPARE(listed.size(), 1);
        QVERIFY(!listed.first().entered);
        QCOMPARE(listed.first().updated, "2024-01-01"); // the lists' order
        QCOMPARE(listed.first().author, "Муаллиф");
    }

    void titleMissingFromEitherTableIsNowhere() {
        QVERIFY(!testing::await(dao().getBook(8)));
        QVERIFY(!testing::await(dao().getBook(999)));
        QCOMPARE(testing::await(dao().countContents()).size(), titles().size());
    }

    // The key is the row id, so the table's row order is the order of the ids.
    void authorsComeInRowOrder() {
        QList<Author> authors;
        for (const auto& [id, name] :
             {std::pair{14, "Abdulla Qodiriy"}, std::pair{2, "Муаллиф"}, std::pair{3, "Other"}}) {
            Author author;
            author.id = id;
            author.authorName = QString::fromUtf8(name);
            author.bookCountUz = u"12";
            authors << author;
        }
        testing::await(dao().insertAuthorsList(authors));
        QCOMPARE(testing::await(dao().getAllAuthors()),
                 (QList<Author>{authors[1], authors[2], authors[0]}));
    }

    // Lists are answered from memory until the next write; a write issued while a query is
    // under way keeps that query's answer out of the memory, so nothing stale is served.
    void listsFollowEveryWrite() {
        const QList<qint64> savedBefore = idsOf(testing::await(dao().getSaved()));
        QVERIFY(!savedBefore.contains(9));

        ConfigDao& configs = database_->configDao();
        auto queryUnderWay = dao().getSaved();
        auto write = configs.insertConfig(localState(9, 1, {}, 900));
        QCOMPARE(idsOf(testing::await(std::move(queryUnderWay))), savedBefore);
        testing::await(std::move(write));

        const QList<qint64> savedAfter = idsOf(testing::await(dao().getSaved()));
        QCOMPARE(savedAfter.first(), 9);
        QCOMPARE(idsOf(testing::await(dao().getSaved())), savedAfter);

        testing::await(configs.deleteBook(9));
        QCOMPARE(idsOf(testing::await(dao().getSaved())), savedBefore);
        Items renamed = testing::await(dao().getBook(1)).value();
        renamed.pricesum = u"1";
        testing::await(dao().inse(renamed));
        QCOMPARE(testing::await(dao().getDiscountedBooks()).first().pricesum,
                 std::optional<QString>("1"));
    }

    // Reads under way do not keep a list from its kept answer: only a write could make it
    // stale.
    void aKeptAnswerIsServedWhileOnlyReadsAreUnderWay() {
        const QList<Items> kept = testing::await(dao().getSaved());
        auto readUnderWay = dao().getAllNotPurchased();
        // A read that keeps the database busy for a good part of a second: a short one may be
        // over before the list is asked for, and then nothing would be under way.
        auto countUnderWay = database_->execute(
            QStringLiteral("SELECT (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n"
                           " WHERE x < 1000000) SELECT count(*) FROM n)"));
        QVERIFY(database_->hasOperationsUnderWay());
        QVERIFY(!database_->hasWritesUnderWay());
        QCOMPARE(testing::await(dao().getSaved()).constData(), kept.constData());
        testing::await(std::move(readUnderWay));
        testing::await(std::move(countUnderWay));
    }

    // The memory learns of writes from the SQL layer, not from the access objects: any
    // statement through the library database counts, and a read issued behind a write that has
    // not ended yet is answered by the database, after the write.
    void listsFollowWritesOfAnyStatement() {
        const QList<qint64> savedBefore = idsOf(testing::await(dao().getSaved()));
        QVERIFY(savedBefore.contains(1));
        auto unsave =
            database_->execute(QStringLiteral("UPDATE BookConfig SET saved = 0 WHERE bookId = 1"));
        QVERIFY(!idsOf(testing::await(dao().getSaved())).contains(1));
        testing::await(std::move(unsave));
        QVERIFY(!idsOf(testing::await(dao().getSaved())).contains(1));

        testing::await(
            database_->execute(QStringLiteral("UPDATE BookConfig SET saved = 1 WHERE bookId = 1")));
        QCOMPARE(idsOf(testing::await(dao().getSaved())), savedBefore);
    }

    void keptAnswersAreFewAndRecentlyUsed() {
        CatalogueListCache cache(2);
        const QList<Items> answer{Items{}};
        const QSet<QString> tables{QStringLiteral("Items")};
        cache.store(QStringLiteral("a"), {}, cache.revision(), tables, answer);
        cache.store(QStringLiteral("b"), {}, cache.revision(), tables, answer);
        QVERIFY(cache.find(QStringLiteral("a"), {}));
        cache.store(QStringLiteral("c"), {}, cache.revision(), tables, answer);
        QCOMPARE(cache.size(), 2);
        QVERIFY(cache.find(QStringLiteral("a"), {}));
        QVERIFY(!cache.find(QStringLiteral("b"), {}));
        QVERIFY(cache.find(QStringLiteral("c"), {}));

        // An answer whose query crossed a write of a table it reads is not kept.
        const quint64 issued = cache.revision();
        cache.invalidate(tables);
        cache.store(QStringLiteral("a"), {}, issued, tables, answer);
        QCOMPARE(cache.size(), 0);
    }

    // A write drops the kept answers of the queries that read what it wrote, and only those:
    // a kept answer comes back as the same shared list.
    void aWriteDropsOnlyTheAnswersThatReadItsTables() {
        const QList<Items> shop = testing::await(dao().getAllNotPurchased());
        const QList<Items> saved = testing::await(dao().getSaved());
        QCOMPARE(testing::await(dao().getAllNotPurchased()).constData(), shop.constData());
        testing::await(database_->configDao().insertConfig(localState(2, 1, {}, 500)));
        // The shop reads no bookmark; the saved titles do.
        QCOMPARE(testing::await(dao().getAllNotPurchased()).constData(), shop.constData());
        const QList<Items> savedAgain = testing::await(dao().getSaved());
        QVERIFY(savedAgain.constData() != saved.constData());
        QVERIFY(idsOf(savedAgain).contains(2));
        testing::await(database_->configDao().insertConfig(localState(2, 0, {}, 500)));
        // A write of the catalogue drops both.
        testing::await(database_->execute(QStringLiteral("UPDATE Items SET pricesum = pricesum")));
        QVERIFY(testing::await(dao().getAllNotPurchased()).constData() != shop.constData());
    }

    // A write of a few titles' rows that moves none of them reads only those titles again: the
    // other records of a kept answer stay the very ones kept. A title that would enter a list, a
    // changed sort or index column and a list of first rows read the whole list. Either way the
    // list answers as its whole query does.
    void aWriteOfAFewTitlesReadsOnlyThemAgain_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<bool>("readsOnlyThem");
        const ListQuery shop = &BooksDao::getAllNotPurchased;
        QTest::newRow("a price") << shop << u"UPDATE Items SET pricesum = '7' WHERE id = 2"_qs
                                 << u"UPDATE Items SET pricesum = '25000' WHERE id = 2"_qs << true;
        QTest::newRow("a purchase takes a title out")
            << shop << u"UPDATE Items SET purchased = 1 WHERE id = 2"_qs
            << u"UPDATE Items SET purchased = 0 WHERE id = 2"_qs << true;
        QTest::newRow("a download record")
            << shop << u"INSERT INTO BookKey VALUES (2, 1, 'a', 'b')"_qs
            << u"DELETE FROM BookKey WHERE bookId = 2"_qs << true;
        QTest::newRow("a reading state of a saved title")
            << ListQuery(&BooksDao::getSaved)
            << u"UPDATE BookConfig SET lastReading = 1 WHERE bookId = 7"_qs
            << u"UPDATE BookConfig SET lastReading = NULL WHERE bookId = 7"_qs << true;
        QTest::newRow("an author's title renamed")
            << ListQuery([](BooksDao& dao) { return dao.getAuthorsBooks(u"Муаллиф"_qs); })
            << u"UPDATE Contents SET title = 'Янги' WHERE id = 6"_qs
            << u"UPDATE Contents SET title = 'Китоб 6' WHERE id = 6"_qs << true;
        QTest::newRow("a title enters")
            << shop << u"UPDATE Items SET purchased = 0 WHERE id = 5"_qs
            << u"UPDATE Items SET purchased = 1 WHERE id = 5"_qs << false;
        QTest::newRow("a sort column")
            << shop << u"UPDATE Items SET updated = '2000' WHERE id = 2"_qs
            << u"UPDATE Items SET updated = NULL WHERE id = 2"_qs << false;
        QTest::newRow("first rows only")
            << ListQuery([](BooksDao& dao) { return dao.getFirstNotPurchased(3); })
            << u"UPDATE Items SET purchased = 1 WHERE id = 2"_qs
            << u"UPDATE Items SET purchased = 0 WHERE id = 2"_qs << false;
    }

    void aWriteOfAFewTitlesReadsOnlyThemAgain() {
        QFETCH(ListQuery, query);
        QFETCH(QString, write);
        QFETCH(QString, undo);
        QFETCH(bool, readsOnlyThem);
        const QList<Items> before = testing::await(query(dao()));
        testing::await(database_->execute(write));
        const QList<Items> after = testing::await(query(dao()));
        // The same file through an access object that keeps no answer.
        const std::unique_ptr<AppDatabase> unkept = testing::await(AppDatabase::build());
        QCOMPARE(after, testing::await(query(unkept->booksDao())));

        qsizetype keptRecords = 0;
        for (const Items& item : after) {
            const auto same = std::find_if(before.begin(), before.end(), [&](const Items& old) {
                return old.id == item.id && old == item;
            });
            if (same != before.end() && same->title->constData() == item.title->constData())
                ++keptRecords;
        }
        QCOMPARE(keptRecords > 0, readsOnlyThem);
        testing::await(database_->execute(undo));
    }

    // Last, as it adds titles: the section's strips find one author's titles through the index
    // on author and media type, and titles of one update time still come in the order of a
    // walk of the whole table.
    void authorStripsUseTheirIndexAndKeepTheOrder_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QString>("mediaType");
        QTest::newRow("getQavmirimBooks")
            << ListQuery(&BooksDao::getQavmirimBooks) << u"contents.mtype = 'book'"_qs;
        QTest::newRow("getQavmirimAudios")
            << ListQuery(&BooksDao::getQavmirimAudios) << u"contents.mtype LIKE 'audiobook'"_qs;
    }

    void authorStripsUseTheirIndexAndKeepTheOrder() {
        QFETCH(ListQuery, query);
        QFETCH(QString, mediaType);
        QList<Items> synced;
        QList<Contents> descriptive;
        for (qint64 id = 107; id >= 100; --id) {
            const Title title{id,  "uz",      id % 2 ? "audiobook" : "book",
                              2,   "Муаллиф", 1,
                              0,   false,     false,
                              "0", {},        "2024-02-01"};
            synced << syncedRow(title);
            descriptive << descriptiveRow(title);
        }
        testing::await(dao().insertList(synced));
        testing::await(dao().insertListContents(descriptive));
        const QString where = u" WHERE contents.lang != 'qq' and "_qs + mediaType +
                              u" and contents.authorId = 2 ORDER BY updated DESC"_qs;
        const platform::SqlResult withoutIndex = testing::await(database_->execute(
            u"SELECT * FROM items NOT INDEXED Inner join contents NOT INDEXED on items.id = "
            "contents.id"_qs +
            where));
        QList<qint64> expected;
        for (qsizetype row = 0; row < withoutIndex.rowCount; ++row)
            expected << withoutIndex.at(row, 0).toLongLong();
        QVERIFY(expected.size() > 3);
        QCOMPARE(idsOf(testing::await(query(dao()))), expected);

        const platform::SqlResult plan = testing::await(database_->execute(
            u"EXPLAIN QUERY PLAN SELECT * FROM items Inner join contents on items.id = "
            "contents.id"_qs +
            where));
        QStringList steps;
        for (qsizetype row = 0; row < plan.rowCount; ++row)
            steps << plan.at(row, 3).toString();
        QVERIFY2(steps.join(u'\n').contains(u"index_Contents_authorId_mtype"_qs),
                 qPrintable(steps.join(u'\n')));
    }

    // A list's first rows are the first titles of the whole list as it is shown newest first:
    // by the descriptive row's update time, whatever the rows stored whole hold.
    void firstRowsAreTheStartOfTheListShown_data() {
        QTest::addColumn<ListQuery>("firstRows");
        QTest::addColumn<ListQuery>("whole");
        const auto row = [](const char* name, QCoro::Task<QList<Items>> (BooksDao::*first)(int),
                            ListQuery whole) {
            QTest::newRow(name) << ListQuery([first](BooksDao& dao) { return (dao.*first)(3); })
                                << whole;
        };
        row("shop", &BooksDao::getFirstNotPurchased, &BooksDao::getAllNotPurchased);
        row("shop's books", &BooksDao::getFirstBooksNotPurchased,
            &BooksDao::getAllBooksNotPurchased);
    }
    void firstRowsAreTheStartOfTheListShown() {
        QFETCH(ListQuery, firstRows);
        QFETCH(ListQuery, whole);
        QList<Items> shown = testing::await(whole(dao()));
        QVERIFY(shown.size() > 3);
        BookListExtensions::sorting(shown, Sort::updated, QLocale::c());
        QCOMPARE(idsOf(testing::await(firstRows(dao()))), idsOf(shown.first(3)));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueQueries)
#include "tst_catalogue_queries.moc"
