#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "library/BackgroundDecoding.h"
#include "library/LibraryTables.h"
#include "platform/SqlDatabasePlugin.h"
#include "records/JsonListScanner.h"

#include <QJsonDocument>
#include <QSemaphore>
#include <QTest>

using namespace zelvo;
using platform::SqlResult;

namespace {

// A listed title that notes how many of its kind were made while the rows it is decoded from
// were still whole.
struct ProbedTitle {
    inline static const SqlResult* watched = nullptr;
    inline static qsizetype wholeBytes = 0;
    inline static qsizetype madeBesideWholeRows = 0;

    std::optional<qint64> id;
    OptionalText title;
    OptionalText lang;

    ProbedTitle() {
        if (watched && watched->heldBytes() == wholeBytes)
            ++madeBesideWholeRows;
    }
    static RecordTable<ProbedTitle> table() {
        static constexpr Field<ProbedTitle> list[] = {
            {"id", "id", &ProbedTitle::id},
            {"title", "title", &ProbedTitle::title},
            {"lang", "lang", &ProbedTitle::lang},
        };
        static constexpr RecordFields<ProbedTitle> record{"ProbedTitle", list};
        return RecordTable<ProbedTitle>(record);
    }
};

} // namespace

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

    // A title may be absent or present and empty, and the two stay apart through every way a
    // record is read and stored: the answer's document and text readers, and a real file.
    void anEmptyTextStaysApartFromNone_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::newRow("absent") << QByteArray(R"({"items":[{"id":1}]})")
                                << std::optional<QString>();
        QTest::newRow("null") << QByteArray(R"({"items":[{"id":1,"title":null}]})")
                              << std::optional<QString>();
        QTest::newRow("empty") << QByteArray(R"({"items":[{"id":1,"title":""}]})")
                               << std::optional<QString>(QString());
        QTest::newRow("text") << QByteArray(R"({"items":[{"id":1,"title":"Кўнгил"}]})")
                              << std::optional<QString>(QStringLiteral("Кўнгил"));
    }
    void anEmptyTextStaysApartFromNone() {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<QString>, title);
        const auto sameTitle = [&](const Items& record) {
            return record.title.has_value() == title.has_value() &&
                   (!title ||
                    (*record.title == *title && record.title->isEmpty() == title->isEmpty()));
        };
        const Items fromDocument =
            Items::fromJson(QJsonDocument::fromJson(answer)["items"][0].toObject());
        QVERIFY(sameTitle(fromDocument));
        const auto scanned = scanListAnswer<Items>(answer, Items::fields());
        QVERIFY(scanned && scanned->items);
        QVERIFY(sameTitle(scanned->items->at(0)));
        QCOMPARE(scanned->items->at(0), fromDocument);
        QVERIFY(title || (fromDocument != Items{.id = 1, .title = QString()}));

        testing::TestPlatform platform;
        auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
        const int db = testing::await(sql.open(platform.databasesFolder() + "/titles.db"));
        testing::await(sql.execute(db, "CREATE TABLE items (id INTEGER, title TEXT)"));
        const auto& table = library::itemsTable();
        testing::await(sql.execute(db, "INSERT INTO items VALUES (?1, ?2)",
                                   {1, columns::toSql(fromDocument.title)}));
        const SqlResult stored = testing::await(sql.execute(db, "SELECT * FROM items"));
        QCOMPARE(stored.isNull(0, 1), !title.has_value());
        QVERIFY(sameTitle(table.readAll(stored).at(0)));
        QVERIFY(sameTitle(table.readFirst(stored).value()));
    }

    // Rows freed once read take their cells and texts with them, while every other row still
    // reads what was stored, also where a block of cells or a chunk of texts reaches into freed
    // rows.
    void freedRowsLeaveTheOthersWhole() {
        const SqlResult whole = titleRows(20000);
        SqlResult rows = whole;
        rows.releaseRows(0, 0);
        QCOMPARE(rows.heldBytes(), whole.heldBytes());
        rows.releaseRows(0, 7001);
        rows.releaseRows(13000, 20000);
        QVERIFY(rows.heldBytes() < whole.heldBytes());
        for (int n = 7001; n < 13000; ++n) {
            QCOMPARE(rows.integer(n, 0), n);
            QCOMPARE(rows.text(n, 1), titleOf(n));
        }
        // The copy it was made from keeps every row.
        QCOMPARE(whole.text(0, 1), titleOf(0));
        QCOMPARE(whole.text(19999, 1), titleOf(19999));
        rows.releaseRows(0, rows.rowCount);
        QCOMPARE(rows.heldBytes(), 0);
    }

    // A long list decoded in slices on the pool, its rows freed as they are read, keeps every
    // value, shares repeated texts, and keeps no room beyond its records: it is held as long as
    // its page shows it.
    void aListDecodedInSlicesHoldsOnlyItsRecords() {
        testing::TestPlatform platform;
        SqlResult rows = titleRows(9000);
        const QList<Items> records =
            testing::await(decodeInBackground(std::move(rows), library::itemsTable()));
        QCOMPARE(records.size(), 9000);
        QCOMPARE(records.capacity(), records.size());
        for (int n = 0; n < 9000; ++n) {
            QCOMPARE(records[n].id, n);
            QCOMPARE(records[n].title, titleOf(n));
            QCOMPARE(records[n].lang, n % 2 ? QStringLiteral("ru") : QStringLiteral("uz"));
        }
        // Rows far apart, read in different waves of the decoding, still share their equal
        // texts, however many threads share the reading.
        QCOMPARE(records[1].lang->constData(), records[4097].lang->constData());
    }

    // A long list's records are made as the rows before them are freed, not all beside the whole
    // result. The pool's one thread is kept busy, so the decoding thread alone reads and frees.
    void aLongListsRecordsAreMadeAsItsRowsAreFreed() {
        testing::TestPlatform platform;
        QThreadPool busyPool;
        busyPool.setMaxThreadCount(1);
        QSemaphore done;
        busyPool.start([&done] { done.acquire(); });
        constexpr int count = 30000;
        SqlResult rows = titleRows(count);
        ProbedTitle::watched = &rows;
        ProbedTitle::wholeBytes = rows.heldBytes();
        ProbedTitle::madeBesideWholeRows = 0;
        const auto decoded = detail::decodeInSlices(rows, ProbedTitle::table(), &busyPool);
        ProbedTitle::watched = nullptr;
        done.release();
        busyPool.waitForDone();
        QVERIFY(decoded.error.isEmpty());
        QCOMPARE(decoded.records.size(), count);
        for (int n : {0, 4095, 4096, count - 1}) {
            QCOMPARE(decoded.records[n].id, n);
            QCOMPARE(decoded.records[n].title, titleOf(n));
        }
        QVERIFY2(ProbedTitle::madeBesideWholeRows < count / 2,
                 qPrintable(QString::number(ProbedTitle::madeBesideWholeRows)));
    }

private:
    static QString titleOf(int n) { return QStringLiteral("Китоб %1 ").arg(n).repeated(20); }
    // Rows of ids, long titles (several chunks of text) and a repeated language.
    static SqlResult titleRows(int count) {
        SqlResult rows;
        rows.columns = QStringList{"id", "title", "lang"};
        for (int n = 0; n < count; ++n) {
            const QByteArray title = titleOf(n).toUtf8();
            const QByteArray lang = n % 2 ? "ru" : "uz";
            rows.appendInteger(n);
            rows.appendText(title.constData(), title.size());
            rows.appendText(lang.constData(), lang.size());
            ++rows.rowCount;
        }
        return rows;
    }
};

QTEST_GUILESS_MAIN(TestSqlResults)
#include "tst_sql_results.moc"
