#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "library/BackgroundDecoding.h"
#include "library/LibraryTables.h"
#include "platform/SqlDatabasePlugin.h"

#include <QTest>

using namespace zelvo;
using platform::SqlResult;

// Results of many rows: their values kept whole across storage chunks, and read into records.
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

    // A long list of titles keeps a text that repeats down a column (a language, an author)
    // once, whether read in one go or in slices, and every record still reads what was stored.
    void listedRecordsShareRepeatedTexts() {
        testing::TestPlatform platform;
        auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
        const int db = testing::await(sql.open(platform.databasesFolder() + "/titles.db"));
        testing::await(sql.execute(db, "CREATE TABLE items (id INTEGER, lang TEXT, title TEXT, "
                                       "author TEXT, volume TEXT)"));
        const QStringList languages{"uz", "ru", "qq"};
        const QStringList authors{"Абдулла Қодирий", "", "Чўлпон", "Ойбек"};
        const auto authorOf = [&](int n) {
            return n % 5 == 4 ? QVariant() : QVariant(authors[n % 5 % authors.size()]);
        };
        QList<platform::SqlStatement> inserts;
        for (int n = 0; n < 3000; ++n)
            inserts.append({"INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5)",
                            {n, languages[n % 3], QStringLiteral("Китоб %1").arg(n), authorOf(n),
                             QStringLiteral("%1 бет").arg(n)}});
        testing::await(sql.batch(db, inserts));
        const SqlResult result = testing::await(sql.execute(db, "SELECT * FROM items ORDER BY id"));

        const auto& table = library::itemsTable();
        QList<Items> inSlices(result.rowCount);
        table.readRowsInto(result, 0, 1000, inSlices.data());
        table.readRowsInto(result, 1000, result.rowCount, inSlices.data() + 1000);
        for (const QList<Items>& records : {table.readAll(result), inSlices}) {
            QCOMPARE(records.size(), 3000);
            for (int n = 0; n < 3000; ++n) {
                const Items& record = records[n];
                QCOMPARE(record.id.value_or(-1), qint64(n));
                QCOMPARE(record.lang.value_or(QString()), languages[n % 3]);
                QCOMPARE(record.title.value_or(QString()), QStringLiteral("Китоб %1").arg(n));
                QCOMPARE(record.volume.value_or(QString()), QStringLiteral("%1 бет").arg(n));
                const QVariant author = authorOf(n);
                QCOMPARE(record.author.has_value(), !author.isNull());
                if (record.author)
                    QCOMPARE(*record.author, author.toString());
            }
            // Read in the same slice, equal values are one string; distinct ones stay apart.
            QCOMPARE(records[1003].lang->constData(), records[2998].lang->constData());
            QCOMPARE(records[1003].author->constData(), records[2998].author->constData());
            QVERIFY(records[1003].title->constData() != records[2998].title->constData());
        }
    }

    // A long list decoded in slices on the pool keeps no room beyond its records: it is held as
    // long as its page shows it.
    void aListDecodedInSlicesHoldsOnlyItsRecords() {
        testing::TestPlatform platform;
        SqlResult rows;
        rows.columns = QStringList{"id", "title"};
        for (int n = 0; n < 9000; ++n) {
            const QByteArray title = QStringLiteral("Китоб %1").arg(n).toUtf8();
            rows.appendInteger(n);
            rows.appendText(title.constData(), title.size());
            ++rows.rowCount;
        }
        const QList<Items> records =
            testing::await(decodeInBackground(std::move(rows), library::itemsTable()));
        QCOMPARE(records.size(), 9000);
        QCOMPARE(records.capacity(), records.size());
        QCOMPARE(records[8999].id, 8999);
        QCOMPARE(records[8999].title, QStringLiteral("Китоб 8999"));
    }
};

QTEST_GUILESS_MAIN(TestSqlResults)
#include "tst_sql_results.moc"
