/*
 * Tests of the SQL database plugin: opening and sharing files, running unawaited calls in order,
 * the shape of results, batches that roll back as a whole, error kinds, defensive opening of
 * downloaded book files, and the reports of read tables, written tables and changed rows that each
 * result carries. Most tests build a TestPlatform, open a file under its databases folder through
 * the plugin from the registry, and drive each task to its end with testing::await. A SqlError
 * from an awaited task reaches the test as an exception, which is how QVERIFY_THROWS_EXCEPTION
 * checks failures. Two tests drive a sqlite::SqliteConnection directly in a QTemporaryDir instead
 * of going through the plugin.
 */
#include "AwaitTask.h"
#include "SqliteConnection.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace zelvo;
using platform::SqlDatabasePlugin;
using OpenMode = SqlDatabasePlugin::OpenMode;
using TableSet = QSet<QString>;

// QTest runs each private slot as one test, and each slot ending in _data supplies the rows for
// the slot of the same name.
class TestSqlDatabase : public QObject {
    Q_OBJECT

    SqlDatabasePlugin& sql() { return requirePlugin<SqlDatabasePlugin>(); }

    // The service for downloaded book files.
    static SqlDatabasePlugin& booksService(testing::TestPlatform& platform) {
        // The books service is a second plugin instance, found by its name in the platform's
        // registry; qobject_cast gives null if that plugin is not a SqlDatabasePlugin.
        return *qobject_cast<SqlDatabasePlugin*>(
            platform.registry().plugin(QString::fromLatin1(SqlDatabasePlugin::booksPluginName)));
    }

    int openFresh(testing::TestPlatform& platform, const QString& name) {
        // Returns the integer handle that the later execute, batch and close calls take as db.
        return testing::await(sql().open(platform.databasesFolder() + QLatin1Char('/') + name));
    }

private Q_SLOTS:
    // A long read leaves its pages to the system's file cache at once; a short one keeps them
    // for the next query.
    void aLongReadGivesItsCachedPagesBack() {
        // The connection is opened directly, so the cache can be measured without the plugin in
        // between.
        QTemporaryDir folder;
        sqlite::SqliteConnection connection(folder.filePath("pages.db"));
        connection.execute("CREATE TABLE t (n INTEGER, s TEXT)");
        QList<platform::SqlStatement> inserts;
        for (int n = 0; n < 6000; ++n)
            inserts.append(
                {"INSERT INTO t VALUES (?1, ?2)", {n, QString(400, QChar('a' + n % 26))}});
        connection.batch(inserts);
        QCOMPARE(connection.execute("SELECT * FROM t WHERE n < 100").rowCount, 100);
        // Only 100 rows come back, but n has no index, so the filter reads every page of the table
        // and more than 1 MiB of them stays cached.
        QVERIFY2(connection.cachedBytes() > 1024 * 1024, "the scan's pages stay cached");
        QCOMPARE(connection.execute("SELECT * FROM t").rowCount, 6000);
        // On failure the message prints the cached byte count actually left.
        QVERIFY2(connection.cachedBytes() < 256 * 1024,
                 qPrintable(QString::number(connection.cachedBytes())));
    }

    void opensTheSameFileOnce() {
        testing::TestPlatform platform;
        const QString path = platform.databasesFolder() + QStringLiteral("/a.db");
        // Both opens are issued before either is awaited, so the check covers two opens of one
        // path in flight at the same time.
        auto first = sql().open(path);
        auto second = sql().open(path);
        // The same handle from both shows that the two opens share one connection.
        QCOMPARE(testing::await(std::move(first)), testing::await(std::move(second)));
    }

    void databasesFolderIsTheSameOnEveryCall() {
        testing::TestPlatform platform;
        const QString first = testing::await(sql().databasesPath());
        // The path the plugin reports is the folder that the test platform set up.
        QCOMPARE(first, platform.databasesFolder());
        QCOMPARE(testing::await(sql().databasesPath()), first);
    }

    void runsUnawaitedOperationsInIssueOrder() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "order.db");
        testing::await(sql().execute(db, QStringLiteral("CREATE TABLE t (n INTEGER)")));
        // Issue a delete and many inserts without waiting; the read after them sees them all.
        {
            // The delete and the 200 inserts are tasks that are created and dropped without being
            // awaited; they still have to run, and in the order they were issued.
            auto ignoredDelete = sql().execute(db, QStringLiteral("DELETE FROM t"));
            for (int n = 0; n < 200; ++n)
                auto ignoredInsert =
                    sql().execute(db, QStringLiteral("INSERT INTO t VALUES (?1)"), {n});
        }
        // Ordering by rowid gives the insert order, so the values 0 to 199 at positions 0 to 199
        // show that the inserts ran in issue order, all after the delete.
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
        // Both id columns are kept, in select order, and neither is renamed.
        QCOMPARE(result.columns, QStringList({"id", "name", "id", "price"}));
        // With a duplicated name, lastColumnIndex gives the later column, b.id at index 2, not
        // a.id at index 0.
        QCOMPARE(result.lastColumnIndex(QStringLiteral("id")), 2);
        // An INTEGER column comes back as a 64-bit LongLong.
        QCOMPARE(result.at(0, 0).typeId(), QMetaType::LongLong);
        QCOMPARE(result.at(0, 1).toString(), QStringLiteral("Ўзбек"));
        QVERIFY(result.at(0, 2).isNull());
    }

    // A list that names columns it does not read gets neither them nor the shadowed columns of
    // a join, and the last column of each name keeps its value, also when it is NULL.
    void leavesOutUnreadAndShadowedColumns() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "unread.db");
        testing::await(sql().batch(
            db, {{QStringLiteral("CREATE TABLE a (id INTEGER, title TEXT, about TEXT)"), {}},
                 {QStringLiteral("CREATE TABLE b (id INTEGER, title TEXT, price TEXT)"), {}},
                 {QStringLiteral("INSERT INTO a VALUES (1, 'old', 'long text')"), {}},
                 {QStringLiteral("INSERT INTO a VALUES (2, 'kept', 'long text')"), {}},
                 {QStringLiteral("INSERT INTO b VALUES (1, 'new', '900')"), {}}}));
        // The empty third argument binds nothing; the fourth names "about" as a column that is not
        // read.
        const auto result = testing::await(sql().execute(
            db, QStringLiteral("SELECT * FROM a LEFT JOIN b ON a.id = b.id ORDER BY a.id"), {},
            {QStringLiteral("about")}));
        // Of the join's columns id, title, about, id, title, price, the first id and title are
        // shadowed by b's and "about" is unread, which leaves b.id, b.title and price.
        QCOMPARE(result.columns, QStringList({"id", "title", "price"}));
        QCOMPARE(result.rowCount, 2);
        // Row 0 is a.id 1, which matches b's only row, so title and price come from b.
        QCOMPARE(result.at(0, 1).toString(), QStringLiteral("new"));
        QCOMPARE(result.at(0, 2).toString(), QStringLiteral("900"));
        // Row 1 is a.id 2 with no match in b: the surviving id and title are b's NULLs, although
        // a.title holds 'kept'.
        QVERIFY(result.isNull(1, 0));
        QVERIFY(result.isNull(1, 1));
    }

    void failedBatchLeavesNothingAndReportsTheError() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "batch.db");
        testing::await(sql().execute(db, QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY)")));
        // The first insert succeeds and the second fails because table nowhere does not exist.
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError, testing::await(sql().batch(
                                    db, {{QStringLiteral("INSERT INTO t VALUES (1)"), {}},
                                         {QStringLiteral("INSERT INTO nowhere VALUES (2)"), {}}})));
        const auto result =
            testing::await(sql().execute(db, QStringLiteral("SELECT count(*) FROM t")));
        // A count of 0 shows that the first insert was undone together with the failing one.
        QCOMPARE(result.at(0, 0).toInt(), 0);
        // A syntax error in a single execute is also reported as a SqlError.
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(sql().execute(
                                                         db, QStringLiteral("SELEC nonsense"))));
    }

    // Rows written from their UTF-8 bytes store what the same values given as arguments store:
    // text beyond the Basic Multilingual Plane, quotes, an empty text (not NULL), NULL and
    // integers; a failing row rolls back the rows before it with the rest of the batch.
    void rowsStoreWhatArgumentsStore() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "rows.db");
        const QString schema = QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, t TEXT)");
        testing::await(sql().batch(db, {{schema.arg(QStringLiteral("byArguments")), {}},
                                        {schema.arg(QStringLiteral("byRows")), {}}}));
        // The four values are text with a character beyond the Basic Multilingual Plane, quotes
        // and a backslash; an empty string; a null QVariant; and a 3-byte string with an embedded
        // NUL.
        const QList<QVariant> texts{QStringLiteral("Кўнгил \U0001F600 \"a\" 'b' \\"), QString(""),
                                    QVariant(), QString::fromUtf8("a\0b", 3)};
        // The hand-built result is the source of rows for the second insert, with columns id and
        // t.
        platform::SqlResult rows;
        rows.columns = {QStringLiteral("id"), QStringLiteral("t")};
        QList<platform::SqlStatement> byArguments;
        for (qsizetype index = 0; index < texts.size(); ++index) {
            byArguments.append(
                {QStringLiteral("INSERT INTO byArguments VALUES (?1, ?2)"), {index, texts[index]}});
            // Each row starts as all NULL; the null value only gets its id set, so its t stays
            // NULL.
            rows.appendNullRow();
            rows.setInteger(index, 0, index);
            if (!texts[index].isNull())
                rows.setText(index, 1, texts[index].toString().toUtf8());
        }
        testing::await(sql().batch(db, byArguments));
        testing::await(
            sql().batch(db, {{QStringLiteral("INSERT INTO byRows VALUES (?1, ?2)"), {}, rows}}));
        // typeof and hex show the stored type and bytes, so a lost NUL or an altered code point
        // changes the result even when the text looks the same.
        const QString read = QStringLiteral("SELECT id, t, typeof(t), hex(t) FROM %1 ORDER BY id");
        const auto expected =
            testing::await(sql().execute(db, read.arg(QStringLiteral("byArguments"))));
        const auto stored = testing::await(sql().execute(db, read.arg(QStringLiteral("byRows"))));
        QCOMPARE(stored.rowCount, texts.size());
        for (qsizetype row = 0; row < texts.size(); ++row) {
            for (qsizetype column = 0; column < 4; ++column)
                QCOMPARE(stored.at(row, column), expected.at(row, column));
        }
        // Row 1 is the empty string, stored as text.
        QCOMPARE(stored.at(1, 2).toString(), QStringLiteral("text"));
        // Row 2 is the null value, stored as NULL.
        QCOMPARE(stored.at(2, 2).toString(), QStringLiteral("null"));

        platform::SqlResult clashing = rows; // the same ids again: the primary key refuses them
        // The delete empties the table and the first insert fills it again; the second insert
        // repeats the same ids and breaks the primary key, which fails the whole batch.
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(sql().batch(
                db, {{QStringLiteral("DELETE FROM byArguments"), {}},
                     {QStringLiteral("INSERT INTO byArguments VALUES (?1, ?2)"), {}, rows},
                     {QStringLiteral("INSERT INTO byArguments VALUES (?1, ?2)"), {}, clashing}})));
        const auto kept =
            testing::await(sql().execute(db, read.arg(QStringLiteral("byArguments"))));
        // Four rows remain; had the delete been kept without its inserts, the count would be 0.
        QCOMPARE(kept.rowCount, texts.size());
    }

    void resultsResumeOnTheCallingThread() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "thread.db");
        QThread* resumedOn = nullptr;
        auto check = [&]() -> QCoro::Task<> {
            co_await sql().execute(db, QStringLiteral("SELECT 1"));
            // Records the thread the coroutine resumes on after the query, for comparison with the
            // test's own thread.
            resumedOn = QThread::currentThread();
        };
        testing::await(check());
        QCOMPARE(resumedOn, QThread::currentThread());
    }

    void closedDatabaseFails() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "closed.db");
        testing::await(sql().close(db));
        // The handle is no longer valid after close, and using it gives a SqlError.
        QVERIFY_THROWS_EXCEPTION(platform::SqlError,
                                 testing::await(sql().execute(db, QStringLiteral("SELECT 1"))));
    }

    void fileThatMustExistIsNotCreated() {
        testing::TestPlatform platform;
        // The missing folder makes the open need both a folder and a file that do not exist.
        const QString path = platform.databasesFolder() + QStringLiteral("/missing/book.db");
        QVERIFY_THROWS_EXCEPTION(platform::SqlError,
                                 testing::await(sql().open(path, OpenMode::MustExist)));
        QVERIFY(!QFile::exists(path));
        // Neither the file nor its parent folder is created by a failed open in MustExist mode.
        QVERIFY(!QFile::exists(QFileInfo(path).absolutePath()));
    }

    void damagedFilesFailWithAnError_data() {
        QTest::addColumn<int>("keptBytes");
        QTest::addColumn<QByteArray>("replacement");
        // A negative keptBytes divides the size: -3 keeps the first third of the file.
        QTest::newRow("truncated to a third") << -3 << QByteArray();
        QTest::newRow("truncated inside the first page") << 1000 << QByteArray();
        // keptBytes is not used here; the whole file is replaced by 8192 'x' bytes.
        QTest::newRow("not a database") << 0 << QByteArray(8192, 'x');
    }

    // Downloaded book files are opened without a memory map and defensively: a file cut short
    // while downloading gives an error, not a crash.
    void damagedFilesFailWithAnError() {
        QFETCH(int, keptBytes);
        QFETCH(QByteArray, replacement);
        testing::TestPlatform platform;
        const QString path = platform.databasesFolder() + QStringLiteral("/book.db");
        const int writer = openFresh(platform, "book.db");
        QList<platform::SqlStatement> rows{
            {QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"), {}}};
        // 2000 rows of 200 characters make about 400 KB, so cutting the file to a third ends it in
        // the middle of the table's pages.
        for (int n = 0; n < 2000; ++n)
            rows.append({QStringLiteral("INSERT INTO t VALUES (?1, ?2)"), {n, QString(200, 'a')}});
        testing::await(sql().batch(writer, rows));
        testing::await(sql().close(writer));

        QFile file(path);
        if (replacement.isEmpty()) {
            // For example, a 300000-byte file cut with -3 keeps 100000 bytes.
            QVERIFY(file.resize(keptBytes < 0 ? file.size() / -keptBytes : keptBytes));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(replacement);
            file.close();
        }

        // The file was written through the ordinary service and is read back through the books
        // service, which opens files defensively.
        SqlDatabasePlugin& books = booksService(platform);
        try {
            // Either the open or the query that reads every row may fail; both are inside the try,
            // and QFAIL is reached only if both succeed.
            const int book = testing::await(books.open(path, OpenMode::MustExist));
            testing::await(books.execute(book, QStringLiteral("SELECT sum(length(s)) FROM t")));
            QFAIL("A damaged file was read without an error");
        } catch (const platform::SqlError& error) {
            // isDamaged sets this error apart from other SqlErrors; on failure the error's message
            // is printed.
            QVERIFY2(error.isDamaged(), qPrintable(error.message()));
        }
    }

    void defensiveFilesKeepTheirSchema() {
        testing::TestPlatform platform;
        const int writer = openFresh(platform, "schema.db");
        testing::await(sql().execute(writer, QStringLiteral("CREATE TABLE t (n INTEGER)")));
        testing::await(sql().close(writer));

        SqlDatabasePlugin& books = booksService(platform);
        const int book = testing::await(books.open(
            platform.databasesFolder() + QStringLiteral("/schema.db"), OpenMode::MustExist));
        testing::await(books.execute(book, QStringLiteral("PRAGMA writable_schema = ON")));
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(books.execute(
                book, QStringLiteral("UPDATE sqlite_schema SET sql = 'CREATE TABLE t (x)'"))));
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(books.execute(book, QStringLiteral("SELECT load_extension('x')"))));
        const auto mapped = testing::await(books.execute(book, QStringLiteral("PRAGMA mmap_size")));
        // An mmap_size of 0 shows that the book file is read without a memory map.
        QCOMPARE(mapped.at(0, 0).toLongLong(), 0);
    }

    void textWithASecondStatementFails_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // A second statement is refused even when the first one is valid.
        QTest::newRow("two statements") << "INSERT INTO t VALUES (1); DELETE FROM t" << false;
        QTest::newRow("second after a comment")
            << "INSERT INTO t VALUES (1); /* x */ SELECT 1" << false;
        QTest::newRow("trailing comments")
            << "INSERT INTO t VALUES (1); -- note\n/* done */ ;" << true;
        // A comment left open at the end hides nothing after it, so the text is still one
        // statement.
        QTest::newRow("unterminated comment") << "INSERT INTO t VALUES (1) /* note" << true;
    }

    void textWithASecondStatementFails() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        testing::TestPlatform platform;
        const int db = openFresh(platform, "two.db");
        testing::await(sql().execute(db, QStringLiteral("CREATE TABLE t (n INTEGER)")));
        if (accepted)
            testing::await(sql().execute(db, text));
        else
            QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(sql().execute(db, text)));
        const auto count =
            testing::await(sql().execute(db, QStringLiteral("SELECT count(*) FROM t")));
        // A refused text does not even run its first insert: the count stays 0.
        QCOMPARE(count.at(0, 0).toInt(), accepted ? 1 : 0);
    }

    void reportsTheTablesAStatementWrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrote");
        QTest::addColumn<TableSet>("tables");
        QTest::newRow("read") << "SELECT * FROM a JOIN b" << false << TableSet{};
        QTest::newRow("insert") << "INSERT OR REPLACE INTO a VALUES (1)" << true << TableSet{"a"};
        // The table name comes back in lower case whatever case the statement used.
        QTest::newRow("update, spelled in other case")
            << "UPDATE A SET n = 2" << true << TableSet{"a"};
        // The trigger's DELETE FROM a makes a count as written along with b.
        QTest::newRow("delete with a trigger") << "DELETE FROM b" << true << TableSet{"b", "a"};
        // A write that touches no row still reports its table and counts as a write.
        QTest::newRow("delete of no row") << "DELETE FROM a WHERE n = 99" << true << TableSet{"a"};
        // Setting user_version counts as a write but names no table.
        QTest::newRow("version") << "PRAGMA user_version = 3" << true << TableSet{};
    }

    void reportsTheTablesAStatementWrites() {
        QFETCH(QString, text);
        QFETCH(bool, wrote);
        QFETCH(TableSet, tables);
        testing::TestPlatform platform;
        const int db = openFresh(platform, "writes.db");
        const auto setUp = testing::await(sql().batch(
            db,
            {{QStringLiteral("CREATE TABLE a (n INTEGER)"), {}},
             {QStringLiteral("CREATE TABLE b (n INTEGER)"), {}},
             {QStringLiteral("CREATE TRIGGER t AFTER DELETE ON b BEGIN DELETE FROM a; END"), {}},
             {QStringLiteral("INSERT INTO b VALUES (1)"), {}}}));
        // A batch reports its writes in the same way as a single execute.
        QVERIFY(setUp.wrote);
        QVERIFY(setUp.writtenTables.contains(QStringLiteral("b")));

        // b holds one row from the setup, so DELETE FROM b fires the trigger.
        const auto result = testing::await(sql().execute(db, text));
        QCOMPARE(result.wrote, wrote);
        QCOMPARE(result.writtenTables, tables);
    }

    // Which rows a write changed and which of their columns took other values, so that kept
    // answers can read those rows again instead of everything; "unknown" past the rows followed.
    void reportsTheRowsAWriteChanged_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("changed");
        // Each expected entry reads "table rowid: changed columns", with columns sorted and
        // entries joined by "; ".
        QTest::newRow("read") << "SELECT * FROM t"
                              << "";
        QTest::newRow("update of one column") << "UPDATE t SET a = 'z' WHERE id = 1"
                                              << "t 1: a";
        // Assigning a column its own value lists rows 1 and 2 with no changed columns.
        QTest::newRow("update to the same values") << "UPDATE t SET a = a"
                                                   << "t 1: ; t 2: ";
        QTest::newRow("replace with one value changed")
            << "INSERT OR REPLACE INTO t VALUES (2, 'y', 5)"
            << "t 2: b";
        QTest::newRow("insert") << "INSERT INTO t VALUES (3, 'w', 3)"
                                << "t 3: a b id";
        // `id` is an INTEGER PRIMARY KEY and so stands for the rowid: the old row 1 and the new
        // row 4 both list all their columns.
        QTest::newRow("rowid changed") << "UPDATE t SET id = 4 WHERE id = 1"
                                       << "t 1: a b id; t 4: a b id";
        // Only the delete of id 2 fires the trigger, which adds log row 1.
        QTest::newRow("every row deleted") << "DELETE FROM t"
                                           << "log 1: id what; t 1: a b id; t 2: a b id";
        QTest::newRow("with a trigger") << "DELETE FROM t WHERE id = 2"
                                        << "log 1: id what; t 2: a b id";
        QTest::newRow("batch of two statements")
            << "UPDATE t SET a = 'z' WHERE id = 1;UPDATE t SET b = 7 WHERE id = 2"
            << "t 1: a; t 2: b";
        // The recursive query inserts the 191 rows from 10 to 200, more than are followed, so the
        // changes are reported as unknown.
        QTest::newRow("more rows than followed")
            << "WITH RECURSIVE n(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM n WHERE x < 200) "
               "INSERT INTO t SELECT x, 'n', 0 FROM n"
            << "unknown";
    }

    void reportsTheRowsAWriteChanged() {
        QFETCH(QString, text);
        QFETCH(QString, changed);
        QTemporaryDir folder;
        sqlite::SqliteConnection connection(folder.filePath("rows.db"));
        // `id` is an INTEGER PRIMARY KEY, so the row numbers in the expected text are the id
        // values.
        connection.batch(
            {{"CREATE TABLE t (`id` INTEGER, a TEXT, b INTEGER, PRIMARY KEY (`id`))", {}},
             {"CREATE TABLE log (id INTEGER PRIMARY KEY, what TEXT)", {}},
             {"CREATE TRIGGER logged AFTER DELETE ON t WHEN old.id = 2 BEGIN "
              "INSERT INTO log (what) VALUES ('gone'); END",
              {}},
             {"INSERT INTO t VALUES (1, 'x', 1), (2, 'y', 2)", {}}});
        QList<platform::SqlStatement> statements;
        // Splitting on ';' turns a text with one ';' into two statements for a batch; any other
        // text stays as one statement and goes to execute.
        for (const QString& statement : text.split(QLatin1Char(';')))
            statements.append({statement, {}});
        const platform::ChangedRows rows = statements.size() == 1
                                               ? connection.execute(text).changedRows
                                               : connection.batch(statements).changedRows;
        QStringList described;
        // ChangedRows maps each table to its row ids, and each row id to the names of its changed
        // columns.
        for (auto table = rows.columns.cbegin(); table != rows.columns.cend(); ++table) {
            for (auto row = table->cbegin(); row != table->cend(); ++row) {
                QStringList columns(row->begin(), row->end());
                // Columns and lines are sorted so that the comparison does not depend on the order
                // in which changes are stored.
                columns.sort();
                described << QStringLiteral("%1 %2: %3")
                                 .arg(table.key())
                                 .arg(row.key())
                                 .arg(columns.join(QLatin1Char(' ')));
            }
        }
        described.sort();
        // When known is false, the rows are not listed and only "unknown" is compared.
        QCOMPARE(rows.known ? described.join(QStringLiteral("; ")) : QStringLiteral("unknown"),
                 changed);
    }

    // What a query reads, so that its answer can be kept until one of those tables is written.
    void reportsTheTablesAQueryReads() {
        testing::TestPlatform platform;
        const int db = openFresh(platform, "reads.db");
        testing::await(sql().batch(db, {{QStringLiteral("CREATE TABLE a (n INTEGER)"), {}},
                                        {QStringLiteral("CREATE TABLE b (n INTEGER)"), {}},
                                        {QStringLiteral("CREATE TABLE c (n INTEGER)"), {}}}));
        const auto joined = testing::await(
            sql().execute(db, QStringLiteral("SELECT * FROM a LEFT JOIN b ON a.n = b.n")));
        // Table c exists but is not read by the query, so it is not reported.
        QCOMPARE(joined.readTables, (TableSet{"a", "b"}));
        QVERIFY(!joined.wrote);
    }

    void unopenableFileFails() {
        testing::TestPlatform platform;
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(sql().open(QStringLiteral("/proc/no-such-folder/x.db"))));
    }
};

// A main without a GUI is enough; the moc include below is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSqlDatabase)
#include "tst_sql_database.moc"
