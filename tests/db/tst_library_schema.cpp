/*
 * Checks the library file that AppDatabase::build creates and the reads and writes BooksDao and
 * ConfigDao make over it: the six tables and version of a fresh file, that a later start creates
 * nothing, how replacing inserts, empty lists, booleans, chapter lists and wrongly typed values
 * are stored and decoded, which table names each write announces, when the observable key list is
 * run again, and how an unreadable file or an unknown version is moved aside. Each slot builds its
 * own TestPlatform and opens the library with openLibrary; run puts raw SQL on the same handle, so
 * a test can plant rows the access objects never write and look at the rows they do write.
 */
#include "AwaitTask.h"
#include "SqliteDatabasePlugin.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "library/AppDatabase.h"
#include "library/BookKeysObservable.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/DatabaseChanges.h"
#include "library/LibraryTables.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"
#include "records/ParseError.h"
#include "records/RecordFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using platform::SqlDatabasePlugin;

namespace {

// Looks the SQL plugin up on each call, so after restartSqlService it reaches the new one.
SqlDatabasePlugin& sql() {
    return requirePlugin<SqlDatabasePlugin>();
}

// Builds the library and waits for it; tests release the returned pointer, as
// secondStartCreatesNothing does when its inner scope ends, before opening the same file again.
std::unique_ptr<AppDatabase> openLibrary() {
    return testing::await(AppDatabase::build());
}

// Runs one statement and waits for its result; an SQL error is thrown straight to the test.
platform::SqlResult run(int database, const QString& statement) {
    return testing::await(sql().execute(database, statement));
}

platform::SqlResult run(AppDatabase& database, const QString& statement) {
    return run(database.handle(), statement);
}

// A missing or unopenable file reads as an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open is recorded by QVERIFY, which returns only from this helper, so the test goes on
// after it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QStringList tableColumns(AppDatabase& database, const QString& table) {
    const auto info = run(database, QStringLiteral("PRAGMA table_info(`%1`)").arg(table));
    QStringList names;
    for (qsizetype row = 0; row < info.rowCount; ++row)
        names << info.at(row, info.lastColumnIndex(QStringLiteral("name"))).toString();
    return names;
}

// As after a restart of the application: a new SQL service over the same folder.
void restartSqlService(testing::TestPlatform& platform) {
    platform.registry().registerPlugin(
        QString::fromLatin1(SqlDatabasePlugin::pluginName),
        std::make_unique<host::SqliteDatabasePlugin>(platform.databasesFolder()));
}

// One data row per table: the column each field of the record needs, as "<name> <declared type>".
template <class Record> void addFieldColumns(const RecordFields<Record>& record) {
    using Rules = Field<Record>;
    QStringList columns;
    for (const Field<Record>& field : record.fields) {
        // Text and Chapters members are stored as TEXT and every other kind as INTEGER; a Text
        // field with column title gives "title TEXT".
        const bool text = std::holds_alternative<typename Rules::Text>(field.member) ||
                          std::holds_alternative<typename Rules::Chapters>(field.member);
        columns << QString::fromLatin1(field.column) + (text ? " TEXT" : " INTEGER");
    }
    // The row is named by the record's name, which the test then uses as the table name.
    QTest::newRow(record.name) << QString::fromLatin1(record.name) << columns;
}

} // namespace

class TestLibrarySchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new file gets its six tables in creation order, user_version 1 and foreign keys switched
    // on.
    void freshFileGetsTheSixTablesAndVersionOne() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        QVERIFY(QFile::exists(platform.databasesFolder() + QStringLiteral("/bookV7.db")));
        // sqlite_master rowids follow creation order, so the expected list also fixes the order in
        // which the tables are made.
        const auto tables =
            run(*database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "ORDER BY rowid"));
        QStringList names;
        for (qsizetype row = 0; row < tables.rowCount; ++row)
            names << tables.at(row, 0).toString();
        QCOMPARE(names, QStringList({"Items", "BookKey", "Contents", "Author", "BookConfig",
                                     "AudiosModel"}));
        QCOMPARE(run(*database, QStringLiteral("PRAGMA user_version")).at(0, 0).toInt(), 1);
        // SQLite keeps foreign_keys per connection, so 1 shows the opening itself turns it on.
        QCOMPARE(run(*database, QStringLiteral("PRAGMA foreign_keys")).at(0, 0).toInt(), 1);

        // Every record field has its column, so nothing a record holds is dropped on the way.
        QCOMPARE(tableColumns(*database, "Items"), library::itemsTable().columnNames());
        QCOMPARE(tableColumns(*database, "Contents"), library::contentsTable().columnNames());
        QCOMPARE(tableColumns(*database, "Author"), library::authorTable().columnNames());
        QCOMPARE(tableColumns(*database, "AudiosModel"), library::audiosModelTable().columnNames());
        QCOMPARE(tableColumns(*database, "BookKey"), library::bookKeyTable().columnNames());
        QCOMPARE(tableColumns(*database, "BookConfig"),
                 QStringList({"bookId", "isfinished", "lastReading", "saved", "time"}));
    }

    // The first opening drops Author and is released when its scope ends; the second, over a new
    // service, must find the schema already there and leave it.
    void secondStartCreatesNothing() {
        testing::TestPlatform platform;
        {
            auto database = openLibrary();
            run(*database, QStringLiteral("DROP TABLE Author"));
        }
        restartSqlService(platform);
        auto database = openLibrary();
        // A CREATE run again would have brought the dropped table back.
        QVERIFY(tableColumns(*database, "Author").isEmpty());
        // Items keeps all 26 of its columns.
        QCOMPARE(tableColumns(*database, "Items").size(), 26);
    }

    // inse stores a full row, then insertList with only id and purchased replaces it: the columns
    // the second record leaves unset become NULL instead of keeping their earlier values.
    void replacingInsertLeavesUnsetColumnsNull() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        BooksDao& dao = database->booksDao();
        Items whole;
        whole.id = 4;
        whole.title = u"Китоб";
        whole.lastReading = 1;
        whole.saved = 1;
        whole.time = 99;
        whole.read = true;
        testing::await(dao.inse(whole));
        Items fromSync;
        fromSync.id = 4;
        fromSync.purchased = 1;
        testing::await(dao.insertList({fromSync}));
        const auto row = run(*database, QStringLiteral("SELECT title, lastReading, saved, time, "
                                                       "read, purchased FROM Items"));
        QCOMPARE(row.rowCount, 1);
        for (int column = 0; column < 5; ++column)
            QVERIFY2(row.at(0, column).isNull(), qPrintable(row.columns[column]));
        QCOMPARE(row.at(0, 5).toInt(), 1);

        // Without an id, SQLite gives the new row one above the largest id, so after 4 comes 5.
        Items withoutId;
        withoutId.title = u"new";
        testing::await(dao.inse(withoutId));
        const auto ids = run(*database, QStringLiteral("SELECT id FROM Items WHERE title = 'new'"));
        QCOMPARE(ids.rowCount, 1);
        QCOMPARE(ids.at(0, 0).toLongLong(), 5);
    }

    // An unset list is stored as the JSON text null, an empty one as [], and a filled one as a
    // JSON array joined from each item's toJson.
    void chapterListsRoundTrip_data() {
        QTest::addColumn<std::optional<QList<AudioItem>>>("chapters");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unset") << std::optional<QList<AudioItem>>() << "null";
        QTest::newRow("empty") << std::optional<QList<AudioItem>>(QList<AudioItem>()) << "[]";
        AudioItem first{1, "Боб 1", 100, 60, 1, std::nullopt, "http://t/1.mp3", std::nullopt};
        AudioItem second{2, "Боб 2", 200, 61, 2, false, std::nullopt, "http://a/2.mp3"};
        QTest::newRow("two chapters")
            << std::optional<QList<AudioItem>>(QList<AudioItem>{first, second})
            << QString::fromUtf8(first.toJson() + ',' + second.toJson()).prepend('[').append(']');
    }

    // Writes an AudiosModel with id 50, reads the raw items text, reads the record back equal, and
    // checks that an absent id and a deleted one both read as empty.
    void chapterListsRoundTrip() {
        QFETCH(std::optional<QList<AudioItem>>, chapters);
        QFETCH(QString, stored);
        testing::TestPlatform platform;
        auto database = openLibrary();
        AudiosModel audio;
        audio.id = 50;
        audio.iscampaign = true;
        audio.items = chapters;
        testing::await(database->booksDao().insertAudio(audio));
        QCOMPARE(
            run(*database, QStringLiteral("SELECT items FROM AudiosModel")).at(0, 0).toString(),
            stored);
        QCOMPARE(testing::await(database->booksDao().getAudio(50)), audio);
        QVERIFY(!testing::await(database->booksDao().getAudio(51)));
        testing::await(database->booksDao().deleteAudio(50));
        QVERIFY(!testing::await(database->booksDao().getAudio(50)));
    }

    // Any nonzero value reads as true, 0 as false and NULL as unset; for example 2 reads true.
    void booleanColumnsRead_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<bool>>("read");
        QTest::newRow("1") << "1" << std::optional<bool>(true);
        QTest::newRow("0") << "0" << std::optional<bool>(false);
        QTest::newRow("2") << "2" << std::optional<bool>(true);
        QTest::newRow("NULL") << "NULL" << std::optional<bool>();
    }

    void booleanColumnsRead() {
        QFETCH(QString, stored);
        QFETCH(std::optional<bool>, read);
        testing::TestPlatform platform;
        auto database = openLibrary();
        // Plain SQL sets the column directly, so the stored value is exactly the row's text.
        run(*database, QStringLiteral("INSERT INTO AudiosModel (id, iscampaign, items) VALUES "
                                      "(1, %1, 'null')")
                           .arg(stored));
        QCOMPARE(testing::await(database->booksDao().getAudio(1))->iscampaign, read);
    }

    // SQLite keeps the text 'six' in an integer column; decoding rejects it with a message naming
    // record, field, the expected kind and the kind found.
    void wronglyTypedColumnFailsTheRead() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        run(*database, QStringLiteral("INSERT INTO Items (id) VALUES (1)"));
        run(*database, QStringLiteral("INSERT INTO Contents (id, categoryId) VALUES (1, 'six')"));
        try {
            testing::await(database->booksDao().getBook(1));
            QFAIL("a text category was read as an integer");
        } catch (const ParseError& error) {
            QCOMPARE(error.message(),
                     "Items.categoryId: expected an integer column value, got text");
        }
        // Large lists are decoded on a pool thread; the failure still reaches the caller.
        QVERIFY_THROWS_EXCEPTION(ParseError, testing::await(database->booksDao().countContents()));
        // '{}' is a JSON object where the stored chapter lists above are arrays, so the read
        // throws ParseError.
        run(*database, QStringLiteral("INSERT INTO AudiosModel (id, items) VALUES (2, '{}')"));
        QVERIFY_THROWS_EXCEPTION(ParseError, testing::await(database->booksDao().getAudio(2)));
    }

    // Long results are decoded in slices on several threads: the records keep the rows' order,
    // and a bad row in a late slice still fails the whole read.
    void longResultsDecodeInOrderAndFailOnABadRow() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        // The recursive CTE counts 1 to 9000 and inserts one Contents row per number, titled
        // "title " plus the number.
        run(*database, QStringLiteral("WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 "
                                      "FROM n WHERE id < 9000) INSERT INTO Contents (id, title) "
                                      "SELECT id, 'title ' || id FROM n"));
        const QList<Contents> all = testing::await(database->booksDao().countContents());
        QCOMPARE(all.size(), 9000);
        for (qsizetype index = 0; index < all.size(); ++index)
            QCOMPARE(all[index].id, index + 1);
        QCOMPARE(all.last().title, QStringLiteral("title 9000"));

        // Row 8500 of 9000 sits near the end of the result.
        run(*database, QStringLiteral("UPDATE Contents SET categoryId = 'six' WHERE id = 8500"));
        QVERIFY_THROWS_EXCEPTION(ParseError, testing::await(database->booksDao().countContents()));
    }

    // The key list reruns on each write to BookKey, even one storing an unchanged row, and on no
    // write to another table.
    void onlyWritesToBookKeyRerunTheObservableList() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        BooksDao& dao = database->booksDao();
        BookKey first{1, true, u"http://t/1", std::nullopt};
        // One key is stored before listening starts, so the first delivery carries it.
        testing::await(dao.insertBookKey(first));

        QObject owner;
        BookKeysObservable* observable = dao.getBookKeys(&owner);
        QSignalSpy delivered(observable, &BookKeysObservable::delivered);
        // listen makes the first delivery, with the table as it is now.
        observable->listen();
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.takeFirst().at(0).value<QList<BookKey>>(), QList<BookKey>{first});

        // Writes to Items and Contents, plus the same key again, together yield one delivery: the
        // one from the BookKey write.
        Items item;
        item.id = 1;
        testing::await(dao.inse(item));
        testing::await(dao.insertList({item}));
        testing::await(dao.insertListContents({Contents{}}));
        testing::await(dao.insertBookKey(first)); // the same row again still publishes
        QTRY_COMPARE(delivered.size(), 1);
        // A round trip through the database queue: any further delivery would have come by now.
        testing::await(dao.getAllKeysFuture());
        QCoreApplication::processEvents();
        QCOMPARE(delivered.size(), 1);
        delivered.clear();

        // The second key has the first-mirror flag false and only the second address.
        BookKey second{2, false, std::nullopt, u"http://a/2"};
        testing::await(dao.insertBookKey(second));
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.takeFirst().at(0).value<QList<BookKey>>(),
                 (QList<BookKey>{first, second}));
        QCOMPARE(testing::await(dao.getBookKey(2)), second);
        // getAllKeysFuture returns the same list the observable delivered.
        QCOMPARE(testing::await(dao.getAllKeysFuture()), (QList<BookKey>{first, second}));

        // A write no access object announces is seen as well.
        testing::await(database->execute(QStringLiteral("DELETE FROM BookKey WHERE bookId = 2")));
        // Deleting key 2 leaves only the first in the delivery.
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.takeFirst().at(0).value<QList<BookKey>>(), QList<BookKey>{first});
    }

    // Each successful write publishes one set with the name of the table it touched; reads, a
    // failed execute and a failed batch publish nothing.
    void changeChannelNamesTheTablesEachWriteTouched() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        BooksDao& dao = database->booksDao();
        QSignalSpy published(&database->changeListener(), &DatabaseChanges::tablesChanged);
        // Takes the oldest published set, so each check matches the write just made.
        auto nextPublished = [&] { return published.takeFirst().at(0).value<QSet<QString>>(); };

        Items item;
        item.id = 1;
        testing::await(dao.inse(item));
        QCOMPARE(nextPublished(), QSet<QString>{"Items"});
        testing::await(dao.insertListContents({Contents{}}));
        QCOMPARE(nextPublished(), QSet<QString>{"Contents"});
        BookConfig config;
        config.bookId = 1;
        testing::await(database->configDao().insertConfig(config));
        QCOMPARE(nextPublished(), QSet<QString>{"BookConfig"});
        testing::await(dao.deleteAudio(5)); // deletes no row, still a write
        QCOMPARE(nextPublished(), QSet<QString>{"AudiosModel"});

        // Reads publish nothing.
        testing::await(dao.getBook(1));
        testing::await(dao.getSaved());
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(database->execute(QStringLiteral("INSERT INTO Nowhere VALUES (1)"))));
        // The batch's second statement fails; Items still counting 1 below shows the first DELETE
        // was undone too, so a batch stands or falls as a whole.
        QVERIFY_THROWS_EXCEPTION(
            platform::SqlError,
            testing::await(database->batch({{QStringLiteral("DELETE FROM Items"), {}},
                                            {QStringLiteral("DELETE FROM Nowhere"), {}}})));
        QCOMPARE(published.size(), 0);
        QCOMPARE(run(*database, QStringLiteral("SELECT count(*) FROM Items")).at(0, 0).toInt(), 1);
    }

    // -1 marks the case of a file that is not a database; the other rows are user_version values
    // the library does not accept.
    void unreadableLibraryIsSetAsideAndMadeAnew_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("not a database") << -1;
        QTest::newRow("a version this build does not know") << 7;
        QTest::newRow("a negative version") << -3;
    }

    void unreadableLibraryIsSetAsideAndMadeAnew() {
        QFETCH(int, version);
        testing::TestPlatform platform;
        const QString path = platform.databasesFolder() + QStringLiteral("/bookV7.db");
        if (version == -1) {
            QVERIFY(QDir().mkpath(platform.databasesFolder()));
            // 8192 bytes of 'x' do not form an SQLite file header.
            writeFile(path, QByteArray(8192, 'x'));
        } else {
            // A valid file with a stray table and the given user_version, made through the
            // plugin's own open and close.
            const int other = testing::await(sql().open(path));
            run(other, QStringLiteral("CREATE TABLE Old (n INTEGER)"));
            run(other, QStringLiteral("PRAGMA user_version = %1").arg(version));
            testing::await(sql().close(other));
        }
        // Kept to check that the moved file is byte for byte the unreadable one.
        const QByteArray unreadable = readFile(path);
        // A leftover .corrupt file must be overwritten, not kept.
        writeFile(path + QStringLiteral(".corrupt"), "from an earlier reset");

        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved aside and made anew"));
        auto database = openLibrary();
        // Exactly one notice is requested, with the text toast.library_reset.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), qtTrId("toast.library_reset"));
        QCOMPARE(readFile(path + QStringLiteral(".corrupt")), unreadable);
        QCOMPARE(run(*database, QStringLiteral("PRAGMA user_version")).at(0, 0).toInt(), 1);
        // The new file has the full schema and none of the old file's tables.
        QCOMPARE(tableColumns(*database, "Items").size(), 26);
        QVERIFY(tableColumns(*database, "Old").isEmpty());

        // The new file is kept on the next start.
        database.reset();
        restartSqlService(platform);
        openLibrary();
        // Still one notice: the file made anew is accepted as it is.
        QCOMPARE(notices.size(), 1);
    }

    // Empty lists write nothing and publish no table name, unlike deleteAudio, which publishes
    // even when no row matches.
    void emptyListInsertsChangeNothing() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        QSignalSpy published(&database->changeListener(), &DatabaseChanges::tablesChanged);
        testing::await(database->booksDao().insertList({}));
        testing::await(database->booksDao().insertListContents({}));
        testing::await(database->booksDao().insertAuthorsList({}));
        QCOMPARE(run(*database, QStringLiteral("SELECT count(*) FROM Items")).at(0, 0).toInt(), 0);
        QCOMPARE(published.size(), 0);
    }

    // The mapping addresses columns by name and the insert lists them in field order, so each
    // table must have exactly its record's fields, in that order, with the storage each rule
    // reads.
    void tableColumnsFollowTheRecordFields_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fieldColumns");
        // One row for each of the six records.
        addFieldColumns(Items::fields());
        addFieldColumns(Contents::fields());
        addFieldColumns(Author::fields());
        addFieldColumns(AudiosModel::fields());
        addFieldColumns(BookKey::fields());
        addFieldColumns(BookConfig::fields());
    }

    void tableColumnsFollowTheRecordFields() {
        QFETCH(QString, table);
        QFETCH(QStringList, fieldColumns);
        testing::TestPlatform platform;
        auto database = openLibrary();
        // The type column holds each column's declared type, as written in the CREATE statement.
        const auto info = run(*database, QStringLiteral("PRAGMA table_info(`%1`)").arg(table));
        QStringList tableColumns;
        for (qsizetype row = 0; row < info.rowCount; ++row)
            tableColumns
                << info.at(row, info.lastColumnIndex(QStringLiteral("name"))).toString() +
                       QLatin1Char(' ') +
                       info.at(row, info.lastColumnIndex(QStringLiteral("type"))).toString();
        // Exact match: names, order and declared types.
        QCOMPARE(tableColumns, fieldColumns);
    }

    // Writes through bookConfigTable().insert in a direct batch, bypassing ConfigDao; readFirst
    // must then give back an equal record.
    void localStateRoundTripsAndNeedsItsRequiredFields() {
        testing::TestPlatform platform;
        auto database = openLibrary();
        BookConfig config;
        config.bookId = 7;
        config.saved = 1;
        // More than 2^31, so the stored time must keep 64 bits.
        config.time = 1700000000123;
        testing::await(
            sql().batch(database->handle(), {library::bookConfigTable().insert(config)}));
        const auto stored = run(*database, QStringLiteral("SELECT * FROM BookConfig"));
        QCOMPARE(library::bookConfigTable().readFirst(stored), config);

        // A row with only bookId has time NULL, and reading it fails naming that field.
        run(*database, QStringLiteral("INSERT INTO BookConfig (bookId) VALUES (8)"));
        const auto withoutTime =
            run(*database, QStringLiteral("SELECT * FROM BookConfig WHERE bookId = 8"));
        try {
            library::bookConfigTable().readFirst(withoutTime);
            QFAIL("a row without time was read");
        } catch (const ParseError& error) {
            QCOMPARE(error.message(),
                     "BookConfig.time: expected an integer column value, got NULL");
        }
    }
};

// GUI-less main running every slot in order; the moc include provides the meta-object code for the
// Q_OBJECT class defined here.
QTEST_GUILESS_MAIN(TestLibrarySchema)
#include "tst_library_schema.moc"
