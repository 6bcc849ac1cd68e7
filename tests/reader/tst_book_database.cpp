/*
 * Checks how DatabaseHelper reads and writes a book's SQLite file: its pages, sections and
 * bookmarks, the reports sent when a file is bad or missing, and how many book files stay open.
 * Each test builds a file with makeBook at the path BookFixture gives, then drives
 * DatabaseHelper::instance(item) through await or failureOf. Afterwards it opens the file again
 * with its own SqliteConnection to check what was really stored. Error reports go to the fixture's
 * local server, and the tests spy on its botReportReceived signal. Local connections sit in their
 * own scopes, so they close before the helper reads the file.
 */
#include "DownloadFixture.h"
#include "SqliteConnection.h"
#include "downloads/BookDatabaseFiles.h"
#include "downloads/BookFileExtensions.h"
#include "reader/DatabaseHelper.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

using namespace zelvo;
using namespace zelvo::testing;
using zelvo::sqlite::SqliteConnection;

namespace {

// The three tables of a book. makeBook splits this text on ';', so no single statement may contain
// a semicolon.
const QString bookTables =
    QStringLiteral("create table content (text);"
                   "create table section (name text not null, startIndex, pageNumber);"
                   "create table bookmark (name text not null, startIndex, pageNumber)");

// Writes a book database the way the publisher ships one; the connection is closed on return.
void makeBook(const QString& path, const QVariantList& pages, const QString& tables = bookTables) {
    // The folder is made first so that the connection can create the file inside it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SqliteConnection connection(path);
    // SkipEmptyParts drops the empty piece left after a trailing ';'.
    for (const QString& table : tables.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        connection.execute(table);
    // Each page becomes one row, in list order. A QVariant() row is stored as NULL, and an int is
    // bound as an integer, not as text.
    for (const QVariant& page : pages)
        connection.execute(QStringLiteral("insert into content (text) values (?)"), {page});
}

platform::SqlResult query(const QString& path, const QString& sql) {
    // MustExist makes a check of a missing file fail instead of leaving an empty database behind.
    SqliteConnection connection(path, SqliteConnection::OpenMode::MustExist);
    return connection.execute(sql);
}

qint64 countOf(const QString& path, const QString& sql) {
    return query(path, sql).integer(0, 0);
}

Bookmark bookmarkOn(int page) {
    // The name is "mark N", startIndex is "0" and the page is in text form. The same page always
    // gives an equal Bookmark, so QCOMPARE can match what is read back.
    return Bookmark{QStringLiteral("mark %1").arg(page), QStringLiteral("0"),
                    QString::number(page)};
}

// What the process's open descriptors point to inside the folder; a file deleted while open
// reads "<path> (deleted)".
QStringList descriptorsUnder(const QString& folder) {
    // The canonical path is used because /proc/self/fd links hold resolved paths. The trailing '/'
    // stops a sibling folder that shares the prefix from matching.
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    QStringList targets;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // QDir::System is included so that fd links whose target file is gone are still listed.
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System)) {
        char target[4096];
        // readlink writes no terminator, so only the first length bytes are used. A failure (-1)
        // yields an empty path, which never matches the prefix.
        const ssize_t length =
            readlink(descriptors.filePath(entry).toLocal8Bit().constData(), target, sizeof target);
        const QString path = QString::fromLocal8Bit(target, length > 0 ? length : 0);
        if (path.startsWith(prefix))
            targets.append(path);
    }
    return targets;
}

// A fixture whose error reports reach the local server.
struct BookFixture : DownloadFixture {
    // Set in the constructor, before any helper runs, so every report the code under test sends
    // reaches this fixture's server.
    BookFixture() { qputenv("ZELVO_BOT_API_HOST", server().baseUrl().toUtf8()); }
    // Asks for index + 1 books and takes the one at index, so bookNumber(0) and bookNumber(1) are
    // two different books.
    Items bookNumber(int index) const { return books(index + 1).at(index); }
};

} // namespace

class TestBookDatabase : public QObject {
    Q_OBJECT

private slots:
    void readsThePagesReadyToShow();
    void badFileGivesNoPagesAndAReport_data();
    void badFileGivesNoPagesAndAReport();
    void missingFileIsNotFound();
    void sectionsTakeTheTextFormOfTheirColumns();
    void bookmarksLandInTheirOwnBook();
    void removingABookmarkDeletesOnlyThatPage_data();
    void removingABookmarkDeletesOnlyThatPage();
    void aBookDownloadedAgainIsWrittenInItsNewForm();
    void onlyTheBooksUsedLastStayOpenAndADeletedOneIsLetGo();
};

void TestBookDatabase::readsThePagesReadyToShow() {
    BookFixture fixture;
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    // Five rows cover the conversions being tested: a lowercase carabic tag, an uppercase one, sub
    // tags, an integer and a NULL.
    makeBook(path, {QStringLiteral("<carabic>a</carabic> x <carabic>b</carabic>"),
                    QStringLiteral("<CARABIC>c</CARABIC>"),
                    QStringLiteral("H<sub>2</sub>O and CO<sub>2</sub>"), 42, QVariant()});
    // The schema text is captured before the read, so the test can show that reading adds or
    // changes no table.
    const QString schemaBefore = query(path, QStringLiteral("select group_concat(sql) from "
                                                            "sqlite_schema"))
                                     .text(0, 0);

    const QStringList pages = await(DatabaseHelper::instance(item).getContent());

    // The markup a lowercase <carabic> is expected to turn into. The uppercase form on the second
    // page is expected to stay untouched.
    const QString span = QStringLiteral("<span dir='rtl' lang='ar' style='font-family:Quran'>");
    QCOMPARE(pages,
             (QStringList{span + QStringLiteral("a</span> x ") + span + QStringLiteral("b</span>"),
                          QStringLiteral("<CARABIC>c</CARABIC>"), QStringLiteral("H2O and CO2"),
                          QStringLiteral("42"), QString()}));
    // The read is expected to set user_version to 1 while the schema text stays exactly the same.
    QCOMPARE(countOf(path, QStringLiteral("PRAGMA user_version")), 1);
    QCOMPARE(query(path, QStringLiteral("select group_concat(sql) from sqlite_schema")).text(0, 0),
             schemaBefore);
    // A good file must send no report at all.
    QVERIFY(fixture.server().botReports().isEmpty());
}

void TestBookDatabase::badFileGivesNoPagesAndAReport_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("not SQLite") << QStringLiteral("text");
    QTest::newRow("no tables") << QStringLiteral("empty database");
}

void TestBookDatabase::badFileGivesNoPagesAndAReport() {
    QFETCH(QString, kind);
    BookFixture fixture;
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    if (kind == QLatin1String("truncated")) {
        // 40 pages of 2000 characters, about 80,000 characters in all, make the file large enough
        // that cutting it to a third leaves a damaged database.
        const QVariantList pages(40, QString(2000, QLatin1Char('p')));
        makeBook(path, pages);
        QFile file(path);
        QVERIFY(file.resize(file.size() / 3));
    } else if (kind == QLatin1String("text")) {
        QDir().mkpath(fixture.bookFolder());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x': a file of database-like size that has no SQLite header.
        file.write(QByteArray(8192, 'x'));
    } else {
        // A valid database, but with none of the book tables.
        makeBook(path, {}, QStringLiteral("create table other (a)"));
    }
    // The spy is created only after the file is prepared, so it counts just the reports caused by
    // the reads below.
    QSignalSpy reports(&fixture.server(), &devserver::DevServer::botReportReceived);

    // Content failures come back as an empty list, while the sections read below is expected to
    // fail with a message.
    QCOMPARE(await(DatabaseHelper::instance(item).getContent()), QStringList());
    // The coroutine takes item by value, so it does not hold a reference into this frame while it
    // runs.
    const QString sectionsFailure = failureOf([](Items item) -> QCoro::Task<> {
        co_await DatabaseHelper::instance(item).getSections();
    }(item));
    QVERIFY(!sectionsFailure.isEmpty());

    // QTRY_COMPARE waits for the report, which arrives asynchronously from the server.
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY(fixture.server().botReports().last().text.contains(QStringLiteral("error : ")));
}

// The book's file is gone: nothing to read, and the report still goes out, saying which file was
// missing without naming the folder it was looked for in.
void TestBookDatabase::missingFileIsNotFound() {
    BookFixture fixture;
    const Items item = fixture.book();
    // The helper is made while no file exists at the book's path.
    const DatabaseHelper helper = DatabaseHelper::instance(item);
    QSignalSpy reports(&fixture.server(), &devserver::DevServer::botReportReceived);

    QCOMPARE(await(helper.getContent()), QStringList());
    QTRY_COMPARE(reports.size(), 1);
    const QString report = fixture.server().botReports().last().text;
    QVERIFY2(report.contains(QStringLiteral("error : db base not found")), qPrintable(report));
    const QString fileName = QFileInfo(fixture.bookPath(item)).fileName();
    // The report names the book id and the bare file name.
    QVERIFY2(report.contains(QStringLiteral("fileSize : unreadable (book %1: no file %2)")
                                 .arg(*item.id)
                                 .arg(fileName)),
             qPrintable(report));
    // The folder under the platform root must not appear anywhere in the report.
    QVERIFY2(!report.contains(fixture.platform.root()), qPrintable(report));

    // Bookmark reads and inserts on a missing file fail with the same message, instead of
    // returning nothing.
    const auto failureOfSections = failureOf(
        [](DatabaseHelper helper) -> QCoro::Task<> { co_await helper.getBookmarks(); }(helper));
    QCOMPARE(failureOfSections, QStringLiteral("db base not found"));
    QCOMPARE(failureOf(helper.insertBookmark(bookmarkOn(1))), QStringLiteral("db base not found"));
    // None of the failed calls may create the file.
    QVERIFY(!QFile::exists(fixture.bookPath(item)));
}

void TestBookDatabase::sectionsTakeTheTextFormOfTheirColumns() {
    BookFixture fixture;
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    makeBook(path, {});
    {
        SqliteConnection connection(path);
        // Values of mixed types: an integer, text, a real and a NULL, to see how each is turned
        // into text.
        connection.execute(QStringLiteral("insert into section values ('One', 0, 12), "
                                          "('Two', '5', 'x'), ('Three', 1.5, NULL)"));
    }
    const auto sections = await(DatabaseHelper::instance(item).getSections());
    // Expected: 0 → "0", '5' → "5", 1.5 → "1.5", and NULL → a null QString rather than the text
    // "NULL".
    QCOMPARE(sections,
             (QList<Sections>{{QStringLiteral("One"), QStringLiteral("0"), QStringLiteral("12")},
                              {QStringLiteral("Two"), QStringLiteral("5"), QStringLiteral("x")},
                              {QStringLiteral("Three"), QStringLiteral("1.5"), QString()}}));
}

void TestBookDatabase::bookmarksLandInTheirOwnBook() {
    BookFixture fixture;
    const Items bookA = fixture.bookNumber(0);
    const Items bookB = fixture.bookNumber(1);
    makeBook(fixture.bookPath(bookA), {QStringLiteral("a")});
    makeBook(fixture.bookPath(bookB), {QStringLiteral("b")});
    // Both books are read first, so both are open in the helper when the bookmark goes in.
    QCOMPARE(await(DatabaseHelper::instance(bookA).getContent()), QStringList{QStringLiteral("a")});
    QCOMPARE(await(DatabaseHelper::instance(bookB).getContent()), QStringList{QStringLiteral("b")});

    await(DatabaseHelper::instance(bookA).insertBookmark(bookmarkOn(3)));

    QCOMPARE(await(DatabaseHelper::instance(bookA).getBookmarks()), QList{bookmarkOn(3)});
    QVERIFY(await(DatabaseHelper::instance(bookB).getBookmarks()).isEmpty());
    // The count comes straight from book B's file, not through the helper, to prove that nothing
    // was written there.
    QCOMPARE(countOf(fixture.bookPath(bookB), QStringLiteral("select count(*) from bookmark")), 0);
}

void TestBookDatabase::removingABookmarkDeletesOnlyThatPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("remaining");
    // The file ends up with four rows: the shipped 7 (stored as an integer) plus inserted 7, 8 and
    // 7. Removing "7" is expected to drop both the integer and the text 7s, leaving only 8. Any
    // other page string, including one that reads like SQL, must match nothing and leave all four
    // rows.
    QTest::newRow("page 7") << QStringLiteral("7") << 1;
    QTest::newRow("not a number") << QStringLiteral("seven") << 4;
    QTest::newRow("SQL text") << QStringLiteral("7 OR 1=1") << 4;
    QTest::newRow("no such page") << QStringLiteral("70") << 4;
}

void TestBookDatabase::removingABookmarkDeletesOnlyThatPage() {
    QFETCH(QString, page);
    QFETCH(int, remaining);
    BookFixture fixture;
    const Items item = fixture.book();
    makeBook(fixture.bookPath(item), {});
    {
        // A bookmark that came with the file, its page stored as an integer.
        SqliteConnection connection(fixture.bookPath(item));
        connection.execute(QStringLiteral("insert into bookmark values ('shipped', 0, 7)"));
    }
    const DatabaseHelper helper = DatabaseHelper::instance(item);
    // Added through the helper, so these pages are stored in text form.
    for (int mark : {7, 8, 7})
        await(helper.insertBookmark(bookmarkOn(mark)));

    await(helper.removeBookmark(page));

    const auto left = await(helper.getBookmarks());
    QCOMPARE(left.size(), remaining);
    // The one row that survives is page 8.
    if (remaining == 1)
        QCOMPARE(left.first(), bookmarkOn(8));
}

void TestBookDatabase::aBookDownloadedAgainIsWrittenInItsNewForm() {
    BookFixture fixture;
    const Items item = fixture.book();
    const QString path = fixture.bookPath(item);
    makeBook(path, {QStringLiteral("old")});
    // This bookmark is written into the old file while the helper has it open.
    await(DatabaseHelper::instance(item).insertBookmark(bookmarkOn(1)));

    // The file is replaced at the same path. The helper must write to the new file, not to the
    // removed one it had open.
    QVERIFY(QFile::remove(path));
    makeBook(path, {QStringLiteral("new")});
    await(DatabaseHelper::instance(item).insertBookmark(bookmarkOn(2)));

    QCOMPARE(await(DatabaseHelper::instance(item).getContent()),
             QStringList{QStringLiteral("new")});
    QCOMPARE(await(DatabaseHelper::instance(item).getBookmarks()), QList{bookmarkOn(2)});
    // Only bookmark 2 is in the new file; bookmark 1 went away with the old one.
    QCOMPARE(countOf(path, QStringLiteral("select count(*) from bookmark")), 1);
}

// Every open book holds a descriptor and a thread: only the books used last stay open, and a
// deleted book is let go at once, so that its disk space comes back.
void TestBookDatabase::onlyTheBooksUsedLastStayOpenAndADeletedOneIsLetGo() {
    BookFixture fixture;
    const QList<Items> items = fixture.books(5);
    // Each book gets a different first page, so any mix-up between files shows in the comparisons
    // below.
    for (int index = 0; index < items.size(); ++index)
        makeBook(fixture.bookPath(items.at(index)), {QStringLiteral("page %1").arg(index)});
    for (int index = 0; index < items.size(); ++index)
        QCOMPARE(await(DatabaseHelper::instance(items.at(index)).getContent()),
                 QStringList{QStringLiteral("page %1").arg(index)});
    // After five books have been read, the descriptors open in the folder must not exceed
    // openBooksLimit, and the book read last must be among them.
    const QStringList open = descriptorsUnder(fixture.bookFolder());
    QVERIFY2(open.size() <= BookDatabaseFiles::openBooksLimit, qPrintable(open.join(u'\n')));
    QVERIFY(open.contains(QFileInfo(fixture.bookPath(items.last())).canonicalFilePath()));

    // The book is deleted while the helper may still hold it open.
    await(BookFileExtensions::deleteFile(items.last()));

    QVERIFY(!QFile::exists(fixture.bookPath(items.last())));
    const QStringList left = descriptorsUnder(fixture.bookFolder());
    // A "(deleted)" target would mean a descriptor still holds the removed file, so its disk space
    // would not be freed.
    QVERIFY2(!left.join(u'\n').contains(QStringLiteral("(deleted)")), qPrintable(left.join(u'\n')));
    // The first book may have been closed to respect the limit; it must reopen and read correctly.
    QCOMPARE(await(DatabaseHelper::instance(items.first()).getContent()),
             QStringList{QStringLiteral("page 0")});
    QVERIFY(descriptorsUnder(fixture.bookFolder()).size() <= BookDatabaseFiles::openBooksLimit);
}

QTEST_MAIN(TestBookDatabase)
#include "tst_book_database.moc"
