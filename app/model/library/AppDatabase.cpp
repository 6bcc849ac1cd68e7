#include "AppDatabase.h"

#include "BooksDao.h"
#include "CatalogueListCache.h"
#include "ConfigDao.h"
#include "DatabaseChanges.h"
#include "LibraryLogging.h"
#include "LibraryTables.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

#include <QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

using platform::SqlDatabasePlugin;
using platform::SqlError;
using platform::SqlResult;

AppDatabase::AppDatabase(SqlDatabasePlugin& sql, int database)
    : sql_(sql), database_(database), changes_(new DatabaseChanges(this)),
      listCache_(std::make_unique<CatalogueListCache>()) {
    connect(changes_, &DatabaseChanges::rowsChanged, this,
            [this](const QSet<QString>& tables, const platform::ChangedRows& rows) {
                listCache_->invalidate(tables, rows);
            });
}

AppDatabase::~AppDatabase() = default;

namespace {

// The SQL service goes with the application object; an opening still under way then ends here.
void throwIfClosed(const QPointer<SqlDatabasePlugin>& sql) {
    if (!sql)
        throw SqlError(QStringLiteral("The SQL service closed during the opening"));
}

} // namespace

QCoro::Task<std::unique_ptr<AppDatabase>> AppDatabase::build(QString fileName) {
    QPointer<SqlDatabasePlugin> sql = &requirePlugin<SqlDatabasePlugin>();
    const QString folder = co_await sql->databasesPath();
    throwIfClosed(sql);
    const QString path = folder + QLatin1Char('/') + fileName;
    std::optional<int> database = co_await openKnownVersion(sql, path);
    if (!database) {
        co_await moveAside(path);
        showNotice(qtTrId("toast.library_reset"));
        database = co_await openKnownVersion(sql, path);
        throwIfClosed(sql);
        if (!database)
            throw SqlError(QStringLiteral("A new library database at %1 cannot be read").arg(path));
    }
    throwIfClosed(sql);
    co_return std::unique_ptr<AppDatabase>(new AppDatabase(*sql, *database));
}

// The open handle with the tables in place, or nothing (and the file closed again) when the
// file is damaged or of a version this build does not know.
QCoro::Task<std::optional<int>> AppDatabase::openKnownVersion(QPointer<SqlDatabasePlugin> sql,
                                                              QString path) {
    std::optional<int> database;
    QString problem;
    try {
        // Each task is made in its own statement: g++ 12 destroys the temporaries of a
        // co_await expression twice when the awaited task throws.
        auto opening = sql->open(path);
        database = co_await std::move(opening);
        throwIfClosed(sql);
        auto foreignKeys = sql->execute(*database, QStringLiteral("PRAGMA foreign_keys = ON"));
        co_await std::move(foreignKeys);
        throwIfClosed(sql);
        auto reading = sql->execute(*database, QStringLiteral("PRAGMA user_version"));
        const SqlResult version = co_await std::move(reading);
        throwIfClosed(sql);
        const qint64 found = version.rowCount == 0 ? 0 : version.at(0, 0).toLongLong();
        if (found == 0)
            co_await createTables(sql, *database);
        else if (found != schemaVersion)
            problem = QStringLiteral("its version %1 is unknown to this build").arg(found);
        throwIfClosed(sql);
        if (problem.isEmpty()) {
            QList<platform::SqlStatement> indexes;
            for (const QString& statement : library::indexStatements())
                indexes.append({statement, {}});
            auto indexing = sql->batch(*database, indexes);
            co_await std::move(indexing);
            throwIfClosed(sql);
        }
    } catch (const SqlError& error) {
        if (!error.isDamaged())
            throw;
        problem = error.message();
    }
    if (problem.isEmpty())
        co_return database;
    qCWarning(logLibrary).noquote()
        << "The library database" << path << "is moved aside and made anew:" << problem;
    if (database)
        co_await sql->close(*database);
    co_return std::nullopt;
}

QCoro::Task<> AppDatabase::createTables(QPointer<SqlDatabasePlugin> sql, int database) {
    // The tables and the version are written in one transaction, so an interrupted first start
    // leaves a file that the next start sets up again.
    QList<platform::SqlStatement> statements;
    for (const QString& create : library::createStatements())
        statements.append({create, {}});
    statements.append({QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion), {}});
    co_await sql->batch(database, statements);
}

// Moves the file to "<path>.corrupt", replacing what an earlier reset left there.
QCoro::Task<> AppDatabase::moveAside(QString path) {
    auto moving = QtConcurrent::run(&AppContext::current().workerPool(), [path] {
        const QString aside = path + QStringLiteral(".corrupt");
        QFile::remove(aside);
        return QFile::rename(path, aside);
    });
    const bool moved = co_await moving;
    if (!moved)
        throw SqlError(
            QStringLiteral("Cannot move the damaged library database %1 aside").arg(path));
}

QCoro::Task<SqlResult> AppDatabase::execute(QString sql, QVariantList arguments,
                                            QStringList unreadColumns) {
    const bool mayWrite = !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    auto operation = tracked(sql_.execute(database_, sql, arguments, unreadColumns), mayWrite);
    co_return co_await std::move(operation);
}

QCoro::Task<> AppDatabase::batch(QList<platform::SqlStatement> statements) {
    auto operation = tracked(sql_.batch(database_, std::move(statements)), true);
    co_await std::move(operation);
}

// The operation was issued when its task was made; this counts it as under way until it ends
// and then publishes what it wrote.
QCoro::Task<SqlResult> AppDatabase::tracked(QCoro::Task<SqlResult> operation, bool mayWrite) {
    QPointer<AppDatabase> self(this);
    ++operationsUnderWay_;
    if (mayWrite)
        ++writesUnderWay_;
    std::optional<SqlResult> result;
    std::exception_ptr failure;
    try {
        result = co_await std::move(operation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        --operationsUnderWay_;
        if (mayWrite)
            --writesUnderWay_;
        if (result)
            changes_->publish(result->writtenTables, result->changedRows);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*result);
}

BooksDao& AppDatabase::booksDao() {
    if (!booksDao_)
        booksDao_ = std::make_unique<BooksDao>(*this, *listCache_);
    return *booksDao_;
}

ConfigDao& AppDatabase::configDao() {
    if (!configDao_)
        configDao_ = std::make_unique<ConfigDao>(*this);
    return *configDao_;
}

} // namespace zelvo
