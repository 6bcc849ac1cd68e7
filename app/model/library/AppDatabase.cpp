#include "AppDatabase.h"

#include "BooksDao.h"
#include "CatalogueListCache.h"
#include "ConfigDao.h"
#include "DatabaseChanges.h"
#include "LibraryTables.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

namespace zelvo {

using platform::SqlDatabasePlugin;

AppDatabase::AppDatabase(SqlDatabasePlugin& sql, int database)
    : sql_(sql), database_(database), changes_(new DatabaseChanges(this)),
      listCache_(std::make_unique<CatalogueListCache>()) {}

AppDatabase::~AppDatabase() = default;

namespace {

// The SQL service goes with the application object; an opening still under way then ends here.
void throwIfClosed(const QPointer<SqlDatabasePlugin>& sql) {
    if (!sql)
        throw platform::SqlError(QStringLiteral("The SQL service closed during the opening"));
}

} // namespace

QCoro::Task<std::unique_ptr<AppDatabase>> AppDatabase::build(QString fileName) {
    QPointer<SqlDatabasePlugin> sql = &requirePlugin<SqlDatabasePlugin>();
    const QString folder = co_await sql->databasesPath();
    throwIfClosed(sql);
    const int database = co_await sql->open(folder + QLatin1Char('/') + fileName);
    throwIfClosed(sql);
    co_await prepare(sql, database);
    throwIfClosed(sql);
    co_return std::unique_ptr<AppDatabase>(new AppDatabase(*sql, database));
}

QCoro::Task<> AppDatabase::prepare(QPointer<SqlDatabasePlugin> sql, int database) {
    co_await sql->execute(database, QStringLiteral("PRAGMA foreign_keys = ON"));
    throwIfClosed(sql);
    const auto version = co_await sql->execute(database, QStringLiteral("PRAGMA user_version"));
    throwIfClosed(sql);
    if (version.rowCount == 0 || version.at(0, 0).toLongLong() != 0)
        co_return;
    // A new file: the tables and the version are written in one transaction, so an
    // interrupted first start leaves a file that the next start sets up again.
    QList<platform::SqlStatement> statements;
    for (const QString& create : library::createStatements())
        statements.append({create, {}});
    statements.append({QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion), {}});
    co_await sql->batch(database, statements);
}

BooksDao& AppDatabase::booksDao() {
    if (!booksDao_)
        booksDao_ = std::make_unique<BooksDao>(sql_, database_, *changes_, *listCache_);
    return *booksDao_;
}

ConfigDao& AppDatabase::configDao() {
    if (!configDao_)
        configDao_ = std::make_unique<ConfigDao>(sql_, database_, *listCache_);
    return *configDao_;
}

} // namespace zelvo
