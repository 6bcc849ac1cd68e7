#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"

#include <QTest>

using namespace zelvo;
using platform::SqlResult;

// Results large enough to spread their text over several storage chunks.
class TestSqlResults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void largeResultsKeepEveryValue() {
        testing::TestPlatform platform;
        auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
        const int db = testing::await(sql.open(platform.databasesFolder() + "/large.db"));
        testing::await(sql.execute(db, "CREATE TABLE t (n INTEGER, r REAL, s TEXT, b BLOB)"));
        const auto textOf = [](int n) {
            return QStringLiteral("Ўзбек %1 ").arg(n).repeated(n % 1000 == 0 ? 100000 : 60);
        };
        QList<platform::SqlStatement> inserts;
        for (int n = 0; n < 3000; ++n)
            inserts.append(
                {"INSERT INTO t VALUES (?1, ?2, ?3, ?4)",
                 {n, n + 0.5, textOf(n), n % 2 ? QVariant(QByteArray(n, 'x')) : QVariant()}});
        inserts.append(platform::SqlStatement{"INSERT INTO t VALUES (NULL, NULL, '', X'')", {}});
        testing::await(sql.batch(db, inserts));

        const SqlResult result = testing::await(sql.execute(db, "SELECT * FROM t ORDER BY rowid"));
        QCOMPARE(result.rowCount, 3001);
        for (int n = 0; n < 3000; ++n) {
            QCOMPARE(result.integer(n, 0), n);
            QCOMPARE(result.real(n, 1), n + 0.5);
            QCOMPARE(result.text(n, 2), textOf(n));
            if (n % 2)
                QCOMPARE(result.at(n, 3).toByteArray(), QByteArray(n, 'x'));
            else
                QVERIFY(result.isNull(n, 3));
        }
        QVERIFY(result.isNull(3000, 0));
        QCOMPARE(result.type(3000, 2), SqlResult::Type::Text);
        QCOMPARE(result.text(3000, 2), QString(""));
        QCOMPARE(result.at(3000, 2).typeId(), QMetaType::QString);
        QCOMPARE(result.type(3000, 3), SqlResult::Type::Blob);
    }
};

QTEST_GUILESS_MAIN(TestSqlResults)
#include "tst_sql_results.moc"
