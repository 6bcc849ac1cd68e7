/*
 * Exercises the shared DbSingleton over the SQL service that each test's own TestPlatform
 * provides: writes made before and after opening and the tablesChanged notices they raise, callers
 * that ask for the database at the same time, openings that fail and are retried, restarts while
 * an opening or a query is still running, the keys list kept in step with the BookKey table, and
 * BookKey's choice of download address. Every asynchronous call is awaited in place through
 * testing::await, so a thrown SqlError reaches QVERIFY_THROWS_EXCEPTION directly. The helpers
 * below build minimal records that differ only by id.
 */
#include "AwaitTask.h"
#include "SqliteDatabasePlugin.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

namespace {

// Log category passed, with a label, to each startDetached call below.
Q_LOGGING_CATEGORY(logTest, "zelvo.test")

Items title(qint64 id) {
    // Only id and title are set; every other field of the record stays unset.
    Items item;
    item.id = id;
    item.title = QStringLiteral("Китоб");
    return item;
}

Contents description(qint64 id) {
    Contents contents;
    contents.id = id;
    contents.lang = u"uz";
    contents.mtype = u"book";
    return contents;
}

// Key with the first-mirror flag set and only the first address filled, so its download address is
// the one built from the id, by the rule downloadAddressFollowsTheMirrorChoice checks.
BookKey key(qint64 id) {
    return {id, true, QStringLiteral("http://t/%1").arg(id), std::nullopt};
}

} // namespace

class TestDbSingleton : public QObject {
    Q_OBJECT

    DbSingleton& db() { return DbSingleton::instance(); }
    // Calls requirePlugin on each use rather than keeping a reference, so after freshSqlService
    // registers a new plugin the next call looks it up again.
    platform::SqlDatabasePlugin& sql() { return requirePlugin<platform::SqlDatabasePlugin>(); }

    // Registers a new SqliteDatabasePlugin under the SQL plugin's name, over the same databases
    // folder, for the retries in failedOpeningIsSharedAndRetried.
    static void freshSqlService(testing::TestPlatform& platform) {
        platform.registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName),
            std::make_unique<host::SqliteDatabasePlugin>(platform.databasesFolder()));
    }

private Q_SLOTS:

    // Nothing has opened the database yet in this platform, so the writes throw SqlError after a
    // "not open" warning and raise no tablesChanged.
    void writesBeforeOpeningFailAndNotifyNothing() {
        testing::TestPlatform platform;
        QSignalSpy changed(&db().tableChanges(), &DatabaseChanges::tablesChanged);
        // Each ignoreMessage covers one matching warning, so one is set before each failing write.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not open"));
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(db().insertItem(title(1))));
        BookConfig config;
        config.bookId = 1;
        config.saved = 1;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not open"));
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(db().insertConfig(config)));
        QCOMPARE(changed.size(), 0);

        // Book 1 gets its Contents row, as in the next test where getBook(1) then finds the book;
        // no book and an empty saved list show the failed insertItem and insertConfig stored
        // nothing.
        BooksDao* dao = testing::await(db().getDb());
        testing::await(dao->insertListContents({description(1)}));
        QVERIFY(!testing::await(dao->getBook(1)));
        QVERIFY(testing::await(dao->getSaved()).isEmpty());
    }

    void writesThroughTheOpenDatabaseThenNotify() {
        testing::TestPlatform platform;
        BooksDao* dao = testing::await(db().getDb());
        QVERIFY(db().configDao());
        testing::await(dao->insertListContents({description(1)}));
        // The spy starts after the dao's own Contents insert, so it counts only the writes made
        // through the singleton.
        QSignalSpy changed(&db().tableChanges(), &DatabaseChanges::tablesChanged);
        testing::await(db().insertItem(title(1)));
        QCOMPARE(changed.size(), 1);
        QVERIFY(testing::await(dao->getBook(1)));

        // The saved toggle of a title never saved stores 1 and keeps the opened mark.
        Items opened = *testing::await(dao->getBook(1));
        // Opening for use sets lastReading to 1 and leaves saved unset, which the checks that
        // follow confirm.
        testing::await(db().insertConfig(BookConfig::openedForUse(opened)));
        const Items beforeSaving = *testing::await(dao->getBook(1));
        QCOMPARE(beforeSaving.lastReading, 1);
        QVERIFY(!beforeSaving.saved);
        testing::await(db().insertConfig(BookConfig::savedToggled(beforeSaving)));
        const Items saved = *testing::await(dao->getBook(1));
        QCOMPARE(saved.saved, 1);
        QCOMPARE(saved.lastReading, 1);
        // Three notices: one for insertItem and one for each of the two insertConfig calls.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(idsOfSaved(*dao), QList<qint64>{1});

        // Toggling a saved title stores 0, and the title leaves the saved list.
        testing::await(db().insertConfig(BookConfig::savedToggled(saved)));
        QCOMPARE(testing::await(dao->getBook(1))->saved, 0);
        QVERIFY(testing::await(dao->getSaved()).isEmpty());
    }

    // Two getDb calls and an init are all started before any is awaited; they end with the same
    // BooksDao and a single AppDatabase child, so one opening serves them all.
    void concurrentFirstCallersShareOneOpening() {
        testing::TestPlatform platform;
        auto first = db().getDb();
        auto second = db().getDb();
        auto third = db().init();
        BooksDao* firstDao = testing::await(std::move(first));
        QCOMPARE(testing::await(std::move(second)), firstDao);
        testing::await(std::move(third));
        QCOMPARE(db().booksDao(), firstDao);
        // findChildren counts AppDatabase objects under the singleton; a second opening would make
        // this 2.
        QCOMPARE(db().findChildren<AppDatabase*>().size(), 1);
    }

    void failedOpeningIsSharedAndRetried() {
        testing::TestPlatform platform;
        // A file where the databases folder should be makes every opening fail.
        QFile blocker(platform.databasesFolder());
        // Opening the folder's path for writing creates an empty file there, which blocks the
        // folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        auto first = db().getDb();
        auto second = db().getDb();
        // Both callers waiting on the one opening get its SqlError, and neither a database nor a
        // dao is kept.
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(std::move(first)));
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(std::move(second)));
        QVERIFY(!db().database() && !db().booksDao());

        QSignalSpy changed(&db().tableChanges(), &DatabaseChanges::tablesChanged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not open"));
        // insertItem does not start a new opening; it fails with the same "not open" warning as
        // before any opening.
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(db().insertItem(title(1))));
        QCOMPARE(changed.size(), 0);

        // The SQL service answers its folder only once (see the report on databasesPath), so
        // each later opening gets a fresh service over the same folder.
        freshSqlService(platform);
        // insertBookKey does open the database itself, and with the blocker still present that
        // retry fails too.
        QVERIFY_THROWS_EXCEPTION(platform::SqlError, testing::await(db().insertBookKey(key(1))));

        // With the file gone the next getDb succeeds, so an earlier failure is not remembered.
        QVERIFY(blocker.remove());
        freshSqlService(platform);
        QVERIFY(testing::await(db().getDb()));
        const auto files = testing::await(
            sql().execute(db().database()->handle(), QStringLiteral("PRAGMA database_list")));
        QCOMPARE(files.at(0, 2).toString(),
                 platform.databasesFolder() + QStringLiteral("/bookV7.db"));
    }

    void restartWhileOpeningLeavesTheOldOpeningBehind() {
        testing::TestPlatform platform;
        // init runs detached and is never awaited here, so the restart below comes while it may
        // still be in progress.
        startDetached(db().init(), {logTest(), QStringLiteral("Opening at start-up")});
        // The program ends while that opening is still on the worker thread; the old opening
        // finishing later must not touch the application object it belonged to.
        platform.restart();
        // The new opening gives a working dao and still one AppDatabase under the singleton, so
        // the old opening added none.
        BooksDao* dao = testing::await(db().getDb());
        QVERIFY(dao);
        QCOMPARE(db().findChildren<AppDatabase*>().size(), 1);
        testing::await(dao->insertListContents({description(1)}));
    }

    // A list query whose rows are still being decoded when the program ends must not write into
    // the closed database's list cache.
    void restartDuringAListQueryLeavesItBehind() {
        testing::TestPlatform platform;
        BooksDao* dao = testing::await(db().getDb());
        std::optional<QString> outcome;
        // The coroutine holds its own reference to the flag, so it stays valid however long the
        // query outlives this call.
        auto ended = std::make_shared<bool>(false);
        auto noteItsEnd = [](QCoro::Task<QList<Items>> query,
                             std::shared_ptr<bool> ended) -> QCoro::Task<QList<Items>> {
            // The guard runs when the coroutine frame unwinds, on a normal return or a thrown
            // error, so ended is set either way.
            auto mark = qScopeGuard([ended] { *ended = true; });
            auto rows = co_await std::move(query);
            co_return rows;
        };
        // The result handler is tied to the platform's context; after the restart it must not run,
        // which the check on outcome confirms.
        startDetached(noteItsEnd(dao->getAllNotPurchased(), ended),
                      {logTest(), QStringLiteral("Listing")}, &platform.context(),
                      [&outcome](QList<Items>) { outcome = QStringLiteral("delivered"); });
        platform.restart();
        // The old query resumes after its database has gone, and ends.
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 20000);
        QVERIFY(!outcome);
        // The singleton opens again after the abandoned query.
        QVERIFY(testing::await(db().getDb()));
    }

    void keysFollowTheDownloadRecords() {
        testing::TestPlatform platform;
        QSignalSpy keysChanged(&db(), &DbSingleton::keysChanged);
        // init brings the first keysChanged, carrying the still empty table.
        testing::await(db().init());
        QTRY_COMPARE(keysChanged.size(), 1);
        QVERIFY(db().keys().isEmpty());
        // Cleared so the count below covers only the insert.
        keysChanged.clear();

        testing::await(db().insertBookKey(key(7)));
        // Both the refresh and the listening started by init deliver the new table.
        QTRY_COMPARE(keysChanged.size(), 2);
        QCOMPARE(db().keys(), QList<BookKey>{key(7)});
    }

    // No init here: insertBookKey opens the database on its own, and the keys list then holds just
    // the new key after one keysChanged.
    void insertBookKeyOpensTheDatabaseItself() {
        testing::TestPlatform platform;
        QSignalSpy keysChanged(&db(), &DbSingleton::keysChanged);
        testing::await(db().insertBookKey(key(3)));
        QVERIFY(db().booksDao());
        QTRY_COMPARE(keysChanged.size(), 1);
        QCOMPARE(db().keys(), QList<BookKey>{key(3)});
    }

    // With tas_ix true the first address is taken, with false the second, with tas_ix missing the
    // first, and a chosen address that is missing gives an empty string.
    void downloadAddressFollowsTheMirrorChoice_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("address");
        QTest::newRow("first mirror")
            << QByteArray(
                   "{\"bookId\": 1, \"tas_ix\": true, \"tasix_url\": \"t\", \"aws_url\": \"a\"}")
            << "t";
        QTest::newRow("second mirror")
            << QByteArray(
                   "{\"bookId\": 1, \"tas_ix\": false, \"tasix_url\": \"t\", \"aws_url\": \"a\"}")
            << "a";
        QTest::newRow("choice unset")
            << QByteArray("{\"tasix_url\": \"t\", \"aws_url\": \"a\"}") << "t";
        QTest::newRow("chosen address unset")
            << QByteArray("{\"tas_ix\": false, \"tasix_url\": \"t\"}") << "";
    }

    void downloadAddressFollowsTheMirrorChoice() {
        QFETCH(QByteArray, json);
        QFETCH(QString, address);
        // Each row's JSON is parsed to an object, turned into a BookKey, and its download address
        // compared.
        QCOMPARE(BookKey::fromJson(QJsonDocument::fromJson(json).object()).downloadUrl(), address);
    }

private:
    // Ids of the saved list in the order getSaved returns them; each item's id is dereferenced, so
    // saved rows are expected to carry one.
    static QList<qint64> idsOfSaved(BooksDao& dao) {
        QList<qint64> ids;
        for (const Items& item : testing::await(dao.getSaved()))
            ids << *item.id;
        return ids;
    }
};

// Runs every private slot in declaration order under a QCoreApplication with no GUI; the moc
// include supplies the meta-object code for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestDbSingleton)
#include "tst_db_singleton.moc"
