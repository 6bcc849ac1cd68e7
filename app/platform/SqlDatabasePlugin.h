#pragma once

#include "Plugin.h"
#include "SqlResult.h"

#include <QCoroTask>
#include <QString>

namespace zelvo::platform {

// SQLite databases by file path. Each open file has its own worker thread; the operations
// issued on one database run one at a time in the order they were issued, also when nobody
// awaits them, and results come back on the calling (user-interface) thread.
// Failures throw SqlError.
class SqlDatabasePlugin : public Plugin {
    Q_OBJECT
public:
    // The library database uses the first service; downloaded book databases and the section
    // database use the second, registered under `booksPluginName` with the same implementation.
    static constexpr const char* pluginName = "sql_database";
    static constexpr const char* booksPluginName = "sql_database_books";
    using Plugin::Plugin;

    // `MustExist` is for files that come from outside (downloaded books): a missing file fails
    // instead of being created, and the file is read defensively (no memory map, no trust in
    // the schema's functions, no extensions), so a truncated or hostile file fails with an error.
    // One statement on such a file also fails once it gives more rows or bytes than below or
    // runs longer than the steps below (an endless view, a value of a gigabyte), far above what
    // the largest real book (1,200 pages, 1 MB of text) needs.
    enum class OpenMode { CreateIfMissing, MustExist };
    static constexpr qsizetype outsideRowLimit = 100'000;
    static constexpr qint64 outsideByteLimit = qint64(32) << 20;
    static constexpr qint64 outsideStepLimit = 50'000'000;

    // The folder in which databases given by bare file name live; it exists on return.
    virtual QCoro::Task<QString> databasesPath() = 0;
    // Opens (or, by default, creates) the file; opening a path that is already open yields the
    // same handle. A file that is not a database fails with a damaged SqlError.
    virtual QCoro::Task<int> open(QString path, OpenMode mode = OpenMode::CreateIfMissing) = 0;
    // Runs exactly one statement: SQL text holding a second statement fails. With
    // `unreadColumns`, the result holds neither the columns of those names nor any column whose
    // name comes again further right (a joined query's columns that a later table's shadow), so
    // a long list reads only what its records keep.
    virtual QCoro::Task<SqlResult> execute(int database, QString sql, QVariantList arguments = {},
                                           QStringList unreadColumns = {}) = 0;
    // Runs the statements inside one transaction; on failure nothing of them stays. The result
    // holds no rows, only what the statements wrote and how many rows they changed.
    virtual QCoro::Task<SqlResult> batch(int database, QList<SqlStatement> statements) = 0;
    virtual QCoro::Task<> close(int database) = 0;
};

} // namespace zelvo::platform
