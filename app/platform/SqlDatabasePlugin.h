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

    // The folder in which databases given by bare file name live; it exists on return.
    virtual QCoro::Task<QString> databasesPath() = 0;
    // Opens (or creates) the file; opening a path that is already open yields the same handle.
    virtual QCoro::Task<int> open(QString path) = 0;
    virtual QCoro::Task<SqlResult> execute(int database, QString sql,
                                           QVariantList arguments = {}) = 0;
    // Runs the statements inside one transaction; on failure nothing of them stays.
    virtual QCoro::Task<> batch(int database, QList<SqlStatement> statements) = 0;
    virtual QCoro::Task<> close(int database) = 0;
};

} // namespace zelvo::platform
