#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

#include <QCoroTask>
#include <QTest>
#include <QThread>

using namespace zelvo;
using platform::SqlDatabasePlugin;

class TestSqlDatabase : public QObject {
    Q_OBJECT

    SqlDatabasePlugin& sql() { return requirePlugin<SqlDatabasePlugin>(); }

    int openFresh(testing::TestPlatform& platform, const QString& name) {
        return testing::await(sql().open(platform.databasesFolder() + QLatin1Char('/') + name));
    }

private Q_SLOTS:
    void opensTheSameFileOnce() {
        testing::TestPlatform platform;
        const QString path = platform.databasesFolder() + QStringLiteral("/a.db");
        auto first = sql().open(path);
        auto second = sql().open(path);
        QCOMPARE(testing::await(std::move(first)), testing::await(std::move(second)));
    }

    void databasesFolderIsTheSameOnEveryCall() {
        testing::TestPlatform platform;
        const QString first = testing::await(sql().databasesPath());
        QCOMPARE(first, platform.databasesFolder());
        QCOMPARE(testing::await(sql().databasesPath()), first);
    }

    void runsUnawaitedOperationsInIssueOrder() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "order.db");
        testing::await(sql().execute(db, QStringLiteral("CREATE TABLE t (n INTEGER)")));
        // Issue a delete and many inserts without waiting; the read after them sees them all.
        {
            auto ignoredDelete = sql().execute(db, QStringLiteral("DELETE FROM t"));
            for (int n = 0; n < 200; ++n)
                auto ignoredInsert =
                    sql().execute(db, QStringLiteral("INSERT INTO t VALUES (?1)"), {n});
        }
        const auto result =
            testing::await(sql().execute(db, QStringLiteral("SELECT n FROM t ORDER BY rowid")));
        QCOMPARE(result.rowCount, 200);
        for (int n = 0; n < 200; ++n)
            QCOMPARE(result.at(n, 0).toInt(), n);
    }

    void keepsDuplicateColumnsAndTypes() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "types.db");
        testing::await(
            sql().batch(db, {{QStringLiteral("CREATE TABLE a (id INTEGER, name TEXT)"), {}},
                             {QStringLiteral("CREATE TABLE b (id INTEGER, price REAL)"), {}},
                             {QStringLiteral("INSERT INTO a VALUES (1, 'Ўзбек')"), {}}}));
        const auto result = testing::await(
            sql().execute(db, QStringLiteral("SELECT * FROM a LEFT JOIN b ON a.id = b.id")));
        QCOMPARE(result.columns, QStringList({"id", "name", "id", "price"}));
        QCOMPARE(result.lastColumnIndex(QStringLiteral("id")), 2);
        QCOMPARE(result.at(0, 0).typeId(), QMetaType::LongLong);
        QCOMPARE(result.at(0, 1).toString(), QStringLiteral("Ўзбек"));
        QVERIFY(result.at(0, 2).isNull());
    }

    void failedBatchLeavesNothingAndReportsTheError() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "batch.db");
        testing::await(sql().execute(db, QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY)")));
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError, testing::await(sql().batch(
                                    db, {{QStringLiteral("INSERT INTO t VALUES (1)"), {}},
                                         {QStringLiteral("INSERT INTO nowhere VALUES (2)"), {}}})));
        const auto result =
            testing::await(sql().execute(db, QStringLiteral("SELECT count(*) FROM t")));
        QCOMPARE(result.at(0, 0).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(sql().execute(
                                                         db, QStringLiteral("SELEC nonsense"))));
    }

    void resultsResumeOnTheCallingThread() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "thread.db");
        QThread* resumedOn = nullptr;
        auto check = [&]() -> QCoro::Task<> {
            co_await sql().execute(db, QStringLiteral("SELECT 1"));
            resumedOn = QThread::currentThread();
        };
        testing::await(check());
        QCOMPARE(resumedOn, QThread::currentThread());
    }

    void closedDatabaseFails() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "closed.db");
        testing::await(sql().close(db));
        QVERIFY_THROWS_EXCEPTION(platform::SqlError,
                                 testing::await(sql().execute(db, QStringLiteral("SELECT 1"))));
    }

    void unopenableFileFails() {
        testing::TestPlatform platform;
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(sql().open(QStringLiteral("/proc/no-such-folder/x.db"))));
    }
};

QTEST_GUILESS_MAIN(TestSqlDatabase)
#include "tst_sql_database.moc"
