#include "AppDatabase.h"

#include "BooksDao.h"
#include "CatalogueListCache.h"
#include "ConfigDao.h"
#include "DatabaseChanges.h"
#include "LibraryTables.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"

namespace zelvo {

using platform::SqlDatabasePlugin;

AppDatabase::AppDatabase(SqlDatabasePlugin& sql, int database)
    : sql_(sql), database_(database), changes_(new DatabaseChanges(this)),
      listCache_(std::make_unique<CatalogueListCache>()) {}

AppDatabase::~AppDatabase() = default;

QCoro::Task<std::unique_ptr<AppDatabase>> AppDatabase::build(QString fileName) {
    auto& sql = requirePlugin<SqlDatabasePlugin>();
    const QString folder = co_await sql.databasesPath();
    const int database = co_await sql.open(folder + QLatin1Char('/') + fileName);
    co_await prepare(sql, database);
    co_return std::unique_ptr<AppDatabase>(new AppDatabase(sql, database));
}

QCoro::Task<> AppDatabase::prepare(SqlDatabasePlugin& sql, int database) {
    co_await sql.execute(database, QStringLiteral("PRAGMA foreign_keys = ON"));
    const auto version = co_await sql.execute(database, QStringLiteral("PRAGMA user_version"));
    if (version.rowCount == 0 || version.at(0, 0).toLongLong() != 0)
        co_return;
    // A new file: the tables and the version are written in one transaction, so an
    // interrupted first start leaves a file that the next start sets up again.
    QList<platform::SqlStatement> statements;
    for (const QString& create : library::createStatements())
        statements.append({create, {}});
    statements.append({QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion), {}});
    co_await sql.batch(database, statements);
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
