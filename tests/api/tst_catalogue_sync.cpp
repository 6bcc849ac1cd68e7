#include "AwaitTask.h"
#include "CountingSqlDatabase.h"
#include "LogCapture.h"
#include "ServerFixture.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "library/LibraryTables.h"
#include "network/ApiService.h"
#include "network/NetworkBloc.h"
#include "network/TransportError.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"
#include "records/ParseError.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

using namespace zelvo;
using testing::await;
using testing::LogCapture;
using testing::ServerFixture;

namespace {

BooksDao& dao() {
    return *await(DbSingleton::instance().getDb());
}

qsizetype rowsOf(const QString& table) {
    if (table == QLatin1String("contents"))
        return await(dao().countContents()).size();
    if (table == QLatin1String("author"))
        return await(dao().getAllAuthors()).size();
    return -1;
}

// Runs one statement on the library file, after everything the application issued before it
// (the plug-in shares one connection per file; the list queries join other tables).
platform::SqlResult onTheFile(const QString& statement) {
    dao();
    auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
    const QString path = await(sql.databasesPath()) + QStringLiteral("/bookV7.db");
    const int handle = await(sql.open(path));
    return await(sql.execute(handle, statement));
}

qint64 countItems(const QString& where = QString()) {
    return onTheFile(QStringLiteral("SELECT count(*) FROM items ") + where).integer(0, 0);
}

qint64 itemRows() {
    return countItems();
}

qint64 purchasedRows() {
    return countItems(QStringLiteral("WHERE purchased = 1"));
}

// Every stored catalogue row, one text per row, in id order.
QStringList storedCatalogue() {
    const platform::SqlResult rows = onTheFile(QStringLiteral("SELECT * FROM items ORDER BY id"));
    QStringList texts;
    for (qsizetype row = 0; row < rows.rowCount; ++row) {
        QStringList cells;
        for (qsizetype column = 0; column < rows.columns.size(); ++column)
            cells << rows.at(row, column).toString() + QLatin1Char('/') +
                         QString::number(int(rows.type(row, column)));
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// The library's SQL service noting every statement, in place before the library opens.
testing::CountingSqlDatabase& countStatements(ServerFixture& fixture) {
    auto counting =
        std::make_unique<testing::CountingSqlDatabase>(fixture.platform().databasesFolder());
    testing::CountingSqlDatabase& sql = *counting;
    fixture.platform().registry().registerPlugin(
        QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(counting));
    return sql;
}

// A page of the catalogue's answer holding ids and titles.
platform::SqlResult catalogueRows(const QList<QPair<qint64, QString>>& titles) {
    platform::SqlResult rows;
    rows.columns = QStringList{QStringLiteral("id"), QStringLiteral("title")};
    for (const auto& [id, title] : titles) {
        const QByteArray text = title.toUtf8();
        rows.appendInteger(id);
        rows.appendText(text.constData(), text.size());
        ++rows.rowCount;
    }
    return rows;
}

} // namespace

class CatalogueSyncTest : public QObject {
    Q_OBJECT

private slots:
    void firstSyncFillsAnEmptyDatabase();
    void contentsAreFetchedOnlyWhenTheCatalogueGrew();
    void mediaListWithoutItems();
    void onlyTheFirstStateReachesListeners();
    void failedStepKeepsWhatItMust_data();
    void failedStepKeepsWhatItMust();
    void refusedRefillKeepsThePreviousCatalogue();
    void everyTitleOfALargeCatalogueIsStored_data();
    void everyTitleOfALargeCatalogueIsStored();
    void failingLaterPageKeepsThePreviousCatalogue();
    void catalogueRowsHoldOnlyWhatTheAnswerCarries();
    void storedRowsAreComparedAPageAtATime_data();
    void storedRowsAreComparedAPageAtATime();
    void aTitleWrittenWhileThePagesAreComparedIsWrittenOver();
    void closeAndScatteredIdsAreComparedAlike();
};

void CatalogueSyncTest::firstSyncFillsAnEmptyDatabase() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    await(bloc.synchronise());
    QCOMPARE(itemRows(), 30);
    QCOMPARE(rowsOf("contents"), 30);
    QVERIFY(rowsOf("author") > 0);
    QCOMPARE(changes.size(), 1);
    QVERIFY(bloc.isSynchronised());

    // The rows written straight from the answers' text read back as the answers' records.
    ApiService api;
    QList<Items> answeredItems = *await(api.getAll()).items;
    QList<Contents> answeredContents = *await(api.getAllContent()).items;
    QList<Items> storedItems =
        library::itemsTable().readAll(onTheFile(QStringLiteral("SELECT * FROM items")));
    QList<Contents> storedContents = await(dao().countContents());
    QCOMPARE(storedItems.size(), answeredItems.size());
    QCOMPARE(storedContents.size(), answeredContents.size());
    const auto byId = [](const auto& first, const auto& second) { return first.id < second.id; };
    std::sort(answeredItems.begin(), answeredItems.end(), byId);
    std::sort(storedItems.begin(), storedItems.end(), byId);
    std::sort(answeredContents.begin(), answeredContents.end(), byId);
    std::sort(storedContents.begin(), storedContents.end(), byId);
    for (qsizetype index = 0; index < answeredItems.size(); ++index) {
        QVERIFY(storedItems[index] == answeredItems[index]);
        QVERIFY(storedContents[index] == answeredContents[index]);
    }
}

void CatalogueSyncTest::contentsAreFetchedOnlyWhenTheCatalogueGrew() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    await(bloc.synchronise());
    fixture.server().clearRequests();
    await(bloc.synchronise());
    QCOMPARE(fixture.requestsTo("/v2/media").size(), 1); // getAll only
    QCOMPARE(fixture.requestsTo("/v2/author").size(), 1);
}

void CatalogueSyncTest::mediaListWithoutItems() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    await(bloc.synchronise());
    fixture.server().clearRequests();
    fixture.server().addFault(
        testing::fault(QStringLiteral("/v2/media"), devserver::FaultKind::NoItems));
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    await(bloc.synchronise());
    QCOMPARE(itemRows(), 0);
    QCOMPARE(rowsOf("contents"), 30);
    QCOMPARE(fixture.requestsTo("/v2/media").size(), 1);
    QCOMPARE(fixture.requestsTo("/v2/author").size(), 1);
    QCOMPARE(changes.size(), 1);
}

void CatalogueSyncTest::onlyTheFirstStateReachesListeners() {
    ServerFixture fixture(20);
    NetworkBloc bloc;
    QSignalSpy states(&bloc, &NetworkBloc::catalogueSynchronised);
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    auto first = bloc.synchronise();
    auto second = bloc.synchronise(); // runs beside the first
    await(std::move(first));
    await(std::move(second));
    // The later of the two may find the catalogue the first one stored.
    const qsizetype afterBoth = changes.size();
    QVERIFY(afterBoth == 1 || afterBoth == 2);

    // An unchanged catalogue writes nothing and announces nothing.
    onTheFile(QStringLiteral("CREATE TRIGGER keep_items BEFORE DELETE ON items BEGIN SELECT "
                             "RAISE(ABORT, 'no write expected'); END"));
    await(bloc.synchronise());
    onTheFile(QStringLiteral("DROP TRIGGER keep_items"));
    QCOMPARE(changes.size(), afterBoth);

    fixture.signInDemo();
    await(bloc.synchronise());
    QCOMPARE(changes.size(), afterBoth + 1);
    QCOMPARE(states.size(), 1);
    QVERIFY(bloc.isSynchronised());
    QVERIFY(!await(dao().getAllBooksPurchasedUpDesc()).isEmpty());
}

void CatalogueSyncTest::failedStepKeepsWhatItMust_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mediaRequest"); // which /v2/media request fails: 0 getAll, 1 contents
    QTest::addColumn<int>("contentsAfter");
    const QString media = QStringLiteral("/v2/media");
    const QString authors = QStringLiteral("/v2/author");
    using devserver::FaultKind;
    // A failing getAll changes nothing (the descriptions were emptied before the run).
    QTest::newRow("getAll refused") << media << int(FaultKind::Status) << 0 << 0;
    QTest::newRow("getAll mistyped") << media << int(FaultKind::WrongTypes) << 0 << 0;
    QTest::newRow("getAll cut") << media << int(FaultKind::MalformedJson) << 0 << 0;
    // Later steps keep the new purchase state; descriptions only once their step succeeded.
    QTest::newRow("contents refused") << media << int(FaultKind::Status) << 1 << 0;
    QTest::newRow("contents mistyped") << media << int(FaultKind::WrongTypes) << 1 << 0;
    QTest::newRow("contents cut") << media << int(FaultKind::MalformedJson) << 1 << 0;
    QTest::newRow("authors refused") << authors << int(FaultKind::Status) << 0 << 30;
    QTest::newRow("authors mistyped") << authors << int(FaultKind::WrongTypes) << 0 << 30;
    QTest::newRow("authors cut") << authors << int(FaultKind::MalformedJson) << 0 << 30;
}

void CatalogueSyncTest::failedStepKeepsWhatItMust() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(int, mediaRequest);
    QFETCH(int, contentsAfter);
    ServerFixture fixture(30);
    NetworkBloc first;
    await(first.synchronise()); // a full library, 30 titles and descriptions
    const auto authorsBefore = rowsOf("author");
    // A signed-in user makes the next list differ in its purchase state.
    fixture.signInDemo();
    await(dao().deleteAllContents()); // the next run fetches the descriptions again

    NetworkBloc bloc;
    QSignalSpy states(&bloc, &NetworkBloc::catalogueSynchronised);
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    if (mediaRequest == 1) {
        // Let getAll through, fail the descriptive list: a fault added while the server
        // records a request applies to that request.
        connect(&fixture.server(), &devserver::DevServer::requestReceived, &bloc,
                [&](const devserver::RecordedRequest& request) {
                    if (request.query.contains(QLatin1String("description")))
                        fixture.server().addFault(
                            testing::fault(path, devserver::FaultKind(kind), 500, 1));
                });
    } else {
        fixture.server().addFault(testing::fault(path, devserver::FaultKind(kind), 500));
    }
    LogCapture log("zelvo.network");
    bloc.getAll();
    QTRY_COMPARE_WITH_TIMEOUT(log.warnings.size(), 1, 10000);
    QVERIFY2(log.warnings.first().contains(QLatin1String("Catalogue synchronisation")),
             qPrintable(log.warnings.first()));
    QCOMPARE(states.size(), 0);
    // A failing getAll writes nothing; a later failure keeps what came before it, and the write
    // names its tables, so the lists show the new purchase state. The failed step wrote nothing.
    if (path == QLatin1String("/v2/media") && mediaRequest == 0) {
        QCOMPARE(changes.size(), 0);
    } else {
        QCOMPARE(changes.size(), 1);
        const auto written = changes.first().first().value<QSet<QString>>();
        QVERIFY(DatabaseChanges::touches(written, {QStringLiteral("Items")}));
        QVERIFY(!DatabaseChanges::touches(written, {QStringLiteral("Author")}));
    }
    QCOMPARE(itemRows(), 30); // never left empty
    QCOMPARE(rowsOf("contents"), contentsAfter);
    QCOMPARE(rowsOf("author"), authorsBefore);
    const bool getAllFailed = path == QLatin1String("/v2/media") && mediaRequest == 0;
    QCOMPARE(purchasedRows() == 0, getAllFailed);
}

void CatalogueSyncTest::refusedRefillKeepsThePreviousCatalogue() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    await(bloc.synchronise());
    fixture.signInDemo();
    // The database refuses the last title of the new list, after the earlier rows went in.
    const qint64 lastId = fixture.server().catalogue().titles().last().id;
    onTheFile(QStringLiteral("CREATE TRIGGER refuse_title BEFORE INSERT ON items WHEN NEW.id = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(lastId));
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    QVERIFY_THROWS_EXCEPTION(platform::SqlError, await(bloc.synchronise()));
    QCOMPARE(itemRows(), 30);     // the previous catalogue, not an empty table
    QCOMPARE(purchasedRows(), 0); // nor half of the new one
    QCOMPARE(changes.size(), 0);
}

void CatalogueSyncTest::everyTitleOfALargeCatalogueIsStored_data() {
    QTest::addColumn<int>("titles");
    QTest::addColumn<QStringList>("offsets"); // of the later pages of each list
    QTest::newRow("10 000 titles") << 10000 << QStringList{QStringLiteral("9999")};
    QTest::newRow("25 000 titles")
        << 25000 << QStringList{QStringLiteral("9999"), QStringLiteral("19998")};
}

void CatalogueSyncTest::everyTitleOfALargeCatalogueIsStored() {
    QFETCH(int, titles);
    QFETCH(QStringList, offsets);
    ServerFixture fixture(titles);
    NetworkBloc bloc;
    await(bloc.synchronise(), std::chrono::minutes(2));
    QCOMPARE(itemRows(), titles);
    QCOMPARE(rowsOf("contents"), titles);
    // Listed: every title joins its description.
    QCOMPARE(
        onTheFile(QStringLiteral(
                      "SELECT count(*) FROM items INNER JOIN contents ON items.id = contents.id"))
            .integer(0, 0),
        titles);
    QCOMPARE(onTheFile(QStringLiteral("SELECT max(id) FROM items")).integer(0, 0),
             fixture.server().catalogue().titles().last().id);

    // The first request of each list as it always was, then one per later page.
    QStringList catalogueOffsets;
    QStringList descriptionOffsets;
    for (const auto& request : fixture.requestsTo(QStringLiteral("/v2/media"))) {
        const QUrlQuery query(request.query);
        QCOMPARE(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("9999"));
        if (!query.hasQueryItem(QStringLiteral("offset"))) {
            QVERIFY2(request.query.startsWith(QStringLiteral("limit=9999&fields=")),
                     qPrintable(request.query));
            continue;
        }
        QStringList& offsetsOfList = request.query.contains(QLatin1String("description"))
                                         ? descriptionOffsets
                                         : catalogueOffsets;
        offsetsOfList << query.queryItemValue(QStringLiteral("offset"));
    }
    catalogueOffsets.sort();
    descriptionOffsets.sort();
    offsets.sort();
    QCOMPARE(catalogueOffsets, offsets);
    QCOMPARE(descriptionOffsets, offsets);
}

void CatalogueSyncTest::failingLaterPageKeepsThePreviousCatalogue() {
    ServerFixture fixture(10000);
    NetworkBloc first;
    await(first.synchronise(), std::chrono::minutes(2));
    fixture.signInDemo(); // the next list differs in its purchase state
    NetworkBloc bloc;
    connect(&fixture.server(), &devserver::DevServer::requestReceived, &bloc,
            [&](const devserver::RecordedRequest& request) {
                if (request.query.contains(QLatin1String("offset=")))
                    fixture.server().addFault(testing::fault(QStringLiteral("/v2/media"),
                                                             devserver::FaultKind::Status, 500, 1));
            });
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    QVERIFY_THROWS_EXCEPTION(TransportError, await(bloc.synchronise(), std::chrono::minutes(2)));
    QCOMPARE(itemRows(), 10000);
    QCOMPARE(purchasedRows(), 0); // the old catalogue, not the first page of the new one
    QCOMPARE(changes.size(), 0);
}

// The catalogue's rows keep only the columns its answer carries; a stored value in any other
// column still counts as a change, and the rows are written anew without it.
void CatalogueSyncTest::catalogueRowsHoldOnlyWhatTheAnswerCarries() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    await(bloc.synchronise());
    ApiService api;
    const QList<platform::SqlResult> pages = await(api.getAllRows());
    QCOMPARE(pages.size(), 1);
    const platform::SqlResult& page = pages.first();
    QVERIFY(page.columns.size() < library::itemsTable().columnNames().size());
    QVERIFY(page.columns.contains(QStringLiteral("purchased")));
    for (qsizetype column = 0; column < page.columns.size(); ++column) {
        qsizetype held = 0;
        for (qsizetype row = 0; row < page.rowCount; ++row)
            held += page.isNull(row, column) ? 0 : 1;
        QVERIFY2(held > 0, qPrintable(page.columns[column]));
    }

    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    await(bloc.synchronise());
    QCOMPARE(changes.size(), 0);
    onTheFile(QStringLiteral("UPDATE items SET thumb = 'kept' WHERE id = (SELECT min(id) FROM "
                             "items)"));
    await(bloc.synchronise());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(countItems(QStringLiteral("WHERE thumb IS NOT NULL")), 0);
    QCOMPARE(itemRows(), 30);
}

// Each page of the catalogue is compared with the stored rows of its ids: the stored catalogue
// is never read whole beside the fetched one, and a difference in any page
// (a value, a title added or gone, a value the answer does not carry) still writes the whole
// catalogue anew. A comparison that cannot read its rows falls back to reading the whole.
void CatalogueSyncTest::storedRowsAreComparedAPageAtATime_data() {
    QTest::addColumn<int>("titles");     // 10 000 titles come in two pages, 30 in one
    QTest::addColumn<QString>("change"); // made to the stored catalogue before the second run
    QTest::addColumn<bool>("readsFail"); // the reads of a page's stored rows fail
    QTest::addColumn<bool>("written");
    const QString last = QStringLiteral("(SELECT max(id) FROM items)");
    const QString price =
        QStringLiteral("UPDATE items SET pricesum = pricesum + 1 WHERE id = %1").arg(last);
    QTest::newRow("unchanged, two pages") << 10000 << QString() << false << false;
    QTest::newRow("unchanged") << 30 << QString() << false << false;
    QTest::newRow("a price") << 30 << price << false << true;
    QTest::newRow("a title the server no longer lists")
        << 30 << QStringLiteral("INSERT INTO items (id, title) VALUES (987654321, 'gone')") << false
        << true;
    QTest::newRow("a title missing")
        << 30 << QStringLiteral("DELETE FROM items WHERE id = %1").arg(last) << false << true;
    QTest::newRow("a value the answer does not carry")
        << 30 << QStringLiteral("UPDATE items SET thumb = 'kept' WHERE id = %1").arg(last) << false
        << true;
    QTest::newRow("unchanged, page reads failing") << 30 << QString() << true << false;
    QTest::newRow("a price, page reads failing") << 30 << price << true << true;
}

void CatalogueSyncTest::storedRowsAreComparedAPageAtATime() {
    QFETCH(int, titles);
    QFETCH(QString, change);
    QFETCH(bool, readsFail);
    QFETCH(bool, written);
    ServerFixture fixture(titles);
    testing::CountingSqlDatabase& sql = countStatements(fixture);
    NetworkBloc bloc;
    await(bloc.synchronise(), std::chrono::minutes(2));
    const QStringList answered = storedCatalogue();
    QCOMPARE(answered.size(), titles);
    if (!change.isEmpty())
        onTheFile(change);
    const QString pageRead = QStringLiteral("FROM items WHERE id ");
    if (readsFail)
        sql.refused = pageRead;
    sql.statements.clear();
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    LogCapture log("zelvo.library");
    await(bloc.synchronise(), std::chrono::minutes(2));

    QCOMPARE(changes.size(), written ? 1 : 0);
    QCOMPARE(storedCatalogue(), answered);
    const int pages = titles > 9999 ? 2 : 1;
    QCOMPARE(sql.countContaining(pageRead), pages);
    QCOMPARE(log.warnings.size(), readsFail ? pages : 0);
    // Read whole only to fall back (the catalogue is counted when every page was found stored).
    const qsizetype wholeReads =
        std::count_if(sql.statements.cbegin(), sql.statements.cend(), [](const QString& text) {
            return text.startsWith(QLatin1String("SELECT")) && text.endsWith(" FROM items") &&
                   !text.contains(QLatin1String("count("));
        });
    QCOMPARE(wholeReads, readsFail ? 1 : 0);
}

// A write to the catalogue table after some of its rows were compared makes the comparison void:
// the refill compares the whole catalogue again, and writes the server's answer over it.
void CatalogueSyncTest::aTitleWrittenWhileThePagesAreComparedIsWrittenOver() {
    ServerFixture fixture(1);
    testing::CountingSqlDatabase& sql = countStatements(fixture);
    const auto refill = [&] {
        CatalogueRefill catalogue;
        catalogue.items = {catalogueRows({{1, QStringLiteral("бир")}, {2, QStringLiteral("икки")}}),
                           catalogueRows({{3, QStringLiteral("уч")}, {4, QStringLiteral("тўрт")}})};
        return await(dao().refillCatalogue(std::move(catalogue)));
    };
    QVERIFY(refill());
    const QStringList answered = storedCatalogue();

    // Once the first page was compared and found stored as it is, the second page's read comes;
    // just before it, a title of the first page is written through the library.
    const QString secondPageRead = QStringLiteral("FROM items WHERE id BETWEEN 3 AND 4");
    std::optional<QCoro::Task<>> writing;
    sql.beforeStatement = [&](const QString& statement) {
        if (writing || !statement.contains(secondPageRead))
            return;
        Items rewritten;
        rewritten.id = 1;
        rewritten.title = QStringLiteral("written meanwhile");
        writing.emplace(dao().inse(rewritten));
    };
    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    QVERIFY(refill());
    QVERIFY(writing);
    await(std::move(*writing));
    QCOMPARE(changes.size(), 2); // the title, then the catalogue written over it
    QCOMPARE(storedCatalogue(), answered);
}

// A page of ids close together is read as its range, one of scattered ids id by id; either way
// only a page that is stored exactly as it is writes nothing.
void CatalogueSyncTest::closeAndScatteredIdsAreComparedAlike() {
    ServerFixture fixture(1);
    testing::CountingSqlDatabase& sql = countStatements(fixture);
    const auto refill = [&](QList<QPair<qint64, QString>> scattered) {
        CatalogueRefill catalogue;
        catalogue.items = {catalogueRows({{1, QStringLiteral("бир")},
                                          {2, QStringLiteral("икки")},
                                          {4, QStringLiteral("тўрт")}}),
                           catalogueRows(scattered)};
        return await(dao().refillCatalogue(std::move(catalogue)));
    };
    const QList<QPair<qint64, QString>> scattered{{100, QStringLiteral("юз")},
                                                  {5000, QStringLiteral("беш минг")},
                                                  {90000, QStringLiteral("тўқсон минг")}};
    QVERIFY(refill(scattered));
    sql.statements.clear();
    QVERIFY(!refill(scattered));
    QCOMPARE(sql.countContaining(QStringLiteral("FROM items WHERE id BETWEEN 1 AND 4")), 1);
    QCOMPARE(sql.countContaining(QStringLiteral("FROM items WHERE id IN (100,5000,90000)")), 1);

    QList<QPair<qint64, QString>> renamed = scattered;
    renamed[1].second = QStringLiteral("бошқа");
    QVERIFY(refill(renamed));
    QCOMPARE(countItems(QStringLiteral("WHERE title = 'бошқа'")), 1);
    QVERIFY(!refill(renamed));
    QVERIFY(refill(renamed.mid(0, 2))); // a title no longer listed
    QCOMPARE(itemRows(), 5);
    // A stored title between close ids that the page does not list.
    onTheFile(QStringLiteral("INSERT INTO items (id, title) VALUES (3, 'уч')"));
    QVERIFY(refill(renamed.mid(0, 2)));
    QCOMPARE(itemRows(), 5);
}

QTEST_GUILESS_MAIN(CatalogueSyncTest)
#include "tst_catalogue_sync.moc"
