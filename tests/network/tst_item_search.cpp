/*
 * Checks how a record decides whether its title matches a search query, and that a
 * TitleSearchIndex over a list marks exactly the records that would match when asked one by one.
 * It also checks that the authors list filters names by the same rule, and how a record passes the
 * author-based mode set in the preferences. Each data-driven test pairs a _data function listing
 * rows with a function that fetches one row and compares. init and cleanup give every test
 * function its own TestPlatform, and the last test expects the preferences unloaded again after
 * the mode tests have loaded them.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/TitleSearchIndex.h"
#include "records/Items.h"
#include "settings/Preferences.h"

#include <QTest>
#include <optional>

using namespace zelvo;

namespace {

// Builds a default record whose only set field is the title, so a search result depends on nothing
// else; std::nullopt gives a record with no title at all.
Items titled(std::optional<QString> title) {
    Items record;
    record.title = std::move(title);
    return record;
}

// Builds a default record with only the author id set, for the mode checks, where a missing id is
// a case of its own.
Items byAuthor(std::optional<qint64> authorId) {
    Items record;
    record.authorId = authorId;
    return record;
}

} // namespace

class TestItemSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

private Q_SLOTS:
    // Runs before every test function, each data row included, so each starts on a new
    // TestPlatform; cleanup destroys it before the next one is made.
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    // Rows fix the matching rule: the title is lower-cased but the query is not, so an upper-case
    // query such as KITOB never matches; a Latin query can find a Cyrillic title; an empty query
    // matches any title, even an empty one, but a record with no title never matches.
    void searchContains_data() {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");

        using Title = std::optional<QString>;
        QTest::newRow("Latin query finds Cyrillic title")
            << Title(u"Китоблар олами"_qs) << u"kitob"_qs << true;
        QTest::newRow("Latin query with sign finds Cyrillic title")
            << Title(u"Ўтган кунлар"_qs) << u"o'tgan"_qs << true;
        QTest::newRow("Latin digraph and q") << Title(u"Қўшиқлар"_qs) << u"qo'shiq"_qs << true;
        QTest::newRow("Cyrillic query") << Title(u"Китоблар олами"_qs) << u"олам"_qs << true;
        QTest::newRow("title is lower-cased") << Title(u"КИТОБ"_qs) << u"китоб"_qs << true;
        QTest::newRow("Latin title, query as typed")
            << Title(u"Harry Potter"_qs) << u"potter"_qs << true;
        QTest::newRow("upper-case query is not lower-cased")
            << Title(u"Китоб"_qs) << u"KITOB"_qs << false;
        QTest::newRow("upper-case Cyrillic query") << Title(u"Китоб"_qs) << u"Китоб"_qs << false;
        QTest::newRow("other word") << Title(u"Китоб"_qs) << u"daftar"_qs << false;
        QTest::newRow("empty query matches every title") << Title(u"Китоб"_qs) << QString() << true;
        QTest::newRow("empty title, empty query") << Title(QString()) << QString() << true;
        QTest::newRow("no title") << Title() << u"kitob"_qs << false;
        QTest::newRow("no title, empty query") << Title() << QString() << false;
        // In the list built below, the neighbour аб comes just before ва, so joining titles with
        // no boundary would put бв in the searched text; this row makes the index keep records
        // apart.
        QTest::newRow("no match across two titles") << Title(u"ва"_qs) << u"бв"_qs << false;
        // Matches only if lower-casing İ gives i followed by a combining dot above, which is how
        // the query spells it.
        QTest::newRow("capital I with dot") << Title(u"İzmir"_qs) << u"i̇z"_qs << true;

        // What the Latin interface shows is found, although the query's Cyrillic form differs
        // ("kecha" turns into "кэча").
        QTest::newRow("kecha") << Title(u"Кеча ва кундуз"_qs) << u"kecha"_qs << true;
        QTest::newRow("devni") << Title(u"Сариқ девни миниб"_qs) << u"devni"_qs << true;
        QTest::newRow("haqida devni") << Title(u"Ҳақида девни"_qs) << u"haqida devni"_qs << true;
        QTest::newRow("belaya") << Title(u"Белая ночь"_qs) << u"belaya"_qs << true;
        QTest::newRow("yengil") << Title(u"Енгил шабада"_qs) << u"yengil"_qs << true;
        QTest::newRow("ertak") << Title(u"Ўзбек халқ эртаклари"_qs) << u"ertak"_qs << true;
        QTest::newRow("qishloq") << Title(u"Ўғри қишлоқ тонги"_qs) << u"qishloq"_qs << true;
        QTest::newRow("bog' with apostrophe") << Title(u"Боғ кўчаси"_qs) << u"bog'"_qs << true;
        QTest::newRow("bog‘ with turned comma") << Title(u"Боғ кўчаси"_qs) << u"bog‘"_qs << true;
        QTest::newRow("кеча") << Title(u"Кеча ва кундуз"_qs) << u"кеча"_qs << true;
        QTest::newRow("девни") << Title(u"Сариқ девни миниб"_qs) << u"девни"_qs << true;
        QTest::newRow("белая") << Title(u"Белая ночь"_qs) << u"белая"_qs << true;
        QTest::newRow("kecha in another title") << Title(u"Китоб"_qs) << u"kecha"_qs << false;
        QTest::newRow("KECHA is not lower-cased")
            << Title(u"Кеча ва кундуз"_qs) << u"KECHA"_qs << false;
    }

    // Each row is checked twice: on the record alone, and through TitleSearchIndex over a
    // four-record list where the tested title sits at index 1 between a Cyrillic title on one side
    // and a missing title and another Cyrillic title on the other.
    void searchContains() {
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(titled(title).searchContains(query), matches);

        // A list's search index answers as the record does, with neighbours on either side.
        const QList<Items> list{titled(u"аб"_qs), titled(title), titled(std::nullopt),
                                titled(u"гд"_qs)};
        // matching returns one char flag per record, in list order, non-zero where that record
        // matches.
        const std::vector<char> found = TitleSearchIndex(list).matching(query);
        QCOMPARE(bool(found[1]), matches);
        // The neighbours are judged by the record rule itself, so a flag spilling into them from
        // the tested title fails here.
        for (qsizetype record : {0, 2, 3})
            QCOMPARE(bool(found[std::size_t(record)]), list[record].searchContains(query));
    }

    // Lists whose titles hold a query's first letter often, a partial match before a whole one,
    // several matches in one title, a match ending the last title, or mostly match before the
    // Latin forms are searched: the index marks exactly the records that match alone, wherever
    // they lie in its buffer.
    void searchIndexMarksEachTitleThatMatches_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("query");
        // The titles mix Latin, Cyrillic and digits, a repeated prefix (kikitob), a short run (kk)
        // and an empty title, so partial matches, several matches in one title and a match at the
        // very end of the last title all occur.
        const QStringList mixed{
            u"kikitob"_qs, u"Китоб китоб 12"_qs, u"Ўтган кунлар"_qs, u"kk"_qs, QString(),
            u"Ёр"_qs,      u"Китоблар 112"_qs,   u"kitob daftar"_qs};
        QTest::newRow("one letter in most titles") << mixed << u"k"_qs;
        QTest::newRow("a partial match before the whole one") << mixed << u"kito"_qs;
        QTest::newRow("the last title's end") << mixed << u"daftar"_qs;
        // The query runs past the end of the last title, kitob daftar, so no record may be marked.
        QTest::newRow("longer than the last title") << mixed << u"daftarlar"_qs;
        // After the missing title is inserted, Ёр is followed by Китоблар 112; lower-cased and
        // joined they would contain ркит, so no record may be marked.
        QTest::newRow("across two titles") << mixed << u"ркит"_qs;
        QTest::newRow("Cyrillic query") << mixed << u"китоб"_qs;
        QTest::newRow("digits") << mixed << u"12"_qs;
        QTest::newRow("nowhere") << mixed << u"zzz"_qs;
        const QStringList mostlyLatin{u"kecha 1"_qs, u"Кеча ва кундуз"_qs, u"kecha 2"_qs,
                                      u"kecha 3"_qs, u"kecha 4"_qs,        u"Китоб"_qs};
        QTest::newRow("found by its Latin form once most are found") << mostlyLatin << u"kecha"_qs;
        QTest::newRow("none more by the Latin forms") << mostlyLatin << u"kecha 3"_qs;
    }

    // Compares each record's flag with its own searchContains instead of listing expected indices,
    // so any query can be added as a row.
    void searchIndexMarksEachTitleThatMatches() {
        QFETCH(QStringList, titles);
        QFETCH(QString, query);
        QList<Items> list;
        for (const QString& title : titles)
            list << titled(title);
        // A record with no title goes in at index 2, so a missing title lies inside the index
        // rather than at an edge.
        list.insert(2, titled(std::nullopt));
        const std::vector<char> found = TitleSearchIndex(list).matching(query);
        // One flag per record, the inserted one included.
        QCOMPARE(found.size(), std::size_t(list.size()));
        for (qsizetype record = 0; record < list.size(); ++record) {
            QVERIFY2(bool(found[std::size_t(record)]) == list[record].searchContains(query),
                     qPrintable(QStringLiteral("record %1").arg(record)));
        }
    }

    // The authors page searches names by the same rule; it lower-cases the query itself.
    void authorSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("kept");

        QTest::newRow("Latin form") << u"ergashev"_qs << QList<qint64>{1};
        QTest::newRow("Cyrillic") << u"эргашев"_qs << QList<qint64>{1};
        QTest::newRow("upper case") << u"ERGASHEV"_qs << QList<qint64>{1};
        QTest::newRow("through Cyrillic form") << u"yusupova"_qs << QList<qint64>{2};
        QTest::newRow("nothing") << u"xyz"_qs << QList<qint64>{};
        QTest::newRow("no search keeps every author") << QString() << QList<qint64>{1, 2, 3};
    }

    // Three authors: 2 is found by a Latin query only through its Cyrillic name, and 3 has no name
    // at all.
    void authorSearch() {
        QFETCH(QString, query);
        QFETCH(QList<qint64>, kept);
        QList<Author> authors;
        for (const auto& [id, name] : {std::pair<qint64, QString>{1, u"Ҳамид Эргашев"_qs},
                                       {2, u"Зулфия Юсупова"_qs},
                                       {3, QString()}}) {
            Author author;
            author.id = id;
            // An empty string leaves authorName unset rather than empty.
            if (!name.isEmpty())
                author.authorName = name;
            authors << author;
        }
        QList<qint64> found;
        // arrange returns the authors the query keeps; their ids, in the order returned, must
        // equal kept exactly, and a missing id would read as 0.
        for (const Author& author : AuthorListModel::arrange(authors, query))
            found << author.id.value_or(0);
        QCOMPARE(found, kept);
    }

    // With the mode off every record passes; with it on only author id 2 passes, and a record with
    // no author id fails.
    void searchQavmirimMode_data() {
        QTest::addColumn<bool>("onlyQavmirim");
        QTest::addColumn<std::optional<qint64>>("authorId");
        QTest::addColumn<bool>("passes");

        using Author = std::optional<qint64>;
        QTest::newRow("off, section author") << false << Author(2) << true;
        QTest::newRow("off, other author") << false << Author(3) << true;
        QTest::newRow("off, no author") << false << Author() << true;
        QTest::newRow("on, section author") << true << Author(2) << true;
        QTest::newRow("on, other author") << true << Author(3) << false;
        QTest::newRow("on, no author") << true << Author() << false;
    }

    void searchQavmirimMode() {
        QFETCH(bool, onlyQavmirim);
        QFETCH(std::optional<qint64>, authorId);
        QFETCH(bool, passes);
        // The preferences are loaded and awaited first, so the mode is set on loaded preferences.
        testing::await(Preferences::instance().init());
        Preferences::instance().setOnlyQavmirim(onlyQavmirim);
        QCOMPARE(byAuthor(authorId).searchQavmirimMode(), passes);
    }

    // Until the preferences are loaded the mode reads as off.
    void everyRecordPassesBeforePreferencesLoad() {
        // Checked first, so the passes below come from the unloaded state and not from the mode
        // being off in loaded preferences.
        QVERIFY(!Preferences::instance().isLoaded());
        // Author 3 and a missing author both fail when the mode is on, so their passing here shows
        // the mode reading as off.
        QVERIFY(byAuthor(3).searchQavmirimMode());
        QVERIFY(byAuthor(std::nullopt).searchQavmirimMode());
    }
};

QTEST_GUILESS_MAIN(TestItemSearch)
#include "tst_item_search.moc"
