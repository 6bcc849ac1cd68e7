/*
 * Checks BookListExtensions::sorting over small fixture lists, with worked orders for every Sort
 * value: its in-place and optional overloads, that it leaves a shared copy alone, and that name
 * orders use locale collation. It also checks PageExtentions::getQuery against a six-title
 * catalogue stored through BooksDao, comparing the ids each page returns once sorted. Database
 * tests make their own TestPlatform, so each data row starts from a fresh library.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "catalogue/BookListExtensions.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "library/PageExtentions.h"

#include <QTest>
#include <algorithm>

using namespace zelvo;

namespace {

using Text = std::optional<QString>;
using Ids = QList<qint64>;

// Builds a record with only the id, title, update time and price set, leaving every other field at
// its default.
Items record(qint64 id, Text title, Text updated = {}, Text pricesum = {}) {
    Items item;
    item.id = id;
    item.title = std::move(title);
    item.updated = std::move(updated);
    item.pricesum = std::move(pricesum);
    return item;
}

const QLocale uzbekCyrillic(QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan);
const QLocale uzbekLatin(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
const QLocale russian(QLocale::Russian, QLocale::Russia);

// The ids in list order, with -1 for a record without an id.
Ids idsOf(const QList<Items>& items) {
    Ids ids;
    for (const Items& item : items)
        ids << item.id.value_or(-1);
    return ids;
}

// Titles in input order: two lower-case Latin, a Cyrillic, an upper-case Latin, an absent and
// an empty title.
QList<Items> byTitle() {
    // Named ascending gives 5 (absent), 6 (empty), then "a", "b", "B", "Б". Lower case comes
    // before upper case, and Latin before Cyrillic.
    return {record(1, "b"), record(2, "a"), record(3, "Б"),
            record(4, "B"), record(5, {}),  record(6, "")};
}

QList<Items> byUpdate() {
    // Records 1 and 4 share a timestamp and 2 has none. Newest first therefore gives 3, 1, 4, 5,
    // 2, with 1 staying ahead of 4.
    return {record(1, {}, "2024-03-01 10:00:00"), record(2, {}, {}),
            record(3, {}, "2025-01-01 09:00:00"), record(4, {}, "2024-03-01 10:00:00"),
            record(5, {}, "2023-12-31 23:59:59")};
}

// Prices with digit groups, free (empty and absent), and a text that is no number.
QList<Items> byPrice() {
    // "15 000" and "15000" both read as 15000 and tie, so descending gives 3, 7, 5 (9000), 1
    // (200). After them come 2, 4 and 6 — free or unreadable — in input order.
    return {record(1, {}, {}, "200"),  record(2, {}, {}, ""),     record(3, {}, {}, "15 000"),
            record(4, {}, {}, {}),     record(5, {}, {}, "9000"), record(6, {}, {}, "soon"),
            record(7, {}, {}, "15000")};
}

// A catalogue whose categories each hold a different set of titles, so that a category bound
// to the wrong query shows.
struct Title {
    // Purchased is 1 for owned titles and 0 for those on sale; categoryId and authorId separate
    // the shelves.
    qint64 id;
    QString mtype;
    qint64 purchased;
    qint64 categoryId;
    qint64 authorId;
};

// Each expected set in getQuery_data follows from this table. For example, shop is the unpurchased
// titles 1, 2 and 6, and book is the owned books 3 and 5.
const QList<Title> catalogue{
    {1, "book", 0, 1, 3},      // on sale
    {2, "audiobook", 0, 1, 3}, // on sale
    {3, "book", 1, 6, 3},      // owned, Qoravel shelf
    {4, "audiobook", 1, 6, 3}, // owned, Qoravel shelf
    {5, "book", 1, 1, 2},      // owned, Qavmirim section
    {6, "audiobook", 0, 1, 2}, // on sale, Qavmirim section
};

// Every title becomes an item row, holding its purchase flag with no campaign, and a content row
// in "uz" holding type, category, author and a title. All item rows are inserted before any
// content row.
void storeCatalogue(BooksDao& dao) {
    QList<Items> items;
    QList<Contents> contents;
    for (const Title& title : catalogue) {
        Items item;
        item.id = title.id;
        item.purchased = title.purchased;
        item.iscampaign = false;
        items << item;
        Contents row;
        row.id = title.id;
        row.lang = QStringLiteral("uz");
        row.mtype = title.mtype;
        row.categoryId = title.categoryId;
        row.authorId = title.authorId;
        row.title = QStringLiteral("Китоб %1").arg(title.id);
        contents << row;
    }
    testing::await(dao.insertList(items));
    testing::await(dao.insertListContents(contents));
}

} // namespace

class TestBookLists : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void sorting_data() {
        QTest::addColumn<QList<Items>>("list");
        QTest::addColumn<Sort>("sort");
        QTest::addColumn<Ids>("order");

        QTest::newRow("named: absent, empty, then by the alphabet, lower case first")
            << byTitle() << Sort::named << Ids{5, 6, 2, 1, 4, 3};
        // namedA is the exact reverse of named here, since no two titles are equal.
        QTest::newRow("namedA") << byTitle() << Sort::namedA << Ids{3, 4, 1, 2, 6, 5};
        QTest::newRow("updated: newest first, absent last, ties keep order")
            << byUpdate() << Sort::updated << Ids{3, 1, 4, 5, 2};
        QTest::newRow("updatedA") << byUpdate() << Sort::updatedA << Ids{2, 5, 1, 4, 3};
        QTest::newRow("priced: free and unreadable prices last")
            << byPrice() << Sort::priced << Ids{3, 7, 5, 1, 2, 4, 6};
        QTest::newRow("pricedA") << byPrice() << Sort::pricedA << Ids{2, 4, 6, 1, 5, 3, 7};
        // Equal titles keep their input order in both directions: descending puts 1, 3, 4 before 2
        // rather than reversing them to 4, 3, 1.
        QTest::newRow("equal titles keep their order, ascending")
            << QList<Items>{record(1, "x"), record(2, "a"), record(3, "x"), record(4, "x")}
            << Sort::named << Ids{2, 1, 3, 4};
        QTest::newRow("equal titles keep their order, descending")
            << QList<Items>{record(1, "x"), record(2, "a"), record(3, "x"), record(4, "x")}
            << Sort::namedA << Ids{1, 3, 4, 2};
        QTest::newRow("empty list") << QList<Items>() << Sort::priced << Ids();
    }

    void sorting() {
        QFETCH(QList<Items>, list);
        QFETCH(Sort, sort);
        QFETCH(Ids, order);
        const QList<Items> original = list;
        // Sorts the list in place and returns a reference to that same list, which the address
        // comparison checks.
        QList<Items>& sorted = BookListExtensions::sorting(list, sort, uzbekCyrillic);
        QCOMPARE(&sorted, &list);
        QCOMPARE(idsOf(list), order);
        // Only the order changes: every record arrives whole.
        for (const Items& item : list)
            QVERIFY(original.contains(item));
    }

    void sortingAnAbsentListGivesNothing() {
        // The optional overload passes an absent list through as nullopt, and sorts a present one
        // like the plain overload.
        QCOMPARE(
            BookListExtensions::sorting(std::optional<QList<Items>>(), Sort::named, uzbekCyrillic),
            std::nullopt);
        const auto sorted = BookListExtensions::sorting(std::optional<QList<Items>>(byTitle()),
                                                        Sort::named, uzbekCyrillic);
        QVERIFY(sorted);
        QCOMPARE(idsOf(*sorted), (Ids{5, 6, 2, 1, 4, 3}));
    }

    // A list shared with another copy is sorted without touching that copy.
    void sortingLeavesSharedCopiesAlone() {
        QList<Items> list = byTitle();
        const QList<Items> copy = list;
        BookListExtensions::sorting(list, Sort::namedA, uzbekCyrillic);
        // The copy keeps the input order 1 to 6 while the list it shared data with is reordered.
        QCOMPARE(idsOf(copy), (Ids{1, 2, 3, 4, 5, 6}));
        QCOMPARE(idsOf(list), (Ids{3, 4, 1, 2, 6, 5}));
    }

    // The name orders follow the alphabet of the interface language, not the code points
    // (where "Ё" comes before "А" and every capital before every small letter).
    void namesFollowTheAlphabet_data() {
        QTest::addColumn<QLocale>("collation");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("named");

        // Uzbek Cyrillic puts Ё after Е. Russian files Ё with Е and mixes cases, and Uzbek Latin
        // ignores case.
        QTest::newRow("Uzbek Cyrillic: Ё after Е")
            << uzbekCyrillic << QStringList{u"Ёшлик"_qs, u"Жаннат"_qs, u"Алпомиш"_qs, u"Ер юзи"_qs}
            << QStringList{u"Алпомиш"_qs, u"Ер юзи"_qs, u"Ёшлик"_qs, u"Жаннат"_qs};
        QTest::newRow("Russian: Ё with Е, small and capital together")
            << russian << QStringList{u"ёлка"_qs, u"Яблоко"_qs, u"Ёж"_qs, u"арбуз"_qs}
            << QStringList{u"арбуз"_qs, u"Ёж"_qs, u"ёлка"_qs, u"Яблоко"_qs};
        QTest::newRow("Uzbek Latin: small and capital together")
            << uzbekLatin << QStringList{u"qalb"_qs, u"Bog'"_qs, u"anor"_qs, u"Zar"_qs}
            << QStringList{u"anor"_qs, u"Bog'"_qs, u"qalb"_qs, u"Zar"_qs};
    }

    void namesFollowTheAlphabet() {
        QFETCH(QLocale, collation);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, named);
        QList<Items> list;
        for (const QString& title : titles)
            list << record(list.size() + 1, title);
        auto titlesOf = [](const QList<Items>& items) {
            QStringList texts;
            for (const Items& item : items)
                texts << item.title.value_or(QString());
            return texts;
        };
        QCOMPARE(titlesOf(BookListExtensions::sorting(list, Sort::named, collation)), named);
        // With distinct titles, the descending name order is exactly the ascending one reversed.
        QStringList reversed(named.rbegin(), named.rend());
        QCOMPARE(titlesOf(BookListExtensions::sorting(list, Sort::namedA, collation)), reversed);
    }

    void getQuery_data() {
        QTest::addColumn<Pages>("page");
        QTest::addColumn<Ids>("ids");

        QTest::newRow("allBooks") << Pages::allBooks << Ids{1};
        QTest::newRow("allAudios") << Pages::allAudios << Ids{2, 6};
        QTest::newRow("qvBooks") << Pages::qvBooks << Ids{3};
        QTest::newRow("qvAudios") << Pages::qvAudios << Ids{4};
        QTest::newRow("shop") << Pages::shop << Ids{1, 2, 6};
        QTest::newRow("audio") << Pages::audio << Ids{4};
        QTest::newRow("book") << Pages::book << Ids{3, 5};
        QTest::newRow("qavmirBooks") << Pages::qavmirBooks << Ids{5};
        QTest::newRow("qavmirAudio") << Pages::qavmirAudio << Ids{6};
    }

    void getQuery() {
        QFETCH(Pages, page);
        QFETCH(Ids, ids);
        testing::TestPlatform platform;
        // The catalogue is written through the DAO that getDb hands back, in a fresh platform for
        // each row.
        storeCatalogue(*testing::await(DbSingleton::instance().getDb()));
        const auto rows = testing::await(PageExtentions::getQuery(page, DbSingleton::instance()));
        QVERIFY(rows);
        Ids found = idsOf(*rows);
        // The ids are sorted before comparing, so only the set each query returns is checked, not
        // its order.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, ids);
    }

    void getQueryGivesNothingWithoutQueryOrDatabase() {
        testing::TestPlatform platform;
        DbSingleton& db = DbSingleton::instance();
        // Before getDb is awaited there is no DAO, so even a page with a query gives nullopt.
        // After storing, authorsBook still gives nullopt while shop gives a list.
        QVERIFY(!db.booksDao());
        QCOMPARE(testing::await(PageExtentions::getQuery(Pages::shop, db)), std::nullopt);

        storeCatalogue(*testing::await(db.getDb()));
        QCOMPARE(testing::await(PageExtentions::getQuery(Pages::authorsBook, db)), std::nullopt);
        QVERIFY(testing::await(PageExtentions::getQuery(Pages::shop, db)));
    }
};

QTEST_GUILESS_MAIN(TestBookLists)
#include "tst_book_lists.moc"
