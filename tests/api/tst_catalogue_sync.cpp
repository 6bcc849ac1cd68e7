#include "AwaitTask.h"
#include "ServerFixture.h"
#include "library/BooksDao.h"
#include "library/ChangeNotifier.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "network/TransportError.h"
#include "platform/SqlDatabasePlugin.h"
#include "records/ParseError.h"

#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using testing::await;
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

// Counts in the Items table, read straight from the file (the list queries join other tables).
qint64 countItems(const QString& where = QString()) {
    dao();
    auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
    const QString path = await(sql.databasesPath()) + QStringLiteral("/bookV7.db");
    const int handle = await(sql.open(path));
    return await(sql.execute(handle, QStringLiteral("SELECT count(*) FROM items ") + where))
        .integer(0, 0);
}

qint64 itemRows() {
    return countItems();
}

qint64 purchasedRows() {
    return countItems(QStringLiteral("WHERE purchased = 1"));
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
};

void CatalogueSyncTest::firstSyncFillsAnEmptyDatabase() {
    ServerFixture fixture(30);
    NetworkBloc bloc;
    QSignalSpy changes(&DbSingleton::instance().changes(), &ChangeNotifier::changed);
    await(bloc.synchronise());
    QCOMPARE(itemRows(), 30);
    QCOMPARE(rowsOf("contents"), 30);
    QVERIFY(rowsOf("author") > 0);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(bloc.state().model->items->size(), 30);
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
    QSignalSpy changes(&DbSingleton::instance().changes(), &ChangeNotifier::changed);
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
    QSignalSpy states(&bloc, &NetworkBloc::stateChanged);
    QSignalSpy changes(&DbSingleton::instance().changes(), &ChangeNotifier::changed);
    bloc.add(GetAll());
    bloc.add(GetAll()); // runs beside the first
    QTRY_COMPARE(changes.size(), 2);
    fixture.signInDemo();
    await(bloc.synchronise());
    QCOMPARE(changes.size(), 3);
    QCOMPARE(states.size(), 1);
    QVERIFY(!await(dao().getAllBooksPurchasedUpDesc()).isEmpty());
}

void CatalogueSyncTest::failedStepKeepsWhatItMust_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mediaRequest"); // which /v2/media request fails: 0 getAll, 1 contents
    QTest::newRow("getAll refused")
        << QStringLiteral("/v2/media") << int(devserver::FaultKind::Status) << 0;
    QTest::newRow("getAll mistyped")
        << QStringLiteral("/v2/media") << int(devserver::FaultKind::WrongTypes) << 0;
    QTest::newRow("getAll cut") << QStringLiteral("/v2/media")
                                << int(devserver::FaultKind::MalformedJson) << 0;
    QTest::newRow("contents mistyped")
        << QStringLiteral("/v2/media") << int(devserver::FaultKind::WrongTypes) << 1;
    QTest::newRow("authors refused")
        << QStringLiteral("/v2/author") << int(devserver::FaultKind::Status) << 0;
    QTest::newRow("authors mistyped")
        << QStringLiteral("/v2/author") << int(devserver::FaultKind::WrongTypes) << 0;
}

void CatalogueSyncTest::failedStepKeepsWhatItMust() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(int, mediaRequest);
    ServerFixture fixture(30);
    NetworkBloc first;
    await(first.synchronise()); // a full library, 30 titles and descriptions
    const auto authorsBefore = rowsOf("author");
    // Grow the catalogue's purchase state for a signed-in user so a new list differs.
    fixture.signInDemo();
    await(dao().deleteAllContents()); // the next run fetches the descriptions again

    NetworkBloc bloc;
    QSignalSpy states(&bloc, &NetworkBloc::stateChanged);
    QSignalSpy changes(&DbSingleton::instance().changes(), &ChangeNotifier::changed);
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
    bool failed = false;
    try {
        await(bloc.synchronise());
    } catch (const TransportError&) {
        failed = true;
    } catch (const ParseError&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(states.size(), 0);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(itemRows(), 30); // never left empty
    QCOMPARE(rowsOf("author"), authorsBefore);
    // Only a failing getAll leaves the signed-out purchase state; later steps keep the new one.
    const bool getAllFailed = path == QLatin1String("/v2/media") && mediaRequest == 0;
    QCOMPARE(purchasedRows() == 0, getAllFailed);
}

QTEST_GUILESS_MAIN(CatalogueSyncTest)
#include "tst_catalogue_sync.moc"
